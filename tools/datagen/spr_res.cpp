// "res.trs": resource icons of the income and trade screens and the map symbols beside them.
#include "archives.h"

void build_res(tcsarchive& a, int) {
    canvas c(32, 32);  // gold: a stack of coins
    const float coins[4][2] = {{12, 22}, {20, 22}, {16, 17}, {16, 12}};
    for (const auto& k : coins) {
        fill(
            c, [&](float x, float y) { return sd_ellipse(x, y, k[0], k[1] + 2, 7, 3.5f); },
            [](float, float) { return pal::bronzedark; });
        fill(
            c, [&](float x, float y) { return sd_ellipse(x, y, k[0], k[1], 7, 3.5f); },
            [&](float x, float y) { return litround(pal::gold, x, y, k[0], k[1], 7); });
    }
    putsprite(a, 0, finish_sprite(c));
}
