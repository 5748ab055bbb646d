// The icons of the map screen's panels in "misc.trs": the season of the month, the action-point
// pips and command marks of the commander list, the icon bar's overview, graph and menu buttons,
// and the plane buttons (dim, and lit for the plane shown).
#include <cmath>
#include <vector>

#include "archives.h"

namespace {

constexpr float PI = 3.14159265f;

// Shade that darkens towards the lower right, as the other small icons are lit.
rgba lit(rgba col, float x, float y, float size) { return scale(col, 1.15f - 0.35f * (x + y) / (2 * size)); }

tcssprite sun() {
    canvas c(32, 32);
    fill(
        c,
        [](float x, float y) {
            float d = sd_circle(x, y, 16, 16, 7);
            for (int k = 0; k < 8; k++) {
                const float a = k * PI / 4;
                d = std::min(d, sd_segment(x, y, 16 + 10 * std::cos(a), 16 + 10 * std::sin(a), 16 + 14 * std::cos(a),
                                           16 + 14 * std::sin(a), 1.6f));
            }
            return d;
        },
        [](float x, float y) { return lit(hex(0xf6c83a), x, y, 32); });
    return finish_sprite(c, true);
}

tcssprite leaf(rgba col) {
    canvas c(32, 32);
    fill(
        c,
        [](float x, float y) {
            const float body = std::max(sd_circle(x, y, 11, 21, 13), sd_circle(x, y, 21, 11, 13));
            return std::min(body, sd_segment(x, y, 8, 24, 3, 29, 1.3f));
        },
        [=](float x, float y) {
            const float vein = std::abs((x - 8) - (24 - y));
            return lit(vein < 1.2f ? scale(col, 0.6f) : col, x, y, 32);
        });
    return finish_sprite(c, true);
}

tcssprite crystal() {
    canvas c(32, 32);
    fill(
        c,
        [](float x, float y) {
            float d = 1e9f;
            for (int k = 0; k < 3; k++) {
                const float a = k * PI / 3;
                d = std::min(d, sd_segment(x, y, 16 - 13 * std::cos(a), 16 - 13 * std::sin(a), 16 + 13 * std::cos(a),
                                           16 + 13 * std::sin(a), 1.8f));
            }
            return std::min(d, sd_circle(x, y, 16, 16, 3.5f));
        },
        [](float x, float y) { return lit(hex(0xcfe6ff), x, y, 32); });
    return finish_sprite(c, true);
}

tcssprite flower() {
    canvas c(32, 32);
    fill(
        c,
        [](float x, float y) {
            float d = sd_segment(x, y, 16, 18, 16, 30, 1.4f);
            for (int k = 0; k < 5; k++) {
                const float a = k * 2 * PI / 5 - PI / 2;
                d = std::min(d, sd_circle(x, y, 16 + 6 * std::cos(a), 12 + 6 * std::sin(a), 4.2f));
            }
            return d;
        },
        [](float x, float y) {
            const float r = std::hypot(x - 16, y - 12);
            if (y > 19) return lit(hex(0x4f9a3a), x, y, 32);
            return lit(r < 3.5f ? hex(0xf2d04a) : hex(0xf49ac8), x, y, 32);
        });
    return finish_sprite(c, true);
}

// An action-point pip: filled in col, or only a ring when hollow.
tcssprite pip(rgba col, bool hollow) {
    canvas c(16, 16);
    fill(
        c,
        [=](float x, float y) {
            const float d = sd_circle(x, y, 8, 8, 5.5f);
            return hollow ? std::max(d, -sd_circle(x, y, 8, 8, 3.2f)) : d;
        },
        [=](float x, float y) { return lit(col, x, y, 16); });
    return finish_sprite(c, true);
}

// Three helmeted heads: the commander leads units.
tcssprite troop() {
    canvas c(32, 32);
    fill(
        c,
        [](float x, float y) {
            float d = 1e9f;
            for (int k = 0; k < 3; k++) {
                const float cx = 8 + 8 * k, cy = k == 1 ? 12 : 15;
                d = std::min(d, std::min(sd_circle(x, y, cx, cy, 4.5f), sd_box(x, y, cx, cy + 9, 4.5f, 5, 2)));
            }
            return d;
        },
        [](float x, float y) { return lit(hex(0xb8bcc8), x, y, 32); });
    return finish_sprite(c, true);
}

// A barred circle: the commander cannot lead units.
tcssprite barred() {
    canvas c(32, 32);
    fill(
        c,
        [](float x, float y) {
            const float ring = std::max(sd_circle(x, y, 16, 16, 12), -sd_circle(x, y, 16, 16, 9));
            return std::min(ring, sd_segment(x, y, 8, 8, 24, 24, 1.6f));
        },
        [](float x, float y) { return lit(hex(0xd83a3a), x, y, 32); });
    return finish_sprite(c, true);
}

// A round button plate with a picture drawn on it.
template <typename D>
tcssprite plate(rgba face, D picture, rgba ink) {
    canvas c(40, 40);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 20, 20, 18.5f); },
        [=](float x, float y) {
            const float d = std::hypot(x - 20, y - 20);
            return lit(d > 16 ? mix(face, pal::white, 0.3f) : face, x, y, 40);
        });
    fill(c, picture, [=](float x, float y) { return lit(ink, x, y, 40); });
    return finish_sprite(c, true);
}

const rgba PLATE = hex(0x4a4a5a), INK = hex(0xece4c8);

tcssprite unitoverview() {
    return plate(
        PLATE,
        [](float x, float y) {
            const float helm = std::max(sd_circle(x, y, 20, 20, 9), y - 21);
            return std::min(std::min(helm, sd_box(x, y, 20, 23, 11, 2)), sd_box(x, y, 20, 27, 3, 4));
        },
        INK);
}

tcssprite playeroverview() {
    std::vector<float> crown = {9, 27, 9, 13, 14, 20, 20, 10, 26, 20, 31, 13, 31, 27};
    return plate(PLATE, [=](float x, float y) { return sd_polygon(x, y, crown); }, hex(0xf0c850));
}

tcssprite scoregraph() {
    return plate(
        PLATE,
        [](float x, float y) {
            return std::min(std::min(sd_box(x, y, 13, 24, 2.5f, 6), sd_box(x, y, 20, 20, 2.5f, 10)),
                            sd_box(x, y, 27, 22, 2.5f, 8));
        },
        INK);
}

tcssprite menu() {
    return plate(
        PLATE,
        [](float x, float y) {
            return std::min(std::min(sd_box(x, y, 20, 13, 9, 1.8f, 1), sd_box(x, y, 20, 20, 9, 1.8f, 1)),
                            sd_box(x, y, 20, 27, 9, 1.8f, 1));
        },
        INK);
}

// A plane button: a globe in the plane's colour; lit with a bright ring for the plane shown.
tcssprite planebutton(rgba col, bool shown) {
    canvas c(40, 40);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 20, 20, 18.5f); },
        [=](float x, float y) {
            const float d = std::hypot(x - 20, y - 20);
            if (d > 15.5f) return shown ? hex(0xfff0a0) : scale(col, 0.45f);
            const float band = std::sin((y - 20) * 0.45f) * 0.12f;
            return scale(col, (shown ? 1.2f : 0.75f) + band - 0.3f * (x + y) / 80);
        });
    return finish_sprite(c, true);
}

}  // namespace

void build_panelicons(tcsarchive& a) {
    putsprite(a, 39, sun());
    putsprite(a, 40, leaf(hex(0xd8782a)));
    putsprite(a, 41, crystal());
    putsprite(a, 42, flower());
    putsprite(a, 11, pip(hex(0xe8c26a), true));  // a point the commander has but his army lacks
    putsprite(a, 12, pip(hex(0x6ad05a), false));  // a point left
    putsprite(a, 13, pip(hex(0x585858), false));  // a point used
    putsprite(a, 14, troop());
    putsprite(a, 51, barred());
    putsprite(a, 27, unitoverview());
    putsprite(a, 28, playeroverview());
    putsprite(a, 29, scoregraph());
    putsprite(a, 30, menu());
    // The planes in order: the main world, the underworld, the heavens, the elemental planes.
    const std::uint32_t planes[6] = {0x4a9a4a, 0x8a5a3a, 0x7aa8e8, 0xd85a2a, 0x3a6ad2, 0x9a6ad2};
    for (int k = 0; k < 6; k++) {
        putsprite(a, 89 + k, planebutton(hex(planes[k]), false));
        putsprite(a, 99 + k, planebutton(hex(planes[k]), true));
    }
}
