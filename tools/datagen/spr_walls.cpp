// "walls.trs": walls, gates and towers of fortified battlefields.
#include "archives.h"

void build_walls(tcsarchive& a, int) {
    canvas c(64, 48);  // a crenellated stretch of wall
    fillc(
        c, [](float x, float y) { return sd_ellipse(x, y, 32, 45, 31, 3); }, rgba{0, 0, 0, 0.5f});
    auto wall = [](float x, float y) {
        float d = sd_box(x, y, 32, 30, 30, 14);
        for (float mx : {6.0f, 22.0f, 38.0f, 54.0f}) d = std::min(d, sd_box(x, y, mx, 13, 5, 4));
        return d;
    };
    fill(c, wall, [](float x, float y) {
        int row = static_cast<int>(y / 6), col = static_cast<int>((x + (row % 2) * 6) / 12);
        bool mortar = std::fmod(y, 6.0f) < 1.0f || std::fmod(x + (row % 2) * 6, 12.0f) < 1.0f;
        float v = 0.9f + 0.1f * ((row * 7 + col * 3) % 4) / 3.0f;
        return mortar ? scale(pal::stone, 0.65f) : scale(pal::stone, v - 0.15f * x / 64);
    });
    putsprite(a, 0, finish_sprite(c));
}
