// "mapstuff.trs": markers and pieces drawn on the world map.
#include "archives.h"

void build_mapstuff(tcsarchive& a, int) {
    canvas c(32, 32);  // a map pin
    fillc(
        c, [](float x, float y) { return sd_ellipse(x, y, 16, 29, 5, 1.6f); }, rgba{0, 0, 0, 0.5f});
    fill(
        c, [](float x, float y) { return sd_segment(x, y, 16, 12, 16, 28, 1.2f); },
        [](float, float) { return pal::steeldark; });
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 16, 10, 7); },
        [](float x, float y) { return litround(pal::red, x, y, 16, 10, 7); });
    putsprite(a, 0, finish_sprite(c));
}
