// "misc.trs": small shared pictures: the white swatch that screens tint, glow dots, the snow and
// ash flakes of the fog backdrops, and the marks the world map lays over its squares (owner and
// inner frames, the battle and enchantment marks, the move target and the path dots).
#include <cmath>
#include <vector>

#include "archives.h"

namespace {

constexpr float PI = 3.14159265f;

// A plain white tile with a faint bevel; drawn tinted (alpha mode 14), so it must stay white.
tcssprite swatch() {
    canvas c(32, 32);
    fill(
        c, [](float x, float y) { return sd_box(x, y, 16, 16, 15.5f, 15.5f, 3); },
        [](float x, float y) {
            float edge = std::min(std::min(x, y), std::min(32 - x, 32 - y));
            float bevel = edge < 2.5f ? (x + y < 32 ? 1.0f : 0.86f) : 0.97f;
            return scale(pal::white, bevel);
        });
    return finish_sprite(c, false);
}

// A soft round dot, bright in the middle.
tcssprite glowdot() {
    canvas c(16, 16);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 8, 8, 7); },
        [](float x, float y) { return scale(pal::white, 1.0f - 0.35f * std::hypot(x - 8, y - 8) / 7); });
    return finish_sprite(c, false);
}

// A six-armed snow crystal with side branches, pale blue at the tips.
tcssprite snowflake() {
    canvas c(32, 32);
    auto flake = [](float x, float y) {
        float d = sd_circle(x, y, 16, 16, 2.6f);
        for (int k = 0; k < 6; k++) {
            float a = k * PI / 3 + PI / 6, ca = std::cos(a), sa = std::sin(a);
            d = std::min(d, sd_segment(x, y, 16, 16, 16 + 14 * ca, 16 + 14 * sa, 0.85f));
            for (float t : {6.0f, 10.0f}) {
                float bx = 16 + t * ca, by = 16 + t * sa, len = t < 8 ? 4.2f : 2.8f;
                for (float s : {-1.0f, 1.0f}) {
                    float b = a + s * PI / 3;
                    d = std::min(d, sd_segment(x, y, bx, by, bx + len * std::cos(b), by + len * std::sin(b), 0.7f));
                }
            }
        }
        return d;
    };
    fill(c, flake,
         [](float x, float y) { return mix(hex(0xffffff), hex(0xaec4e6), clamp01(std::hypot(x - 16, y - 16) / 15)); });
    return finish_sprite(c, false);
}

// An irregular flake of ash; ember adds a glowing rim.
tcssprite ash(bool ember) {
    canvas c(24, 24);
    std::vector<float> pts;
    const float radii[9] = {9.5f, 7.0f, 10.5f, 8.0f, 6.0f, 9.0f, 10.0f, 6.5f, 8.5f};
    for (int k = 0; k < 9; k++) {
        float a = k * 2 * PI / 9 + 0.3f;
        pts.push_back(12 + radii[k] * std::cos(a));
        pts.push_back(12 + radii[k] * 0.8f * std::sin(a));
    }
    auto shape = [&](float x, float y) { return sd_polygon(x, y, pts); };
    rgba body = ember ? hex(0x3a302a) : hex(0x77726c), edge = ember ? hex(0xff8a2a) : hex(0xa9a49c);
    fill(c, shape, [&](float x, float y) {
        float d = -shape(x, y);
        rgba base = mix(edge, body, smooth01(0.0f, ember ? 3.0f : 2.0f, d));
        return scale(base, 1.05f - 0.25f * (x + y) / 48);
    });
    if (ember)
        for (std::pair<float, float> at : {std::pair{9.0f, 10.0f}, std::pair{14.0f, 13.0f}})
            fillc(
                c, [=](float x, float y) { return sd_circle(x, y, at.first, at.second, 1.3f); }, hex(0xffc060));
    return finish_sprite(c, true);
}

// A round flake without a face to turn: a soft white disc, or (ember) a glowing spark.
tcssprite softflake(bool ember) {
    canvas c(16, 16);
    const rgba core = ember ? hex(0xffd080) : hex(0xffffff), rim = ember ? hex(0xff6a20) : hex(0xc8d8f0);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 8, 8, 6.5f); },
        [&](float x, float y) { return mix(core, rim, smooth01(1.0f, 6.5f, std::hypot(x - 8, y - 8))); });
    return finish_sprite(c, false);
}

// A resource token for the cost columns of the ritual rows: a bevelled disc in the resource's
// colour with a lighter rim.
tcssprite resourcetoken(rgba body) {
    canvas c(24, 24);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 12, 12, 10.5f); },
        [=](float x, float y) {
            float d = std::hypot(x - 12, y - 12);
            rgba base = d > 8.5f ? mix(body, pal::white, 0.35f) : body;
            return scale(base, 1.1f - 0.3f * (x + y) / 48);
        });
    return finish_sprite(c, true);
}

// The action-point mark of the ritual rows: an hourglass of two triangles.
tcssprite actionpoint() {
    canvas c(24, 24);
    std::vector<float> top = {5, 3, 19, 3, 12, 12}, bottom = {12, 12, 19, 21, 5, 21};
    fill(
        c, [&](float x, float y) { return std::min(sd_polygon(x, y, top), sd_polygon(x, y, bottom)); },
        [](float x, float y) { return scale(hex(0xe8c26a), 1.1f - 0.3f * (x + y) / 48); });
    return finish_sprite(c, true);
}

// A follower cross: two crossed bars in a colour, with a dark rim so it reads on any token.
tcssprite cross(rgba col, bool ring) {
    canvas c(32, 32);
    auto x = [](float px, float py) {
        return std::min(sd_segment(px, py, 7, 7, 25, 25, 3.2f), sd_segment(px, py, 25, 7, 7, 25, 3.2f));
    };
    fillc(
        c, [&](float px, float py) { return x(px, py) - 1.5f; }, pal::ink);
    fillc(c, x, col);
    if (ring)
        stroke(
            c, [](float px, float py) { return sd_circle(px, py, 16, 16, 13); }, 2.5f, col);
    return finish_sprite(c, false);
}

// A commander's mark: a five-pointed star.
tcssprite star(rgba col) {
    canvas c(32, 32);
    std::vector<float> pts;
    for (int k = 0; k < 10; k++) {
        float a = -PI / 2 + k * PI / 5, r = k % 2 ? 6.0f : 14.0f;
        pts.push_back(16 + r * std::cos(a));
        pts.push_back(17 + r * std::sin(a));
    }
    fillc(
        c, [&](float x, float y) { return sd_polygon(x, y, pts) - 1.5f; }, pal::ink);
    fillc(
        c, [&](float x, float y) { return sd_polygon(x, y, pts); }, col);
    return finish_sprite(c, false);
}

// The cell outline of the battle grid: a thin white frame, drawn tinted.
tcssprite celloutline() {
    canvas c(64, 64);
    fillc(
        c, [](float x, float y) { return std::fabs(sd_box(x, y, 32, 32, 31.5f, 31.5f)) - 0.7f; }, pal::white);
    return finish_sprite(c, false);
}

// The health bar: a white fill and a white frame, both drawn tinted.
tcssprite barfill() {
    canvas c(8, 64);
    fillc(
        c, [](float x, float y) { return sd_box(x, y, 4, 32, 4, 32); }, pal::white);
    return finish_sprite(c, false);
}
tcssprite barframe() {
    canvas c(8, 64);
    fillc(
        c, [](float x, float y) { return std::fabs(sd_box(x, y, 4, 32, 3.5f, 31.5f)) - 0.6f; }, pal::white);
    return finish_sprite(c, false);
}

// The poison mark: a green drop with a pale glint.
tcssprite poisondrop() {
    canvas c(24, 24);
    auto drop = [](float x, float y) {
        float d = sd_circle(x, y, 12, 15, 6.5f);
        std::vector<float> tip = {12, 2, 18, 13, 6, 13};
        return std::min(d, sd_polygon(x, y, tip));
    };
    fillc(
        c, [&](float x, float y) { return drop(x, y) - 1.2f; }, pal::ink);
    fill(c, drop, [](float x, float y) { return litround(hex(0x5cc23a), x, y, 12, 15, 7); });
    fillc(
        c, [](float x, float y) { return sd_circle(x, y, 9.5f, 13, 1.6f); }, hex(0xe8ffd0));
    return finish_sprite(c, false);
}

// A white square, the shadow under item icons.
tcssprite plainsquare() {
    canvas c(16, 16);
    fillc(
        c, [](float x, float y) { return sd_box(x, y, 8, 8, 8, 8); }, pal::white);
    return finish_sprite(c, false);
}

// The five speed buttons: pause, play, fast, fastest and skip, white on a dark disc.
tcssprite speedbutton(int kind) {
    canvas c(32, 32);
    fillc(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 15); }, hex(0x202428, 0.8f));
    stroke(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 14.5f); }, 1.5f, pal::white);
    auto tri = [&](float x0, float w) {
        std::vector<float> t = {x0, 9, x0 + w, 16, x0, 23};
        fillc(
            c, [&](float x, float y) { return sd_polygon(x, y, t); }, pal::white);
    };
    switch (kind) {
        case 0:
            for (float bx : {12.0f, 20.0f})
                fillc(
                    c, [=](float x, float y) { return sd_box(x, y, bx, 16, 2.2f, 7); }, pal::white);
            break;
        case 1:
            tri(12, 11);
            break;
        case 2:
            tri(8, 8);
            tri(16, 8);
            break;
        case 3:
            tri(6, 7);
            tri(12.5f, 7);
            tri(19, 7);
            break;
        default:
            tri(9, 10);
            fillc(
                c, [](float x, float y) { return sd_box(x, y, 22, 16, 1.8f, 7); }, pal::white);
            break;
    }
    return finish_sprite(c, false);
}

// A white frame along the edge of a square of the map, width w pixels of 64; drawn tinted.
tcssprite squareframe(float w, float inset) {
    canvas c(64, 64);
    const float h = 32 - inset;
    fill(
        c,
        [=](float x, float y) {
            return std::max(sd_box(x, y, 32, 32, h, h, 3), -sd_box(x, y, 32, 32, h - w, h - w, 2));
        },
        [](float, float) { return pal::white; });
    return finish_sprite(c, false);
}

// Two crossed swords: a battle is due on the square.
tcssprite battlemark() {
    canvas c(64, 64);
    for (float s : {-1.0f, 1.0f}) {
        const float ax = 32 - 20 * s, bx = 32 + 18 * s;
        fill(
            c, [=](float x, float y) { return sd_segment(x, y, ax, 52, bx, 14, 3.2f); },
            [&](float x, float y) { return litround(pal::steel, x, y, 32, 32, 30); });
        fill(
            c, [=](float x, float y) { return sd_segment(x, y, ax + 7 * s, 40, ax - 3 * s, 47, 2.2f); },
            [](float, float) { return pal::gold; });
    }
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 32, 32, 5); }, [](float, float) { return pal::redlight; });
    return finish_sprite(c);
}

// A ring with a cross: the target of the planned move; a dot: a point of its path. White, tinted.
tcssprite movetarget() {
    canvas c(64, 64);
    stroke(
        c, [](float x, float y) { return sd_circle(x, y, 32, 32, 14); }, 4.5f, pal::white);
    for (float k : {-1.0f, 1.0f})
        fillc(
            c, [=](float x, float y) { return sd_segment(x, y, 32 - 8 * k, 24, 32 + 8 * k, 40, 1.8f); }, pal::white);
    return finish_sprite(c);
}
tcssprite pathdot() {
    canvas c(64, 64);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 32, 32, 6); },
        [](float x, float y) { return litround(pal::white, x, y, 32, 32, 6); });
    return finish_sprite(c);
}

// The close button of the army and transfer fields: a gold cross on a red disc with a dark rim.
tcssprite closebutton() {
    canvas c(32, 32);
    fillc(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 15); }, hex(0x1a1416, 0.9f));
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 13); },
        [](float x, float y) { return litround(pal::redlight, x, y, 16, 16, 13); });
    auto cross = [](float x, float y) {
        return std::min(sd_segment(x, y, 10.5f, 10.5f, 21.5f, 21.5f, 2.3f),
                        sd_segment(x, y, 21.5f, 10.5f, 10.5f, 21.5f, 2.3f));
    };
    fillc(
        c, [&](float x, float y) { return cross(x, y) - 1.1f; }, pal::ink);
    fillc(c, cross, pal::goldlight);
    return finish_sprite(c, false);
}

}  // namespace

void build_misc(tcsarchive& a, int) {
    putsprite(a, 3, squareframe(4, 1));  // owner frame
    putsprite(a, 17, battlemark());
    putsprite(a, 18, star(hex(0xc89aff)));  // an enchantment of the owner's
    putsprite(a, 50, squareframe(5, 0));    // inner frame of a square once owned
    putsprite(a, 66, movetarget());
    putsprite(a, 67, pathdot());
    putsprite(a, 0, glowdot());
    putsprite(a, 1, cross(hex(0x7ee06a), false));   // follows the chosen commander
    putsprite(a, 2, cross(hex(0xa8a8a8), false));   // follows another commander
    putsprite(a, 4, cross(hex(0xf0d060), true));    // a commander following the chosen one
    putsprite(a, 5, star(hex(0xffe070)));           // the chosen commander
    putsprite(a, 6, star(hex(0xc8c8c8)));           // another commander
    putsprite(a, 10, cross(hex(0x6aa8f0), false));  // a team-mate's unit
    putsprite(a, 23, celloutline());
    putsprite(a, 24, barfill());
    putsprite(a, 25, barframe());
    putsprite(a, 26, poisondrop());
    putsprite(a, 34, plainsquare());
    putsprite(a, 36, closebutton());
    for (int k = 0; k < 5; k++) putsprite(a, 44 + k, speedbutton(k));
    putsprite(a, 16, swatch());
    putsprite(a, 62, snowflake());
    putsprite(a, 63, ash(false));
    putsprite(a, 64, ash(true));
    putsprite(a, 65, softflake(false));  // the two flakes that face the camera unturned
    putsprite(a, 68, softflake(true));
    putsprite(a, 31, actionpoint());
    // Resource tokens 69 + kind for the kinds 0..14 (gold, iron .. relics, corpses, gems). The
    // flakes keep clear of them: the ember ash is 64, the camera-facing flakes 65 and 68.
    const std::uint32_t tokens[14] = {0x8a8f98, 0x5fa84a, 0x9a7a5a, 0xa83a3a, 0xd8c8a8, 0x6a9a3a, 0xd23a3a,
                                      0x3a5ad2, 0xe8e8f8, 0x3ab86a, 0xc8a040, 0xb89a6a, 0xd8d8c8, 0xa05ad2};
    putsprite(a, 69, resourcetoken(hex(0xe8c040)));  // gold
    for (int k = 0; k < 14; k++) putsprite(a, 70 + k, resourcetoken(hex(tokens[k])));
    build_panelicons(a);
    paint_slotmarks(a);
}
