// "ship.trs": ships on the sea.
#include "archives.h"

void build_ship(tcsarchive& a, int) {
    canvas c(64, 48);
    // Points are x, y pairs: the deck lies at y 32 and the keel at 43, hence the gradient's (y -
    // 32) / 11.
    std::vector<float> hull = {4, 32, 60, 32, 52, 43, 12, 43};
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, hull); },
        [](float, float y) { return mix(pal::wood, pal::wooddark, clamp01((y - 32) / 11)); });
    fillc(
        c, [](float x, float y) { return sd_box(x, y, 31, 19, 1.2f, 14); }, pal::wooddark);
    std::vector<float> sail = {33, 7, 33, 29, 54, 27};
    // The sail fades from full brightness at x 33 to 0.75 at 54, the jib from 1.0 at x 29 to 0.8
    // at 12, so both are brightest beside the mast.
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, sail); },
        [](float x, float) { return scale(pal::parchment, 1.0f - 0.25f * (x - 33) / 21); });
    std::vector<float> jib = {29, 9, 29, 28, 12, 28};
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, jib); },
        [](float x, float) { return scale(pal::parchment, 0.8f + 0.2f * (x - 12) / 17); });
    putsprite(a, 0, finish_sprite(c));
}
