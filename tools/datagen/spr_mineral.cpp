// "mineral.trs": gems and ore on the map.
#include "archives.h"

// Fills a five-cornered gem in three flat shades, adds a white glint and stores it as sprite 0.
void build_mineral(tcsarchive& a, int) {
    canvas c(32, 32);  // a cut gem
    std::vector<float> gem = {8, 12, 13, 6, 19, 6, 24, 12, 16, 27};
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, gem); },
        [](float x, float y) {
            rgba base = hex(0x3a7ad0);
            // y is tested first, so x splits only the lower part: (20, 8) gets 1.25, (20, 15) gets
            // 0.7.
            float facet = y < 12 ? 1.25f : (x < 16 ? 1.0f : 0.7f);
            return scale(base, facet);
        });
    fillc(
        c, [](float x, float y) { return sd_segment(x, y, 12, 9, 15, 8, 0.8f); }, pal::white);
    putsprite(a, 0, finish_sprite(c));
}
