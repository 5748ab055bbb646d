// "terrain.trs": one picture per terrain (0 to 226) and the map pieces drawn over terrain. Until
// the terrain art comes, sprite 0 is a meadow and the other terrain slots are blank.
#include <cmath>

#include "archives.h"

namespace {

constexpr int TERRAIN_SLOTS = 250;

tcssprite meadow() {
    canvas c(64, 64);
    fill(
        c, [](float x, float y) { return sd_ellipse(x, y, 32, 40, 30, 20); },
        [](float x, float y) {
            rgba g = mix(hex(0x7fae4e), hex(0x3f6f2c), clamp01((y - 22) / 40));
            return scale(g, 1.1f - 0.2f * x / 64);
        });
    for (auto [fx, fy] : {std::pair{20.0f, 38.0f}, std::pair{36.0f, 44.0f}, std::pair{44.0f, 34.0f}})
        fillc(
            c, [=](float x, float y) { return sd_circle(x, y, fx, fy, 1.8f); }, hex(0xf2e27a));
    return finish_sprite(c);
}

}  // namespace

void build_terrain(tcsarchive& a, int) {
    putsprite(a, 0, meadow());
    reservesprites(a, TERRAIN_SLOTS);
}
