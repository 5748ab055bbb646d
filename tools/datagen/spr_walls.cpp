// "walls.trs": the pieces a fortified or rocky battlefield lays on its cells, one cell (64 x 64)
// each: the battlement walk, walls, gate towers, double walls and their ends, rock and its edges,
// boulder ridges, cave edges, and the overlays of the mirror wall and the wall of torment.
#include <cmath>
#include <vector>

#include "archives.h"
#include "paint.h"

namespace {

constexpr int S = 64;

// Masonry: courses of dressed stone with mortar, shaded by light from the upper left.
rgba masonry(float x, float y, rgba base, float scaleb) {
    const float ch = 10 * scaleb, cw = 18 * scaleb;
    const int row = static_cast<int>(y / ch);
    const float xo = x + (row % 2) * cw * 0.5f;
    const int col = static_cast<int>(xo / cw);
    const bool mortar = std::fmod(y, ch) < 1.3f || std::fmod(xo, cw) < 1.3f;
    const float v = 0.86f + 0.14f * hash01(col, row, 5) - 0.1f * (x + y) / (2 * S);
    return mortar ? scale(base, 0.55f) : scale(base, v);
}

// Rough rock of noise with dark cracks.
rgba rock(float x, float y, std::uint32_t seed) {
    const float n = fbm(x / 14, y / 14, seed);
    const float crack = std::fabs(vnoise(x / 9, y / 9, seed + 3) - 0.5f);
    rgba c = mix(hex(0x4a4540), hex(0x8a8378), n);
    if (crack < 0.04f) c = scale(c, 0.5f);
    return c;
}

tcssprite finish(const canvas& c) { return finish_sprite(c, false); }

tcssprite battlement() {
    canvas c(S, S);
    fill(
        c, [](float x, float y) { return sd_box(x, y, 32, 32, 32, 32); },
        [](float x, float y) { return masonry(x, y, hex(0x9a9284), 1.4f); });
    return finish(c);
}

// A wall running up the field (the attackers come from the left): a thick face with merlons.
tcssprite wall(bool upperend, bool lowerend, float shade) {
    canvas c(S, S);
    const float top = upperend ? 10 : 0, bottom = lowerend ? 54 : 64;
    fill(
        c, [=](float x, float y) { return sd_box(x, y, 32, (top + bottom) / 2, 22, (bottom - top) / 2); },
        [=](float x, float y) { return masonry(x, y, scale(pal::stone, shade), 1); });
    for (float my = top + 4; my < bottom - 4; my += 16)
        rect(c, 10, my + 4, 4, 5, 1, [](float x, float y) { return masonry(x, y, scale(pal::stone, 1.15f), 1); });
    fillc(
        c, [=](float x, float y) { return sd_box(x, y, 54, (top + bottom) / 2, 1.5f, (bottom - top) / 2); },
        hex(0x2a2620, 0.8f));
    return finish(c);
}

// A round gate tower; the gate lies above (upper) or below it.
tcssprite tower(bool gateabove) {
    canvas c(S, S);
    const float cy = gateabove ? 36 : 28;
    disc(c, 32, cy, 27, [=](float x, float y) {
        return scale(masonry(x, y, pal::stone, 1), 0.8f + 0.3f * clamp01((64 - x - y) / 64));
    });
    for (int k = 0; k < 8; k++) {
        const float a = k * 3.14159265f / 4;
        disc(c, 32 + 22 * std::cos(a), cy + 22 * std::sin(a), 4, flat{scale(pal::stone, 1.15f)});
    }
    disc(c, 32, cy, 10, flat{hex(0x2a2420)});
    return finish(c);
}

tcssprite rockcell(int edge) {
    // edge 0 solid; 1..4 a diagonal edge (the rock fills one half-corner); 5/6 a cave wall whose
    // face looks down / up.
    canvas c(S, S);
    auto inside = [edge](float x, float y) {
        switch (edge) {
            case 1:
                return (x + y) - 64.0f;  // rock at the lower left
            case 2:
                return (x - y);  // rock at the upper left... mirrored below
            case 3:
                return (64.0f - x) + y - 64.0f;  // rock at the lower right
            case 4:
                return (64.0f - x) - y;  // rock at the upper right
            case 5:
                return y - 40.0f;  // rock above a face looking down
            case 6:
                return 24.0f - y;  // rock below a face looking up
            default:
                return -100.0f;
        }
    };
    fill(
        c,
        [&](float x, float y) {
            return std::max(sd_box(x, y, 32, 32, 32, 32), inside(x, y) + 4 * vnoise(x / 6, y / 6, 9));
        },
        [edge](float x, float y) { return rock(x, y, 30u + static_cast<std::uint32_t>(edge)); });
    return finish(c);
}

// A boulder ridge: rounded stones; top is the ledge one can stand on.
tcssprite boulder(int part) {
    canvas c(S, S);
    if (part == 1) {  // the ledge: flat broken rock
        fill(
            c, [](float x, float y) { return sd_box(x, y, 32, 32, 30, 30, 8); },
            [](float x, float y) { return scale(rock(x, y, 51), 1.2f); });
        return finish(c);
    }
    const float cx = 32;
    const float cy = part == 2 ? 40 : part == 3 ? 24 : 32;  // ends sit towards the ridge
    const float r = part >= 2 ? 20 : 27;
    oval(c, cx, cy + 4, r, r * 0.9f, flat{hex(0x000000, 0.35f)});
    fill(
        c, [=](float x, float y) { return sd_ellipse(x, y, cx, cy, r, r * 0.85f) + 3 * vnoise(x / 5, y / 5, 61); },
        [=](float x, float y) { return mix(rock(x, y, 60), litround(pal::stone, x, y, cx, cy, r), 0.5f); });
    return finish(c);
}

// The mirror wall: a silver sheen over the wall, mostly transparent.
tcssprite mirrorsheen() {
    canvas c(S, S);
    fill(
        c, [](float x, float y) { return sd_box(x, y, 32, 32, 26, 32); },
        [](float x, float y) {
            const float band = 0.5f + 0.5f * std::sin((x + y) * 0.25f);
            return rgba{0.85f, 0.9f, 1.0f, 0.25f + 0.3f * band};
        });
    return finish(c);
}

// The wall of torment: red thorns along the wall; the post is a spiked stake with a glow.
tcssprite torment(bool post) {
    canvas c(S, S);
    if (post) {
        disc(c, 32, 32, 20, flat{hex(0xc02010, 0.35f)});
        limb(c, 32, 58, 32, 8, 6, 2, flat{hex(0x3a1010)});
        for (float y = 16; y < 56; y += 10) {
            limb(c, 32, y, 20, y - 6, 2.5f, 0.5f, flat{hex(0xd03020)});
            limb(c, 32, y + 5, 44, y - 1, 2.5f, 0.5f, flat{hex(0xd03020)});
        }
        return finish(c);
    }
    for (float y = 4; y < 64; y += 12) {
        limb(c, 14, y, 50, y + 6, 1.6f, 1.6f, flat{hex(0x5a1010, 0.8f)});
        limb(c, 24, y + 3, 18, y - 4, 1.8f, 0.4f, flat{hex(0xe04028, 0.9f)});
        limb(c, 40, y + 5, 46, y - 2, 1.8f, 0.4f, flat{hex(0xe04028, 0.9f)});
    }
    return finish(c);
}

}  // namespace

void build_walls(tcsarchive& a, int) {
    putsprite(a, 0, battlement());
    putsprite(a, 1, wall(false, false, 1));
    putsprite(a, 2, tower(false));          // the tower above the gateway
    putsprite(a, 3, tower(true));           // the tower below it
    putsprite(a, 4, wall(false, true, 1));  // wall ends beside the gateway
    putsprite(a, 5, wall(true, false, 1));
    putsprite(a, 6, wall(false, false, 0.85f));  // the outer of a double wall
    putsprite(a, 7, wall(false, false, 1.05f));  // the inner
    putsprite(a, 8, wall(false, true, 0.85f));   // double wall ends beside the gateway
    putsprite(a, 9, wall(false, true, 1.05f));
    putsprite(a, 10, wall(true, false, 0.85f));
    putsprite(a, 11, wall(true, false, 1.05f));
    putsprite(a, 12, rockcell(0));
    for (int k = 1; k <= 4; k++) putsprite(a, 12 + k, rockcell(k));
    putsprite(a, 17, boulder(0));
    putsprite(a, 18, boulder(1));
    putsprite(a, 19, boulder(2));
    putsprite(a, 20, boulder(2));
    putsprite(a, 21, boulder(3));
    putsprite(a, 22, boulder(3));
    putsprite(a, 23, mirrorsheen());
    putsprite(a, 24, torment(false));
    putsprite(a, 25, torment(true));
    putsprite(a, 26, rockcell(5));
    putsprite(a, 27, rockcell(6));
}
