// Textured squares blended into a CPU layer, sampled as the renderer samples a textured quad.
#include "gui/splat.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "base/glstate.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

i32 splatwide = 1;

namespace {

using v4 = f32 __attribute__((vector_size(16)));

// A kept stamp is placed to 1 / 2^PHASEBITS of a pixel: eighths keep the stamps of a busy map
// few enough to stay in the cache, within a step or two of the exact square on a glow's edges.
constexpr i32 PHASEBITS = 3;
constexpr f32 PHASES = 1 << PHASEBITS;
constexpr i32 PHASEMASK = (1 << PHASEBITS) - 1;
constexpr f32 SIZESTEPS = 16;         // size steps per pixel of a kept stamp
constexpr f32 LARGEST_KEPT = 64;      // larger squares are sampled anew each time, over their visible part
constexpr i32 SPARE = 3;              // zero pixels after each stamp row, spare ones after each layer row
constexpr i64 MOST_VALUES = 8 << 20;  // 16 MB of kept stamps
constexpr i32 BANDROWS = 64;          // layer rows blended together, so that they stay in the cache

// 0 .. 1 as 0 .. 65535.
inline u16 unit16(f32 v) { return static_cast<u16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); }

// The straight RGBA of level d at (s, t), nearest or bilinear, clamped to the edges.
v4 texel(const splattex& t, i32 d, f32 s, f32 tt, bool linear) {
    const i32 w = t.w[d], h = t.h[d];
    const f32* p = t.px[d].data();
    auto at = [&](i32 x, i32 y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        v4 v;
        std::memcpy(&v, p + (static_cast<size_t>(y) * w + x) * 4, sizeof v);
        return v;
    };
    if (!linear) return at(static_cast<i32>(std::floor(s * w)), static_cast<i32>(std::floor(tt * h)));
    const f32 u = s * w - 0.5f, v = tt * h - 0.5f;
    const f32 fu = std::floor(u), fv = std::floor(v);
    const i32 i = static_cast<i32>(fu), j = static_cast<i32>(fv);
    const f32 a = u - fu, b = v - fv;
    return (at(i, j) * (1 - a) + at(i + 1, j) * a) * (1 - b) + (at(i, j + 1) * (1 - a) + at(i + 1, j + 1) * a) * b;
}

// The filtered straight RGBA at (s, t) for a square of texel-per-pixel scale 2^lambda, as the
// GL rules choose between magnification and minification and between the mip levels.
v4 sample(const splattex& t, f32 lambda, f32 s, f32 tt) {
    const i32 mn = t.minfilter, mg = t.magfilter;
    const f32 c = (mg == GL_LINEAR && (mn == GL_NEAREST_MIPMAP_NEAREST || mn == GL_NEAREST_MIPMAP_LINEAR)) ? 0.5f : 0;
    if (lambda <= c) return texel(t, 0, s, tt, mg == GL_LINEAR);
    const i32 q = t.levels - 1;
    switch (mn) {
        case GL_NEAREST:
        case GL_LINEAR:
            return texel(t, 0, s, tt, mn == GL_LINEAR);
        case GL_NEAREST_MIPMAP_NEAREST:
        case GL_LINEAR_MIPMAP_NEAREST: {
            const i32 d = lambda <= 0.5f ? 0 : std::min(q, static_cast<i32>(std::ceil(lambda + 0.5f)) - 1);
            return texel(t, d, s, tt, mn == GL_LINEAR_MIPMAP_NEAREST);
        }
        default: {  // the mipmap-linear filters
            const bool lin = mn == GL_LINEAR_MIPMAP_LINEAR;
            if (lambda >= static_cast<f32>(q)) return texel(t, q, s, tt, lin);
            const i32 d = static_cast<i32>(std::floor(lambda));
            const f32 f = lambda - static_cast<f32>(d);
            return texel(t, d, s, tt, lin) * (1 - f) + texel(t, d + 1, s, tt, lin) * f;
        }
    }
}

// The first and past-the-last pixel whose centre lies in [a, a + n).
void covered(f32 a, f32 n, i32* i0, i32* i1) {
    *i0 = static_cast<i32>(std::ceil(a - 0.5f));
    *i1 = static_cast<i32>(std::ceil(a + n - 0.5f));
}

// The stamp of the square's pixels [i0, i1) x [j0, j1): its place, size and values a pixel.
void stampshape(const splattex& t, i32 i0, i32 i1, i32 j0, i32 j1, splatstamp& st) {
    st.x0 = i0, st.y0 = j0;
    st.w = std::max(0, i1 - i0), st.h = std::max(0, j1 - j0);
    st.ch = t.grey ? 2 : 4;
}

// The values of stamp st: rows of its pixels and the zero ones after each.
inline size_t stampvalues(const splatstamp& st) { return static_cast<size_t>(st.w + SPARE) * st.h * st.ch; }

// Samples the square (s = 0 at x0, t = 0 at y0, sx wide, sy high) at the pixel centres of stamp
// st's rectangle into out (stampvalues of them, zero at first), premultiplied.
void fillstamp(const splattex& t, f32 x0, f32 y0, f32 sx, f32 sy, const splatstamp& st, u16* out) {
    const f32 rho = std::max(static_cast<f32>(t.w[0]) / sx, static_cast<f32>(t.h[0]) / std::fabs(sy));
    const f32 lambda = std::log2(rho);
    for (i32 j = st.y0; j < st.y0 + st.h; j++, out += st.ch * SPARE) {  // past the row's zero pixels
        const f32 tt = (static_cast<f32>(j) + 0.5f - y0) / sy;
        for (i32 i = st.x0; i < st.x0 + st.w; i++, out += st.ch) {
            const v4 c = sample(t, lambda, (static_cast<f32>(i) + 0.5f - x0) / sx, tt);
            const f32 pm[4] = {c[0] * c[3], c[1] * c[3], c[2] * c[3], c[3]};
            if (t.grey) {
                out[0] = unit16(pm[1]), out[1] = unit16(pm[3]);
                continue;
            }
            for (i32 k = 0; k < 4; k++) out[k] = unit16(pm[k]);
        }
    }
}

// Samples the square at the pixel centres of the rectangle [i0, i1) x [j0, j1) into st.
void makestamp(const splattex& t, f32 x0, f32 y0, f32 sx, f32 sy, i32 i0, i32 i1, i32 j0, i32 j1, splatstamp& st) {
    stampshape(t, i0, i1, j0, j1, st);
    st.px.assign(stampvalues(st), 0);
    fillstamp(t, x0, y0, sx, sy, st, st.px.data());
}

inline i32 ifloor(f32 v) {
    const i32 i = static_cast<i32>(v);
    return i - (static_cast<f32>(i) > v);
}

// The premultiplied colour of straight colour c as 0 .. 65535, alpha 0 when added: unit16 of each.
inline void colour16(const f32 c[4], bool additive, u16 out[4]) {
#ifdef __SSE2__
    __m128 v = _mm_mul_ps(_mm_loadu_ps(c), _mm_setr_ps(c[3], c[3], c[3], 1));
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1));  // as std::clamp, a NaN to 0
    v = _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(65535.0f)), _mm_set1_ps(0.5f));
    // Whole values below 65536 as 16 bits: less 32768, packed with signed saturation, back again.
    const __m128i h = _mm_sub_epi32(_mm_cvttps_epi32(v), _mm_set1_epi32(32768));
    const __m128i p = _mm_xor_si128(_mm_packs_epi32(h, h), _mm_set1_epi16(-32768));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), p);
#else
    for (i32 k = 0; k < 3; k++) out[k] = unit16(c[k] * c[3]);
    out[3] = unit16(c[3]);
#endif
    if (additive) out[3] = 0;
}

// The place (x, y) in phase steps and the size (w, h) in size steps, at least one, each rounded to
// the nearest (halves up).
inline void steps(f32 x, f32 y, f32 w, f32 h, i32* ex, i32* ey, i32* qw, i32* qh) {
#ifdef __SSE2__
    const __m128 v = _mm_add_ps(_mm_mul_ps(_mm_setr_ps(x, y, w, h), _mm_setr_ps(PHASES, PHASES, SIZESTEPS, SIZESTEPS)),
                                _mm_set1_ps(0.5f));
    __m128i i = _mm_cvttps_epi32(v);
    i = _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), v)));  // toward minus infinity
    alignas(16) i32 o[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(o), i);
    *ex = o[0], *ey = o[1], *qw = std::max(1, o[2]), *qh = std::max(1, o[3]);
#else
    *ex = ifloor(x * PHASES + 0.5f), *ey = ifloor(y * PHASES + 0.5f);
    *qw = std::max(1, ifloor(w * SIZESTEPS + 0.5f)), *qh = std::max(1, ifloor(h * SIZESTEPS + 0.5f));
#endif
}

// x * y / 65536 for each of the 8 lanes (two pixels).
#ifdef __SSE2__
using px2 = __m128i;
inline px2 load2(const u16* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store2(u16* p, px2 v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline px2 mulhi(px2 a, px2 b) { return _mm_mulhi_epu16(a, b); }
inline px2 adds(px2 a, px2 b) { return _mm_adds_epu16(a, b); }
inline px2 subs(px2 a, px2 b) { return _mm_subs_epu16(a, b); }
inline px2 alphas(px2 a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
// Two pixels of a grey stamp, (colour, alpha) each, as RGBA.
inline px2 loadgrey2(const u16* p) {
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i w = _mm_unpacklo_epi32(v, v);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, 0x40), 0x40);
}
inline px2 colour2(const u16 c[4]) {
    const __m128i one = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c));
    return _mm_unpacklo_epi64(one, one);
}
#else
struct px2 {
    u16 v[8];
};
inline px2 load2(const u16* p) {
    px2 r;
    std::memcpy(r.v, p, sizeof r.v);
    return r;
}
inline void store2(u16* p, px2 v) { std::memcpy(p, v.v, sizeof v.v); }
inline px2 loadgrey2(const u16* p) {
    px2 r;
    for (i32 k = 0; k < 8; k++) r.v[k] = p[(k >> 2) * 2 + ((k & 3) == 3)];
    return r;
}
template <typename F>
inline px2 lanes(px2 a, px2 b, F f) {
    for (i32 k = 0; k < 8; k++) a.v[k] = static_cast<u16>(f(static_cast<u32>(a.v[k]), static_cast<u32>(b.v[k])));
    return a;
}
inline px2 mulhi(px2 a, px2 b) {
    return lanes(a, b, [](u32 x, u32 y) { return x * y >> 16; });
}
inline px2 adds(px2 a, px2 b) {
    return lanes(a, b, [](u32 x, u32 y) { return std::min(x + y, 65535u); });
}
inline px2 subs(px2 a, px2 b) {
    return lanes(a, b, [](u32 x, u32 y) { return x > y ? x - y : 0; });
}
inline px2 alphas(px2 a) {
    for (i32 k = 0; k < 8; k++) a.v[k] = a.v[k | 3];
    return a;
}
inline px2 colour2(const u16 c[4]) {
    px2 r;
    for (i32 k = 0; k < 8; k++) r.v[k] = c[k & 3];
    return r;
}
#endif

// The rows a stamp covers on the layer: its first row and pixel there, the layer's, the strides,
// the groups of four pixels of a row and the rows.
struct rowspan {
    const u16* s;
    u16* d;
    size_t sstride, dstride;
    i32 groups, rows;
};

// Blends the premultiplied colour col times the stamp's pixels over the layer's, four pixels at a
// time: a row may run past its end onto the stamp's zero pixels or the layer's spare ones.
template <bool GREY>
void blendrows_plain(const rowspan& r, const u16 c[4], bool additive) {
    const px2 col = colour2(c);
    const u16* s = r.s;
    u16* d = r.d;
    const i32 n = 2 * r.groups;
    constexpr i32 SV = GREY ? 4 : 8;  // stamp values of two pixels
    auto stamp = [](const u16* p) { return GREY ? loadgrey2(p) : load2(p); };
    if (additive) {
        for (i32 y = 0; y < r.rows; y++, s += r.sstride, d += r.dstride)
            for (i32 k = 0; k < n; k++) store2(d + 8 * k, adds(load2(d + 8 * k), mulhi(stamp(s + SV * k), col)));
        return;
    }
    for (i32 y = 0; y < r.rows; y++, s += r.sstride, d += r.dstride)
        for (i32 k = 0; k < n; k++) {
            const px2 a = mulhi(stamp(s + SV * k), col), b = load2(d + 8 * k);
            store2(d + 8 * k, adds(a, subs(b, mulhi(b, alphas(a)))));
        }
}

// The blending of a stamp's rows: its first row and pixel, the layer's, the strides, the rows, the
// groups of four pixels of a row and the premultiplied colour.
using rowsfn = void (*)(const u16* s, u16* d, size_t ss, size_t ds, i32 rows, i32 n, const u16* c);

template <bool ADD, bool GREY>
void rows_plain(const u16* s, u16* d, size_t ss, size_t ds, i32 rows, i32 n, const u16* c) {
    blendrows_plain<GREY>(rowspan{s, d, ss, ds, n, rows}, c, ADD);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with the wider registers of AVX2, where the processor has them (the same lanes).
#define LD(p) _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))
#define ST(p, v) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v)
#define LD128(p) _mm_loadu_si128(reinterpret_cast<const __m128i*>(p))

// A grey stamp's four pixels (colour, alpha) in the low eight bytes of each half spread to RGBA:
// of a 16-byte row piece loaded into both halves, the first two to the low half, the next two
// to the high one.
#define SPREAD                                                                                                         \
    _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 2, 3, 4, 5, 4, 5, 4, 5, 6, 7, 8, 9, 8, 9, 8, 9, 10, 11, 12, 13, 12, 13, 12, 13, \
                     14, 15)

// Four pixels of a stamp from p, as RGBA.
template <bool GREY>
__attribute__((target("avx2"), always_inline)) inline __m256i stamp4(const u16* p) {
    return GREY ? _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(LD128(p)), SPREAD) : LD(p);
}

// Layer pixels b with stamp pixels sv times colour col blended over them, or added.
template <bool ADD>
__attribute__((target("avx2"), always_inline)) inline __m256i blend4(__m256i sv, __m256i col, __m256i b) {
    const __m256i a = _mm256_mulhi_epu16(sv, col);
    if (ADD) return _mm256_adds_epu16(b, a);
    const __m256i alpha = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6,
                                           7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_adds_epu16(a, _mm256_subs_epu16(b, _mm256_mulhi_epu16(b, _mm256_shuffle_epi8(a, alpha))));
}

// Layer pixels as loaded, kept in their register: else the compiler loads them a second time
// for the multiply, costly where the load straddles two cache lines.
__attribute__((target("avx2"), always_inline)) inline __m256i held(__m256i v) {
    asm("" : "+x"(v));
    return v;
}

// A stamp row holds its pixels and then SPARE zero ones in its ss values, and a row of the layer
// its pixels and then SPARE spare ones: of the 4 n pixels a row blends, those past the stamp's
// width change nothing that is shown. Rows of at most six such pixels (the common small squares)
// blend their first four, then the last two of two rows together in one register.
template <i32 G, bool ADD, bool GREY>
__attribute__((target("avx2"))) void rows_avx2(const u16* s, u16* d, size_t ss, size_t ds, i32 rows, i32 n,
                                               const u16* c) {
    u64 c64;
    std::memcpy(&c64, c, sizeof c64);
    const __m256i col = _mm256_set1_epi64x(static_cast<long long>(c64));
    constexpr i32 CH = GREY ? 2 : 4;  // stamp values a pixel
    // The cache lines of every row's first and last pixel asked for first: a square's rows lie far
    // apart in the layer and are seldom in the nearest cache, and asked for together their misses
    // overlap instead of each row's loads waiting their turn.
    const size_t last = static_cast<size_t>(4 * (4 * (G > 0 ? G : n) - 1));
    for (i32 y = 0; y < rows; y++) {
        __builtin_prefetch(d + static_cast<size_t>(y) * ds, 1);
        __builtin_prefetch(d + static_cast<size_t>(y) * ds + last, 1);
    }
    if (G == 2 && ss <= static_cast<size_t>(CH * (6 + SPARE))) {
        i32 y = 0;
        for (; y + 2 <= rows; y += 2, s += 2 * ss, d += 2 * ds) {
            const u16* s1 = s + ss;
            u16* d1 = d + ds;
            ST(d, blend4<ADD>(stamp4<GREY>(s), col, held(LD(d))));
            ST(d1, blend4<ADD>(stamp4<GREY>(s1), col, held(LD(d1))));
            // Pixels 4 and 5 of the first row to the low half, of the second to the high one.
            const __m256i st =
                GREY ? _mm256_shuffle_epi8(_mm256_blend_epi32(_mm256_broadcastsi128_si256(LD128(s + 8)),
                                                              _mm256_broadcastsi128_si256(LD128(s1 + 4)), 0xF0),
                                           SPREAD)
                     : _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(s1 + 16),
                                           reinterpret_cast<const __m128i*>(s + 16));
            const __m256i bt = held(_mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(d1 + 16),
                                                        reinterpret_cast<const __m128i*>(d + 16)));
            _mm256_storeu2_m128i(reinterpret_cast<__m128i*>(d1 + 16), reinterpret_cast<__m128i*>(d + 16),
                                 blend4<ADD>(st, col, bt));
        }
        if (y < rows) {  // the last of an odd number of rows
            ST(d, blend4<ADD>(stamp4<GREY>(s), col, held(LD(d))));
            const __m256i bt = held(_mm256_zextsi128_si256(LD128(d + 16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16),
                             _mm256_castsi256_si128(blend4<ADD>(stamp4<GREY>(s + 4 * CH), col, bt)));
        }
        return;
    }
    for (i32 y = 0; y < rows; y++, s += ss, d += ds) {
        const i32 m = G > 0 ? G : n;
        for (i32 k = 0; k < m; k++)
            ST(d + 16 * k, blend4<ADD>(stamp4<GREY>(s + 4 * CH * k), col, held(LD(d + 16 * k))));
    }
}
#undef LD
#undef ST
#undef LD128
#undef SPREAD

const bool haveavx2 = __builtin_cpu_supports("avx2");

// By kind (additive, then grey) and width (any, one group, two groups).
constexpr rowsfn widerows[4][3] = {
    {rows_avx2<0, false, false>, rows_avx2<1, false, false>, rows_avx2<2, false, false>},
    {rows_avx2<0, true, false>, rows_avx2<1, true, false>, rows_avx2<2, true, false>},
    {rows_avx2<0, false, true>, rows_avx2<1, false, true>, rows_avx2<2, false, true>},
    {rows_avx2<0, true, true>, rows_avx2<1, true, true>, rows_avx2<2, true, true>},
};
#else
constexpr bool haveavx2 = false;
#endif

constexpr rowsfn plainrows[4][3] = {
    {rows_plain<false, false>, rows_plain<false, false>, rows_plain<false, false>},
    {rows_plain<true, false>, rows_plain<true, false>, rows_plain<true, false>},
    {rows_plain<false, true>, rows_plain<false, true>, rows_plain<false, true>},
    {rows_plain<true, true>, rows_plain<true, true>, rows_plain<true, true>},
};

// The rows functions for the processor and splatwide.
inline const rowsfn (&rowsfns())[4][3] {
#if defined(__x86_64__) && defined(__GNUC__)
    if (haveavx2 && splatwide) return widerows;
#endif
    return plainrows;
}

// An op's shape: the groups of four pixels a row (bits 0-4), then its kind (bits 5-6: added, grey).
constexpr u32 OPADD = 32, OPGREY = 64;
inline u8 shapeof(i32 pixels, bool grey) { return static_cast<u8>(((pixels + 3) / 4) | (grey ? OPGREY : 0)); }

// Blends an op's rows with the functions fns.
inline void blendop(const rowsfn (&fns)[4][3], const splatop& o, u16* d, size_t ds) {
    const i32 groups = o.shape & 31;
    fns[o.shape >> 5][groups <= 2 ? groups : 0](o.s, d, o.sstride, ds, o.rows, groups, o.col);
}

// Widens the touched box by [x0, x1) x [y0, y1).
inline void touch(splatlayer& l, i32 x0, i32 x1, i32 y0, i32 y1) {
    if (l.bx1 <= l.bx0) {
        l.bx0 = x0, l.bx1 = x1, l.by0 = y0, l.by1 = y1;
        return;
    }
    l.bx0 = std::min(l.bx0, x0), l.bx1 = std::max(l.bx1, x1);
    l.by0 = std::min(l.by0, y0), l.by1 = std::max(l.by1, y1);
}

// Queues stamp st with its origin at layer pixel (ox, oy), where it lies on the layer, in the bins
// of the bands of rows it covers, and widens the touched box. Kept stamps only (at most 65 pixels
// a side).
__attribute__((always_inline)) inline void blend(splatlayer& l, const splattex::slot& st, i32 ox, i32 oy,
                                                 const u16 col[4]) {
    i32 x0 = ox + st.x0, x1 = x0 + st.w, y0 = oy + st.y0, y1 = y0 + st.h;
    splatop o;
    o.s = st.px;
    o.shape = static_cast<u8>(st.shape | (col[3] == 0 ? OPADD : 0));
    if (x0 < 0 || x1 > l.w || y0 < 0 || y1 > l.h) {  // only its part on the layer
        const i32 cx0 = std::max(0, x0), cx1 = std::min(l.w, x1), cy0 = std::max(0, y0), cy1 = std::min(l.h, y1);
        const i32 ch = (st.shape & OPGREY) ? 2 : 4;
        o.s += static_cast<size_t>(cy0 - y0) * st.sstride + static_cast<size_t>(cx0 - x0) * ch;
        o.shape = static_cast<u8>((o.shape & ~31u) | shapeof(cx1 - cx0, false));
        x0 = cx0, x1 = cx1, y0 = cy0, y1 = cy1;
    }
    if (x0 >= x1 || y0 >= y1) return;
    touch(l, x0, x1, y0, y1);
    const size_t rowpixels = static_cast<size_t>(l.w + SPARE);
    o.d = static_cast<u32>(static_cast<size_t>(y0) * rowpixels + static_cast<size_t>(x0));
    o.sstride = st.sstride;
    std::memcpy(o.col, col, sizeof o.col);
    i32 b = y0 / BANDROWS;
    const i32 last = (y1 - 1) / BANDROWS;
    for (i32 y = y0;; b++) {  // the rows in each band, from the first
        const i32 end = b == last ? y1 : (b + 1) * BANDROWS;
        o.rows = static_cast<u8>(end - y);
        l.bins[static_cast<size_t>(b)].push_back(o);
        if (b == last) break;
        o.s += static_cast<size_t>(end - y) * st.sstride;
        o.d += static_cast<u32>(static_cast<size_t>(end - y) * rowpixels);
        y = end;
    }
    l.waiting = true;
}

// Blends the squares waiting in band b's bin, in the order they came, and empties it.
void resolveband(splatlayer& l, size_t b) {
    std::vector<splatop>& bin = l.bins[b];
    const size_t ds = static_cast<size_t>(l.w + SPARE) * 4;
    u16* px = l.px.data();
    const rowsfn(&fns)[4][3] = rowsfns();
    for (const splatop& o : bin) blendop(fns, o, px + static_cast<size_t>(o.d) * 4, ds);
    bin.clear();
}

// Blends every square waiting in the bins.
void resolvebins(splatlayer& l) {
    if (!l.waiting) return;
    for (size_t b = 0; b < l.bins.size(); b++) resolveband(l, b);
    l.waiting = false;
}

splattex::slot slotfor(u64 key, const splatstamp& st, const u16* px) {
    return {key,
            px,
            static_cast<i16>(st.x0),
            static_cast<i16>(st.y0),
            static_cast<i16>(st.w),
            static_cast<i16>(st.h),
            static_cast<u16>((st.w + SPARE) * st.ch),
            shapeof(st.w, st.ch == 2)};
}

// Whether n RGBA8 texels are grey: red and blue within a step of green once premultiplied, below
// what the frame's 8 bits tell apart (the particle textures' mip levels stray that little).
bool greytexels(const u8* p, size_t n) {
    for (size_t i = 0; i < n; i++, p += 4)
        if (std::abs(p[0] - p[1]) * p[3] > 255 || std::abs(p[2] - p[1]) * p[3] > 255) return false;
    return true;
}

// Room for n values of a kept stamp, zero, in the last block or a new one.
u16* stampspace(splattex& t, size_t n) {
    if (t.blocks.empty() || t.blockused + n > t.blocks.back().size()) {
        // Blocks from 256 KB up to 2 MB (a large page), or one stamp's size where that is more.
        const size_t last = t.blocks.empty() ? 0 : t.blocks.back().size();
        t.blocks.emplace_back(std::max(n, std::clamp<size_t>(2 * last, 128 << 10, 1 << 20)), u16{0});
        t.blockused = 0;
    }
    u16* p = t.blocks.back().data() + t.blockused;
    t.blockused += n;
    return p;
}

void dropstamps(splattex& t) {
    t.blocks.clear();
    t.blockused = 0;
    t.stamps = 0;
    t.slots.assign(1024, splattex::slot{});
    t.stampvalues = 0;
}

// The slot where the search for key in t's table starts.
inline size_t hashof(const splattex& t, u64 key) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & (t.slots.size() - 1);
}

// The slot of key in t's table: the one holding it, or the free one where it goes.
inline size_t slotof(const splattex& t, u64 key) {
    const size_t mask = t.slots.size() - 1;
    size_t i = hashof(t, key);
    while (t.slots[i].key != key && t.slots[i].key != 0) i = (i + 1) & mask;
    return i;
}

// Makes the kept stamp of key (splatsquare), which findstamp did not find: a square qsx x qsy
// sixteenths of a pixel at phase (px, py) eighths, t growing downwards when down. The stamps'
// pixels stay where they are until the cache is emptied.
__attribute__((noinline)) const splattex::slot& newstamp(splatlayer& l, splattex& t, u64 key) {
    if (t.slots.empty()) dropstamps(t);
    size_t i = slotof(t, key);
    if (t.stampvalues > MOST_VALUES) {
        resolvebins(l);  // the squares waiting read the stamps about to go (the ring's, none yet)
        dropstamps(t);
        i = slotof(t, key);
    }
    if ((static_cast<size_t>(t.stamps) + 1) * 2 > t.slots.size()) {  // keep the table at most half full
        std::vector<splattex::slot, splatbig<splattex::slot>> old(t.slots.size() * 2, splattex::slot{});
        std::swap(old, t.slots);
        for (const splattex::slot& o : old)
            if (o.key != 0) t.slots[slotof(t, o.key)] = o;
        i = slotof(t, key);
    }
    const i32 px = static_cast<i32>(key >> PHASEBITS) & PHASEMASK, py = static_cast<i32>(key) & PHASEMASK;
    const i32 qsx = static_cast<i32>(key >> 36), qsy = static_cast<i32>(key >> 16) & 0xFFFFF;
    const bool down = (key >> 15) & 1;
    const f32 fx = static_cast<f32>(px) / PHASES, fy = static_cast<f32>(py) / PHASES;
    const f32 w = static_cast<f32>(qsx) / SIZESTEPS, h = static_cast<f32>(qsy) / SIZESTEPS;
    i32 i0, i1, j0, j1;
    covered(fx, w, &i0, &i1);
    covered(fy, h, &j0, &j1);
    splatstamp st;
    stampshape(t, i0, i1, j0, j1, st);
    u16* values = stampspace(t, stampvalues(st));
    fillstamp(t, fx, down ? fy + h : fy, w, down ? -h : h, st, values);
    t.stamps++;
    t.stampvalues += static_cast<i64>(stampvalues(st));
    t.slots[i] = slotfor(key, st, values);
    return t.slots[i];
}

// The kept stamp of key, found or made.
inline const splattex::slot& findstamp(splatlayer& l, splattex& t, u64 key) {
    if (!t.slots.empty()) {
        const splattex::slot& o = t.slots[slotof(t, key)];
        if (o.key == key) return o;
    }
    return newstamp(l, t, key);
}

// Sends the oldest square of the ring into the bins.
__attribute__((always_inline)) inline void fromring(splatlayer& l) {
    const splatlayer::ahead& a = l.ring[l.ringat];
    l.ringat = (l.ringat + 1) % std::size(l.ring);
    l.ringn--;
    blend(l, findstamp(l, *a.t, a.key), a.bx, a.by, a.col);
}

// Blends every square waiting: the ring's, then the bins'.
void resolve(splatlayer& l) {
    while (l.ringn > 0) fromring(l);
    resolvebins(l);
}

}  // namespace

void* splatbigalloc(size_t bytes) {
    constexpr size_t PAGE = 2 << 20;
    if (bytes < PAGE) return ::operator new(bytes);
    const size_t whole = (bytes + PAGE - 1) / PAGE * PAGE;
    void* p = std::aligned_alloc(PAGE, whole);
    if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, whole, MADV_HUGEPAGE);  // a hint: without large pages the block is as any other
#endif
    return p;
}

void splatbigfree(void* p, size_t bytes) {
    if (bytes < (2 << 20))
        ::operator delete(p);
    else
        std::free(p);
}

bool splatcopytexture(splattex& t, i32 tex) {
    t.levels = 0;
    dropstamps(t);
    if (tex <= 0) return false;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex));
    ForgetGlStateBinding();
    GLint mn = GL_LINEAR, mg = GL_LINEAR;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &mn);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mg);
    const bool mip = mn != GL_NEAREST && mn != GL_LINEAR;
    std::vector<u8> buf;
    for (i32 d = 0; d < 16; d++) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, d, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, d, GL_TEXTURE_HEIGHT, &h);
        if (w <= 0 || h <= 0) break;
        buf.resize(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, d, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
        t.w[d] = w, t.h[d] = h;
        t.px[d].resize(buf.size());
        for (size_t k = 0; k < buf.size(); k++) t.px[d][k] = static_cast<f32>(buf[k]) / 255.0f;
        if (d == 0) t.grey = true;
        t.grey = t.grey && greytexels(buf.data(), buf.size() / 4);
        t.levels = d + 1;
        if (!mip || (w == 1 && h == 1)) break;
    }
    t.minfilter = t.levels > 1 ? mn : (mip ? (mn == GL_NEAREST_MIPMAP_NEAREST ? GL_NEAREST : GL_LINEAR) : mn);
    t.magfilter = mg;
    return t.levels > 0;
}

void splatsettexels(splattex& t, i32 w, i32 h, const u8* rgba, i32 minfilter, i32 magfilter) {
    dropstamps(t);
    t.levels = 1;
    t.w[0] = w, t.h[0] = h;
    t.px[0].resize(static_cast<size_t>(w) * h * 4);
    for (size_t k = 0; k < t.px[0].size(); k++) t.px[0][k] = static_cast<f32>(rgba[k]) / 255.0f;
    t.grey = greytexels(rgba, static_cast<size_t>(w) * h);
    t.minfilter = minfilter;
    t.magfilter = magfilter;
}

void splatclear(splatlayer& l, i32 w, i32 h) {
    l.ringn = 0;
    for (auto& bin : l.bins) bin.clear();
    l.waiting = false;
    if (l.w != w || l.h != h) {
        l.w = w, l.h = h;
        l.px.assign(static_cast<size_t>(w + SPARE) * h * 4, 0);
        l.bins.resize(static_cast<size_t>((h + BANDROWS - 1) / BANDROWS));
    } else if (l.bx1 > l.bx0) {
        for (i32 y = l.by0; y < l.by1; y++) {
            u16* row = l.px.data() + (static_cast<size_t>(y) * (w + SPARE) + l.bx0) * 4;
            std::fill(row, row + static_cast<size_t>(l.bx1 - l.bx0) * 4, u16{0});
        }
    }
    l.bx0 = l.by0 = l.bx1 = l.by1 = 0;
}

namespace {

// A square above the kept sizes (lower edge low, height ay on the layer), blended at once after
// the squares before it.
void largesquare(splatlayer& l, splattex& t, f32 x0, f32 y0, f32 sx, f32 sy, f32 low, f32 ay, const u16 col[4]) {
    const f32 lw = static_cast<f32>(l.w), lh = static_cast<f32>(l.h);
    // Only the part on the layer, sampled where it lies (the edges held near the layer first,
    // so that a square far larger than it stays in range).
    i32 i0, i1, j0, j1;
    const f32 xa = std::max(x0, -1.0f), ya = std::max(low, -1.0f);
    covered(xa, std::min(x0 + sx, lw + 1) - xa, &i0, &i1);
    covered(ya, std::min(low + ay, lh + 1) - ya, &j0, &j1);
    i0 = std::max(i0, 0), j0 = std::max(j0, 0), i1 = std::min(i1, l.w), j1 = std::min(j1, l.h);
    if (i0 >= i1 || j0 >= j1) return;
    resolve(l);  // the squares before it are blended first: this one goes straight on
    makestamp(t, x0, y0, sx, sy, i0, i1, j0, j1, l.large);
    const splatstamp& st = l.large;
    touch(l, i0, i1, j0, j1);
    const size_t ds = static_cast<size_t>(l.w + SPARE) * 4;
    const i32 groups = (st.w + 3) / 4, kind = (col[3] == 0 ? 1 : 0) | (st.ch == 2 ? 2 : 0);
    rowsfns()[kind][groups <= 2 ? groups : 0](st.px.data(),
                                              l.px.data() + static_cast<size_t>(j0) * ds + static_cast<size_t>(i0) * 4,
                                              static_cast<size_t>(st.w + SPARE) * st.ch, ds, st.h, groups, col);
}

// The key of the kept stamp of a square placed (ex, ey) phase steps, qsx x qsy size steps, t growing
// downwards when down.
inline u64 keyof(i32 ex, i32 ey, i32 qsx, i32 qsy, bool down) {
    const i32 px = ex & PHASEMASK, py = ey & PHASEMASK;
    return (static_cast<u64>(qsx) << 36) | (static_cast<u64>(qsy) << 16) | (static_cast<u64>(down) << 15) |
           static_cast<u64>(px << PHASEBITS | py);
}

}  // namespace

void splatsquare(splatlayer& l, splattex& t, f32 x0, f32 y0, f32 sx, f32 sy, const f32 c[4], bool additive) {
    if (t.levels <= 0 || !(sx > 0) || !(sy != 0) || c[3] <= 0) return;
    const f32 ay = std::fabs(sy);
    const f32 low = sy > 0 ? y0 : y0 + sy;  // the lower edge on the layer
    const f32 lw = static_cast<f32>(l.w), lh = static_cast<f32>(l.h);
    if (!(x0 < lw && x0 + sx > 0 && low < lh && low + ay > 0)) return;  // off the layer, or not a number
    u16 col[4];
    colour16(c, additive, col);
    if (sx > LARGEST_KEPT || ay > LARGEST_KEPT) {
        largesquare(l, t, x0, y0, sx, sy, low, ay, col);
        return;
    }
    // A kept stamp of the square's size and its place within a pixel.
    i32 ex, ey, qsx, qsy;  // place in phase steps, size in size steps
    steps(x0, low, sx, ay, &ex, &ey, &qsx, &qsy);
    const u64 key = keyof(ex, ey, qsx, qsy, sy < 0);
    if (!t.slots.empty()) __builtin_prefetch(&t.slots[hashof(t, key)]);
    if (l.ringn == std::size(l.ring)) fromring(l);
    splatlayer::ahead& a = l.ring[(l.ringat + l.ringn++) % std::size(l.ring)];
    a.t = &t, a.key = key, a.bx = ex >> PHASEBITS, a.by = ey >> PHASEBITS;
    std::memcpy(a.col, col, sizeof a.col);
}

void splatsquares(splatlayer& l, splattex& t, const splatrun& run, bool additive) {
    const i32 n = std::min(run.n, SPLATRUN);
#ifdef __SSE2__
    if (t.levels <= 0 || n <= 0) return;
    // What each square is (0: nothing to blend, 1: a kept stamp, 2: a large square), its key, its
    // origin on the layer and its colour, four squares at a time as splatsquare works them out.
    alignas(16) i32 kind[SPLATRUN];
    alignas(16) u64 key[SPLATRUN];
    alignas(16) i32 bx[SPLATRUN], by[SPLATRUN];
    alignas(16) u16 col[SPLATRUN][4];
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1), half = _mm_set1_ps(0.5f);
    const __m128 lw = _mm_set1_ps(static_cast<f32>(l.w)), lh = _mm_set1_ps(static_cast<f32>(l.h));
    const __m128 kept = _mm_set1_ps(LARGEST_KEPT), unit = _mm_set1_ps(65535.0f);
    const __m128 phases = _mm_set1_ps(PHASES), sizes = _mm_set1_ps(SIZESTEPS);
    const __m128 absmask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128i ione = _mm_set1_epi32(1), phasemask = _mm_set1_epi32(PHASEMASK);
    const __m128i c32768 = _mm_set1_epi32(32768), sign16 = _mm_set1_epi16(-32768);
    const __m128i colmask = additive ? _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0) : _mm_set1_epi16(-1);
    auto floor4 = [](__m128 v) {  // toward minus infinity, as steps rounds
        const __m128i i = _mm_cvttps_epi32(v);
        return _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), v)));
    };
    auto atleast1 = [&](__m128i v) {
        const __m128i below = _mm_cmplt_epi32(v, ione);
        return _mm_or_si128(_mm_andnot_si128(below, v), _mm_and_si128(below, ione));
    };
    auto unit4 = [&](__m128 v) {  // as colour16: held at 0 .. 1 (a NaN to 0), 0 .. 65535, less 32768
        v = _mm_min_ps(_mm_max_ps(v, zero), one);
        return _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, unit), half)), c32768);
    };
    for (i32 k = 0; k < n; k += 4) {  // the arrays run on to SPLATRUN: lanes past n are unused
        const __m128 x = _mm_loadu_ps(run.x0 + k), y = _mm_loadu_ps(run.y0 + k);
        const __m128 sx = _mm_loadu_ps(run.sx + k), sy = _mm_loadu_ps(run.sy + k), a = _mm_loadu_ps(run.a + k);
        const __m128 ay = _mm_and_ps(sy, absmask), up = _mm_cmpgt_ps(sy, zero);
        const __m128 low = _mm_or_ps(_mm_and_ps(up, y), _mm_andnot_ps(up, _mm_add_ps(y, sy)));
        __m128 ok = _mm_and_ps(_mm_cmpgt_ps(sx, zero), _mm_cmpneq_ps(sy, zero));
        ok = _mm_and_ps(ok, _mm_cmpnle_ps(a, zero));
        ok = _mm_and_ps(ok, _mm_and_ps(_mm_cmplt_ps(x, lw), _mm_cmpgt_ps(_mm_add_ps(x, sx), zero)));
        ok = _mm_and_ps(ok, _mm_and_ps(_mm_cmplt_ps(low, lh), _mm_cmpgt_ps(_mm_add_ps(low, ay), zero)));
        const __m128 large = _mm_or_ps(_mm_cmpgt_ps(sx, kept), _mm_cmpgt_ps(ay, kept));
        // 0 dropped, 1 kept, 2 large.
        const __m128i kinds = _mm_and_si128(_mm_castps_si128(ok), _mm_sub_epi32(ione, _mm_castps_si128(large)));
        _mm_store_si128(reinterpret_cast<__m128i*>(kind + k), kinds);
        const __m128i ex = floor4(_mm_add_ps(_mm_mul_ps(x, phases), half));
        const __m128i ey = floor4(_mm_add_ps(_mm_mul_ps(low, phases), half));
        const __m128i qw = atleast1(floor4(_mm_add_ps(_mm_mul_ps(sx, sizes), half)));
        const __m128i qh = atleast1(floor4(_mm_add_ps(_mm_mul_ps(ay, sizes), half)));
        _mm_store_si128(reinterpret_cast<__m128i*>(bx + k), _mm_srai_epi32(ex, PHASEBITS));
        _mm_store_si128(reinterpret_cast<__m128i*>(by + k), _mm_srai_epi32(ey, PHASEBITS));
        // The keys (keyof) as their low and high halves.
        const __m128i down = _mm_srli_epi32(_mm_castps_si128(_mm_cmplt_ps(sy, zero)), 31);
        __m128i lo = _mm_or_si128(_mm_slli_epi32(qh, 16), _mm_slli_epi32(down, 15));
        lo = _mm_or_si128(lo, _mm_slli_epi32(_mm_and_si128(ex, phasemask), PHASEBITS));
        lo = _mm_or_si128(lo, _mm_and_si128(ey, phasemask));
        const __m128i hi = _mm_or_si128(_mm_slli_epi32(qw, 4), _mm_srli_epi32(qh, 16));
        _mm_store_si128(reinterpret_cast<__m128i*>(key + k), _mm_unpacklo_epi32(lo, hi));
        _mm_store_si128(reinterpret_cast<__m128i*>(key + k + 2), _mm_unpackhi_epi32(lo, hi));
        // The colours, unit16 of each, turned from a lane per square to a square's four together.
        const __m128i cr = unit4(_mm_mul_ps(_mm_loadu_ps(run.r + k), a));
        const __m128i cg = unit4(_mm_mul_ps(_mm_loadu_ps(run.g + k), a)),
                      cb = unit4(_mm_mul_ps(_mm_loadu_ps(run.b + k), a));
        const __m128i rg = _mm_xor_si128(_mm_packs_epi32(cr, cg), sign16);
        const __m128i ba = _mm_xor_si128(_mm_packs_epi32(cb, unit4(a)), sign16);
        const __m128i rb = _mm_unpacklo_epi16(rg, ba), ga = _mm_unpackhi_epi16(rg, ba);
        _mm_store_si128(reinterpret_cast<__m128i*>(col[k]), _mm_and_si128(_mm_unpacklo_epi16(rb, ga), colmask));
        _mm_store_si128(reinterpret_cast<__m128i*>(col[k + 2]), _mm_and_si128(_mm_unpackhi_epi16(rb, ga), colmask));
    }
    // The stamps' slots fetched a number of squares ahead of their blending, in the order they came
    // after those waiting in the ring.
    constexpr i32 AHEAD = 16;
    auto fetch = [&](i32 k) {
        if (!t.slots.empty()) __builtin_prefetch(t.slots.data() + hashof(t, key[k]));
    };
    for (i32 k = 0; k < std::min(AHEAD, n); k++) fetch(k);
    while (l.ringn > 0) fromring(l);
    for (i32 k = 0; k < n; k++) {
        if (k + AHEAD < n) fetch(k + AHEAD);
        if (kind[k] == 1) {
            blend(l, findstamp(l, t, key[k]), bx[k], by[k], col[k]);
        } else if (kind[k] == 2) {
            const f32 sy = run.sy[k], low = sy > 0 ? run.y0[k] : run.y0[k] + sy;
            largesquare(l, t, run.x0[k], run.y0[k], run.sx[k], sy, low, std::fabs(sy), col[k]);
        }
    }
#else
    for (i32 k = 0; k < n; k++) {
        const f32 c[4] = {run.r[k], run.g[k], run.b[k], run.a[k]};
        splatsquare(l, t, run.x0[k], run.y0[k], run.sx[k], run.sy[k], c, additive);
    }
#endif
}

void splatpack(splatlayer& l, std::vector<u8>& out) {
    resolve(l);
    const i32 w = l.bx1 - l.bx0, h = l.by1 - l.by0;
    if (w <= 0 || h <= 0) {
        out.clear();
        return;
    }
    out.resize(static_cast<size_t>(w) * h * 4);
    u8* o = out.data();
    for (i32 y = l.by0; y < l.by1; y++) {
        const u16* s = l.px.data() + (static_cast<size_t>(y) * (l.w + SPARE) + l.bx0) * 4;
        // v / 257 rounded, within a step, as shifts the compiler can vectorise.
        for (i32 k = 0; k < w * 4; k++) *o++ = static_cast<u8>((s[k] - (s[k] >> 8) + 128) >> 8);
    }
}

namespace {

// Frame pixel d (BGRA8, premultiplied) under layer pixel s (RGBA16, premultiplied): s as RGBA8
// (rounded as splatpack rounds it) plus d times one minus its alpha, rounded to the nearest, held
// at 255.
inline u32 overpixel(const u16* s, u32 d) {
    u32 c8[4];
    for (i32 k = 0; k < 4; k++) c8[k] = (s[k] - (s[k] >> 8) + 128u) >> 8;
    const u32 inv = 255 - c8[3];
    const u32 src[4] = {c8[2], c8[1], c8[0], c8[3]};  // as B, G, R, A
    u32 out = 0;
    for (i32 k = 0; k < 4; k++) {
        const u32 x = ((d >> (8 * k)) & 255) * inv + 128;
        out |= std::min(255u, src[k] + ((x + (x >> 8)) >> 8)) << (8 * k);
    }
    return out;
}

// Columns [x0, x1) of layer row s over frame row d.
void overrow(const u16* s, u32* d, i32 x0, i32 x1) {
    i32 x = x0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    for (; x + 2 <= x1; x += 2) {
        __m128i c = load2(s + 4 * x);
        c = _mm_srli_epi16(_mm_add_epi16(_mm_sub_epi16(c, _mm_srli_epi16(c, 8)), c128), 8);
        c = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xC6), 0xC6);  // RGBA to BGRA
        const __m128i inv = _mm_sub_epi16(c255, alphas(c));
        __m128i f = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + x)), zero);
        f = _mm_add_epi16(_mm_mullo_epi16(f, inv), c128);
        f = _mm_srli_epi16(_mm_add_epi16(f, _mm_srli_epi16(f, 8)), 8);
        const __m128i r = _mm_packus_epi16(_mm_add_epi16(c, f), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + x), r);
    }
#endif
    for (; x < x1; x++) d[x] = overpixel(s + 4 * x, d[x]);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same four pixels at a time with the wider registers (the same lanes), the rest as above.
__attribute__((target("avx2"))) void overrow_avx2(const u16* s, u32* d, i32 x0, i32 x1) {
    const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128);
    i32 x = x0;
    for (; x + 4 <= x1; x += 4) {
        __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 4 * x));
        c = _mm256_srli_epi16(_mm256_add_epi16(_mm256_sub_epi16(c, _mm256_srli_epi16(c, 8)), c128), 8);
        c = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xC6), 0xC6);  // RGBA to BGRA
        const __m256i inv = _mm256_sub_epi16(c255, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF));
        __m256i f = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x)));
        f = _mm256_add_epi16(_mm256_mullo_epi16(f, inv), c128);
        f = _mm256_srli_epi16(_mm256_add_epi16(f, _mm256_srli_epi16(f, 8)), 8);
        const __m256i r = _mm256_packus_epi16(_mm256_add_epi16(c, f), _mm256_setzero_si256());
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm256_castsi256_si128(_mm256_permute4x64_epi64(r, 0x08)));
    }
    overrow(s, d, x, x1);
}
#endif

}  // namespace

void splatover(splatlayer& l, u32* frame) {
    while (l.ringn > 0) fromring(l);
    const size_t stride = static_cast<size_t>(l.w + SPARE) * 4;
    for (i32 y = l.by0; y < l.by1; y++) {
        if (l.waiting && (y == l.by0 || y % BANDROWS == 0)) resolveband(l, static_cast<size_t>(y / BANDROWS));
        u16* row = l.px.data() + static_cast<size_t>(y) * stride;
        u32* to = frame + static_cast<size_t>(l.h - 1 - y) * l.w;
#if defined(__x86_64__) && defined(__GNUC__)
        if (haveavx2 && splatwide) {
            overrow_avx2(row, to, l.bx0, l.bx1);
        } else
#endif
            overrow(row, to, l.bx0, l.bx1);
        std::fill(row + static_cast<size_t>(l.bx0) * 4, row + static_cast<size_t>(l.bx1) * 4, u16{0});
    }
    l.bx0 = l.by0 = l.bx1 = l.by1 = 0;
    for (auto& bin : l.bins) bin.clear();
    l.waiting = false;
}

void splatdraw(splatlayer& l, i32* tex) {
    static std::vector<u8> packed;
    splatpack(l, packed);  // the squares still waiting blended: the box is whole from here
    const i32 w = l.bx1 - l.bx0, h = l.by1 - l.by0;
    if (w <= 0 || h <= 0) return;
    // A texture of powers of two at least the layer's size, filled with the box at its place.
    static i32 tw = 0, th = 0;
    if (*tex == 0 || tw < l.w || th < l.h) {
        if (*tex == 0) tw = th = 0;
        GLuint name = static_cast<GLuint>(*tex);
        if (name == 0) glGenTextures(1, &name);
        *tex = static_cast<i32>(name);
        tw = std::max(tw, 64), th = std::max(th, 64);
        while (tw < l.w) tw *= 2;
        while (th < l.h) th *= 2;
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(*tex));
    ForgetGlStateBinding();  // only this draw samples the layer: no kept picture goes stale
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, l.bx0, l.by0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
    SetGlStateNow(*tex, 22);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, l.w, 0, l.h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const f32 s0 = static_cast<f32>(l.bx0) / static_cast<f32>(tw), s1 = static_cast<f32>(l.bx1) / static_cast<f32>(tw);
    const f32 t0 = static_cast<f32>(l.by0) / static_cast<f32>(th), t1 = static_cast<f32>(l.by1) / static_cast<f32>(th);
    const f32 x0 = static_cast<f32>(l.bx0), x1 = static_cast<f32>(l.bx1);
    const f32 y0 = static_cast<f32>(l.by0), y1 = static_cast<f32>(l.by1);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(x0, y0);
    glTexCoord2f(s1, t0);
    glVertex2f(x1, y0);
    glTexCoord2f(s1, t1);
    glVertex2f(x1, y1);
    glTexCoord2f(s0, t1);
    glVertex2f(x0, y1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

bool softwarerenderer() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!r) return false;
    return std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") || std::strstr(r, "Software Rasterizer");
}
