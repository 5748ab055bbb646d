// "blast.trs": explosions and magic bursts.
#include <cmath>

#include "archives.h"

void build_blast(tcsarchive& a, int) {
    canvas c(64, 64);
    std::vector<float> star;
    for (int k = 0; k < 24; k++) {
        float ang = k * 3.14159265f / 12, r = (k % 2 ? 14.0f : 29.0f) - (k % 4 == 0 ? 4.0f : 0.0f);
        star.push_back(32 + r * std::cos(ang));
        star.push_back(32 + r * std::sin(ang));
    }
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, star); },
        [](float x, float y) {
            float t = clamp01(std::hypot(x - 32, y - 32) / 29);
            return mix(mix(hex(0xfff6c0), hex(0xffb030), smooth01(0.1f, 0.5f, t)), hex(0xc83a12), smooth01(0.5f, 1, t));
        });
    putsprite(a, 0, finish_sprite(c));
}
