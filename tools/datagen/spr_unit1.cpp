// "unit1.trs": unit figures for the screens that show a single soldier.
#include "archives.h"

void build_unit1(tcsarchive& a, int) {
    canvas rest(48, 64), strike(48, 64);
    paint_figure(rest, pal::blue, hex(0xe2b48c), false);
    paint_figure(strike, pal::blue, hex(0xe2b48c), true);
    putsprite(a, 0, finish_sprite(rest));
    putsprite(a, 1, finish_sprite(strike));
}
