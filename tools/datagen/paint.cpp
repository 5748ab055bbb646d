// Noise, tapered capsules and the surface materials of the painting kit.
#include "paint.h"

#include <algorithm>

// Floor rather than truncation keeps the cells continuous below zero: x = -0.25 lies in cell -1 at
// 0.75. The eased fractions have zero slope at both ends of a cell, so neighbouring cells join
// without a crease.
float vnoise(float x, float y, std::uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// The weights add up to 1, which keeps the sum within 0 .. 1. The factors 2.1 and 4.3 are not
// whole, so the lattices of the octaves seldom line up.
float fbm(float x, float y, std::uint32_t seed) {
    return 0.55f * vnoise(x, y, seed) + 0.3f * vnoise(x * 2.1f, y * 2.1f, seed + 7) +
           0.15f * vnoise(x * 4.3f, y * 4.3f, seed + 13);
}

float tilenoise(float x, float y, int period, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    // The remainder of a negative number is negative in C++, hence the second step: with period 4,
    // -1 becomes 3. The far corner of the last cell wraps to 0, which closes the seam. The period
    // must be positive.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    auto at = [&](int dx, int dy) { return hash01(wrap(ix + dx), wrap(iy + dy), seed); };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return a + (b - a) * sy;
}

float tilefbm(float u, float v, int period, int octaves, float gain, std::uint32_t seed, bool signednoise) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; o++) {
        // Doubling keeps the cell count whole, so each octave repeats exactly between u = 0 and u
        // = 1.
        const int p = period << o;
        float n =
            tilenoise(u * static_cast<float>(p), v * static_cast<float>(p), p, seed + static_cast<std::uint32_t>(o));
        if (signednoise) n = n * 2 - 1;
        sum += amp * n;
        norm += amp;
        amp *= gain;
    }
    // Dividing by the summed weights keeps the range whatever the gain: three octaves at 0.5 give
    // 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

float sd_taper(float x, float y, float ax, float ay, float bx, float by, float ra, float rb) {
    float px = x - ax, py = y - ay, qx0 = bx - ax, qy0 = by - ay;
    float h = qx0 * qx0 + qy0 * qy0;
    if (h < 1e-6f) return std::hypot(px, py) - std::max(ra, rb);
    // The axis frame has its unit at the length of ab: qy is 0 at a and 1 at b, and qx is folded
    // to one side, as the shape is symmetric.
    float qx = std::fabs(px * qy0 - py * qx0) / h, qy = (px * qx0 + py * qy0) / h;
    float b = ra - rb;
    if (b * b >= h) return std::hypot(px, py) - ra;  // one end swallows the other
    // (cx, cy) is the side's normal scaled to the length of ab. Then k tells which part is
    // nearest: the cap at a, the cap at b, or the slanted side between. For a = (0, 0), b = (10,
    // 0), both radii 3 and the point (5, 4), k is 5 of 10 and m is 4, so the distance is 1.
    float cx = std::sqrt(h - b * b), cy = b;
    float k = cx * qy - cy * qx, m = cx * qx + cy * qy, n = qx * qx + qy * qy;
    if (k < 0) return std::sqrt(h * n) - ra;
    if (k > cx) return std::sqrt(h * (n + 1 - 2 * qy)) - rb;
    return m - ra;
}

rgba surface(mat m, rgba base, float x, float y, float nx, float ny, std::uint32_t seed, const light& l) {
    // The clamp guards the root where nx and ny together exceed unit length.
    float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    // With the default lx and ly this makes a vector of nearly unit length, so lambert is close to
    // a true cosine.
    float lz = 0.66f;
    float lambert = clamp01(l.lx * nx + l.ly * ny + lz * nz);
    float k = 0.5f + 0.62f * lambert;
    rgba c = base;
    switch (m) {
        case mat::metal:
        case mat::gold: {
            float env = 0.35f + 0.9f * lambert;
            c = scale(base, env);
            float spec = std::pow(clamp01(l.lx * nx + l.ly * ny + lz * nz), 14.0f);
            c = mix(c, withalpha(pal::white, base.a), spec * 0.75f);
            return c;
        }
        case mat::fur:
            k *= 0.88f + 0.24f * vnoise(x * 0.9f, y * 0.35f, seed);
            break;
        case mat::scale: {
            // Cells are 2 pixels wide, and each column sits half a cell lower or higher than the
            // next, which staggers the scales.
            float sx = x * 0.5f, sy = y * 0.5f + 0.5f * std::floor(x * 0.5f);
            float f = std::hypot(sx - std::floor(sx) - 0.5f, sy - std::floor(sy) - 0.5f);
            k *= 0.82f + 0.3f * clamp01(1 - f * 1.6f);
            break;
        }
        case mat::stone:
            k *= 0.8f + 0.35f * fbm(x * 0.3f, y * 0.3f, seed);
            break;
        case mat::wood:
            // The low y frequency stretches the noise into grain about 8 pixels long and under 1
            // wide.
            k *= 0.85f + 0.2f * vnoise(x * 1.4f, y * 0.12f, seed);
            break;
        case mat::bone:
            k = 0.62f + 0.45f * lambert;
            break;
        case mat::leaf:
            k *= 0.75f + 0.4f * vnoise(x * 0.45f, y * 0.45f, seed);
            break;
        case mat::fire: {
            float f = fbm(x * 0.18f, y * 0.12f + seed * 0.01f, seed);
            // Heat follows how far the surface faces the viewer, not the light, and base is
            // ignored. With f = 0.5 the rim gets 0.35, between outer and mid, and the centre gets
            // 1, the full core colour.
            float t = clamp01(0.35f + 0.65f * nz + 0.4f * (f - 0.5f));
            rgba outer = hex(0xb8240c), mid = hex(0xf07818), core = hex(0xffe070);
            return t < 0.55f ? mix(outer, mid, t / 0.55f) : mix(mid, core, (t - 0.55f) / 0.45f);
        }
        case mat::water: {
            float f = vnoise(x * 0.25f, y * 0.5f, seed);
            c = scale(base, 0.6f + 0.55f * lambert);
            if (f > 0.72f) c = mix(c, hex(0xe8f6ff), (f - 0.72f) * 2.5f);
            return c;
        }
        case mat::air: {
            float f = vnoise(x * 0.2f + y * 0.1f, y * 0.35f, seed);
            return mix(scale(base, 0.8f + 0.3f * lambert), hex(0xffffff), 0.35f * f);
        }
        case mat::ice:
        case mat::crystal: {
            // Flooring the normal cuts a round form into flat steps; the + 3 keeps them from going
            // negative. The fmod then scatters their shades: step 7 gives 1.05 and step 8 gives
            // 0.89 before the light is added.
            float facet = std::floor((nx * 2.5f + 3) * 1.0f) + std::floor((ny * 2.5f + 3) * 2.0f);
            float shade = 0.7f + 0.12f * std::fmod(facet * 1.7f, 3.0f) + 0.3f * lambert;
            c = scale(base, shade);
            float spec = std::pow(lambert, 10.0f);
            return mix(c, withalpha(pal::white, base.a), spec * 0.6f);
        }
        case mat::slime: {
            c = scale(base, 0.55f + 0.55f * lambert);
            float spec = std::pow(lambert, 16.0f);
            return mix(c, withalpha(pal::white, base.a), spec * 0.7f);
        }
        case mat::shadow:
            k = 0.6f + 0.4f * fbm(x * 0.2f, y * 0.2f, seed);
            break;
        case mat::glow:
            return mix(base, withalpha(pal::white, base.a), 0.5f * nz);
        case mat::cloth:
            k *= 0.92f + 0.12f * vnoise(x * 0.6f, y * 0.15f, seed);
            break;
        case mat::skin:
            break;
    }
    // Only materials that leave the switch by break arrive here, with c still equal to base; the
    // others have applied their own shading.
    return scale(c, k);
}

tcssprite finish_mirrored(const canvas& c, bool mirror, bool outline) {
    if (!mirror) return finish_sprite(c, outline);
    canvas m(c.w, c.h);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) m.at(x, y) = c.at(c.w - 1 - x, y);
    return finish_sprite(m, outline);
}
