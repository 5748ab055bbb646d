// "trade1.trs": trade goods and caravans.
#include "archives.h"

void build_trade1(tcsarchive& a, int) {
    canvas c(32, 32);  // a sack of goods
    fill(
        c, [](float x, float y) { return std::min(sd_circle(x, y, 16, 20, 10), sd_box(x, y, 16, 8, 4, 3, 1)); },
        [](float x, float y) { return litround(hex(0xc8a468), x, y, 16, 19, 11); });
    fillc(
        c, [](float x, float y) { return sd_box(x, y, 16, 11, 5, 1.2f, 0.5f); }, pal::wooddark);
    putsprite(a, 0, finish_sprite(c));
}
