// "debris.trs": rubble, bones and wreckage left on battlefields and ruins.
#include "archives.h"

void build_debris(tcsarchive& a, int) {
    canvas c(40, 24);
    const float stones[5][4] = {{12, 16, 7, 5}, {26, 17, 8, 5}, {19, 11, 6, 4}, {32, 12, 4, 3}, {7, 10, 3, 3}};
    for (const auto& s : stones)
        fill(
            c, [&](float x, float y) { return sd_ellipse(x, y, s[0], s[1], s[2], s[3]); },
            [&](float x, float y) { return litround(pal::stone, x, y, s[0], s[1], std::max(s[2], s[3])); });
    putsprite(a, 0, finish_sprite(c));
}
