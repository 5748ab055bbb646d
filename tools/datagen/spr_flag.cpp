// "flag.trs": flags and banners; the cloth is white so that it takes a player's tint.
#include <cmath>

#include "archives.h"

void build_flag(tcsarchive& a, int) {
    canvas c(32, 40);
    fill(
        c, [](float x, float y) { return sd_segment(x, y, 6, 4, 6, 38, 1.4f); },
        [](float, float) { return pal::wood; });
    fill(
        c,
        [](float x, float y) {
            float wave = 1.8f * std::sin((x - 7) * 0.35f);
            return std::max(sd_box(x, y, 18, 12 + wave, 11, 8), 7 - x);
        },
        [](float x, float) { return scale(pal::white, 0.85f + 0.15f * std::sin((x - 7) * 0.35f + 1.2f)); });
    fillc(
        c, [](float x, float y) { return sd_circle(x, y, 6, 3.5f, 2.2f); }, pal::gold);
    putsprite(a, 0, finish_sprite(c));
}
