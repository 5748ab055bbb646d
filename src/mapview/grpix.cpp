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

// The edges toward the four side neighbours and the corner patches toward the diagonal ones, of
// a square of ground g that is not interior.
void bleed(i32 x, i32 y, i32 g) {
    squpdatefract(x, y);
    const i32 bx = GROUNDPIX * x, by = GROUNDPIX * y;
    struct side {
        i32 dx, dy, b;
    };
    constexpr side sides[4] = {{1, 0, 0}, {-1, 0, 1}, {0, -1, 2}, {0, 1, 3}};
    for (const side& s : sides) {
        if (getground(x + s.dx, y + s.dy) <= g) continue;
        for (i32 i = 0; i < GROUNDPIX; i++) {
            const i32 d = fract[s.b][i];
            // Toward x + 1 and y + 1 the band starts at the neighbour's first pixel, toward x - 1
            // and y - 1 at the square's own edge pixel.
            for (i32 k = 0; k < d + FADE; k++) {
                const i32 v = k < d ? 100 : fade[k - d];
                switch (s.b) {
                    case 0: maxgrpix(bx + GROUNDPIX + k, by + i, g, v); break;
                    case 1: maxgrpix(bx - k, by + i, g, v); break;
                    case 2: maxgrpix(bx + i, by - k, g, v); break;
                    default: maxgrpix(bx + i, by + GROUNDPIX + k, g, v); break;
                }
            }
        }
    }
    constexpr i32 diagonals[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const auto& dg : diagonals) {
        const i32 dx = dg[0], dy = dg[1];
        if (getground(x + dx, y + dy) <= g) continue;
        if (getground(x + dx, y) == g || getground(x, y + dy) == g) continue;
        for (i32 i = 0; i < 10; i++) {
            const i32 d = static_cast<i32>(9.6f - static_cast<f32>(i));
            const i32 c = dx > 0 ? bx + GROUNDPIX + i : bx - i;
            const i32 e = dy > 0 ? by + GROUNDPIX : by;
            for (i32 k = 0; k < d; k++) maxgrpix(c, e + dy * k, g, 100);
            const i32 m = e + dy * d;
            maxgrpix(c, m, g, 100);
            for (i32 k = 1; k < FADE; k++) {
                maxgrpix(c, m + dy * k, g, fade[k]);
                maxgrpix(c + dx * k, m, g, fade[k]);
            }
        }
    }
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
            bool inner = true;
            for (i32 dx = -1; dx <= 1 && inner; dx++)
                for (i32 dy = -1; dy <= 1; dy++) {
                    const i32 n = getground(x + dx, y + dy);
                    if (n >= 0 && n != g) {
                        inner = false;
                        break;
                    }
                }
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
