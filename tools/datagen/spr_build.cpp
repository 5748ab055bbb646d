// "build.trs": buildings: cottages, towers and citadels.
#include "archives.h"

// Paints one cottage as sprite 0, from back to front: ground shadow, wall, roof, door and windows,
// each covering what lies beneath it.
void build_build(tcsarchive& a, int) {
    canvas c(64, 64);  // a cottage
    fillc(
        c, [](float x, float y) { return sd_ellipse(x, y, 33, 58, 27, 4); }, rgba{0, 0, 0, 0.5f});
    // The left half is lit and the right half in shade; both lose 0.1 towards the ground, so the
    // left goes from 1.0 to 0.9.
    fill(
        c, [](float x, float y) { return sd_box(x, y, 32, 44, 20, 13); },
        [](float x, float y) { return scale(pal::parchment, (x < 32 ? 1.0f : 0.8f) - 0.1f * (y - 31) / 26); });
    std::vector<float> roof = {6, 33, 32, 10, 58, 33};
    // The eaves at y 33 overlap the wall top at 31 and hide the joint.
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, roof); },
        [](float x, float y) { return scale(pal::red, (x < 32 ? 1.05f : 0.8f) - 0.15f * (33 - y) / 23); });
    fill(
        c, [](float x, float y) { return sd_box(x, y, 32, 50, 4, 7, 1); }, [](float, float) { return pal::wooddark; });
    for (float wx : {20.0f, 44.0f})
        fill(
            c, [=](float x, float y) { return sd_box(x, y, wx, 41, 3.5f, 3.5f); },
            [](float x, float y) { return mix(hex(0xffe89a), hex(0xd08a30), clamp01((x + y) / 100)); });
    putsprite(a, 0, finish_sprite(c));
}
