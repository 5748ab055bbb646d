// "bullets.trs": missiles in flight: arrows, bolts, stones and spells.
#include "archives.h"

void build_bullets(tcsarchive& a, int) {
    canvas c(32, 8);  // an arrow, pointing right
    fillc(
        c, [](float x, float y) { return sd_segment(x, y, 5, 4, 26, 4, 0.8f); }, pal::wood);
    std::vector<float> head = {25, 1, 31, 4, 25, 7};
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, head); }, [](float, float) { return pal::steel; });
    for (float s : {-1.0f, 1.0f})
        fillc(
            c, [=](float x, float y) { return sd_segment(x, y, 2, 4 + 2.5f * s, 7, 4, 0.8f); }, pal::parchment);
    putsprite(a, 0, finish_sprite(c, false));
}
