// Textured squares blended on the CPU into a premultiplied RGBA layer that is then drawn as one
// quad: for renderers that rasterise in software, where setting up one primitive per square costs
// far more than blending its few pixels here. "Over" is associative and additive blending is
// "over" with a source alpha of 0, so the layer composited over the frame gives what drawing the
// squares one after another there would give (up to the frame's 8-bit rounding after each square).
#pragma once

#include <vector>

#include "base/short.h"

// The texture's samples over a rectangle of window pixels: premultiplied RGBA per pixel, 0 .. 1 as
// 0 .. 65535. A large square's own, or (without px) the shape of a kept one, whose values are in
// its texture's blocks.
struct splatstamp {
    i32 x0 = 0, y0 = 0;   // pixel of the first sample, relative to the square's whole-pixel origin
    i32 w = 0, h = 0;     // pixels; 0 when the square covers no pixel centre
    i32 ch = 4;           // values per pixel: 4 (RGBA), or 2 (grey colour and alpha) from a grey texture
    std::vector<u16> px;  // (w + 3) * h * ch, bottom row first, each row ending in three zero pixels
};

// Memory for the large tables of the layer and its stamps: blocks of 2 MB and more go on pages
// of that size where the system has them (one address-table entry for each block), as the
// squares read them scattered all over.
void* splatbigalloc(size_t bytes);
void splatbigfree(void* p, size_t bytes);
template <typename T>
struct splatbig {
    using value_type = T;
    splatbig() = default;
    template <typename U>
    splatbig(const splatbig<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(splatbigalloc(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { splatbigfree(p, n * sizeof(T)); }
    bool operator==(const splatbig&) const { return true; }
};

// A CPU copy of a GL texture: every mip level as straight RGBA floats 0 .. 1, row t = 0 first,
// the filters the renderer samples it with, and the stamps made from it so far.
struct splattex {
    i32 levels = 0;        // mip levels read; 0 for no copy
    i32 w[16]{}, h[16]{};  // texels of each level
    std::vector<f32> px[16];
    i32 minfilter = 0, magfilter = 0;  // GL filter enumerations
    bool grey = false;                 // red and blue within a step of green in every texel: stamps of two values
    // The stamps by size and phase (splatsquare), found through an open-addressed table of their
    // keys (a power of two of slots, at most half of them used; key 0 marks a free slot).
    // A slot holds what blending needs of its stamp, so that finding one reads a single slot.
    struct slot {
        u64 key;
        const u16* px;  // the stamp's pixels
        i16 x0, y0, w, h;
        u16 sstride;  // values a row
        u8 shape;     // as the waiting squares' (splatop): groups of four pixels a row, grey
    };
    static_assert(sizeof(slot) == 32);
    std::vector<slot, splatbig<slot>> slots;
    // The stamps' pixels, one after another in blocks that stay where they are until the cache
    // is emptied; the last block's first blockused values are taken.
    std::vector<std::vector<u16, splatbig<u16>>> blocks;
    size_t blockused = 0;
    i32 stamps = 0;       // stamps kept
    i64 stampvalues = 0;  // values the stamps hold; the cache is emptied above a bound
};

// A kept square's rows within one band, waiting in that band's bin: the stamp's pixels at the
// first row and pixel blended, where they go on the layer and how they blend. A square over two
// bands waits in both, each with its own rows.
struct splatop {
    const u16* s;
    u32 d;        // the layer's pixel of the first row's first, counted along its rows
    u16 sstride;  // stamp values a row
    u8 rows;      // rows blended, within the band
    u8 shape;     // groups of four pixels a row (bits 0-4), added (bit 5), grey stamp (bit 6)
    u16 col[4];   // premultiplied colour, 0 .. 65535 (alpha 0 when added)
};
static_assert(sizeof(splatop) == 24);

// The layer: premultiplied RGBA over the viewport (at most 32,767 pixels a side), 0 .. 1 as
// 0 .. 65535 (sums above 1 are held at 1, as the frame holds them), bottom row first, and the box
// of the pixels touched since it was last cleared (whole once the layer is read). The squares are blended when the
// layer is read (splatpack, splatover), band by band of rows, so that the rows being blended stay in the cache: until
// then each waits in the bins of the bands it covers, in the order it came.
struct splatlayer {
    i32 w = 0, h = 0;
    std::vector<u16, splatbig<u16>> px;      // (w + 3) * h * 4: each row has spare pixels at its end
    i32 bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;  // touched box, ends exclusive; empty when bx1 <= bx0
    std::vector<std::vector<splatop>> bins;  // per band of rows, the squares waiting
    bool waiting = false;                    // some bin holds a square
    splatstamp large;                        // the stamp of the last large square, made for it alone
    // The last kept squares, in the order they came, whose stamps' slots are being fetched from
    // memory meanwhile (a ring: the oldest at ringat): each goes into the bins as the ring fills.
    struct ahead {
        splattex* t;
        u64 key;     // its stamp's
        i32 bx, by;  // the stamp's origin on the layer
        u16 col[4];
    };
    ahead ring[8];
    u32 ringat = 0, ringn = 0;
};

// 1 (default): squares blended with the wider registers (AVX2) where the processor has them; 0:
// always with the common ones (SSE2), as tests compare the two.
extern i32 splatwide;

// Copies texture tex (bound on the current context) with its levels and filters; false when it has
// none. Empties the stamps: a layer whose squares wait on them is to be cleared before it is read.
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
// to 64 pixels are placed to an eighth of a pixel and sized to a sixteenth, the rest exactly.
void splatsquare(splatlayer& l, splattex& t, f32 x0, f32 y0, f32 sx, f32 sy, const f32 c[4], bool additive);
// Squares of one texture and blending gathered to be blended as one run (splatsquares): the
// arguments of splatsquare, one array of each.
constexpr i32 SPLATRUN = 64;
struct splatrun {
    i32 n = 0;  // squares gathered (those past SPLATRUN are left out)
    f32 x0[SPLATRUN]{}, y0[SPLATRUN]{}, sx[SPLATRUN]{}, sy[SPLATRUN]{};
    f32 r[SPLATRUN]{}, g[SPLATRUN]{}, b[SPLATRUN]{}, a[SPLATRUN]{};  // straight colour
};
// Blends the run's squares as splatsquare would one after another (the same pixels, in the same
// order), working out their places and colours four at a time and fetching their stamps ahead.
void splatsquares(splatlayer& l, splattex& t, const splatrun& run, bool additive);
// The touched box as RGBA8, clamped, rows of the box's width, bottom row first.
void splatpack(splatlayer& l, std::vector<u8>& out);
// Blends the layer over a frame of the same size in memory: premultiplied BGRA8 pixels, top row
// first, as the renderer blends the layer's texture there (one, one minus source alpha); the layer
// is left clear (each row emptied as it is read, while it is in the cache).
void splatover(splatlayer& l, u32* frame);
// Draws the touched box over the viewport the layer covers (blending one, one minus source alpha)
// through texture *tex, made on first use (0: none yet); leaves texture state 22 and its blending.
void splatdraw(splatlayer& l, i32* tex);

// True when the current context's renderer rasterises in software (llvmpipe, softpipe, swrast).
bool softwarerenderer();
