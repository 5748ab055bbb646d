// The random height board.
#include "worldgen/randboard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

float* level;
i32 newwidth = 512, newdepth = 512;
float newmidlevel = 128.0f;

static inline float& cell(i32 x, i32 y) { return level[x + y * newwidth]; }
static inline bool onboard(i32 x, i32 y) { return x >= 0 && y >= 0 && x < newwidth && y < newdepth; }

i32 randboardlanes = 8;

namespace {
// The processor is asked once, on first use (its features are not known yet while statics start).
bool haveavx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return randboardlanes == 8 && avx2;
}

// The next n cells of the noise of InitRandboard, one fixfrand draw each in index order: the draws
// are taken first, then a plain loop turns them into cells; compiled a second time for AVX2, it
// makes several cells at a time by the same double operations.
inline __attribute__((always_inline)) void noisecells(float* out, i32 n, float midlevel, float amplitude) {
    u32 raw[512];
    randdraws(raw, n);
    for (i32 k = 0; k < n; k++) out[k] = static_cast<float>(midlevel + (fixfrandof(raw[k]) - 0.5) * amplitude);
}
void noise(float* out, i32 cells, float midlevel, float amplitude) {
    for (i32 i = 0; i < cells; i += 512) noisecells(out + i, IMIN(512, cells - i), midlevel, amplitude);
}
__attribute__((target("avx2"))) void noise8(float* out, i32 cells, float midlevel, float amplitude) {
    for (i32 i = 0; i < cells; i += 512) noisecells(out + i, IMIN(512, cells - i), midlevel, amplitude);
}
}  // namespace

// The block behind the board, kept from one board to the next (boards come by the dozen while a
// world is shaped, and a fresh block would be faulted in page by page each time).
static float* boardblock = nullptr;
static i64 boardblockcells = 0;

void InitRandboard(i32 width, i32 depth, float midlevel, float amplitude) {
    Dbg_printf("InitRandboard %d %d\n", width, depth);
    bug2(width < 1 || depth < 1 || static_cast<i64>(width) * depth > INT32_MAX / 4 - 7, "InitRandboard, bad!\n");
    DeinitRandboard();
    newmidlevel = midlevel;
    newwidth = width;
    newdepth = depth;
    i32 cells = width * depth;
    // Room for seven cells past the last: a hill's row is added up to eight cells at a time.
    if (cells + 7 > boardblockcells) {
        if (boardblock) myfree(boardblock);
        boardblock = static_cast<float*>(mymalloc((cells + 7) * static_cast<i32>(sizeof(float))));
        boardblockcells = cells + 7;
    }
    level = boardblock;
    for (i32 i = cells; i < cells + 7; i++) level[i] = 0.0f;
    if (midlevel == -1.0f) {
        // The cells would be whatever the heap held; give them a defined value instead.
        memset(level, 0, static_cast<size_t>(cells) * sizeof(float));
        return;
    }
    // A chunk of the table's draws at a time, then the cells they make (as fixfrand would).
    if (haveavx2())
        noise8(level, cells, midlevel, amplitude);
    else
        noise(level, cells, midlevel, amplitude);
}

void DeinitRandboard() { level = nullptr; }

float GetLevel(i32 x, i32 y) {
    bug2(!level, "GetLevel: init randboard first");
    return onboard(x, y) ? cell(x, y) : newmidlevel;
}

void PutLevel(i32 x, i32 y, float value) {
    bug2(!level, "PutLevel: init randboard first");
    if (onboard(x, y)) cell(x, y) = value;
}

namespace {

// Largest |dx| with dx * dx + dy * dy below radius * radius (the cells a hill raises in the row
// |dy| away from its centre); -1 when the row lies at or beyond the radius.
i32 hillreach(i32 radius, i32 dy) {
    const i64 rem = static_cast<i64>(radius) * radius - static_cast<i64>(dy) * dy;
    if (rem < 1) return -1;
    i64 k = static_cast<i64>(std::sqrt(static_cast<double>(rem - 1)));
    while ((k + 1) * (k + 1) < rem) k++;
    while (k * k >= rem) k--;
    return static_cast<i32>(k);
}

// Hills of a radius up to this keep the reach of their rows in a table: they come by the million.
constexpr i32 TABLEDRADIUS = 1024;

// The reach of each row |dy| = 0 .. radius - 1 of a hill, worked out once per radius and kept for
// the program's run.
std::array<std::unique_ptr<i32[]>, TABLEDRADIUS + 1> reaches;

__attribute__((noinline)) const i32* makereach(i32 radius) {
    reaches[radius] = std::make_unique<i32[]>(static_cast<size_t>(radius));
    for (i32 dy = 0; dy < radius; dy++) reaches[radius][dy] = hillreach(radius, dy);
    return reaches[radius].get();
}

inline const i32* reachof(i32 radius) {
    const i32* r = reaches[radius].get();
    return r ? r : makereach(radius);
}

// Hills of a radius up to this read the shares of their cells from a table instead of dividing:
// most hills are small, and a table of a small radius stays in the cache (the largest bonus hills
// of the dialog's largest worlds have a radius of 48; a cluster uses one table per level).
constexpr i32 STENCILRADIUS = 64;

// The share (r2 - d2) / r2 of each cell of a hill, as the float division gives it, row |dy| after
// row: the row |dy| holds the cells dx = -reach .. +reach. A hill's addition is share x height,
// the same two float operations as the formula.
// The same shares also come as a window: per row |dy|, span floats for dx = -(radius - 1) onward
// (span is 2 radius - 1 rounded up to a whole group of eight), 0 outside the hill. Added as
// share x height, a 0 leaves a cell as it is, so a hill clear of the board's sides is added row by
// row in whole groups without working out where each row starts and ends.
struct stencil {
    std::unique_ptr<float[]> shares;
    std::unique_ptr<i32[]> rowstart;  // per row |dy|, the index of its dx = -reach cell
    std::unique_ptr<float[]> window;  // radius rows of span floats
    i32 span = 0;
};
std::array<stencil, STENCILRADIUS + 1> stencils;

__attribute__((noinline)) const stencil& makestencil(i32 radius) {
    const i32* reach = reachof(radius);
    stencil& st = stencils[radius];
    st.rowstart = std::make_unique<i32[]>(static_cast<size_t>(radius));
    i32 n = 0;
    for (i32 dy = 0; dy < radius; dy++) {
        st.rowstart[dy] = n;
        n += 2 * reach[dy] + 1;
    }
    // Room for a group of cells read past the last row's end.
    st.shares = std::make_unique<float[]>(static_cast<size_t>(n + 8));
    const float r2 = static_cast<float>(radius * radius);
    for (i32 dy = 0; dy < radius; dy++)
        for (i32 dx = -reach[dy]; dx <= reach[dy]; dx++)
            st.shares[st.rowstart[dy] + dx + reach[dy]] = (r2 - static_cast<float>(dx * dx + dy * dy)) / r2;
    for (i32 k = n; k < n + 8; k++) st.shares[k] = 0.0f;
    st.span = (2 * radius - 1 + 7) / 8 * 8;
    st.window = std::make_unique<float[]>(static_cast<size_t>(radius * st.span));
    for (i32 dy = 0; dy < radius; dy++)
        for (i32 j = 0; j < st.span; j++) {
            const i32 dx = j - (radius - 1);
            st.window[dy * st.span + j] =
                dx >= -reach[dy] && dx <= reach[dy] ? st.shares[st.rowstart[dy] + dx + reach[dy]] : 0.0f;
        }
    return st;
}

inline const stencil& stencilof(i32 radius) {
    const stencil& st = stencils[radius];
    return st.shares ? st : makestencil(radius);
}

// Groups of LANES floats and whole numbers: four with the instructions every x86-64 has, eight
// where the processor has AVX2 (the same IEEE operations lane for lane, so the same floats).
// The eight-lane helpers are only ever inlined into the AVX2 hill loops; the note that passing
// them by value without AVX would change the calling convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
using v4f = float __attribute__((vector_size(16)));
using v4i = i32 __attribute__((vector_size(16)));
using v8f = float __attribute__((vector_size(32)));
using v8i = i32 __attribute__((vector_size(32)));
template <i32 LANES>
struct lanes;
template <>
struct lanes<4> {
    using vf = v4f;
    using vi = v4i;
};
template <>
struct lanes<8> {
    using vf = v8f;
    using vi = v8i;
};
template <typename V>
constexpr V splat(float v) {
    V r{};
    for (size_t l = 0; l < sizeof(V) / sizeof(float); l++) r[l] = v;
    return r;
}
template <typename V>
constexpr V ramp() {
    V r{};
    for (size_t l = 0; l < sizeof(V) / sizeof(float); l++) r[l] = static_cast<float>(l);
    return r;
}

#define DVH4_ALWAYS_INLINE inline __attribute__((always_inline))

template <typename V>
DVH4_ALWAYS_INLINE V loadv(const float* p) {
    V v;
    memcpy(&v, p, sizeof v);
    return v;
}
template <typename V>
DVH4_ALWAYS_INLINE void storev(float* p, V v) {
    memcpy(p, &v, sizeof v);
}

// Adds a hill's share to the cells x0 .. x1 of one or two of its rows (the rows dy above and below
// its centre get the same shares): cell cx gets (r2 - d2) / r2 x height with d2 = (cx - x)^2 +
// dy2, the very float operations of the formula. The squared distances are whole numbers below
// 2^24 (the caller makes sure), so working them out and stepping them along the row in floats is
// exact, and LANES cells go at once. The last group may reach up to LANES - 1 cells past x1 (the
// board has room for them past its last row): those get +0.0, which leaves a cell as it is.
template <i32 ROWS, bool MASKED, i32 LANES>
DVH4_ALWAYS_INLINE void addrowcells(float* const* rows, u16* const* maskrows, i32 x, i32 x0, i32 x1, i32 dy2, float r2,
                                    float height) {
    using vf = typename lanes<LANES>::vf;
    using vi = typename lanes<LANES>::vi;
    const vf r2v = splat<vf>(r2), hv = splat<vf>(height);
    const vf dxv = splat<vf>(static_cast<float>(x0 - x)) + ramp<vf>();
    vf d2 = dxv * dxv + splat<vf>(static_cast<float>(dy2));
    // (dx + LANES)^2 - dx^2 = 2 LANES dx + LANES^2, growing by 2 LANES^2 from group to group.
    vf step = dxv * splat<vf>(2.0f * LANES) + splat<vf>(static_cast<float>(LANES * LANES));
    const vf grow = splat<vf>(static_cast<float>(2 * LANES * LANES));
    i32 cx = x0;
    for (; cx + LANES - 1 <= x1; cx += LANES) {
        const vf add = (r2v - d2) / r2v * hv;
        for (i32 k = 0; k < ROWS; k++) storev(rows[k] + cx, loadv<vf>(rows[k] + cx) + add);
        if (MASKED)
            for (i32 k = 0; k < ROWS; k++)
                for (i32 l = 0; l < LANES; l++)
                    if (add[l] > 0.5f) maskrows[k][cx + l] = 1;
        d2 += step;
        step += grow;
    }
    if (cx > x1) return;
    const i32 left = x1 - cx;  // 0 .. LANES - 2: the lanes after the first that are still in the row
    vi keep{};
    for (i32 l = 0; l < LANES; l++) keep[l] = l <= left ? -1 : 0;
    const vf add = reinterpret_cast<vf>(reinterpret_cast<vi>((r2v - d2) / r2v * hv) & keep);
    for (i32 k = 0; k < ROWS; k++) storev(rows[k] + cx, loadv<vf>(rows[k] + cx) + add);
    if (MASKED)
        for (i32 k = 0; k < ROWS; k++)
            for (i32 l = 0; l <= left; l++)
                if (add[l] > 0.5f) maskrows[k][cx + l] = 1;
}

// As addrowcells, with the shares of the cells read from the row's stencil: share holds the share
// of cell x0.
template <i32 ROWS, bool MASKED, i32 LANES>
DVH4_ALWAYS_INLINE void addrowshares(float* const* rows, u16* const* maskrows, const float* share, i32 x0, i32 x1,
                                     float height) {
    using vf = typename lanes<LANES>::vf;
    using vi = typename lanes<LANES>::vi;
    const vf hv = splat<vf>(height);
    i32 cx = x0;
    for (; cx + LANES - 1 <= x1; cx += LANES, share += LANES) {
        const vf add = loadv<vf>(share) * hv;
        for (i32 k = 0; k < ROWS; k++) storev(rows[k] + cx, loadv<vf>(rows[k] + cx) + add);
        if (MASKED)
            for (i32 k = 0; k < ROWS; k++)
                for (i32 l = 0; l < LANES; l++)
                    if (add[l] > 0.5f) maskrows[k][cx + l] = 1;
    }
    if (cx > x1) return;
    const i32 left = x1 - cx;
    vi keep{};
    for (i32 l = 0; l < LANES; l++) keep[l] = l <= left ? -1 : 0;
    const vf add = reinterpret_cast<vf>(reinterpret_cast<vi>(loadv<vf>(share) * hv) & keep);
    for (i32 k = 0; k < ROWS; k++) storev(rows[k] + cx, loadv<vf>(rows[k] + cx) + add);
    if (MASKED)
        for (i32 k = 0; k < ROWS; k++)
            for (i32 l = 0; l <= left; l++)
                if (add[l] > 0.5f) maskrows[k][cx + l] = 1;
}

// The cells of a hill's rows one by one, for radii whose squared distances no longer fit a
// float's whole numbers.
void addrowexact(float* row, u16* maskrow, i32 x, i32 x0, i32 x1, i32 dy2, float r2, float height) {
    for (i32 cx = x0; cx <= x1; cx++) {
        const i32 dx = x - cx;
        const float add = (r2 - static_cast<float>(dx * dx + dy2)) / r2 * height;
        row[cx] = row[cx] + add;
        if (maskrow && add > 0.5f) maskrow[cx] = 1;
    }
}

// Adds the hill to the board. Cells at and beyond the radius would
// add (r2 - r2) / r2 x height, a zero that leaves them as they are (no cell is ever -0.0), so only
// the cells inside the radius are visited.
template <bool MASKED, i32 LANES>
DVH4_ALWAYS_INLINE void addhillrows(i32 x, i32 y, i32 radius, float height, u16* mask) {
    if (radius == 1) {
        // One cell, raised by (1 - 0) / 1 x height.
        if (y < 0 || y >= newdepth || x < 0 || x >= newwidth) return;
        const i64 i = static_cast<i64>(y) * newwidth + x;
        const float add = 1.0f * height;
        level[i] = level[i] + add;
        if (MASKED && add > 0.5f) mask[i] = 1;
        return;
    }
    const i32 y0 = IMAX(y - radius + 1, 0), y1 = IMIN(y + radius - 1, newdepth - 1);
    if (y0 > y1) return;
    const i32* reach = radius <= TABLEDRADIUS ? reachof(radius) : nullptr;
    const stencil* st = radius <= STENCILRADIUS ? &stencilof(radius) : nullptr;
    if (!MASKED && st && x - radius + 1 >= 0 && x + radius - 1 < newwidth) {
        // Clear of the sides: whole rows of the window. Its groups reach at most seven cells past
        // the hill, into the next row or the room past the board, and add 0 there.
        using vf = typename lanes<LANES>::vf;
        const vf hv = splat<vf>(height);
        const i32 span = st->span;
        float* const left = level + (x - radius + 1);
        for (i32 cy = y0; cy <= y1; cy++) {
            const float* share = st->window.get() + (cy < y ? y - cy : cy - y) * span;
            float* row = left + static_cast<i64>(cy) * newwidth;
            for (i32 j = 0; j < span; j += LANES) storev(row + j, loadv<vf>(row + j) + loadv<vf>(share + j) * hv);
        }
        return;
    }
    const float r2 = static_cast<float>(radius * radius);
    // Beyond 2^24 the floats of the squared distances are rounded: each is then converted alone.
    const bool stepped = static_cast<i64>(radius) * radius < (1 << 24);
    // Row pairs y - dy and y + dy, as far as either lies in y0 .. y1.
    const i32 dyfrom = y0 > y ? y0 - y : (y1 < y ? y - y1 : 0), dyto = IMAX(y - y0, y1 - y);
    for (i32 dy = dyfrom; dy <= dyto; dy++) {
        const i32 rch = reach ? reach[dy] : hillreach(radius, dy);
        const i32 x0 = IMAX(x - rch, 0), x1 = IMIN(x + rch, newwidth - 1);
        if (rch < 0 || x0 > x1) continue;
        float* rows[2];
        u16* maskrows[2];
        i32 n = 0;
        for (i32 cy : {y - dy, y + dy}) {
            if (cy < y0 || cy > y1 || (n == 1 && dy == 0)) continue;
            rows[n] = level + static_cast<i64>(cy) * newwidth;
            maskrows[n] = MASKED ? mask + static_cast<i64>(cy) * newwidth : nullptr;
            n++;
        }
        if (n == 0) continue;
        const i32 dy2 = dy * dy;
        if (st) {
            const float* share = st->shares.get() + st->rowstart[dy] + (x0 - (x - rch));
            if (n == 2)
                addrowshares<2, MASKED, LANES>(rows, maskrows, share, x0, x1, height);
            else
                addrowshares<1, MASKED, LANES>(rows, maskrows, share, x0, x1, height);
        } else if (!stepped) {
            for (i32 k = 0; k < n; k++) addrowexact(rows[k], maskrows[k], x, x0, x1, dy2, r2, height);
        } else if (n == 2) {
            addrowcells<2, MASKED, LANES>(rows, maskrows, x, x0, x1, dy2, r2, height);
        } else {
            addrowcells<1, MASKED, LANES>(rows, maskrows, x, x0, x1, dy2, r2, height);
        }
    }
}

template <i32 LANES>
DVH4_ALWAYS_INLINE void addhill(i32 x, i32 y, i32 radius, float height, u16* mask) {
    if (mask)
        addhillrows<true, LANES>(x, y, radius, height, mask);
    else
        addhillrows<false, LANES>(x, y, radius, height, nullptr);
}
void addhill4(i32 x, i32 y, i32 radius, float height, u16* mask) { addhill<4>(x, y, radius, height, mask); }
__attribute__((target("avx2"))) void addhill8(i32 x, i32 y, i32 radius, float height, u16* mask) {
    addhill<8>(x, y, radius, height, mask);
}

// One hill added at once, eight cells at a time where the processor allows.
void puthill(i32 x, i32 y, i32 radius, float height, u16* mask) {
    if (radius < 1) return;
    if (haveavx2())
        addhill8(x, y, radius, height, mask);
    else
        addhill4(x, y, radius, height, mask);
}

}  // namespace

void CreateTop(i32 x, i32 y, i32 radius, float height, u16* mask) {
    bug2(!level, "GetLevel: init randboard first");
    // At and beyond the radius a hill adds nothing, so one of radius 0 adds nothing anywhere
    // (the formula would divide by zero).
    puthill(x, y, radius, height, mask);
}

// A height drawn uniformly from -h to +h by one table draw.
static float drawheight(float h) { return static_cast<float>(2.0 * (fixfrand() - 0.5) * h); }

// GFARAND(n) for an n drawn from again and again: the same draw and the same remainder, with the
// division worked out once (a 64-bit reciprocal gives the exact remainder of every 32-bit draw).
namespace {
struct drawrange {
    u32 n;  // 0 for a range below 2, which draws nothing
    u64 m;
    explicit drawrange(i32 range)
        : n(range < 2 ? 0 : static_cast<u32>(range)), m(n ? ~static_cast<u64>(0) / n + 1 : 0) {}
    i32 operator()() const { return n == 0 ? 0 : of(randdraw()); }
    // The remainder of the draw v.
    i32 of(u32 v) const {
        const u64 low = m * v;
        return static_cast<i32>((static_cast<unsigned __int128>(low) * n) >> 64);
    }
};

// The height drawheight makes of the draw v, by the same operations.
inline float heightof(u32 v, float h) { return static_cast<float>(2.0 * (fixfrandof(v) - 0.5) * h); }

// Hills drawn at a time before they are added: the draws run in a tight loop of their own, with
// the generator's state kept out of memory that the adding writes.
constexpr i32 DRAWCHUNK = 128;

// A chunk of hills drawn but not yet added.
struct drawnhills {
    i32 x[DRAWCHUNK], y[DRAWCHUNK];
    float height[DRAWCHUNK];
};

// v % n for the draws v[0 .. n - 1], four at a time by double operations (for code built for
// AVX2; v and out have room for a whole last group). v x (1 / n) lies within 2^-21 of v / n (two
// roundings, each within 2^-53 of its value, below 2^32), and v / n lies at least 1 / n > 2^-21
// below the next whole number (n is below 2^21), so its whole part is the quotient or, when v / n
// is whole, possibly one less: v - q n (exact) is then n, taken off once more.
using v4d = double __attribute__((vector_size(32)));
DVH4_ALWAYS_INLINE void remaindersby(const u32* v, i32 n, double by, i32* out) {
    const double inverse = 1.0 / by;
    for (i32 k = 0; k < n; k += 4) {
        v4i vi;
        memcpy(&vi, v + k, sizeof vi);
        // As signed whole numbers moved down by 2^31, which converts exactly, then moved back.
        vi ^= static_cast<i32>(0x80000000u);
        const v4d d = __builtin_convertvector(vi, v4d) + 2147483648.0;
        const v4i q = __builtin_convertvector(d * inverse, v4i);  // below 2^31 for every n of 2 or more
        const v4d r = d - __builtin_convertvector(q, v4d) * by;
        const v4i ri = __builtin_convertvector(r >= by ? r - by : r, v4i);
        memcpy(out + k, &ri, sizeof ri);
    }
}

// Draws n hills (n up to DRAWCHUNK) as drawx(), drawy() and drawheight(h) one hill after another
// would: the table's draws first, in their order, then what each hill makes of its own. WIDE
// works out the remainders by doubles, for code built for AVX2.
template <bool WIDE>
DVH4_ALWAYS_INLINE void drawhills(const drawrange& drawx, const drawrange& drawy, float h, i32 n, drawnhills& out) {
    u32 raw[3 * DRAWCHUNK];
    const i32 per = (drawx.n ? 1 : 0) + (drawy.n ? 1 : 0) + 1;
    randdraws(raw, per * n);
    if (per == 3 && WIDE) {
        u32 vx[DRAWCHUNK], vy[DRAWCHUNK], vh[DRAWCHUNK];
        for (i32 k = 0; k < n; k++) {
            vx[k] = raw[3 * k];
            vy[k] = raw[3 * k + 1];
            vh[k] = raw[3 * k + 2];
        }
        for (i32 k = n; k < DRAWCHUNK && (k & 3); k++) vx[k] = vy[k] = 0;
        remaindersby(vx, n, drawx.n, out.x);
        remaindersby(vy, n, drawy.n, out.y);
        for (i32 k = 0; k < n; k++) out.height[k] = heightof(vh[k], h);
        return;
    }
    if (per == 3) {
        for (i32 k = 0; k < n; k++) {
            out.x[k] = drawx.of(raw[3 * k]);
            out.y[k] = drawy.of(raw[3 * k + 1]);
            out.height[k] = heightof(raw[3 * k + 2], h);
        }
        return;
    }
    const u32* v = raw;
    for (i32 k = 0; k < n; k++) {
        out.x[k] = drawx.n ? drawx.of(*v++) : 0;
        out.y[k] = drawy.n ? drawy.of(*v++) : 0;
        out.height[k] = heightof(*v++, h);
    }
}

// Radii up to this have hill loops of their own: they are the most of the hills.
constexpr i32 SMALLRADIUS = 8;
static_assert(SMALLRADIUS <= STENCILRADIUS && (2 * STENCILRADIUS + 6) / 8 == 16);

// The drawn hills of a small radius R: those wholly on the board are added by their 2 R - 1 rows of
// the window, each by the window path's operations, with the radius and the window's span known
// to the compiler.
template <i32 R, i32 LANES>
DVH4_ALWAYS_INLINE void smallhills(const drawnhills& drawn, i32 n, i32 dx, i32 dy) {
    using vf = typename lanes<LANES>::vf;
    constexpr i32 span = (2 * R - 1 + 7) / 8 * 8;
    const stencil& st = stencilof(R);
    const float* const window = st.window.get();
    const i32 w = newwidth;
    for (i32 k = 0; k < n; k++) {
        const i32 x = drawn.x[k] + dx, y = drawn.y[k] + dy;
        if (x - R + 1 < 0 || x + R - 1 >= w || y - R + 1 < 0 || y + R - 1 >= newdepth) {
            addhillrows<false, LANES>(x, y, R, drawn.height[k], nullptr);
            continue;
        }
        const vf hv = splat<vf>(drawn.height[k]);
        float* const first = level + static_cast<i64>(y - R + 1) * w + (x - R + 1);
        for (i32 row = 0; row < 2 * R - 1; row++) {
            const float* share = window + (row < R - 1 ? R - 1 - row : row - (R - 1)) * span;
            float* cells = first + static_cast<i64>(row) * w;
            for (i32 j = 0; j < span; j += LANES) storev(cells + j, loadv<vf>(cells + j) + loadv<vf>(share + j) * hv);
        }
    }
}

// The drawn hills of a radius r above SMALLRADIUS and up to STENCILRADIUS: those wholly on the
// board are added by the window path's operations with the window's G groups of eight cells a row
// known to the compiler (span is 8 G).
template <i32 G, i32 LANES>
DVH4_ALWAYS_INLINE void windowhills(const drawnhills& drawn, i32 n, i32 dx, i32 dy, i32 r) {
    using vf = typename lanes<LANES>::vf;
    constexpr i32 span = 8 * G;
    const stencil& st = stencilof(r);
    const float* const window = st.window.get();
    const i32 w = newwidth;
    for (i32 k = 0; k < n; k++) {
        const i32 x = drawn.x[k] + dx, y = drawn.y[k] + dy;
        if (x - r + 1 < 0 || x + r - 1 >= w || y - r + 1 < 0 || y + r - 1 >= newdepth) {
            addhillrows<false, LANES>(x, y, r, drawn.height[k], nullptr);
            continue;
        }
        const vf hv = splat<vf>(drawn.height[k]);
        float* const first = level + static_cast<i64>(y - r + 1) * w + (x - r + 1);
        for (i32 row = 0; row < 2 * r - 1; row++) {
            const float* share = window + (row < r - 1 ? r - 1 - row : row - (r - 1)) * span;
            float* cells = first + static_cast<i64>(row) * w;
            for (i32 j = 0; j < span; j += LANES) storev(cells + j, loadv<vf>(cells + j) + loadv<vf>(share + j) * hv);
        }
    }
}

// count hills of radius r with heights up to +-h, drawn over drawx x drawy and moved by (dx, dy),
// each added as it is drawn.
template <bool MASKED, i32 LANES>
DVH4_ALWAYS_INLINE void hillsof(const drawrange& drawx, const drawrange& drawy, i32 dx, i32 dy, i32 r, float h,
                                i64 count, u16* mask) {
    drawnhills drawn;
    for (i64 i = 0; i < count; i += DRAWCHUNK) {
        const i32 n = static_cast<i32>(count - i < DRAWCHUNK ? count - i : DRAWCHUNK);
        drawhills<LANES == 8>(drawx, drawy, h, n, drawn);
        if (!MASKED && r >= 2 && r <= SMALLRADIUS) {
            switch (r) {
                case 2:
                    smallhills<2, LANES>(drawn, n, dx, dy);
                    break;
                case 3:
                    smallhills<3, LANES>(drawn, n, dx, dy);
                    break;
                case 4:
                    smallhills<4, LANES>(drawn, n, dx, dy);
                    break;
                case 5:
                    smallhills<5, LANES>(drawn, n, dx, dy);
                    break;
                case 6:
                    smallhills<6, LANES>(drawn, n, dx, dy);
                    break;
                case 7:
                    smallhills<7, LANES>(drawn, n, dx, dy);
                    break;
                default:
                    smallhills<8, LANES>(drawn, n, dx, dy);
                    break;
            }
            continue;
        }
        if (!MASKED && r > SMALLRADIUS && r <= STENCILRADIUS) {
            // Groups of eight a window row: (2 r - 1 + 7) / 8, 3 .. 16.
            switch ((2 * r + 6) / 8) {
                case 3:
                    windowhills<3, LANES>(drawn, n, dx, dy, r);
                    break;
                case 4:
                    windowhills<4, LANES>(drawn, n, dx, dy, r);
                    break;
                case 5:
                    windowhills<5, LANES>(drawn, n, dx, dy, r);
                    break;
                case 6:
                    windowhills<6, LANES>(drawn, n, dx, dy, r);
                    break;
                case 7:
                    windowhills<7, LANES>(drawn, n, dx, dy, r);
                    break;
                case 8:
                    windowhills<8, LANES>(drawn, n, dx, dy, r);
                    break;
                case 9:
                    windowhills<9, LANES>(drawn, n, dx, dy, r);
                    break;
                case 10:
                    windowhills<10, LANES>(drawn, n, dx, dy, r);
                    break;
                case 11:
                    windowhills<11, LANES>(drawn, n, dx, dy, r);
                    break;
                case 12:
                    windowhills<12, LANES>(drawn, n, dx, dy, r);
                    break;
                case 13:
                    windowhills<13, LANES>(drawn, n, dx, dy, r);
                    break;
                case 14:
                    windowhills<14, LANES>(drawn, n, dx, dy, r);
                    break;
                case 15:
                    windowhills<15, LANES>(drawn, n, dx, dy, r);
                    break;
                default:
                    windowhills<16, LANES>(drawn, n, dx, dy, r);
                    break;
            }
            continue;
        }
        for (i32 k = 0; k < n; k++)
            addhillrows<MASKED, LANES>(drawn.x[k] + dx, drawn.y[k] + dy, r, drawn.height[k], mask);
    }
}

void hills4(const drawrange& drawx, const drawrange& drawy, i32 dx, i32 dy, i32 r, float h, i64 count, u16* mask) {
    if (mask)
        hillsof<true, 4>(drawx, drawy, dx, dy, r, h, count, mask);
    else
        hillsof<false, 4>(drawx, drawy, dx, dy, r, h, count, nullptr);
}
__attribute__((target("avx2"))) void hills8(const drawrange& drawx, const drawrange& drawy, i32 dx, i32 dy, i32 r,
                                            float h, i64 count, u16* mask) {
    if (mask)
        hillsof<true, 8>(drawx, drawy, dx, dy, r, h, count, mask);
    else
        hillsof<false, 8>(drawx, drawy, dx, dy, r, h, count, nullptr);
}

void drawandputhills(const drawrange& drawx, const drawrange& drawy, i32 dx, i32 dy, i32 r, float h, i64 count,
                     u16* mask) {
    if (r < 1) {
        // Drawn all the same, but such hills add nothing.
        drawnhills drawn;
        for (i64 i = 0; i < count; i += DRAWCHUNK)
            drawhills<false>(drawx, drawy, h, static_cast<i32>(count - i < DRAWCHUNK ? count - i : DRAWCHUNK), drawn);
        return;
    }
    if (haveavx2())
        hills8(drawx, drawy, dx, dy, r, h, count, mask);
    else
        hills4(drawx, drawy, dx, dy, r, h, count, mask);
}
}  // namespace

void CreateMountains(float amplitude, randboardprogress progress) {
    i32 r = IMAX(newwidth, newdepth) / 2, pass = 0;
    i64 count = 1;
    do {
        const float h = static_cast<float>(r * static_cast<double>(amplitude));
        const drawrange drawx(newwidth), drawy(newdepth);
        if (progress) {
            for (i64 i = 0; i < count; i++) {
                i32 x = drawx();
                i32 y = drawy();
                puthill(x, y, r, drawheight(h), nullptr);
                progress(40 + pass);
            }
        } else {
            drawandputhills(drawx, drawy, 0, 0, r, h, count, nullptr);
        }
        r /= 2;
        count *= 4;
        pass++;
    } while (r > 0);
}

void BonusHill(i32 x, i32 y, i32 radius, u16* mask, float scale) {
    i32 r = radius;
    i64 count = 1;
    do {
        const float h = static_cast<float>(r * static_cast<double>(scale));
        const i32 span = radius - r, half = span / 2;
        const drawrange drawoffset(span);
        drawandputhills(drawoffset, drawoffset, x - half, y - half, r, h, count, mask);
        r /= 2;
        count *= 3;
    } while (r > 0);
}

void LevelArea(i32 x, i32 y, i32 w, i32 h, float maxslope, i32* bigcount, float tolerance) {
    if (bigcount) *bigcount = 0;
    if (w < 1 || h < 1) return;
    double sum = 0.0;
    for (i32 j = y; j < y + h; j++)
        for (i32 i = x; i < x + w; i++) sum += GetLevel(i, j);
    const i32 cells = w * h;
    const double mean = sum / cells;
    const i32 mid = static_cast<i32>(y + h * 0.5);
    float slopel = static_cast<float>((GetLevel(x, mid) - mean) / (w * 0.5));
    float sloper = static_cast<float>((GetLevel(x + w, mid) - mean) / (w * 0.5));  // one column past the area
    slopel = slopel < -maxslope ? -maxslope : (slopel > maxslope ? maxslope : slopel);
    sloper = sloper < -maxslope ? -maxslope : (sloper > maxslope ? maxslope : sloper);
    const double cx = x + w * 0.5, q = tolerance * 0.25;
    i32 small = 0, big = 0;
    for (i32 j = y; j < y + h; j++) {
        for (i32 i = x; i < x + w; i++) {
            const float target = static_cast<float>(i < cx ? mean + (cx - i) * slopel : mean + (i - cx) * sloper);
            float v = GetLevel(i, j);
            double d = v - target;
            if (d < -q) {
                v = static_cast<float>((d + q) * 0.35 + (target - q));
                small++;
            } else if (d > q) {
                v = static_cast<float>((d - q) * 0.35 + (target + q));
                small++;
            }
            d = v - target;
            if (d < -tolerance) {
                v = target - tolerance;
                big++;
            } else if (d > tolerance) {
                v = target + tolerance;
                big++;
            }
            PutLevel(i, j, v);
        }
    }
    Dbg_printf("%f (%d) small changes and %f (%d) big\n", static_cast<double>(small - big) / cells, small,
               static_cast<double>(big) / cells, big);
    if (bigcount) *bigcount = big;
}

// The lowest of the board's first n cells, from 999999.0 as one pass in index order would find it:
// eight running minima break the chain of comparisons. Equal floats are the same value except for
// the two zeros, which the sea level's search (it starts at lowest - 0.5) cannot tell apart.
static float lowestcell(i32 n) {
    float low[8];
    for (float& l : low) l = 999999.0f;
    i32 i = 0;
    for (; i + 8 <= n; i += 8)
        for (i32 k = 0; k < 8; k++)
            if (level[i + k] < low[k]) low[k] = level[i + k];
    float lowest = 999999.0f;
    for (; i < n; i++)
        if (level[i] < lowest) lowest = level[i];
    for (float l : low)
        if (l < lowest) lowest = l;
    return lowest;
}

// The cells of every eighth row and column, in ascending order: the sea level's samples. The
// share of them strictly below a level is then the count before the first one at or above it.
static std::vector<float> seasamples() {
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>((newwidth + 7) / 8) * static_cast<size_t>((newdepth + 7) / 8));
    for (i32 y = 0; y < newdepth; y += 8)
        for (i32 x = 0; x < newwidth; x += 8) samples.push_back(cell(x, y));
    std::sort(samples.begin(), samples.end());
    return samples;
}

// Share of the samples strictly below the sea level.
static float seashareat(const std::vector<float>& samples, float sealevel) {
    const i32 below = static_cast<i32>(std::lower_bound(samples.begin(), samples.end(), sealevel) - samples.begin());
    const i32 above = static_cast<i32>(samples.size()) - below;
    return static_cast<float>(below) / static_cast<float>(below + above);
}

// Highest of the three rows (or columns, for cols) over the whole board, read through GetLevel so
// that one outside the board reads the mid level.
static float highestof(i32 a, i32 b, i32 c, bool cols) {
    float m = -99999.0f;
    const i32 lines[3] = {a, b, c};
    for (i32 line : lines) {
        for (i32 k = 0; k < (cols ? newdepth : newwidth); k++) {
            float v = cols ? GetLevel(line, k) : GetLevel(k, line);
            if (v > m) m = v;
        }
    }
    return m;
}

// Lowers (or raises) the four edges so that the outermost rows and columns end at or below three
// below the sea level, fading to nothing 30 % of the way in.
static void lowercoasts(float sealevel) {
    const i32 w = newwidth, d = newdepth;
    float mx = highestof(0, d / 8, d / 10, false);
    float dh = static_cast<float>((sealevel - mx) - 3.0);
    Dbg_printf("northcoast max %f, sealevel %f, dh %f\n", mx, sealevel, dh);
    const double bandy = d * 0.3, bandx = w * 0.3;
    // Each row's (or column's) change is worked out once, by the same operations as for each cell.
    for (i32 y = 0; y < bandy; y++) {
        const double add = dh * (bandy - y) / bandy;
        for (i32 x = 0; x < w; x++) cell(x, y) = static_cast<float>(cell(x, y) + add);
    }

    mx = highestof(d - 1, d - d / 8, d - d / 10, false);
    dh = static_cast<float>((sealevel - mx) - 3.0);
    Dbg_printf("southcoast max %f, sealevel %f, dh %f\n", mx, sealevel, dh);
    for (i32 y = d - 1; y >= d * 0.7; y--) {
        const double add = dh * (y - d * 0.7) / bandy;
        for (i32 x = 0; x < w; x++) cell(x, y) = static_cast<float>(cell(x, y) + add);
    }

    mx = highestof(0, w / 8, w / 10, true);
    dh = static_cast<float>((sealevel - mx) - 3.0);
    Dbg_printf("westcoast max %f, sealevel %f, dh %f\n", mx, sealevel, dh);
    // Row by row (each cell's change is its own, so the order of the cells does not matter).
    std::vector<double> add;
    for (i32 x = 0; x < bandx; x++) add.push_back(dh * (bandx - x) / bandx);
    const i32 west = static_cast<i32>(add.size());
    for (i32 y = 0; y < d; y++)
        for (i32 x = 0; x < west; x++) cell(x, y) = static_cast<float>(cell(x, y) + add[x]);

    mx = highestof(w - 1, w - w / 8, w - w / 10, true);
    dh = static_cast<float>((sealevel - mx) - 3.0);
    Dbg_printf("eastcoast max %f, sealevel %f, dh %f\n", mx, sealevel, dh);
    add.clear();
    i32 east = w;  // the first column of the east band
    for (i32 x = w - 1; x >= w * 0.7; x--) east = x;
    for (i32 x = east; x < w; x++) add.push_back(dh * (x - w * 0.7) / bandx);
    for (i32 y = 0; y < d; y++)
        for (i32 x = east; x < w; x++) cell(x, y) = static_cast<float>(cell(x, y) + add[x - east]);
}

void CreateRandomHeights(i32 width, i32 depth, float* out, float midlevel, float amplitude, i32 bonushills,
                         float bonusscale, i32 flags, float seashare, float* sealevel, u16* mask,
                         randboardprogress progress) {
    bug2(!out, "CRH: bad array");
    checkallmymemory();
    if (progress) progress(0);
    InitRandboard(width, depth, midlevel, static_cast<float>(amplitude * 0.2));
    if (progress) progress(5);
    CreateMountains(amplitude, progress);

    for (i32 i = 0; i < bonushills; i++) {
        if (progress) progress(65 + static_cast<i32>((25ll * i) / bonushills));
        i32 bx = GFARAND(static_cast<i32>(width * 0.8));
        i32 by = GFARAND(static_cast<i32>(depth * 0.8));
        float f = frand();
        i32 cx = static_cast<i32>(width * 0.1 + bx), cy = static_cast<i32>(depth * 0.1 + by);
        i32 radius = static_cast<i32>(IMIN(width, depth) * (f * 0.09 + 0.01));
        BonusHill(cx, cy, radius, mask, bonusscale);
    }
    if (progress) progress(90);

    const float lowest = lowestcell(width * depth);

    if (sealevel) {
        const std::vector<float> samples = seasamples();
        float sl = lowest - 0.5f, share = 0.0f;
        // A wanted share above 1 is never reached; the search stops once every sample is below.
        while (share < seashare && share < 1.0f) {
            sl += 1.0f;
            share = seashareat(samples, sl);
            Dbg_printf2("setting sealevel to %.1f (%.1f%%)\n", sl, share * 100.0);
        }
        *sealevel = sl;
    }

    if (flags & 2) {
        const i32 third = depth / 3;
        for (i32 x = 0; x < width; x++) {
            for (i32 y = 0; y < third; y++) {
                float t = static_cast<float>(y) / static_cast<float>(third);
                cell(x, y) = cell(x, depth - 1 - y) * (1 - t) + t * cell(x, y);
            }
        }
    }
    if (flags & 4) {
        const i32 third = width / 3;
        for (i32 x = 0; x < third; x++) {
            float t = static_cast<float>(x) / static_cast<float>(third);
            for (i32 y = 0; y < depth; y++) cell(x, y) = cell(width - 1 - x, y) * (1 - t) + t * cell(x, y);
        }
    }
    if (flags & 1) {
        bug2(!sealevel, "sealevel null");
        lowercoasts(*sealevel);
    }

    if (progress) progress(99);
    memcpy(out, level, static_cast<size_t>(width) * static_cast<size_t>(depth) * sizeof(float));
    DeinitRandboard();
}
