// "guistuff.trs": pieces of the GUI drawn as sprites: the pointer.
#include "archives.h"

void build_guistuff(tcsarchive& a, int) {
    canvas c(32, 32);
    std::vector<float> arrow = {3, 2, 3, 25, 9, 20, 14, 30, 18, 28, 13, 18, 21, 18};
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, arrow); },
        [](float x, float y) { return mix(pal::goldlight, pal::bronze, clamp01((x + y) / 40)); });
    putsprite(a, 0, finish_sprite(c));
}
