// The generator's small painting kit: a float RGBA canvas, anti-aliased shapes given by signed
// distance functions, the shared palette, text from the GUI fonts, and the finishing of sprites
// (outline, shadow pixels, RGB565) and of image files.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tcswrite.h"

struct rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

constexpr rgba hex(std::uint32_t v, float a = 1.0f) {
    return {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
            static_cast<float>(v & 255) / 255.0f, a};
}
inline rgba mix(rgba p, rgba q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}
inline rgba scale(rgba p, float k) {  // brightness, alpha kept
    return {std::min(1.0f, p.r * k), std::min(1.0f, p.g * k), std::min(1.0f, p.b * k), p.a};
}
inline rgba withalpha(rgba p, float a) { return {p.r, p.g, p.b, a}; }
inline float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline float smooth01(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// The palette every picture draws from.
namespace pal {
inline constexpr rgba ink = hex(0x17120e);  // outlines
inline constexpr rgba bronze = hex(0xb08d57);
inline constexpr rgba bronzedark = hex(0x6b4f2a);
inline constexpr rgba gold = hex(0xe8c66a);
inline constexpr rgba goldlight = hex(0xfff0b8);
inline constexpr rgba slate = hex(0x2d3642);
inline constexpr rgba slatedark = hex(0x181d25);
inline constexpr rgba parchment = hex(0xe9dcb8);
inline constexpr rgba parchmentdark = hex(0xbfa777);
inline constexpr rgba steel = hex(0xa9b3bf);
inline constexpr rgba steeldark = hex(0x59626e);
inline constexpr rgba red = hex(0xa8322a);
inline constexpr rgba redlight = hex(0xe0634f);
inline constexpr rgba green = hex(0x4f8a3c);
inline constexpr rgba greendark = hex(0x2c5222);
inline constexpr rgba blue = hex(0x3e6ea8);
inline constexpr rgba wood = hex(0x7a5230);
inline constexpr rgba wooddark = hex(0x4a2f1a);
inline constexpr rgba stone = hex(0x8c8478);
inline constexpr rgba white = hex(0xffffff);
}  // namespace pal

// Signed distances in pixels, negative inside.
inline float sd_circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
inline float sd_box(float x, float y, float cx, float cy, float hw, float hh, float round = 0) {
    float qx = std::fabs(x - cx) - hw + round, qy = std::fabs(y - cy) - hh + round;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - round;
}
inline float sd_segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float t = clamp01((px * dx + py * dy) / std::max(1e-6f, dx * dx + dy * dy));
    return std::hypot(px - dx * t, py - dy * t) - r;
}
inline float sd_ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;  // approximate, good enough for soft shapes
    float k = std::hypot(nx, ny);
    return (k - 1) * std::min(rx, ry);
}
// Polygon given as x0, y0, x1, y1, ...
float sd_polygon(float x, float y, const std::vector<float>& pts);

struct canvas {
    int w = 0, h = 0;
    std::vector<rgba> px;  // row 0 at the top
    canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}
    rgba& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    const rgba& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    void over(int x, int y, rgba c, float cover);  // source-over with the given coverage
};

// Fills the shape (distance function d, pixel centres at +0.5) with paint(x, y), edges smoothed
// over soft pixels; only the box x0..x1, y0..y1 is visited (defaults: the whole canvas).
template <typename D, typename P>
void fill(canvas& c, D d, P paint, float soft = 1.0f, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = c.w - 1;
    if (y1 < 0) y1 = c.h - 1;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, c.w - 1);
    y1 = std::min(y1, c.h - 1);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float cov = clamp01(0.5f - d(fx, fy) / soft);
            if (cov > 0) c.over(x, y, paint(fx, fy), cov);
        }
}
template <typename D>
void fillc(canvas& c, D d, rgba col, float soft = 1.0f) {
    fill(
        c, d, [col](float, float) { return col; }, soft);
}
// A ring along the shape's edge, width wide, centred on the edge.
template <typename D>
void stroke(canvas& c, D d, float width, rgba col, float soft = 1.0f) {
    fill(
        c, [&](float x, float y) { return std::fabs(d(x, y)) - width * 0.5f; }, [col](float, float) { return col; },
        soft);
}

// Lit sphere-like shading of a base colour at a point of a round shape centred (cx, cy), radius r,
// light from the upper left.
rgba litround(rgba base, float x, float y, float cx, float cy, float r);

// A coverage mask of a text line in a font of the data directory, height in pixels; the mask's
// size is returned through w and h. Empty when the font cannot be opened.
std::vector<float> textmask(const std::string& fontpath, const char* text, int size, int* w, int* h);

// Finishing. Sprites: pixels with alpha of at least 0.5 are opaque, black at lower alpha becomes a
// shadow pixel, and an outline of the ink colour closes the edge when asked.
tcssprite finish_sprite(const canvas& c, bool outline = true, std::uint16_t flags = 0);
// 8-bit RGBA, top row first, for the image writers.
std::vector<std::uint8_t> to_rgba8(const canvas& c);
std::vector<std::uint8_t> to_rgb8(const canvas& c, rgba background);
// Writes 32-bit (alpha kept) or 24-bit (over background) TGA files; 1 on success.
int save_tga32(const canvas& c, const std::string& path);
int save_tga24(const canvas& c, const std::string& path, rgba background);
