// The random height board.
#include "worldgen/randboard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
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
inline __attribute__((always_inline)) void noisecells(randtabstate& g, float* out, i32 n, float midlevel,
                                                      float amplitude) {
    u32 raw[512];
    randdraws(g, raw, n);
    for (i32 k = 0; k < n; k++) out[k] = static_cast<float>(midlevel + (fixfrandof(raw[k]) - 0.5) * amplitude);
}
void noise(randtabstate& g, float* out, i32 cells, float midlevel, float amplitude) {
    for (i32 i = 0; i < cells; i += 512) noisecells(g, out + i, IMIN(512, cells - i), midlevel, amplitude);
}
__attribute__((target("avx2"))) void noise8(randtabstate& g, float* out, i32 cells, float midlevel, float amplitude) {
    for (i32 i = 0; i < cells; i += 512) noisecells(g, out + i, IMIN(512, cells - i), midlevel, amplitude);
}

// The board the hill and sea-level code works on: the one board (made from its globals by
// theboard) or one built apart. Its generator is a copy that the caller puts back where it belongs.
struct board {
    float* level;  // w x d cells and seven past them
    i32 w, d;
    float mid;          // the height read outside the board
    randtabstate rand;  // the table generator
};

board theboard() { return {level, newwidth, newdepth, newmidlevel, randnow()}; }

// The cells of a fresh board of b's size: seven cells of room at 0, then the noise (one draw a
// cell) or, for midlevel -1, all 0.
void noisefield(board& b, float amplitude) {
    const i32 cells = b.w * b.d;
    for (i32 i = cells; i < cells + 7; i++) b.level[i] = 0.0f;
    if (b.mid == -1.0f) {
        // The cells would be whatever the heap held; give them a defined value instead.
        memset(b.level, 0, static_cast<size_t>(cells) * sizeof(float));
        return;
    }
    // A chunk of the table's draws at a time, then the cells they make (as fixfrand would).
    if (haveavx2())
        noise8(b.rand, b.level, cells, b.mid, amplitude);
    else
        noise(b.rand, b.level, cells, b.mid, amplitude);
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
    board b = theboard();
    noisefield(b, amplitude);
    randset(b.rand);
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

// The share tables are made on first use and kept for the program's run. Boards may be built on
// several threads at once: a table is made under this lock and published by its pointer, so that a
// reader sees it whole or not at all. The main thread makes the tables of a board's radii before
// handing boards to other threads (prepareheighttables), so these normally only read.
std::mutex tablelock;

// The reach of each row |dy| = 0 .. radius - 1 of a hill.
std::array<std::unique_ptr<i32[]>, TABLEDRADIUS + 1> reaches;
std::array<std::atomic<const i32*>, TABLEDRADIUS + 1> reachready;

__attribute__((noinline)) const i32* makereach(i32 radius) {
    std::lock_guard<std::mutex> hold(tablelock);
    if (const i32* r = reachready[radius].load(std::memory_order_acquire)) return r;
    reaches[radius] = std::make_unique<i32[]>(static_cast<size_t>(radius));
    for (i32 dy = 0; dy < radius; dy++) reaches[radius][dy] = hillreach(radius, dy);
    reachready[radius].store(reaches[radius].get(), std::memory_order_release);
    return reaches[radius].get();
}

inline const i32* reachof(i32 radius) {
    const i32* r = reachready[radius].load(std::memory_order_acquire);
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
std::array<std::atomic<const stencil*>, STENCILRADIUS + 1> stencilready;

__attribute__((noinline)) const stencil& makestencil(i32 radius) {
    const i32* reach = reachof(radius);
    std::lock_guard<std::mutex> hold(tablelock);
    if (const stencil* made = stencilready[radius].load(std::memory_order_acquire)) return *made;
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
    stencilready[radius].store(&st, std::memory_order_release);
    return st;
}

inline const stencil& stencilof(i32 radius) {
    const stencil* st = stencilready[radius].load(std::memory_order_acquire);
    return st ? *st : makestencil(radius);
}

// Groups of LANES floats and whole numbers: four with the instructions every x86-64 has, eight
// where the processor has AVX2 (the same IEEE operations lane for lane, so the same floats).
// Every helper that takes or gives a group is always inlined, at every optimisation level: an
// eight-lane group handed to or from a function built without AVX travels by another calling
// convention than the AVX2 hill loops use (at -O0 the values arrived wrong and world creation
// crashed). The compiler's note on that convention is therefore turned off for this file.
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
#define DVH4_ALWAYS_INLINE inline __attribute__((always_inline))

template <typename V>
DVH4_ALWAYS_INLINE constexpr V splat(float v) {
    V r{};
    for (size_t l = 0; l < sizeof(V) / sizeof(float); l++) r[l] = v;
    return r;
}
template <typename V>
DVH4_ALWAYS_INLINE constexpr V ramp() {
    V r{};
    for (size_t l = 0; l < sizeof(V) / sizeof(float); l++) r[l] = static_cast<float>(l);
    return r;
}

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
DVH4_ALWAYS_INLINE void addhillrows(const board& b, i32 x, i32 y, i32 radius, float height, u16* mask) {
    float* const level = b.level;
    const i32 newwidth = b.w, newdepth = b.d;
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
DVH4_ALWAYS_INLINE void addhill(const board& b, i32 x, i32 y, i32 radius, float height, u16* mask) {
    if (mask)
        addhillrows<true, LANES>(b, x, y, radius, height, mask);
    else
        addhillrows<false, LANES>(b, x, y, radius, height, nullptr);
}
void addhill4(const board& b, i32 x, i32 y, i32 radius, float height, u16* mask) {
    addhill<4>(b, x, y, radius, height, mask);
}
__attribute__((target("avx2"))) void addhill8(const board& b, i32 x, i32 y, i32 radius, float height, u16* mask) {
    addhill<8>(b, x, y, radius, height, mask);
}

// One hill added at once, eight cells at a time where the processor allows.
void puthill(const board& b, i32 x, i32 y, i32 radius, float height, u16* mask) {
    if (radius < 1) return;
    if (haveavx2())
        addhill8(b, x, y, radius, height, mask);
    else
        addhill4(b, x, y, radius, height, mask);
}

}  // namespace

void CreateTop(i32 x, i32 y, i32 radius, float height, u16* mask) {
    bug2(!level, "GetLevel: init randboard first");
    // At and beyond the radius a hill adds nothing, so one of radius 0 adds nothing anywhere
    // (the formula would divide by zero).
    puthill(theboard(), x, y, radius, height, mask);
}

// A height drawn uniformly from -h to +h by one table draw.
static float drawheight(randtabstate& g, float h) {
    return static_cast<float>(2.0 * (fixfrandof(randdraw(g)) - 0.5) * h);
}

// GFARAND(n) for an n drawn from again and again: the same draw and the same remainder, with the
// division worked out once (a 64-bit reciprocal gives the exact remainder of every 32-bit draw).
namespace {
struct drawrange {
    u32 n;  // 0 for a range below 2, which draws nothing
    u64 m;
    explicit drawrange(i32 range)
        : n(range < 2 ? 0 : static_cast<u32>(range)), m(n ? ~static_cast<u64>(0) / n + 1 : 0) {}
    i32 operator()(randtabstate& g) const { return n == 0 ? 0 : of(randdraw(g)); }
    // The remainder of the draw v.
    i32 of(u32 v) const {
        const u64 low = m * v;
        return static_cast<i32>((static_cast<unsigned __int128>(low) * n) >> 64);
    }
};

// Table draws per hill: its place across and down, each where its range is 2 or more, and its height.
inline i32 drawsperhill(const drawrange& drawx, const drawrange& drawy) {
    return (drawx.n ? 1 : 0) + (drawy.n ? 1 : 0) + 1;
}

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
DVH4_ALWAYS_INLINE void drawhills(randtabstate& g, const drawrange& drawx, const drawrange& drawy, float h, i32 n,
                                  drawnhills& out) {
    u32 raw[3 * DRAWCHUNK];
    const i32 per = drawsperhill(drawx, drawy);
    randdraws(g, raw, per * n);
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
DVH4_ALWAYS_INLINE void smallhills(const board& b, const drawnhills& drawn, i32 n, i32 dx, i32 dy) {
    using vf = typename lanes<LANES>::vf;
    constexpr i32 span = (2 * R - 1 + 7) / 8 * 8;
    const stencil& st = stencilof(R);
    const float* const window = st.window.get();
    float* const level = b.level;
    const i32 w = b.w, d = b.d;
    for (i32 k = 0; k < n; k++) {
        const i32 x = drawn.x[k] + dx, y = drawn.y[k] + dy;
        if (x - R + 1 < 0 || x + R - 1 >= w || y - R + 1 < 0 || y + R - 1 >= d) {
            addhillrows<false, LANES>(b, x, y, R, drawn.height[k], nullptr);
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
DVH4_ALWAYS_INLINE void windowhills(const board& b, const drawnhills& drawn, i32 n, i32 dx, i32 dy, i32 r) {
    using vf = typename lanes<LANES>::vf;
    constexpr i32 span = 8 * G;
    const stencil& st = stencilof(r);
    const float* const window = st.window.get();
    float* const level = b.level;
    const i32 w = b.w, d = b.d;
    for (i32 k = 0; k < n; k++) {
        const i32 x = drawn.x[k] + dx, y = drawn.y[k] + dy;
        if (x - r + 1 < 0 || x + r - 1 >= w || y - r + 1 < 0 || y + r - 1 >= d) {
            addhillrows<false, LANES>(b, x, y, r, drawn.height[k], nullptr);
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
DVH4_ALWAYS_INLINE void hillsof(board& b, const drawrange& drawx, const drawrange& drawy, i32 dx, i32 dy, i32 r,
                                float h, i64 count, u16* mask) {
    drawnhills drawn;
    for (i64 i = 0; i < count; i += DRAWCHUNK) {
        const i32 n = static_cast<i32>(count - i < DRAWCHUNK ? count - i : DRAWCHUNK);
        drawhills<LANES == 8>(b.rand, drawx, drawy, h, n, drawn);
        if (!MASKED && r >= 2 && r <= SMALLRADIUS) {
            switch (r) {
                case 2:
                    smallhills<2, LANES>(b, drawn, n, dx, dy);
                    break;
                case 3:
                    smallhills<3, LANES>(b, drawn, n, dx, dy);
                    break;
                case 4:
                    smallhills<4, LANES>(b, drawn, n, dx, dy);
                    break;
                case 5:
                    smallhills<5, LANES>(b, drawn, n, dx, dy);
                    break;
                case 6:
                    smallhills<6, LANES>(b, drawn, n, dx, dy);
                    break;
                case 7:
                    smallhills<7, LANES>(b, drawn, n, dx, dy);
                    break;
                default:
                    smallhills<8, LANES>(b, drawn, n, dx, dy);
                    break;
            }
            continue;
        }
        if (!MASKED && r > SMALLRADIUS && r <= STENCILRADIUS) {
            // Groups of eight a window row: (2 r - 1 + 7) / 8, 3 .. 16.
            switch ((2 * r + 6) / 8) {
                case 3:
                    windowhills<3, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 4:
                    windowhills<4, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 5:
                    windowhills<5, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 6:
                    windowhills<6, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 7:
                    windowhills<7, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 8:
                    windowhills<8, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 9:
                    windowhills<9, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 10:
                    windowhills<10, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 11:
                    windowhills<11, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 12:
                    windowhills<12, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 13:
                    windowhills<13, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 14:
                    windowhills<14, LANES>(b, drawn, n, dx, dy, r);
                    break;
                case 15:
                    windowhills<15, LANES>(b, drawn, n, dx, dy, r);
                    break;
                default:
                    windowhills<16, LANES>(b, drawn, n, dx, dy, r);
                    break;
            }
            continue;
        }
        for (i32 k = 0; k < n; k++)
            addhillrows<MASKED, LANES>(b, drawn.x[k] + dx, drawn.y[k] + dy, r, drawn.height[k], mask);
    }
}

void hills4(board& b, const drawrange& drawx, const drawrange& drawy, i32 dx, i32 dy, i32 r, float h, i64 count,
            u16* mask) {
    if (mask)
        hillsof<true, 4>(b, drawx, drawy, dx, dy, r, h, count, mask);
    else
        hillsof<false, 4>(b, drawx, drawy, dx, dy, r, h, count, nullptr);
}
__attribute__((target("avx2"))) void hills8(board& b, const drawrange& drawx, const drawrange& drawy, i32 dx, i32 dy,
                                            i32 r, float h, i64 count, u16* mask) {
    if (mask)
        hillsof<true, 8>(b, drawx, drawy, dx, dy, r, h, count, mask);
    else
        hillsof<false, 8>(b, drawx, drawy, dx, dy, r, h, count, nullptr);
}

void drawandputhills(board& b, const drawrange& drawx, const drawrange& drawy, i32 dx, i32 dy, i32 r, float h,
                     i64 count, u16* mask) {
    if (r < 1) {
        // Such hills add nothing: only their draws are taken.
        randskip(b.rand, count * drawsperhill(drawx, drawy));
        return;
    }
    if (haveavx2())
        hills8(b, drawx, drawy, dx, dy, r, h, count, mask);
    else
        hills4(b, drawx, drawy, dx, dy, r, h, count, mask);
}

// The radius of every level of the mountains: half the longer side, halved down to 1 (one level of
// radius 0 on a board of a side below 2).
template <typename F>
void mountainlevels(i32 w, i32 d, F&& each) {
    i32 r = IMAX(w, d) / 2;
    i64 count = 1;
    do {
        each(r, count);
        r /= 2;
        count *= 4;
    } while (r > 0);
}

// The levels of a bonus cluster of the radius: r from the radius halved down to 1 (a radius 0
// makes one level), count hills scattered over a square of side radius - r.
template <typename F>
void bonuslevels(i32 radius, F&& each) {
    i32 r = radius;
    i64 count = 1;
    do {
        each(r, radius - r, count);
        r /= 2;
        count *= 3;
    } while (r > 0);
}

// A bonus cluster's radius from the system generator's draw f.
i32 bonusradius(i32 w, i32 d, float f) { return static_cast<i32>(IMIN(w, d) * (f * 0.09 + 0.01)); }

// Whether the builder of a board apart has been told to stop.
bool stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

// CreateMountains on b; false (the board unfinished) when told to stop between levels.
bool mountains(board& b, float amplitude, randboardprogress progress, const std::atomic<bool>* stop) {
    i32 pass = 0;
    bool halted = false;
    mountainlevels(b.w, b.d, [&](i32 r, i64 count) {
        if (halted || (halted = stopped(stop))) return;
        const float h = static_cast<float>(r * static_cast<double>(amplitude));
        const drawrange drawx(b.w), drawy(b.d);
        if (progress) {
            for (i64 i = 0; i < count; i++) {
                i32 x = drawx(b.rand);
                i32 y = drawy(b.rand);
                puthill(b, x, y, r, drawheight(b.rand, h), nullptr);
                progress(40 + pass);
            }
        } else {
            drawandputhills(b, drawx, drawy, 0, 0, r, h, count, nullptr);
        }
        pass++;
    });
    return !halted;
}

void bonushill(board& b, i32 x, i32 y, i32 radius, u16* mask, float scale) {
    bonuslevels(radius, [&](i32 r, i32 span, i64 count) {
        const float h = static_cast<float>(r * static_cast<double>(scale));
        const i32 half = span / 2;
        const drawrange drawoffset(span);
        drawandputhills(b, drawoffset, drawoffset, x - half, y - half, r, h, count, mask);
    });
}
}  // namespace

void CreateMountains(float amplitude, randboardprogress progress) {
    board b = theboard();
    mountains(b, amplitude, progress, nullptr);
    randset(b.rand);
}

void BonusHill(i32 x, i32 y, i32 radius, u16* mask, float scale) {
    board b = theboard();
    bonushill(b, x, y, radius, mask, scale);
    randset(b.rand);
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
static float lowestcell(const float* level, i32 n) {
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

// The sea level's samples: the cells of every eighth row and column.
static i32 samplecount(i32 w, i32 d) { return ((w + 7) / 8) * ((d + 7) / 8); }

// The samples into out, in ascending order. The share of them strictly below a level is then the
// count before the first one at or above it.
static void seasamples(const board& b, float* out) {
    float* at = out;
    for (i32 y = 0; y < b.d; y += 8)
        for (i32 x = 0; x < b.w; x += 8) *at++ = b.level[x + y * b.w];
    std::sort(out, at);
}

// Share of the n samples strictly below the sea level.
static float seashareat(const float* samples, i32 n, float sealevel) {
    const i32 below = static_cast<i32>(std::lower_bound(samples, samples + n, sealevel) - samples);
    const i32 above = n - below;
    return static_cast<float>(below) / static_cast<float>(below + above);
}

// GetLevel on b.
static float levelat(const board& b, i32 x, i32 y) {
    return x >= 0 && y >= 0 && x < b.w && y < b.d ? b.level[x + y * b.w] : b.mid;
}

// Highest of the three rows (or columns, for cols) over the whole board, read as GetLevel reads, so
// that one outside the board reads the mid level.
static float highestof(const board& b, i32 a, i32 c, i32 e, bool cols) {
    float m = -99999.0f;
    const i32 lines[3] = {a, c, e};
    for (i32 line : lines) {
        for (i32 k = 0; k < (cols ? b.d : b.w); k++) {
            float v = cols ? levelat(b, line, k) : levelat(b, k, line);
            if (v > m) m = v;
        }
    }
    return m;
}

// The edge line i (0 north, 1 south, 2 west, 3 east), printed at once or kept in log.
static void coastline(heightlog* log, i32 i, float mx, float sealevel, float dh) {
    static constexpr const char* edges[4] = {"north", "south", "west", "east"};
    if (!log) {
        Dbg_printf("%scoast max %f, sealevel %f, dh %f\n", edges[i], mx, sealevel, dh);
        return;
    }
    log->max[i] = mx;
    log->sea[i] = sealevel;
    log->dh[i] = dh;
    log->coasts = i + 1;
}

// Lowers (or raises) the four edges so that the outermost rows and columns end at or below three
// below the sea level, fading to nothing 30 % of the way in. add has room for a row of the board.
static void lowercoasts(board& b, float sealevel, double* add, heightlog* log) {
    const i32 w = b.w, d = b.d;
    const auto cell = [&](i32 x, i32 y) -> float& { return b.level[x + y * w]; };
    float mx = highestof(b, 0, d / 8, d / 10, false);
    float dh = static_cast<float>((sealevel - mx) - 3.0);
    coastline(log, 0, mx, sealevel, dh);
    const double bandy = d * 0.3, bandx = w * 0.3;
    // Each row's (or column's) change is worked out once, by the same operations as for each cell.
    for (i32 y = 0; y < bandy; y++) {
        const double rowadd = dh * (bandy - y) / bandy;
        for (i32 x = 0; x < w; x++) cell(x, y) = static_cast<float>(cell(x, y) + rowadd);
    }

    mx = highestof(b, d - 1, d - d / 8, d - d / 10, false);
    dh = static_cast<float>((sealevel - mx) - 3.0);
    coastline(log, 1, mx, sealevel, dh);
    for (i32 y = d - 1; y >= d * 0.7; y--) {
        const double rowadd = dh * (y - d * 0.7) / bandy;
        for (i32 x = 0; x < w; x++) cell(x, y) = static_cast<float>(cell(x, y) + rowadd);
    }

    mx = highestof(b, 0, w / 8, w / 10, true);
    dh = static_cast<float>((sealevel - mx) - 3.0);
    coastline(log, 2, mx, sealevel, dh);
    // Row by row (each cell's change is its own, so the order of the cells does not matter).
    i32 west = 0;
    for (i32 x = 0; x < bandx; x++) add[west++] = dh * (bandx - x) / bandx;
    for (i32 y = 0; y < d; y++)
        for (i32 x = 0; x < west; x++) cell(x, y) = static_cast<float>(cell(x, y) + add[x]);

    mx = highestof(b, w - 1, w - w / 8, w - w / 10, true);
    dh = static_cast<float>((sealevel - mx) - 3.0);
    coastline(log, 3, mx, sealevel, dh);
    i32 east = w;  // the first column of the east band
    for (i32 x = w - 1; x >= w * 0.7; x--) east = x;
    for (i32 x = east; x < w; x++) add[x - east] = dh * (x - w * 0.7) / bandx;
    for (i32 y = 0; y < d; y++)
        for (i32 x = east; x < w; x++) cell(x, y) = static_cast<float>(cell(x, y) + add[x - east]);
}

namespace {
// Where a board's work goes besides its cells: the sea level (null when none is wanted), the mask
// (may be null), the progress (may be null), the log (null prints at once, the one board's way),
// room for the samples and a row of changes, and the stop (may be null).
struct fieldwork {
    float* sealevel;
    u16* mask;
    randboardprogress progress;
    heightlog* log;
    float* samples;
    double* coast;
    const std::atomic<bool>* stop;
};

// Everything of a board after its noise: mountains, bonus clusters (each drawing its radius from
// sys), the sea level, the blends and the edges. False when told to stop, the board unfinished.
bool buildfield(board& b, sysrandstate& sys, const heightsetup& s, const fieldwork& out) {
    const i32 width = b.w, depth = b.d;
    if (!mountains(b, s.amplitude, out.progress, out.stop)) return false;

    const drawrange acrossx(static_cast<i32>(width * 0.8)), acrossy(static_cast<i32>(depth * 0.8));
    for (i32 i = 0; i < s.bonushills; i++) {
        if (stopped(out.stop)) return false;
        if (out.progress) out.progress(65 + static_cast<i32>((25ll * i) / s.bonushills));
        i32 bx = acrossx(b.rand);
        i32 by = acrossy(b.rand);
        float f = frandof(sys);
        i32 cx = static_cast<i32>(width * 0.1 + bx), cy = static_cast<i32>(depth * 0.1 + by);
        bonushill(b, cx, cy, bonusradius(width, depth, f), out.mask, s.bonusscale);
    }
    if (out.progress) out.progress(90);

    const float lowest = lowestcell(b.level, width * depth);

    if (out.sealevel) {
        seasamples(b, out.samples);
        const i32 n = samplecount(width, depth);
        float sl = lowest - 0.5f, share = 0.0f;
        // A wanted share above 1 is never reached; the search stops once every sample is below.
        while (share < s.seashare && share < 1.0f) {
            sl += 1.0f;
            share = seashareat(out.samples, n, sl);
            if (!out.log) Dbg_printf2("setting sealevel to %.1f (%.1f%%)\n", sl, share * 100.0);
        }
        *out.sealevel = sl;
    }

    const auto cell = [&](i32 x, i32 y) -> float& { return b.level[x + y * width]; };
    if (s.flags & 2) {
        const i32 third = depth / 3;
        for (i32 x = 0; x < width; x++) {
            for (i32 y = 0; y < third; y++) {
                float t = static_cast<float>(y) / static_cast<float>(third);
                cell(x, y) = cell(x, depth - 1 - y) * (1 - t) + t * cell(x, y);
            }
        }
    }
    if (s.flags & 4) {
        const i32 third = width / 3;
        for (i32 x = 0; x < third; x++) {
            float t = static_cast<float>(x) / static_cast<float>(third);
            for (i32 y = 0; y < depth; y++) cell(x, y) = cell(width - 1 - x, y) * (1 - t) + t * cell(x, y);
        }
    }
    if (s.flags & 1) {
        bug2(!out.sealevel, "sealevel null");
        lowercoasts(b, *out.sealevel, out.coast, out.log);
    }
    return true;
}

// The noise's amplitude of a board of the setup, as CreateRandomHeights gives it to InitRandboard.
float noiseamplitude(const heightsetup& s) { return static_cast<float>(s.amplitude * 0.2); }

// The room a row of the edges' changes needs.
i32 coastcount(i32 w) { return IMAX(w, 1); }

// Makes the share tables of every radius a board of w x d cells can use: the mountains' and every
// bonus cluster radius up to the largest a draw can give (and so every level below it).
void prepareheighttables(i32 w, i32 d) {
    const auto prepare = [](i32 r) {
        if (r >= 2 && r <= TABLEDRADIUS) reachof(r);
        if (r >= 2 && r <= STENCILRADIUS) stencilof(r);
    };
    mountainlevels(w, d, [&](i32 r, i64) { prepare(r); });
    const i32 largest = bonusradius(w, d, 1.0f);
    for (i32 r = 1; r <= largest; r++) prepare(r);
}
}  // namespace

void CreateRandomHeights(i32 width, i32 depth, float* out, float midlevel, float amplitude, i32 bonushills,
                         float bonusscale, i32 flags, float seashare, float* sealevel, u16* mask,
                         randboardprogress progress) {
    bug2(!out, "CRH: bad array");
    checkallmymemory();
    if (progress) progress(0);
    const heightsetup s{width,      depth, midlevel, amplitude,          bonushills,
                        bonusscale, flags, seashare, sealevel != nullptr};
    InitRandboard(width, depth, midlevel, noiseamplitude(s));
    if (progress) progress(5);
    std::vector<float> samples(sealevel ? static_cast<size_t>(samplecount(width, depth)) : 0);
    std::vector<double> coast(static_cast<size_t>(coastcount(width)));
    board b = theboard();
    buildfield(b, sysrand, s, {sealevel, mask, progress, nullptr, samples.data(), coast.data(), nullptr});
    randset(b.rand);
    if (progress) progress(99);
    memcpy(out, level, static_cast<size_t>(width) * static_cast<size_t>(depth) * sizeof(float));
    DeinitRandboard();
}

void heightboarddraws(const heightsetup& s, randtabstate& table, sysrandstate& sys) {
    const i32 w = s.width, d = s.depth;
    if (s.midlevel != -1.0f) randskip(table, static_cast<i64>(w) * d);
    {
        const i64 per = drawsperhill(drawrange(w), drawrange(d));
        mountainlevels(w, d, [&](i32, i64 count) { randskip(table, count * per); });
    }
    const drawrange acrossx(static_cast<i32>(w * 0.8)), acrossy(static_cast<i32>(d * 0.8));
    const i64 place = (acrossx.n ? 1 : 0) + (acrossy.n ? 1 : 0);
    for (i32 i = 0; i < s.bonushills; i++) {
        randskip(table, place);
        const i32 radius = bonusradius(w, d, frandof(sys));
        bonuslevels(radius, [&](i32, i32 span, i64 count) {
            const drawrange offset(span);
            randskip(table, count * drawsperhill(offset, offset));
        });
    }
}

void makeheightboard(heightboard& b, const heightsetup& s) {
    bug2(s.width < 1 || s.depth < 1 || static_cast<i64>(s.width) * s.depth > INT32_MAX / 4 - 7,
         "InitRandboard, bad!\n");
    bug2((s.flags & 1) && !s.sea, "sealevel null");
    b = heightboard{};
    b.setup = s;
    b.cells = static_cast<float*>(mymalloc((s.width * s.depth + 7) * static_cast<i32>(sizeof(float))));
    b.samples = static_cast<float*>(mymalloc(samplecount(s.width, s.depth) * static_cast<i32>(sizeof(float))));
    b.coast = static_cast<double*>(mymalloc(coastcount(s.width) * static_cast<i32>(sizeof(double))));
    prepareheighttables(s.width, s.depth);
}

void freeheightboard(heightboard& b) {
    myfree(b.cells);
    myfree(b.samples);
    myfree(b.coast);
    b.cells = nullptr;
    b.samples = nullptr;
    b.coast = nullptr;
}

void buildheightboard(heightboard& hb) {
    const heightsetup& s = hb.setup;
    board b{hb.cells, s.width, s.depth, s.midlevel, hb.table};
    hb.log.coasts = 0;
    hb.finished = false;
    noisefield(b, noiseamplitude(s));
    hb.finished = !stopped(hb.stop) && buildfield(b, hb.sys, s,
                                                  {s.sea ? &hb.sealevel : nullptr, nullptr, nullptr, &hb.log,
                                                   hb.samples, hb.coast, hb.stop});
    hb.table = b.rand;
}

void logheightboard(const heightboard& b) {
    Dbg_printf("InitRandboard %d %d\n", b.setup.width, b.setup.depth);
    for (i32 i = 0; i < b.log.coasts; i++) coastline(nullptr, i, b.log.max[i], b.log.sea[i], b.log.dh[i]);
}
