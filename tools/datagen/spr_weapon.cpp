// "weapon.trs": weapon pictures of the unit and item screens.
#include "archives.h"

// Draws one upright sword, blade first and then guard, grip and pommel down the canvas, and stores
// it as sprite 0.
void build_weapon(tcsarchive& a, int) {
    canvas c(16, 48);  // a sword, point up
    // Corners as x, y pairs: the tip at (8, 2), then clockwise down to a flat base at y 34.
    std::vector<float> blade = {8, 2, 10.5f, 7, 10.5f, 34, 5.5f, 34, 5.5f, 7};
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, blade); },
        [](float x, float) { return x < 8 ? pal::white : pal::steel; });
    fillc(
        c, [](float x, float y) { return sd_box(x, y, 8, 35.5f, 6.5f, 1.5f, 0.7f); }, pal::gold);
    fillc(
        c, [](float x, float y) { return sd_box(x, y, 8, 41, 1.5f, 4.5f); }, pal::wooddark);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 8, 46, 1.8f); },
        [](float x, float y) { return litround(pal::gold, x, y, 8, 46, 1.8f); });
    putsprite(a, 0, finish_sprite(c));
}
