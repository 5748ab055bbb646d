// Textured squares blended on the CPU into a premultiplied RGBA layer that is then drawn as one
// quad: for renderers that rasterise in software, where setting up one primitive per square costs
// far more than blending its few pixels here. "Over" is associative and additive blending is
// "over" with a source alpha of 0, so the layer composited over the frame gives what drawing the
// squares one after another there would give (up to the frame's 8-bit rounding after each square).
#pragma once

#include <unordered_map>
#include <vector>

#include "base/short.h"

// The texture's samples over a rectangle of window pixels: premultiplied RGBA per pixel, 0 .. 1 as
// 0 .. 65535.
struct splatstamp {
    u64 key = 0;          // size and phase it was made for (kept stamps)
    i32 x0 = 0, y0 = 0;   // pixel of the first sample, relative to the square's whole-pixel origin
    i32 w = 0, h = 0;     // pixels; 0 when the square covers no pixel centre
    std::vector<u16> px;  // (w + 1) * h * 4, bottom row first, each row ending in a zero pixel
};

// A CPU copy of a GL texture: every mip level as straight RGBA floats 0 .. 1, row t = 0 first,
// the filters the renderer samples it with, and the stamps made from it so far.
struct splattex {
    i32 levels = 0;        // mip levels read; 0 for no copy
    i32 w[16]{}, h[16]{};  // texels of each level
    std::vector<f32> px[16];
    i32 minfilter = 0, magfilter = 0;            // GL filter enumerations
    std::unordered_map<u64, splatstamp> stamps;  // by size and phase (splatsquare)
    i64 stampvalues = 0;                         // values the stamps hold; the cache is emptied above a bound
    struct recentstamp {
        u64 key;
        const splatstamp* st;  // nullptr: none
    };
    recentstamp recent[1024]{};  // the last stamps used, by a hash of their keys
};

// The layer: premultiplied RGBA over the viewport, 0 .. 1 as 0 .. 65535 (sums above 1 are held at
// 1, as the frame holds them), bottom row first, and the box of the pixels touched since it was
// last cleared.
struct splatlayer {
    i32 w = 0, h = 0;
    std::vector<u16> px;                     // (w + 1) * h * 4: each row has a spare pixel at its end
    i32 bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;  // touched box, ends exclusive; empty when bx1 <= bx0
};

// Copies texture tex (bound on the current context) with its levels and filters; false when it has
// none. Empties the stamps.
bool splatcopytexture(splattex& t, i32 tex);
// Copies straight RGBA8 texels (row t = 0 first) as a single-level texture with the given filters.
void splatsettexels(splattex& t, i32 w, i32 h, const u8* rgba, i32 minfilter, i32 magfilter);

// Zeros the touched box and makes the layer w x h pixels.
void splatclear(splatlayer& l, i32 w, i32 h);
// Blends texture t, modulated by straight colour c (r, g, b, alpha), over the layer on the square
// whose s = 0 edge is at layer x x0 and whose t = 0 edge is at layer y y0, sx pixels wide (> 0)
// and sy high (negative when t grows downwards). The renderer's rules as a quad: the pixels whose
// centres lie inside, sampled at their centres with the texture's filters. Additive: the colour is
// added (source alpha, one); else blended over (source alpha, one minus source alpha). Squares up
// to 64 pixels are placed and sized to a sixteenth of a pixel, the rest exactly.
void splatsquare(splatlayer& l, splattex& t, f32 x0, f32 y0, f32 sx, f32 sy, const f32 c[4], bool additive);
// The touched box as RGBA8, clamped, rows of the box's width, bottom row first.
void splatpack(const splatlayer& l, std::vector<u8>& out);
// Draws the touched box over the viewport the layer covers (blending one, one minus source alpha)
// through texture *tex, made on first use (0: none yet); leaves texture state 22 and its blending.
void splatdraw(const splatlayer& l, i32* tex);

// True when the current context's renderer rasterises in software (llvmpipe, softpipe, swrast).
bool softwarerenderer();
