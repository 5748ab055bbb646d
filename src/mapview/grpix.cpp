// The weight maps of a plane's ground picture: each ground fills its own squares and reaches
// into higher-numbered neighbours with a ragged band of full weight and a 16-pixel fade, with
// small patches at diagonal corners so that the edges join.
#include <algorithm>
#include <cstring>

#include "base/dbg.h"
#include "base/heap.h"
#include "base/random.h"
#include "mapview/groundpic.h"
#include "world/ground.h"
#include "world/planes.h"
#include "worldgen/fractal.h"

i32 activeplane = 0;
i32 grpixw = 0, grpixh = 0;
u8* grpixdata[GROUNDTYPES];
i32 fract[4][GROUNDPIX];

namespace {

constexpr i32 FRACTSLOTS = 256;
constexpr i16 NOTCOMPUTED = -999;
i16 savedfract[FRACTSLOTS][4 * GROUNDPIX];

constexpr i32 FADE = 16;
constexpr u8 fade[FADE] = {100, 93, 87, 81, 75, 68, 62, 56, 50, 43, 37, 31, 25, 18, 12, 6};

// The system generator's own state for the borders: each slot's borders come from a seed of their
// own, so that a square's edges are the same in every run and whatever else drew before.
constexpr u32 FRACTSEED = 0x6d617062u;

u8* groundmap(i32 g) {
    if (!grpixdata[g]) {
        const i32 n = grpixw * grpixh;
        grpixdata[g] = static_cast<u8*>(mymalloc(n));
        std::memset(grpixdata[g], 0, static_cast<size_t>(n));
    }
    return grpixdata[g];
}

// Index of world pixel (px, py) in a map of the active plane, -1 outside it.
i64 pixindex(i32 px, i32 py) {
    const planerec& p = plane[activeplane];
    const i32 cx = px - GROUNDPIX * p.x, cy = py - GROUNDPIX * p.y;
    if (cx < 0 || cy < 0 || cx >= grpixw || cy >= grpixh) return -1;
    return static_cast<i64>(cy) * grpixw + cx;
}

// The pixel box a bleed of the square at (bx, by) (its top-left pixel) toward (dx, dy) can reach:
// a side band is at most 19 + 16 pixels deep, a corner patch at most 9 + 15 beyond the edge.
struct pixbox {
    i32 x0, y0, x1, y1;  // inclusive
    bool meets(const pixbox& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};
pixbox reach(i32 bx, i32 by, i32 dx, i32 dy, i32 depth) {
    pixbox b{bx, by, bx + GROUNDPIX - 1, by + GROUNDPIX - 1};
    if (dx > 0) b.x0 = bx + GROUNDPIX, b.x1 = bx + GROUNDPIX + depth;
    if (dx < 0) b.x0 = bx - depth, b.x1 = bx;
    if (dy > 0) b.y0 = by + GROUNDPIX, b.y1 = by + GROUNDPIX + depth;
    if (dy < 0) b.y0 = by - depth, b.y1 = by;
    return b;
}

// The edges toward the four side neighbours and the corner patches toward the diagonal ones, of
// square (x, y) of ground g with the border set fr (4 x 64 depths): put(px, py, value) for each
// pixel written. Only the bleeds whose reach meets the box are made.
template <class Put>
void bleedwrites(i32 x, i32 y, i32 g, const i16* fr, const pixbox& box, Put put) {
    const i32 bx = GROUNDPIX * x, by = GROUNDPIX * y;
    struct side {
        i32 dx, dy, b;
    };
    constexpr side sides[4] = {{1, 0, 0}, {-1, 0, 1}, {0, -1, 2}, {0, 1, 3}};
    for (const side& s : sides) {
        if (getground(x + s.dx, y + s.dy) <= g) continue;
        if (!reach(bx, by, s.dx, s.dy, 19 + FADE).meets(box)) continue;
        for (i32 i = 0; i < GROUNDPIX; i++) {
            const i32 d = fr[GROUNDPIX * s.b + i];
            // Toward x + 1 and y + 1 the band starts at the neighbour's first pixel, toward x - 1
            // and y - 1 at the square's own edge pixel.
            for (i32 k = 0; k < d + FADE; k++) {
                const i32 v = k < d ? 100 : fade[k - d];
                switch (s.b) {
                    case 0:
                        put(bx + GROUNDPIX + k, by + i, v);
                        break;
                    case 1:
                        put(bx - k, by + i, v);
                        break;
                    case 2:
                        put(bx + i, by - k, v);
                        break;
                    default:
                        put(bx + i, by + GROUNDPIX + k, v);
                        break;
                }
            }
        }
    }
    constexpr i32 diagonals[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const auto& dg : diagonals) {
        const i32 dx = dg[0], dy = dg[1];
        if (getground(x + dx, y + dy) <= g) continue;
        if (getground(x + dx, y) == g || getground(x, y + dy) == g) continue;
        if (!reach(bx, by, dx, dy, 9 + FADE).meets(box)) continue;
        for (i32 i = 0; i < 10; i++) {
            const i32 d = static_cast<i32>(9.6f - static_cast<f32>(i));
            const i32 c = dx > 0 ? bx + GROUNDPIX + i : bx - i;
            const i32 e = dy > 0 ? by + GROUNDPIX : by;
            for (i32 k = 0; k < d; k++) put(c, e + dy * k, 100);
            const i32 m = e + dy * d;
            put(c, m, 100);
            for (i32 k = 1; k < FADE; k++) {
                put(c, m + dy * k, fade[k]);
                put(c + dx * k, m, fade[k]);
            }
        }
    }
}

constexpr pixbox everywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

// The bleeds of a square that is not interior, into the weight maps of the active plane.
void bleed(i32 x, i32 y, i32 g) {
    squpdatefract(x, y);
    bleedwrites(x, y, g, savedfract[(x & 15) * 16 + (y & 15)], everywhere,
                [g](i32 px, i32 py, i32 v) { maxgrpix(px, py, g, v); });
}

// No square but of ground g, or off the world, around (x, y).
bool interiorsquare(i32 x, i32 y, i32 g) {
    for (i32 dx = -1; dx <= 1; dx++)
        for (i32 dy = -1; dy <= 1; dy++) {
            const i32 n = getground(x + dx, y + dy);
            if (n >= 0 && n != g) return false;
        }
    return true;
}

}  // namespace

void freegrpix() {
    for (u8*& m : grpixdata) {
        if (m) myfree(m);
        m = nullptr;
    }
}

void resetfractcache() {
    for (auto& slot : savedfract) slot[0] = NOTCOMPUTED;
}

void maxgrpix(i32 px, i32 py, i32 ground, i32 value) {
    const i64 at = pixindex(px, py);
    if (at < 0 || ground < 0 || ground >= GROUNDTYPES) return;
    u8& b = groundmap(ground)[at];
    if (value > b) b = static_cast<u8>(value);
}

void squpdatefract(i32 x, i32 y) {
    const i32 s = (x & 15) * 16 + (y & 15);
    i16* slot = savedfract[s];
    if (slot[0] == NOTCOMPUTED) {
        const sysrandstate kept = sysrand;
        realrandomizeseed(FRACTSEED + static_cast<u32>(s));
        for (i32 b = 0; b < 4; b++) {
            std::fill(std::begin(fract[b]), std::end(fract[b]), 12);
            fraktalisera(fract[b], 0, GROUNDPIX - 1, 12.8f, 0.5f);
            for (i32& e : fract[b]) {
                f32 v = static_cast<f32>(e) - 3.2f;
                if (v < 0) v = 0;
                e = static_cast<i32>(std::min(v, 19.2f));
            }
        }
        sysrand = kept;
        for (i32 b = 0; b < 4; b++)
            for (i32 i = 0; i < GROUNDPIX; i++) slot[GROUNDPIX * b + i] = static_cast<i16>(fract[b][i]);
        return;
    }
    for (i32 b = 0; b < 4; b++)
        for (i32 i = 0; i < GROUNDPIX; i++) fract[b][i] = slot[GROUNDPIX * b + i];
}

void calculategrpix() {
    const planerec& p = plane[activeplane];
    grpixw = GROUNDPIX * p.w;
    grpixh = GROUNDPIX * p.h;
    // Interior squares: nothing but their own ground around them (off the world counts as none).
    static u8 interior[MAXWORLDX][MAXWORLDY];
    std::memset(interior, 0, sizeof interior);
    for (i32 x = p.x; x < p.x + p.w; x++)
        for (i32 y = p.y; y < p.y + p.h; y++) {
            const i32 g = getground(x, y);
            const bool inner = interiorsquare(x, y, g);
            if (!inner) continue;
            interior[x][y] = 1;
            bug2(g < 0 || g > MAXGROUND, "grff");
            u8* m = groundmap(g);
            for (i32 r = 0; r < GROUNDPIX; r++)
                std::memset(m + pixindex(GROUNDPIX * x, GROUNDPIX * y + r), 100, GROUNDPIX);
        }
    for (i32 g = 0; g < GROUNDTYPES; g++) {
        // What the lower grounds left of this ground's own squares is its own.
        for (i32 y = p.y; y < p.y + p.h; y++)
            for (i32 x = p.x; x < p.x + p.w; x++) {
                if (interior[x][y] || getground(x, y) != g) continue;
                for (i32 r = 0; r < GROUNDPIX; r++) {
                    const i64 row = pixindex(GROUNDPIX * x, GROUNDPIX * y + r);
                    for (i32 c = 0; c < GROUNDPIX; c++) {
                        i32 s = 0;
                        for (const u8* m : grpixdata)
                            if (m) s += m[row + c];
                        if (s <= 99) groundmap(g)[row + c] = static_cast<u8>(100 - s);
                    }
                }
            }
        for (i32 y = p.y; y < p.y + p.h; y++)
            for (i32 x = p.x; x < p.x + p.w; x++)
                if (!interior[x][y] && getground(x, y) == g) bleed(x, y, g);
    }
}

void fillfractcache() {
    for (i32 s = 0; s < FRACTSLOTS; s++)
        if (savedfract[s][0] == NOTCOMPUTED) squpdatefract(s / 16, s % 16);
}

// A pixel's weight of a ground is the largest any writer gave it; only the square and its eight
// neighbours reach its pixels, and what a ground leaves of its own square depends only on the
// lower grounds, whose weights are all known once the writers are done.
void squaregrpix(i32 pl, i32 x, i32 y, squareweights& sw) {
    sw.present = 0;
    const i32 g = getground(x, y);
    sw.ground = g;
    sw.interior = interiorsquare(x, y, g);
    auto map = [&sw](i32 h) {  // zeroed on its first use for this square
        if (!(sw.present & (1u << h))) std::memset(sw.map[h], 0, sizeof sw.map[h]);
        sw.present |= 1u << h;
        return sw.map[h];
    };
    if (sw.interior) {
        bug2(g < 0 || g > MAXGROUND, "grff");
        sw.present = 1u << g;
        std::memset(sw.map[g], 100, sizeof sw.map[g]);
        return;
    }
    const planerec& p = plane[pl];
    const i32 qx = GROUNDPIX * x, qy = GROUNDPIX * y;
    const pixbox box{qx, qy, qx + GROUNDPIX - 1, qy + GROUNDPIX - 1};
    for (i32 nx = x - 1; nx <= x + 1; nx++)
        for (i32 ny = y - 1; ny <= y + 1; ny++) {
            if (nx < p.x || ny < p.y || nx >= p.x + p.w || ny >= p.y + p.h) continue;  // not built here
            const i32 h = getground(nx, ny);
            if (h < 0 || h >= GROUNDTYPES) continue;
            u8* m = nullptr;
            bleedwrites(nx, ny, h, savedfract[(nx & 15) * 16 + (ny & 15)], box, [&](i32 px, i32 py, i32 v) {
                const u32 c = static_cast<u32>(px - qx), r = static_cast<u32>(py - qy);
                if (c >= GROUNDPIX || r >= GROUNDPIX) return;
                if (!m) m = map(h);
                u8& b = m[r * GROUNDPIX + c];
                if (v > b) b = static_cast<u8>(v);
            });
        }
    if (g < 0 || g >= GROUNDTYPES) return;
    u8* own = map(g);
    const u32 lower = sw.present & ((1u << g) - 1);
    for (i32 i = 0; i < GROUNDPIX * GROUNDPIX; i++) {
        i32 s = 0;
        for (u32 l = lower; l; l &= l - 1) s += sw.map[__builtin_ctz(l)][i];
        if (s <= 99 && 100 - s > own[i]) own[i] = static_cast<u8>(100 - s);
    }
}
