// The CPU-composed map frame: scaled copies of tiles and sprites, the blend into the frame buffer
// and the buffer's one texture.
#include "mapview/mapcomp.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The copies' blend eight pixels at a time where the CPU has AVX2 (asked when running).
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define DVH4_WIDEBLEND 1
#include <immintrin.h>
#endif

#include "base/drawbatch.h"
#include "base/framecopy.h"
#include "base/glstate.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "base/texture.h"
#include "gui/gui.h"
#include "gui/particles.h"
#include "gui/mainevent.h"
#include "gui/particles.h"
#include "mapview/groundpages.h"
#include "mapview/groundpic.h"
#include "world/planes.h"

i32 mapcompose = -1;
i32 mapcompwide = -1;
i32 mapcompkeep = 1;

namespace {

#ifndef GL_TEXTURE_MAX_LEVEL
constexpr GLenum GL_TEXTURE_MAX_LEVEL = 0x813D;
#endif

constexpr i64 COPYBUDGET = 48'000'000;  // bytes of scaled sprite copies before they are all dropped
constexpr i64 TILEBUDGET = 16'000'000;  // bytes of scaled tiles before those not drawn lately go

// A picture with its mipmap levels (RGBA, bottom row first) and how GL filters it.
struct mipchain {
    i32 w = 0, h = 0;
    std::vector<std::vector<u8>> lv;
    i32 mip = 2;  // 0 level 0 only, 1 the nearest level, 2 linear between two levels
};

// A copy scaled to w x h window pixels: premultiplied BGRA (the window's byte order), bottom row
// first, rows of stride pixels (w rounded up to whole groups of four, the rest transparent), and
// per row the first and one past the last column whose coverage is not zero, the span widened to
// whole groups of four where the row has room, so that the blend mostly runs on whole groups.
// The spans follow the pixels in the same block, one word a row (first | end << 16).
struct scaled {
    i32 w = 0, h = 0, stride = 0;
    i32 top = 0, end = 0;     // the first row and one past the last with any coverage
    i32 left = 0, right = 0;  // the columns the rows' spans cover together (whole groups)
    bool opaque = false;
    std::vector<u32> px;
    i64 bytes() const { return static_cast<i64>(px.size()) * 4; }
};

// What the blend reads of a copy, small enough to sit beside its key in the look-up table: the
// pixel block and the sizes, without a dependent read of the copy's record. px null: nothing.
struct copyview {
    const u32* px = nullptr;
    i16 w = 0, h = 0, stride = 0, top = 0, end = 0, left = 0, right = 0;
    bool opaque = false;
    // The row's span: first and one past the last column to blend.
    i32 from(i32 r) const { return static_cast<i32>(px[stride * h + r] & 0xffffu); }
    i32 to(i32 r) const { return static_cast<i32>(px[stride * h + r] >> 16); }
};

copyview viewof(const scaled& s) {
    copyview v;
    if (s.px.empty()) return v;
    v.px = s.px.data();
    v.w = static_cast<i16>(s.w), v.h = static_cast<i16>(s.h), v.stride = static_cast<i16>(s.stride);
    v.top = static_cast<i16>(s.top), v.end = static_cast<i16>(s.end);
    v.left = static_cast<i16>(s.left), v.right = static_cast<i16>(s.right);
    v.opaque = s.opaque;
    return v;
}

// The frame: premultiplied BGRA window pixels, top row first (as FramePut takes them).
i32 fbw = 0, fbh = 0;
std::vector<u32> fb;
GLuint fbtex = 0;
i32 fbtexw = 0, fbtexh = 0;

// Scaled sprite copies by sprite, mode and size, found through an open-addressed table of their
// keys (looked up for every sprite of every frame); the levels of each sprite read back from GL.
constexpr u32 COPYSLOTBITS = 15;
// Per slot the key (0 free; a key is never 0) and what the blend reads of its copy, side by side:
// one line read per look-up.
struct copyslotrec {
    u64 key;
    copyview copy;
};
static_assert(sizeof(copyslotrec) == 32);
std::vector<copyslotrec> copyslots;
std::vector<std::unique_ptr<scaled>> copies;
std::unordered_map<u32, std::unique_ptr<mipchain>> chains;
i64 copybytes = 0;
u64 lastkey = 0;  // the key of the copy compsprite used last (0 none) and that copy
copyview lastcopy;
u32 copiedat = 0;  // sprites_flushes when the copies were made
// The copies compsprite used, call by call, in this frame and in the one before: a view that
// stands asks for the same ones in the same order, and the last frame's list, read in order,
// finds them without the table's scattered reads. Emptied with the copies.
std::vector<copyslotrec> callsnow, callslast;
constexpr size_t MAXCALLS = size_t{1} << 16;  // calls noted a frame at most
u64 copiesgen = 0;  // counts dropcopies: a sprite copy is its key and this

struct tilecopy {
    scaled s;
    i32 edge = 0;
    u32 stamp = 0;
    u64 serial = 0;  // a number of its own each time its pixels are made (tileserial)
};
u64 tileserial = 0;
std::unordered_map<u32, tilecopy> tiles;  // by square, x * MAXWORLDY + y
i64 tilecopybytes = 0;
u32 compframe = 0;

// The frame is mostly drawn from the top down (the squares row by row, the queue far sprites
// first), and a blend waits on the buffer's rows it reaches first: the rows just below each draw
// are asked for a few rows ahead of it. sweeprow: the first row not asked for yet.
constexpr i32 SWEEPAHEAD = 8;
i32 sweeprow = 0;

void sweep(i32 lowest) {
    if (lowest + 1 < sweeprow - 64) sweeprow = std::max(0, lowest + 1);  // the top again: a new pass
    const i32 want = std::min(fbh, lowest + 1 + SWEEPAHEAD);
    sweeprow = std::max(sweeprow, want - 2 * SWEEPAHEAD);
    for (; sweeprow < want; sweeprow++) {
        const char* r = reinterpret_cast<const char*>(&fb[static_cast<size_t>(sweeprow) * fbw]);
        for (i32 b = 0; b < fbw * 4; b += 64) __builtin_prefetch(r + b, 1, 3);
    }
}

// A layer composed over what the window shows (compbeginover): the cells of LAYERCELL pixels a
// side that its draws reached, row by row from the top, cellsw to a row; only those are blended.
constexpr i32 LAYERCELL = 32;
bool layering = false;
std::vector<u8> cells;
i32 cellsw = 0, cellsh = 0;

// Whether the window shows the buffer as it is: compend copied it there in frame putframe and
// nothing has been composed since.
bool putvalid = false;
i32 putframe = -1;

i32 softrenderer = -1;
bool composing = false;
bool copiedlast = false;
bool particlesin = false;  // compend blended the frame's particles into the buffer
// compend left the buffer to the tokens pass to put into the window (mainevent_tokensfollow):
// the window does not show it yet.
bool putowed = false;

// The ground of a frame (compgroundbegin .. compgroundend) is drawn over a buffer emptied by
// compbegin and reads nothing else: drawn exactly as in the frame before (the same copies at the
// same places, shades and offsets, into a buffer of the same size), it gives the same bytes. Its
// draws are held (grounddraws, with the copies they read in groundviews) until the ground ends;
// then either the buffer kept after the last such ground is copied in, or the draws are made.
// A draw as far as its bytes go: the copy (a tile by its serial, a sprite by its key and
// copiesgen, tagged apart) and where and how it is blended.
struct grounddraw {
    u64 copy, gen;
    i64 x0, step;
    i32 px, py;
    u32 mul;
    u8 plain, sparse, pad0 = 0, pad1 = 0;
    bool operator==(const grounddraw&) const = default;
};
constexpr u64 SPRITEGEN = u64{1} << 63;           // in gen: the copy is a sprite's
bool grounding = false;                           // between compgroundbegin and compgroundend
bool fbcleared = true;                            // false from compbegin until the buffer is emptied or filled
std::vector<grounddraw> grounddraws, lastground;  // this frame's ground and the last one's
std::vector<copyview> groundviews;
std::vector<u32> keptground;  // the buffer after lastground, when keptvalid
bool keptvalid = false;
i32 keptw = 0, kepth = 0, keptwide = 0;  // the buffer's size and mapcompwide for lastground
i64 groundreused = 0;                    // grounds copied from keptground, for checks and benchmarks
void endground(bool keep);

// The window's pixels per sprite-space pixel across and up, worked out again only when a size
// changes (asked for every sprite).
f32 winscale[2] = {1, 1};
i32 winscalefor[4] = {-1, -1, -1, -1};
const f32* winxy() {
    if (winscalefor[0] != xres || winscalefor[1] != yres || winscalefor[2] != sprites_xres ||
        winscalefor[3] != sprites_yres) {
        winscalefor[0] = xres, winscalefor[1] = yres, winscalefor[2] = sprites_xres, winscalefor[3] = sprites_yres;
        winscale[0] = static_cast<f32>(xres) / static_cast<f32>(sprites_xres);
        winscale[1] = static_cast<f32>(yres) / static_cast<f32>(sprites_yres);
    }
    return winscale;
}

// The first pixel whose centre lies at or right of edge v: the pixels GL covers for [v0, v1).
// (ceil of v - 0.5 without a library call: it is asked several times for every sprite.)
i32 firstpixel(f32 v) {
    const f32 u = std::clamp(v - 0.5f, -1e9f, 1e9f);
    const i32 t = static_cast<i32>(u);
    return t + (static_cast<f32>(t) < u ? 1 : 0);
}

// v rounded to the nearest whole number, halves away from zero, for v well inside i32.
i32 nearest(f32 v) { return static_cast<i32>(v >= 0 ? v + 0.5f : v - 0.5f); }

void bilinear(const mipchain& m, i32 l, f32 u, f32 v, f32 out[4]) {
    const i32 lw = std::max(1, m.w >> l), lh = std::max(1, m.h >> l);
    const f32 x = u * static_cast<f32>(lw) - 0.5f, y = v * static_cast<f32>(lh) - 0.5f;
    const f32 fx0 = std::floor(x), fy0 = std::floor(y), fx = x - fx0, fy = y - fy0;
    const i32 x0 = std::clamp(static_cast<i32>(fx0), 0, lw - 1), x1 = std::clamp(static_cast<i32>(fx0) + 1, 0, lw - 1);
    const i32 y0 = std::clamp(static_cast<i32>(fy0), 0, lh - 1), y1 = std::clamp(static_cast<i32>(fy0) + 1, 0, lh - 1);
    const u8* p = m.lv[static_cast<size_t>(l)].data();
    const u8* a = p + (static_cast<size_t>(y0) * lw + x0) * 4;
    const u8* b = p + (static_cast<size_t>(y0) * lw + x1) * 4;
    const u8* c = p + (static_cast<size_t>(y1) * lw + x0) * 4;
    const u8* d = p + (static_cast<size_t>(y1) * lw + x1) * 4;
    for (i32 k = 0; k < 4; k++) out[k] = (a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (c[k] * (1 - fx) + d[k] * fx) * fy;
}

// One texel of the picture at (u, v) (0 .. 1) at level of detail lod, filtered as GL filters it
// with linear magnification and linear sampling within a level.
void sample(const mipchain& m, f32 u, f32 v, f32 lod, f32 out[4]) {
    const i32 last = static_cast<i32>(m.lv.size()) - 1;
    if (lod <= 0 || m.mip == 0 || last == 0) {
        bilinear(m, 0, u, v, out);
        return;
    }
    if (m.mip == 1) {
        bilinear(m, std::min(last, static_cast<i32>(std::ceil(lod + 0.5f)) - 1), u, v, out);
        return;
    }
    const i32 l0 = std::min(last, static_cast<i32>(lod));
    const f32 f = l0 == last ? 0 : lod - static_cast<f32>(l0);
    bilinear(m, l0, u, v, out);
    if (f <= 0) return;
    f32 o[4];
    bilinear(m, l0 + 1, u, v, o);
    for (i32 k = 0; k < 4; k++) out[k] += (o[k] - out[k]) * f;
}

u8 tobyte(f32 v) { return static_cast<u8>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// The picture scaled to w x h window pixels, each pixel sampled at its centre.
void makescaled(const mipchain& m, i32 w, i32 h, scaled& s) {
    s.w = w, s.h = h, s.stride = (w + 3) & ~3;
    s.px.assign(static_cast<size_t>(s.stride) * h + static_cast<size_t>(h), 0);
    s.opaque = true;
    s.top = h, s.end = 0;
    s.left = s.stride, s.right = 0;
    const f32 lod = std::log2(std::max(static_cast<f32>(m.w) / static_cast<f32>(w), static_cast<f32>(m.h) / h));
    for (i32 y = 0; y < h; y++) {
        i32 first = w, end = 0;
        const f32 v = (static_cast<f32>(y) + 0.5f) / static_cast<f32>(h);
        for (i32 x = 0; x < w; x++) {
            f32 t[4];
            sample(m, (static_cast<f32>(x) + 0.5f) / static_cast<f32>(w), v, lod, t);
            const u8 a = tobyte(t[3]);
            if (a != 255) s.opaque = false;
            if (a == 0) continue;
            const f32 k = static_cast<f32>(a) / 255.0f;
            u8 q[4] = {tobyte(t[2] * k), tobyte(t[1] * k), tobyte(t[0] * k), a};  // blue first
            std::memcpy(&s.px[static_cast<size_t>(y) * s.stride + x], q, 4);
            first = std::min(first, x);
            end = x + 1;
        }
        if (first >= end) {
            first = end = 0;
        } else {
            s.top = std::min(s.top, y);
            s.end = y + 1;
        }
        end = std::min(s.stride, first + ((end - first + 3) & ~3));
        first = std::max(0, end - ((end - first + 3) & ~3));
        if (first < end) s.left = std::min(s.left, first), s.right = std::max(s.right, end);
        s.px[static_cast<size_t>(s.stride) * h + static_cast<size_t>(y)] =
            static_cast<u32>(first) | static_cast<u32>(end) << 16;
    }
    // The spans start anywhere: their union widened to whole groups, inside the stride.
    if (s.left < s.right) {
        const i32 width = (s.right - s.left + 3) & ~3;
        s.right = std::min(s.stride, s.left + width);
        s.left = s.right - width;
    } else {
        s.left = s.right = 0;
    }
}

// Rounded v / 255 for v up to 255 * 255, in each 16-bit lane.
#if defined(__SSE2__)
inline __m128i div255(__m128i v) { return _mm_mulhi_epu16(_mm_add_epi16(v, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }
#endif
inline u32 div255(u32 v) { return ((v + 128) * 257) >> 16; }

#if defined(__SSE2__)
// The colour factors of blendrow in the 16-bit lanes of two pixels (made in registers: lanes
// set one by one go through memory and stall the wide load that follows, row after row).
inline __m128i mullanes(const u8 mul[4]) {
    u32 v;
    std::memcpy(&v, mul, 4);
    const __m128i x = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<i32>(v)), _mm_setzero_si128());
    return _mm_unpacklo_epi64(x, x);
}

// Four source pixels multiplied by m (unless plain) and blended over four of dst. A transparent
// source pixel (all bytes 0) leaves dst exactly as it was and an opaque plain one replaces it
// exactly, so this gives the bytes of the tests blendrow makes first.
inline void blend4(u32* dst, const u32* src, __m128i m, bool plain) {
    const __m128i zero = _mm_setzero_si128(), all = _mm_set1_epi16(255);
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    if (!plain) {
        slo = div255(_mm_mullo_epi16(slo, m));
        shi = div255(_mm_mullo_epi16(shi, m));
    }
    const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xff), 0xff);
    const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xff), 0xff);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
    dlo = _mm_add_epi16(slo, div255(_mm_mullo_epi16(dlo, _mm_sub_epi16(all, alo))));
    dhi = _mm_add_epi16(shi, div255(_mm_mullo_epi16(dhi, _mm_sub_epi16(all, ahi))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(dlo, dhi));
}
#endif

// The source pixels multiplied by mul (premultiplied colour factors, 0 .. 255 each of B, G, R,
// A; plain when all are 255) and blended over dst: dst = src + dst * (1 - src alpha). Groups of
// four wholly transparent are skipped and plain opaque ones copied (the ground tiles, wide runs).
void blendrow(u32* dst, const u32* src, i32 n, const u8 mul[4], bool plain) {
    i32 i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), amask = _mm_set1_epi32(static_cast<i32>(0xff000000u));
    const __m128i m = mullanes(mul);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_and_si128(s, amask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;
        if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(a, amask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        blend4(dst + i, src + i, m, plain);
    }
#endif
    for (; i < n; i++) {
        u8 s[4], d[4];
        std::memcpy(s, src + i, 4);
        if (s[3] == 0) continue;
        if (!plain)
            for (i32 k = 0; k < 4; k++) s[k] = static_cast<u8>(div255(static_cast<u32>(s[k]) * mul[k]));
        std::memcpy(d, dst + i, 4);
        for (i32 k = 0; k < 4; k++) d[k] = static_cast<u8>(s[k] + div255(static_cast<u32>(d[k]) * (255u - s[3])));
        std::memcpy(dst + i, d, 4);
    }
}

// The scaled copy with its lower-left pixel at (px, py), each row's left edge at the first pixel
// whose centre is right of x0 + step * (r + 0.5) - 0.5, in 1/65536 pixels (a skewed quad's edge
// at the row's centre; step 0 and x0 = px - 0.5 keep every row at px).
#if defined(__SSE2__)
// Rows top .. end of a copy wholly inside the buffer, G groups of each from column left blended
// as they are (rows of the same length: the loops' ends are known, and a transparent pixel blends
// to nothing).
template <i32 G, bool PLAIN>
void blitbox(const copyview& s, i32 px, i32 py, __m128i m, i64 x0, i64 step) {
    i64 edge = x0 + step * s.top + step / 2;
    const u32* p = &s.px[static_cast<size_t>(s.top) * s.stride + s.left];
    u32* row = &fb[static_cast<size_t>(fbh - 1 - py - s.top) * fbw + s.left];
    for (i32 r = s.top; r < s.end; r++, edge += step, p += s.stride, row -= fbw) {
        u32* d = row + (step == 0 ? px : static_cast<i32>((edge + 65535) >> 16));
        for (i32 g = 0; g < G; g++) blend4(d + 4 * g, p + 4 * g, m, PLAIN);
    }
}
#endif

#if defined(DVH4_WIDEBLEND)
__attribute__((target("avx2"))) inline __m256i div255wide(__m256i v) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(v, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// blend4 over eight pixels: the same arithmetic in each lane, so the same bytes.
__attribute__((target("avx2"))) inline void blend8(u32* dst, const u32* src, __m256i m, bool plain) {
    const __m256i zero = _mm256_setzero_si256(), all = _mm256_set1_epi16(255);
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    if (!plain) {
        slo = div255wide(_mm256_mullo_epi16(slo, m));
        shi = div255wide(_mm256_mullo_epi16(shi, m));
    }
    const __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xff), 0xff);
    const __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xff), 0xff);
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    dlo = _mm256_add_epi16(slo, div255wide(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(all, alo))));
    dhi = _mm256_add_epi16(shi, div255wide(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(all, ahi))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_packus_epi16(dlo, dhi));
}

// blitbox for copies of two to four groups a row, the first two groups as one.
template <i32 G, bool PLAIN>
__attribute__((target("avx2"))) void blitboxwide(const copyview& s, i32 px, i32 py, __m128i m, i64 x0, i64 step) {
    const __m256i mw = _mm256_broadcastsi128_si256(m);
    i64 edge = x0 + step * s.top + step / 2;
    const u32* p = &s.px[static_cast<size_t>(s.top) * s.stride + s.left];
    u32* row = &fb[static_cast<size_t>(fbh - 1 - py - s.top) * fbw + s.left];
    for (i32 r = s.top; r < s.end; r++, edge += step, p += s.stride, row -= fbw) {
        u32* d = row + (step == 0 ? px : static_cast<i32>((edge + 65535) >> 16));
        blend8(d, p, mw, PLAIN);
        if constexpr (G == 3) blend4(d + 8, p + 8, m, PLAIN);
        if constexpr (G == 4) blend8(d + 8, p + 8, mw, PLAIN);
    }
}

bool widethere() {
    static const bool there = __builtin_cpu_supports("avx2");
    return there;
}

// blendrow eight pixels at a time, the rest as blendrow does them: a group of eight skipped when
// wholly transparent and copied when plain and wholly opaque, else blended whole (the bytes
// blendrow gives: a transparent pixel blends to what was there, a plain opaque one to itself).
__attribute__((target("avx2"))) void blendrowwide(u32* dst, const u32* src, i32 n, const u8 mul[4], bool plain) {
    const __m128i m = mullanes(mul);
    const __m256i mw = _mm256_broadcastsi128_si256(m);
    const __m256i amask = _mm256_set1_epi32(static_cast<i32>(0xff000000u));
    i32 i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a = _mm256_and_si256(v, amask);
        if (_mm256_testz_si256(v, amask)) continue;
        if (plain && static_cast<u32>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, amask))) == 0xffffffffu) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), v);
            continue;
        }
        blend8(dst + i, src + i, mw, plain);
    }
    if (i < n) blendrow(dst + i, src + i, n - i, mul, plain);
}

// The rows r0 .. r1 of a copy (not one opaque and plain), each row's span from its first column
// to be blended and cut to the buffer, eight pixels at a time and the rest as blendrow: the
// spans of large sprites are short and mostly partly covered, so every group is blended as it
// is, without the tests or the call a row that blendrowwide makes (the same bytes).
template <bool PLAIN>
__attribute__((target("avx2"))) void blitrowswide(const copyview& s, i32 px, i32 py, i32 r0, i32 r1, i64 edge, i64 step,
                                                  __m128i m, const u8 mul[4]) {
    const __m256i mw = _mm256_broadcastsi128_si256(m);
    for (i32 r = r0; r < r1; r++, edge += step) {
        const i32 c0s = s.from(r), c1s = s.to(r);
        const i32 x = step == 0 ? px : static_cast<i32>((edge + 65535) >> 16);
        const i32 c0 = std::max(c0s, -x), n = std::min(c1s, fbw - x) - c0;
        if (n <= 0) continue;
        u32* d = &fb[static_cast<size_t>(fbh - 1 - py - r) * fbw + x + c0];
        const u32* p = &s.px[static_cast<size_t>(r) * s.stride + c0];
        i32 i = 0;
        for (; i + 8 <= n; i += 8) blend8(d + i, p + i, mw, PLAIN);
        if (i + 4 <= n) {
            blend4(d + i, p + i, m, PLAIN);
            i += 4;
        }
        if (i < n) blendrow(d + i, p + i, n - i, mul, PLAIN);
    }
}
#endif

// blendrow, eight pixels at a time where the CPU can (and mapcompwide lets it).
inline void blendrowany(u32* dst, const u32* src, i32 n, const u8 mul[4], bool plain) {
#if defined(DVH4_WIDEBLEND)
    if (n >= 8 && mapcompwide != 0 && widethere()) {
        blendrowwide(dst, src, n, mul, plain);
        return;
    }
#endif
    blendrow(dst, src, n, mul, plain);
}

// sparse: the rows blended by blendrow, which skips transparent groups and copies opaque ones
// (large copies, mostly one or the other); else every group of the covered span blended as it
// is, without tests whose outcome a small sprite's few groups leave to chance.
void blit(const copyview& s, i32 px, i32 py, const u8 mul[4], bool plain, i64 x0, i64 step, bool sparse) {
    const i32 r0 = std::max<i32>(s.top, -py), r1 = std::min<i32>(s.end, fbh - py);
    i64 edge = x0 + step * r0 + step / 2;
#if defined(__SSE2__)
    const __m128i m = mullanes(mul);
    if (!sparse && r0 == s.top && r1 == s.end && r0 < r1 && s.right - s.left <= 16) {
        // Wholly inside when the first and the last row are (the skew moves the rows evenly).
        const i32 xa = step == 0 ? px : static_cast<i32>((edge + 65535) >> 16);
        const i32 xb = step == 0 ? px : static_cast<i32>((edge + step * (r1 - 1 - r0) + 65535) >> 16);
        if (std::min(xa, xb) + s.left >= 0 && std::max(xa, xb) + s.right <= fbw) {
            using boxfn = void (*)(const copyview&, i32, i32, __m128i, i64, i64);
            static constexpr boxfn box[2][4] = {
                {blitbox<1, false>, blitbox<2, false>, blitbox<3, false>, blitbox<4, false>},
                {blitbox<1, true>, blitbox<2, true>, blitbox<3, true>, blitbox<4, true>}};
            const i32 groups = (s.right - s.left) / 4;
#if defined(DVH4_WIDEBLEND)
            static constexpr boxfn wide[2][3] = {
                {blitboxwide<2, false>, blitboxwide<3, false>, blitboxwide<4, false>},
                {blitboxwide<2, true>, blitboxwide<3, true>, blitboxwide<4, true>}};
            if (groups >= 2 && mapcompwide != 0 && widethere()) {
                wide[plain ? 1 : 0][groups - 2](s, px, py, m, x0, step);
                return;
            }
#endif
            box[plain ? 1 : 0][groups - 1](s, px, py, m, x0, step);
            return;
        }
    }
#endif
#if defined(DVH4_WIDEBLEND)
    if (sparse && !(plain && s.opaque) && mapcompwide != 0 && widethere()) {
        (plain ? blitrowswide<true> : blitrowswide<false>)(s, px, py, r0, r1, edge, step, m, mul);
        return;
    }
#endif
    for (i32 r = r0; r < r1; r++, edge += step) {
        const i32 c0s = s.from(r), c1s = s.to(r);
        if (c0s >= c1s) continue;
        const i32 x = step == 0 ? px : static_cast<i32>((edge + 65535) >> 16);
        const i32 c0 = std::max(c0s, -x), c1 = std::min(c1s, fbw - x);
        if (c0 >= c1) continue;
        u32* d = &fb[static_cast<size_t>(fbh - 1 - py - r) * fbw + x + c0];
        const u32* p = &s.px[static_cast<size_t>(r) * s.stride + c0];
        // An opaque copy drawn plain replaces what it covers: its columns up to its width (the
        // rest of the stride is transparent) copied as they are.
        if (plain && s.opaque) {
            if (c0 < s.w) std::memcpy(d, p, static_cast<size_t>(std::min<i32>(c1, s.w) - c0) * 4);
            continue;
        }
        i32 i = 0;
#if defined(__SSE2__)
        if (!sparse)
            for (; i + 4 <= c1 - c0; i += 4) blend4(d + i, p + i, m, plain);
#endif
        if (i < c1 - c0) blendrowany(d + i, p + i, c1 - c0 - i, mul, plain);
    }
}

i64 fixed(f32 v) {
    const double t = static_cast<double>(std::clamp(v, -1e9f, 1e9f)) * 65536.0;
    return static_cast<i64>(t >= 0 ? t + 0.5 : t - 0.5);
}

// Reads the sprite's texture and its levels back from GL, with its filtering; null when it has
// no texture.
std::unique_ptr<mipchain> readsprite(i32 set, i32 nr, i32 mode) {
    const i32 fetched = FetchSprite(set, nr, mode);
    const GLuint own = GetSpriteTex(set, nr, fetched);
    if (own == 0) return nullptr;
    BatchFlush();
    glBindTexture(GL_TEXTURE_2D, own);
    GLint w = 0, h = 0, minf = 0, maxlevel = 1000;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minf);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxlevel);
    std::unique_ptr<mipchain> m;
    if (w > 0 && h > 0) {
        m = std::make_unique<mipchain>();
        m->w = w, m->h = h;
        const bool mipmapped = minf == GL_LINEAR_MIPMAP_LINEAR || minf == GL_LINEAR_MIPMAP_NEAREST ||
                               minf == GL_NEAREST_MIPMAP_LINEAR || minf == GL_NEAREST_MIPMAP_NEAREST;
        m->mip = !mipmapped ? 0 : minf == GL_LINEAR_MIPMAP_LINEAR || minf == GL_NEAREST_MIPMAP_LINEAR ? 2 : 1;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (i32 l = 0; l <= maxlevel; l++) {
            GLint lw = 0, lh = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_WIDTH, &lw);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_HEIGHT, &lh);
            if (lw != std::max(1, w >> l) || lh != std::max(1, h >> l)) break;
            m->lv.emplace_back(static_cast<size_t>(lw) * lh * 4);
            glGetTexImage(GL_TEXTURE_2D, l, GL_RGBA, GL_UNSIGNED_BYTE, m->lv.back().data());
            if (!mipmapped || (lw == 1 && lh == 1)) break;
        }
    }
    ForgetGlStateTex();
    return m;
}

// The slot of key: where it is, or the free slot where it goes.
size_t copyslot(u64 key) {
    if (copyslots.empty()) {
        copyslots.assign(size_t{1} << COPYSLOTBITS, copyslotrec{0, copyview{}});
    }
    const size_t mask = (size_t{1} << COPYSLOTBITS) - 1;
    size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - COPYSLOTBITS));
    while (copyslots[i].key != 0 && copyslots[i].key != key) i = (i + 1) & mask;
    return i;
}

void dropcopies() {
    endground(false);  // the held draws read the copies
    callsnow.clear();
    callslast.clear();
    copiesgen++;
    lastkey = 0;
    lastcopy = copyview{};
    copies.clear();
    copyslots.clear();
    chains.clear();
    copybytes = 0;
}

// Halves a tile of edge e (RGBA) as the mipmap builder does: the rounded mean of each 2 x 2.
std::vector<u8> halved(const std::vector<u8>& p, i32 e) {
    const i32 h = e / 2;
    std::vector<u8> o(static_cast<size_t>(h) * h * 4);
    for (i32 r = 0; r < h; r++)
        for (i32 c = 0; c < h; c++)
            for (i32 k = 0; k < 4; k++) {
                const u8* a = &p[(static_cast<size_t>(2 * r) * e + 2 * c) * 4 + k];
                const u8* b = a + static_cast<size_t>(e) * 4;
                o[(static_cast<size_t>(r) * h + c) * 4 + k] = static_cast<u8>((a[0] + a[4] + b[0] + b[4] + 2) / 4);
            }
    return o;
}

// Each pixel of top (premultiplied) laid over the same pixel of under, as GL blends the frame's quad
// over a window that shows under: out = top + under * (1 - top alpha), every byte.
void layunder(u32* out, const u32* top, const u32* under, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), amask = _mm_set1_epi32(static_cast<i32>(0xff000000u));
    const __m128i all = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
        const __m128i a = _mm_and_si128(t, amask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, amask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), t);
            continue;
        }
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(t, zero)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), u);
            continue;
        }
        const __m128i tlo = _mm_unpacklo_epi8(t, zero), thi = _mm_unpackhi_epi8(t, zero);
        const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tlo, 0xff), 0xff);
        const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(thi, 0xff), 0xff);
        __m128i ulo = _mm_unpacklo_epi8(u, zero), uhi = _mm_unpackhi_epi8(u, zero);
        ulo = _mm_add_epi16(tlo, div255(_mm_mullo_epi16(ulo, _mm_sub_epi16(all, alo))));
        uhi = _mm_add_epi16(thi, div255(_mm_mullo_epi16(uhi, _mm_sub_epi16(all, ahi))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(ulo, uhi));
    }
#endif
    for (; i < n; i++) {
        u8 t[4], u[4];
        std::memcpy(t, top + i, 4);
        std::memcpy(u, under + i, 4);
        for (i32 k = 0; k < 4; k++)
            u[k] = static_cast<u8>(std::min(255u, t[k] + div255(static_cast<u32>(u[k]) * (255u - t[3]))));
        std::memcpy(out + i, u, 4);
    }
}

// Whether every pixel of the buffer is fully covered.
bool covered() {
    const u32* p = fb.data();
    const size_t n = fb.size();
    size_t i = 0;
    u32 all = 0xff000000u;
#if defined(__SSE2__)
    __m128i acc = _mm_set1_epi32(-1);
    for (; i + 4 <= n; i += 4) acc = _mm_and_si128(acc, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    alignas(16) u32 lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
    all &= lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
    for (; i < n; i++) all &= p[i];
    return (all & 0xff000000u) == 0xff000000u;
}

// Whether draws now reach every pixel of the window: it is the target, the viewport is all of
// it and no scissor test cuts them.
bool wholewindow() {
    GLint target = 0, vp[4] = {0, 0, 0, 0};
    glGetIntegerv(0x8CA6, &target);  // GL_DRAW_FRAMEBUFFER_BINDING
    glGetIntegerv(GL_VIEWPORT, vp);
    return target == 0 && glIsEnabled(GL_SCISSOR_TEST) == GL_FALSE && vp[0] == 0 && vp[1] == 0 && vp[2] == xres &&
           vp[3] == yres;
}

void droptiles(bool all) {
    endground(false);
    for (auto it = tiles.begin(); it != tiles.end();)
        if (all || it->second.stamp + 1 < compframe) {
            tilecopybytes -= it->second.s.bytes();
            it = tiles.erase(it);
        } else {
            ++it;
        }
}

// The buffer into the frame's texture (made or grown to hold it), which is left bound.
void uploadfb() {
    if (fbtex == 0 || fbtexw < fbw || fbtexh < fbh) {
        if (fbtex) glDeleteTextures(1, &fbtex);
        fbtexw = fbtexh = 1;
        while (fbtexw < fbw) fbtexw *= 2;
        while (fbtexh < fbh) fbtexh *= 2;
        glGenTextures(1, &fbtex);
        glBindTexture(GL_TEXTURE_2D, fbtex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, fbtexw, fbtexh, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, fbtex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, fbw, fbh, GL_BGRA, GL_UNSIGNED_BYTE, fb.data());
    ForgetGlStateTex();
}

// Ends the ground, if one is being drawn, and empties the buffer compbegin left unemptied: to be
// called before anything else touches the buffer.
void settle() {
    if (grounding) endground(true);
    if (!fbcleared) {
        std::fill(fb.begin(), fb.end(), 0u);
        fbcleared = true;
    }
}

// A blit of the frame's ground held until the ground ends, else made now.
void groundblit(const copyview& s, i32 px, i32 py, const u8 mul[4], bool plain, i64 x0, i64 step, bool sparse, u64 copy,
                u64 gen) {
    if (!grounding) {
        settle();
        sweep(std::min(fbh - 1, fbh - 1 - py));
        blit(s, px, py, mul, plain, x0, step, sparse);
        return;
    }
    grounddraw d{copy, gen, x0, step, px, py, 0, plain, sparse};
    std::memcpy(&d.mul, mul, 4);
    grounddraws.push_back(d);
    groundviews.push_back(s);
}

// The held ground into the buffer: the kept one when the draws are those it was made of, else
// drawn. keep: the draws are the whole ground (not cut short by copies about to go), so that
// they may be compared and kept. A ground is kept when drawn alike twice running, so that a
// moving view does not pay for keeping what the next frame cannot use.
void endground(bool keep) {
    if (!grounding) return;
    grounding = false;
    const bool same = keep && grounddraws == lastground && keptw == fbw && kepth == fbh && keptwide == mapcompwide;
    if (same && keptvalid) {
        std::memcpy(fb.data(), keptground.data(), fb.size() * 4);
        fbcleared = true;
        groundreused++;
        return;
    }
    std::fill(fb.begin(), fb.end(), 0u);
    fbcleared = true;
    for (size_t i = 0; i < grounddraws.size(); i++) {
        const grounddraw& d = grounddraws[i];
        u8 mul[4];
        std::memcpy(mul, &d.mul, 4);
        sweep(std::min(fbh - 1, fbh - 1 - d.py));
        blit(groundviews[i], d.px, d.py, mul, d.plain != 0, d.x0, d.step, d.sparse != 0);
    }
    keptvalid = same;
    if (same) keptground = fb;
    keptw = keep ? fbw : 0, kepth = keep ? fbh : 0, keptwide = mapcompwide;
    if (keep)
        std::swap(lastground, grounddraws);
    else
        lastground.clear();
}

// Marks the cells of the rectangle x0 .. x1, y0 .. y1 (buffer pixels, top row first, ends
// exclusive) as drawn into, while a layer is composed (compbeginover).
void markcells(i32 x0, i32 x1, i32 y0, i32 y1) {
    x0 = std::max(0, x0), x1 = std::min(fbw, x1), y0 = std::max(0, y0), y1 = std::min(fbh, y1);
    if (x0 >= x1 || y0 >= y1) return;
    for (i32 cy = y0 / LAYERCELL; cy <= (y1 - 1) / LAYERCELL; cy++)
        for (i32 cx = x0 / LAYERCELL; cx <= (x1 - 1) / LAYERCELL; cx++)
            cells[static_cast<size_t>(cy * cellsw + cx)] = 1;
}

}  // namespace

bool mapcomposing() {
    if (mapcompose >= 0) return mapcompose == 1;
    if (softrenderer < 0) {
        const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        softrenderer =
            r && (std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") || std::strstr(r, "Software Rasterizer"))
                ? 1
                : 0;
    }
    return softrenderer == 1;
}

bool compactive() { return composing; }

void compbegin() {
    composing = true;
    compframe++;
    if (copiedat != sprites_flushes) {
        dropcopies();
        copiedat = sprites_flushes;
    }
    if (copybytes > COPYBUDGET) dropcopies();
    if (tilecopybytes > TILEBUDGET) droptiles(false);
    comppayput();  // not paid by the frame that owed it: the window shows it before it is composed anew
    endground(false);
    putvalid = false;
    fbw = std::max(1, xres), fbh = std::max(1, yres);
    fb.resize(static_cast<size_t>(fbw) * fbh);
    fbcleared = false;  // emptied, or filled by a kept ground, before it is read (settle)
    sweeprow = 0;
    std::swap(callslast, callsnow);
    callsnow.clear();
}

void compgroundbegin() {
    // Only first in a frame: the ground lies under everything and over nothing.
    if (!composing || layering || fbcleared || grounding || mapcompkeep == 0) return;
    grounding = true;
    grounddraws.clear();
    groundviews.clear();
}

void compgroundend() { endground(true); }

void compground(i32 pl, i32 col, i32 row, f32 sx, f32 sy, f32 size) {
    if (pl < 0 || pl >= PICPLANES || bgpiccreated[pl] < 1) return;
    const i32 x = plane[pl].x + col, y = plane[pl].y + row;
    if (x < 0 || y < 0 || x >= MAXWORLDX || y >= MAXWORLDY) return;
    const f32* sc = winxy();
    const f32 xs = sc[0], ys = sc[1];
    const i32 px = firstpixel(sx * xs), py = firstpixel(sy * ys);
    const i32 w = firstpixel((sx + size) * xs) - px, h = firstpixel((sy + size) * ys) - py;
    if (w < 1 || h < 1 || px >= fbw || py >= fbh || px + w <= 0 || py + h <= 0) return;
    // The tile's edge as the GL path picks it: the window pixels the square covers, rounded up to
    // a power of two, at least 16, at most the picture's own.
    const i32 t = bgmapdata[pl] && bgpicscale[pl] == 2 ? GROUNDPIX / 2 : GROUNDPIX;
    const f32 onscreen = size * static_cast<f32>(xres) / static_cast<f32>(gui_xres > 0 ? gui_xres : xres);
    i32 edge = t;
    while (edge > 16 && static_cast<f32>(edge / 2) >= onscreen) edge /= 2;
    tilecopy& tc = tiles[static_cast<u32>(x * MAXWORLDY + y)];
    const bool remade = tc.s.w != w || tc.s.h != h || tc.edge != edge;
    if (remade && tc.stamp == compframe) endground(false);  // a held draw may read the old pixels
    tc.stamp = compframe;
    if (remade) {
        tilecopybytes -= tc.s.bytes();
        static u8 pix[GROUNDPIX * GROUNDPIX * 4];
        bgtilepixels(pl, col, row, edge, pix);
        mipchain m;
        m.w = m.h = edge;
        m.lv.emplace_back(pix, pix + static_cast<size_t>(edge) * edge * 4);
        for (i32 e = edge; e > 1; e /= 2) m.lv.push_back(halved(m.lv.back(), e));
        // A tile in a page is filtered between its two levels; one of its own as textures are.
        m.mip = groundpagefits(edge, onscreen) || usemipfilter ? 2 : 1;
        makescaled(m, w, h, tc.s);
        tc.edge = edge;
        tc.serial = ++tileserial;
        tilecopybytes += tc.s.bytes();
    }
    static const u8 one[4] = {255, 255, 255, 255};
    groundblit(viewof(tc.s), px, py, one, true, 0, 0, true, tc.serial, 0);
}

void compsprite(i32 set, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 skew, f32 r, f32 g, f32 b, f32 a) {
    if (set < 0 || set >= SPRFILES || nr < 0 || nr >= SPRPERFILE || a <= 0) return;
    const f32* sc = winxy();
    const f32 xs = sc[0], ys = sc[1];
    const i32 pw = nearest(std::clamp(w * xs, 0.0f, 1e6f)), ph = nearest(std::clamp(h * ys, 0.0f, 1e6f));
    if (pw < 1 || ph < 1 || pw > 4096 || ph > 4096) return;
    const i32 m = mode >= 10 ? mode - 10 : mode;
    const i32 px = firstpixel(x * xs), py = firstpixel(y * ys);
    const f32 sk = skew * xs;
    if (py >= fbh || py + ph <= 0 || px + std::min(0.0f, sk) >= static_cast<f32>(fbw) + 1 ||
        static_cast<f32>(px + pw) + std::max(0.0f, sk) < -1)
        return;
    const u64 key = static_cast<u64>(set) << 56 | static_cast<u64>(nr) << 40 | static_cast<u64>(m) << 32 |
                    static_cast<u64>(pw) << 16 | static_cast<u64>(ph);
    // The copy of the last call, or of the same call in the frame before; else the table's.
    const size_t call = callsnow.size();
    if (key != lastkey && call < callslast.size() && callslast[call].key == key) {
        lastkey = key;
        lastcopy = callslast[call].copy;
    } else if (key != lastkey) {
        size_t slot = copyslot(key);
        if (copyslots[slot].key == 0) {
            // Kept at most half full, so that a search ends soon.
            if (copies.size() >= (size_t{1} << COPYSLOTBITS) / 2) {
                dropcopies();
                slot = copyslot(key);
            }
            const u32 ck = static_cast<u32>(set) << 24 | static_cast<u32>(nr) << 8 | static_cast<u32>(m);
            auto ci = chains.find(ck);
            if (ci == chains.end()) ci = chains.emplace(ck, readsprite(set, nr, m)).first;
            auto made = std::make_unique<scaled>();
            if (ci->second) makescaled(*ci->second, pw, ph, *made);
            copybytes += made->bytes();
            copyslots[slot] = copyslotrec{key, viewof(*made)};
            copies.push_back(std::move(made));
        }
        lastkey = key;
        lastcopy = copyslots[slot].copy;
    }
    if (call < MAXCALLS) callsnow.push_back(copyslotrec{key, lastcopy});
    const copyview& s = lastcopy;
    if (!s.px) return;
    const f32 ca = std::clamp(a, 0.0f, 1.0f);
    const u8 mul[4] = {tobyte(std::clamp(b, 0.0f, 1.0f) * ca * 255), tobyte(std::clamp(g, 0.0f, 1.0f) * ca * 255),
                       tobyte(std::clamp(r, 0.0f, 1.0f) * ca * 255), tobyte(ca * 255)};
    const bool plain = mul[0] == 255 && mul[1] == 255 && mul[2] == 255 && mul[3] == 255;
    // A layer's cells: those under the copy, widened by its skew and a pixel (a cell marked and
    // not drawn into blends nothing).
    if (layering)
        markcells(px - 1 + static_cast<i32>(std::min(0.0f, std::floor(sk))),
                  px + s.stride + 1 + static_cast<i32>(std::max(0.0f, std::ceil(sk))), fbh - py - s.h, fbh - py);
    groundblit(s, px, py, mul, plain, fixed(x * xs - 0.5f), sk == 0 ? 0 : fixed(sk / static_cast<f32>(ph)),
               s.right - s.left > 16, key, copiesgen | SPRITEGEN);
}

void comprect(f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a) {
    if (a <= 0) return;
    const f32 xs = static_cast<f32>(xres) / static_cast<f32>(gui_xres > 0 ? gui_xres : xres);
    const f32 ys = static_cast<f32>(yres) / static_cast<f32>(gui_yres > 0 ? gui_yres : yres);
    const i32 x0 = std::max(0, firstpixel(x * xs)), x1 = std::min(fbw, firstpixel((x + w) * xs));
    const i32 y0 = std::max(0, firstpixel(y * ys)), y1 = std::min(fbh, firstpixel((y + h) * ys));
    if (x0 >= x1 || y0 >= y1) return;
    const f32 ca = std::clamp(a, 0.0f, 1.0f);
    const u8 q[4] = {tobyte(std::clamp(b, 0.0f, 1.0f) * ca * 255), tobyte(std::clamp(g, 0.0f, 1.0f) * ca * 255),
                     tobyte(std::clamp(r, 0.0f, 1.0f) * ca * 255), tobyte(ca * 255)};
    u32 c;
    std::memcpy(&c, q, 4);
    settle();
    static std::vector<u32> row;
    row.assign(static_cast<size_t>(x1 - x0), c);
    static const u8 one[4] = {255, 255, 255, 255};
    if (layering) markcells(x0, x1, fbh - y1, fbh - y0);
    for (i32 yy = y0; yy < y1; yy++)
        blendrow(&fb[static_cast<size_t>(fbh - 1 - yy) * fbw + x0], row.data(), x1 - x0, one, true);
}

void compend() {
    settle();
    composing = false;
    if (fb.empty()) return;
    // The particles drawn right after the map go into the frame here, over everything in it.
    particlesin = DrawParticlesIntoFrame(fb.data(), fbw, fbh);
    BatchSuspend();
    // Covered everywhere, the buffer hides the window: its bytes go there as they are, when the
    // frame is drawn to the whole window as GL would draw it (no scissor, no other target). A
    // nebula owed to the window is then hidden, or where the buffer has holes laid under it here:
    // one copy instead of putting the nebula back and blending the buffer over it. The nebula is
    // asked for only where it shows: a moving one is drawn when asked for.
    const bool whole = wholewindow();
    const u32* owed = nullptr;
    bool underlaid = false;
    bool clearonly = false;
    const bool hides = whole && covered();
    if (!hides && whole && fbw == xres && fbh == yres) {
        owed = mainevent_owednebula();
        // Over a window that owes nothing but its black clear the buffer shows as it is, holes
        // and all: blended over the clear it gives its own bytes.
        clearonly = !owed && mainevent_clearowed();
    }
    if (hides) {
        // With the tokens to follow (nothing drawn between, the particles in the buffer or none)
        // the put waits for them, to be made once with them in it. The map's copy of the window
        // is there from an earlier put, so that this one cannot fail.
        if (mainevent_tokensfollow && (highestparticle2d < 0 || particlesin) && FrameCopyTexture(FRAMECOPY_MAP) != 0) {
            putowed = copiedlast = true;
            mainevent_payput = comppayput;
        } else {
            copiedlast = FramePut(FRAMECOPY_MAP, 0, 0, fbw, fbh, reinterpret_cast<const u8*>(fb.data()));
        }
    } else if (owed) {
        static std::vector<u32> under;
        under.resize(fb.size());
        layunder(under.data(), fb.data(), owed, fb.size());
        copiedlast = FramePut(FRAMECOPY_MAP, 0, 0, fbw, fbh, reinterpret_cast<const u8*>(under.data()));
        underlaid = true;
    } else if (clearonly) {
        copiedlast = FramePut(FRAMECOPY_MAP, 0, 0, fbw, fbh, reinterpret_cast<const u8*>(fb.data()));
        underlaid = true;  // the tokens go over the window as over the buffer blended there
    } else {
        copiedlast = false;
    }
    // What the window shows is the buffer only where no nebula went under it: over a nebula laid
    // under the holes the tokens go over the window, not into a buffer put again without it.
    putvalid = copiedlast && !underlaid;
    putframe = framecount;
    if (copiedlast) {
        mainevent_tooknebula();
        BatchResume();
        return;
    }
    mainevent_paynebula();
    uploadfb();
    // Premultiplied colour over the window: the pixels of blending every piece there in turn.
    SetGlStateNow(static_cast<i32>(fbtex), 2);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const f32 s1 = static_cast<f32>(fbw) / static_cast<f32>(fbtexw), t1 = static_cast<f32>(fbh) / fbtexh;
    const f32 w = static_cast<f32>(fbw), h = static_cast<f32>(fbh);
    // The buffer's rows are top first.
    glBegin(GL_QUADS);
    glTexCoord2f(0, t1);
    glVertex2f(0, 0);
    glTexCoord2f(s1, t1);
    glVertex2f(w, 0);
    glTexCoord2f(s1, 0);
    glVertex2f(w, h);
    glTexCoord2f(0, 0);
    glVertex2f(0, h);
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    BatchResume();
}

bool compresume() {
    // Particles the frame took are under what comes next, as the window would have them.
    const bool ok = putvalid && putframe == framecount && (highestparticle2d < 0 || particlesin) && wholewindow();
    putvalid = false;
    if (putowed && !ok) compputagain();  // the owed frame goes to the window before a layer over it
    composing = ok;
    return ok;
}

void compbeginover() {
    composing = true;
    endground(false);
    putvalid = false;
    layering = true;
    fbw = std::max(1, xres), fbh = std::max(1, yres);
    fb.assign(static_cast<size_t>(fbw) * fbh, 0);
    fbcleared = true;
    sweeprow = 0;
    cellsw = (fbw + LAYERCELL - 1) / LAYERCELL, cellsh = (fbh + LAYERCELL - 1) / LAYERCELL;
    cells.assign(static_cast<size_t>(cellsw * cellsh), 0);
}

namespace {

// The cells marked in cells blended over the window (outside any queued batch).
void blendcells() {
    uploadfb();
    SetGlStateNow(static_cast<i32>(fbtex), 2);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const f32 tw = static_cast<f32>(fbtexw), th = static_cast<f32>(fbtexh);
    glBegin(GL_QUADS);
    for (i32 cy = 0; cy < cellsh; cy++) {
        const i32 y0 = cy * LAYERCELL, y1 = std::min(fbh, y0 + LAYERCELL);
        const f32 wy0 = static_cast<f32>(fbh - y1), wy1 = static_cast<f32>(fbh - y0);
        const f32 t0 = static_cast<f32>(y0) / th, t1 = static_cast<f32>(y1) / th;
        for (i32 cx = 0; cx < cellsw;) {
            if (!cells[static_cast<size_t>(cy * cellsw + cx)]) {
                cx++;
                continue;
            }
            // A run of reached cells as one quad; the buffer's rows are top first.
            i32 end = cx + 1;
            while (end < cellsw && cells[static_cast<size_t>(cy * cellsw + end)]) end++;
            const i32 x0 = cx * LAYERCELL, x1 = std::min(fbw, end * LAYERCELL);
            const f32 fx0 = static_cast<f32>(x0), fx1 = static_cast<f32>(x1);
            const f32 s0 = fx0 / tw, s1 = fx1 / tw;
            glTexCoord2f(s0, t1);
            glVertex2f(fx0, wy0);
            glTexCoord2f(s1, t1);
            glVertex2f(fx1, wy0);
            glTexCoord2f(s1, t0);
            glVertex2f(fx1, wy1);
            glTexCoord2f(s0, t0);
            glVertex2f(fx0, wy1);
            cx = end;
        }
    }
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void compendover() {
    composing = false;
    layering = false;
    if (std::find(cells.begin(), cells.end(), 1) == cells.end()) return;
    BatchSuspend();
    blendcells();
    BatchResume();
}

void compputagain() {
    settle();
    composing = false;
    putowed = false;
    BatchSuspend();
    copiedlast = FramePut(FRAMECOPY_MAP, 0, 0, fbw, fbh, reinterpret_cast<const u8*>(fb.data()));
    if (!copiedlast) {
        // The frame covers the window: blended over it, it shows as it is.
        cellsw = (fbw + LAYERCELL - 1) / LAYERCELL, cellsh = (fbh + LAYERCELL - 1) / LAYERCELL;
        cells.assign(static_cast<size_t>(cellsw * cellsh), 1);
        blendcells();
    }
    BatchResume();
}

void compforgetsquare(i32 x, i32 y) {
    endground(false);
    auto it = tiles.find(static_cast<u32>(x * MAXWORLDY + y));
    if (it == tiles.end()) return;
    tilecopybytes -= it->second.s.bytes();
    tiles.erase(it);
}

void flushmapcomp() {
    BatchFlush();
    if (fbtex) glDeleteTextures(1, &fbtex);
    fbtex = 0;
    fbtexw = fbtexh = 0;
    ForgetGlStateTex();
    dropcopies();
    droptiles(true);
    keptvalid = false;
    keptground = std::vector<u32>();
    lastground.clear();
    putvalid = false;
    putowed = false;
    layering = false;
    softrenderer = -1;
}

void comppayput() {
    if (putowed) compputagain();
}

bool mapcompcopied() { return copiedlast; }

i64 mapcompbytes() { return copybytes + tilecopybytes + static_cast<i64>(fb.size() + keptground.size()) * 4; }

i64 mapcompgroundreused() { return groundreused; }
