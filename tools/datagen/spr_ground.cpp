// "ground.trs": ground pieces of the battlefield.
#include <cmath>

#include "archives.h"

void build_ground(tcsarchive& a, int) {
    canvas c(64, 64);  // a tile of trodden earth with tufts of grass
    fill(
        c, [](float x, float y) { return sd_box(x, y, 32, 32, 32, 32); },
        [](float x, float y) {
            float v = 0.92f + 0.08f * std::sin(x * 0.31f + y * 0.17f) * std::cos(y * 0.23f - x * 0.11f);
            return scale(hex(0x8a7148), v);
        });
    const float tufts[5][2] = {{12, 14}, {44, 20}, {26, 40}, {52, 50}, {10, 52}};
    for (const auto& t : tufts)
        for (float dx : {-2.0f, 0.0f, 2.0f})
            fillc(
                c, [&](float x, float y) { return sd_segment(x, y, t[0], t[1], t[0] + dx * 1.5f, t[1] - 5, 0.7f); },
                hex(0x5e8a38));
    putsprite(a, 0, finish_sprite(c, false));
}
