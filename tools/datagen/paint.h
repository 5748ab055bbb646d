// Shape primitives for the creature, item and terrain pictures: each visits only its bounding box,
// so a sprite of many shapes stays cheap. Also value noise, surface materials and the light.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "art.h"

// Deterministic hash of a lattice point, 0 .. 1.
inline float hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}
// Smooth value noise, 0 .. 1, one lattice cell per unit.
float vnoise(float x, float y, std::uint32_t seed);
// Three octaves of value noise, 0 .. 1.
float fbm(float x, float y, std::uint32_t seed);
// Smooth value noise that tiles with a period of `period` lattice cells, 0 .. 1.
float tilenoise(float x, float y, int period, std::uint32_t seed);
// Octaves of tiling noise over a picture (u, v in 0 .. 1) from a base period of cells, each octave
// twice the cells and `gain` times the weight of the one before; the noise of each octave is signed
// (-1 .. 1) when `signednoise`, else 0 .. 1, and so is the weighted mean returned.
float tilefbm(float u, float v, int period, int octaves, float gain, std::uint32_t seed, bool signednoise);

// Signed distance to a capsule whose radius runs from ra at a to rb at b.
float sd_taper(float x, float y, float ax, float ay, float bx, float by, float ra, float rb);

// Fills inside the box x0..x1, y0..y1 (pixels) only.
template <typename D, typename P>
void fillbox(canvas& c, float x0, float y0, float x1, float y1, D d, P paint, float soft = 1.0f) {
    fill(c, d, paint, soft, static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
         static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1);
}
template <typename P>
void disc(canvas& c, float cx, float cy, float r, P paint) {
    fillbox(
        c, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return sd_circle(x, y, cx, cy, r); }, paint);
}
template <typename P>
void oval(canvas& c, float cx, float cy, float rx, float ry, P paint) {
    fillbox(
        c, cx - rx, cy - ry, cx + rx, cy + ry, [=](float x, float y) { return sd_ellipse(x, y, cx, cy, rx, ry); },
        paint);
}
template <typename P>
void limb(canvas& c, float ax, float ay, float bx, float by, float ra, float rb, P paint) {
    float r = std::max(ra, rb);
    fillbox(
        c, std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
        [=](float x, float y) { return sd_taper(x, y, ax, ay, bx, by, ra, rb); }, paint);
}
template <typename P>
void poly(canvas& c, const std::vector<float>& pts, P paint) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 1 < pts.size(); i += 2) {
        x0 = std::min(x0, pts[i]), x1 = std::max(x1, pts[i]);
        y0 = std::min(y0, pts[i + 1]), y1 = std::max(y1, pts[i + 1]);
    }
    fillbox(
        c, x0, y0, x1, y1, [&](float x, float y) { return sd_polygon(x, y, pts); }, paint);
}
template <typename P>
void rect(canvas& c, float cx, float cy, float hw, float hh, float round, P paint) {
    fillbox(
        c, cx - hw, cy - hh, cx + hw, cy + hh, [=](float x, float y) { return sd_box(x, y, cx, cy, hw, hh, round); },
        paint);
}
// A plain colour as a paint.
struct flat {
    rgba col;
    rgba operator()(float, float) const { return col; }
};

// Surface materials of creatures and objects.
enum class mat : std::uint8_t {
    cloth,
    skin,
    fur,
    scale,
    metal,
    bone,
    stone,
    wood,
    fire,
    water,
    air,
    ice,
    crystal,
    slime,
    shadow,
    glow,
    gold,
    leaf
};

// The light of every picture: from the upper left of the finished sprite. Creatures are painted
// facing right and mirrored at the end, so their light comes from the upper right while painting.
struct light {
    float lx = -0.45f, ly = -0.6f;  // direction towards the light, screen axes
};
// Shades base for a surface whose normal has screen components nx, ny (each -1 .. 1; the rest
// faces the viewer), with the material's texture at (x, y).
rgba surface(mat m, rgba base, float x, float y, float nx, float ny, std::uint32_t seed, const light& l);

// The finished sprite of a canvas, mirrored left to right when asked (creatures face left).
tcssprite finish_mirrored(const canvas& c, bool mirror, bool outline = true);
