// Shared helpers of the creature painters (creatures.cpp, beasts.cpp, things.cpp): the painting
// context, shaded paints for round shapes and limbs, and the painters of each body plan.
#pragma once

#include <algorithm>
#include <cmath>

#include "creatures.h"

struct ctx {
    canvas& c;
    const look& lk;
    light L;
    std::uint32_t seed;
    float rnd(int k) const { return hash01(static_cast<int>(seed & 0xFFFF), k, seed >> 16); }  // 0 .. 1
};

// Paint of a round surface centred (cx, cy) with radii rx, ry.
inline auto roundp(const ctx& k, mat m, rgba col, float cx, float cy, float rx, float ry) {
    light L = k.L;
    std::uint32_t s = k.seed;
    return [=](float x, float y) {
        return surface(m, col, x, y, clamp01((x - cx) / rx * 0.5f + 0.5f) * 2 - 1,
                       clamp01((y - cy) / ry * 0.5f + 0.5f) * 2 - 1, s, L);
    };
}
// Paint of a limb from a to b whose radius runs from ra to rb.
inline auto limbp(const ctx& k, mat m, rgba col, float ax, float ay, float bx, float by, float ra, float rb) {
    light L = k.L;
    std::uint32_t s = k.seed;
    return [=](float x, float y) {
        float dx = bx - ax, dy = by - ay;
        float t = clamp01(((x - ax) * dx + (y - ay) * dy) / std::max(1e-6f, dx * dx + dy * dy));
        float r = std::max(0.5f, ra + (rb - ra) * t);
        float nx = (x - ax - dx * t) / r, ny = (y - ay - dy * t) / r;
        float n = std::hypot(nx, ny);
        if (n > 1) nx /= n, ny /= n;
        return surface(m, col, x, y, nx, ny, s, L);
    };
}
// Paint with one normal for the whole shape.
inline auto flatp(const ctx& k, mat m, rgba col, float nx = 0, float ny = 0) {
    light L = k.L;
    std::uint32_t s = k.seed;
    return [=](float x, float y) { return surface(m, col, x, y, nx, ny, s, L); };
}

// Shaded shapes.
inline void sdisc(const ctx& k, mat m, rgba col, float cx, float cy, float r) {
    disc(k.c, cx, cy, r, roundp(k, m, col, cx, cy, r, r));
}
inline void soval(const ctx& k, mat m, rgba col, float cx, float cy, float rx, float ry) {
    oval(k.c, cx, cy, rx, ry, roundp(k, m, col, cx, cy, rx, ry));
}
inline void slimb(const ctx& k, mat m, rgba col, float ax, float ay, float bx, float by, float ra, float rb) {
    limb(k.c, ax, ay, bx, by, ra, rb, limbp(k, m, col, ax, ay, bx, by, ra, rb));
}
// A soft ground shadow (shadow pixels in the sprite).
inline void groundshadow(canvas& c, float cx, float gy, float rx, float ry) {
    oval(c, cx, gy, rx, ry, flat{rgba{0, 0, 0, 0.5f}});
}
// A curved tube through the points of a quadratic curve a - ctrl - b.
void scurve(const ctx& k, mat m, rgba col, float ax, float ay, float qx, float qy, float bx, float by, float ra,
            float rb, int steps = 10);
// A wing: leathery (kind 2), feathered (1) or insect (3), root at (x, y), spread towards dir
// (-1 behind, +1 forward), raised when up, span in pixels.
void wing(const ctx& k, int kind, rgba col, float x, float y, float span, float dir, bool up);
// Glowing eyes or a spell light: a bright dot with a halo.
void glowdot(canvas& c, float x, float y, float r, rgba col);

// The humanoid painter: origin at the middle of the feet (cx, gy), u pixels per unit (a man is
// 64 units tall). seated paints a rider from the hips up with one leg down the mount's side.
void paint_humanoid(const ctx& k, float cx, float gy, float u, bool strike, bool seated);
// Beast painter: a four-legged animal standing on gy, its body centred on cx, s pixels per unit.
void paint_beast(const ctx& k, beast b, float cx, float gy, float s, bool strike, mat m, rgba col);
// Size of a beast in units (width across, height up) for fitting.
void beast_extent(beast b, float* w, float* h);
// Where a rider sits on beast b, in units from the beast's origin.
void beast_saddle(beast b, float* x, float* y);

void paint_dragon(const ctx& k, bool strike);
void paint_serpent(const ctx& k, bool strike);
void paint_bird(const ctx& k, bool strike);
void paint_insect(const ctx& k, bool strike);
void paint_fish(const ctx& k, bool strike);
void paint_tentacled(const ctx& k, bool strike);
void paint_crab(const ctx& k, bool strike);
void paint_frog(const ctx& k, bool strike);
void paint_snail(const ctx& k, bool strike);
void paint_blob(const ctx& k, bool strike);
void paint_elemental(const ctx& k, bool strike);
void paint_wisp(const ctx& k, bool strike);
void paint_eye(const ctx& k, bool strike);
void paint_tree(const ctx& k, bool strike);
void paint_mushroom(const ctx& k, bool strike);
void paint_flytrap(const ctx& k, bool strike);
void paint_mirror(const ctx& k, bool strike);
void paint_gate(const ctx& k, bool strike);
void paint_engine(const ctx& k, bool strike);
void paint_totem(const ctx& k, bool strike);
void paint_weaponthing(const ctx& k, bool strike);
void paint_crystal(const ctx& k, bool strike);
void paint_wheel(const ctx& k, bool strike);
void paint_vessel(const ctx& k, bool strike);
