// "tree.trs": trees and plants that decorate the map.
#include <cmath>

#include "archives.h"

void build_tree(tcsarchive& a, int) {
    canvas c(48, 64);
    fillc(
        c, [](float x, float y) { return sd_ellipse(x, y, 24, 60, 15, 3); }, rgba{0, 0, 0, 0.5f});
    fill(
        c, [](float x, float y) { return sd_box(x, y, 24, 50, 3, 10, 1.5f); },
        [](float x, float) { return scale(pal::wood, 1.2f - 0.5f * (x - 21) / 6); });
    const float blobs[4][3] = {{24, 20, 14}, {14, 30, 10}, {34, 30, 10}, {24, 34, 11}};
    for (const auto& b : blobs)
        fill(
            c, [&](float x, float y) { return sd_circle(x, y, b[0], b[1], b[2]); },
            [&](float x, float y) { return litround(hex(0x4e8a34), x, y, b[0], b[1], b[2]); });
    putsprite(a, 0, finish_sprite(c));
}
