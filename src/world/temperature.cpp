// Square temperature and snow.
#include "world/temperature.h"

#include <array>

#include "base/dbg.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/rulehooks.h"
#include "world/terrainquery.h"
#include "world/ground.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/planes.h"

i32 getclosestts(u32 mask2, u32 mask, i32 x, i32 y, i32 r, i32* ox, i32* oy) {
    *ox = *oy = -1;
    i32 pl = coord2plane(x, y);
    if (pl < 0) return 0;
    i32 best = -1;
    for (i32 sx = x - r; sx <= x + r; sx++) {
        for (i32 sy = y - r; sy <= y + r; sy++) {
            i32 t = getterrain(sx, sy);
            if (t < 1 || !validterrain(t)) continue;
            if ((terrdata[t].flags2 & mask2) != mask2 || (terrdata[t].flags & mask) != mask) continue;
            if (coord2plane(sx, sy) != pl) continue;
            i32 d2 = (sx - x) * (sx - x) + (sy - y) * (sy - y);
            if (best >= 0 && d2 >= best) continue;
            best = d2;
            *ox = sx;
            *oy = sy;
        }
    }
    return best >= 0 ? 1 : 0;
}

static i32 dist2(i32 x, i32 y, i32 ox, i32 oy) { return (ox - x) * (ox - x) + (oy - y) * (oy - y); }

namespace {
// The offsets of a disc of squared radius 25 in the order getclosestts prefers its squares: nearer
// first, then the lower column, then the lower row. The first flagged square met in this order is
// the one getclosestts would give, so the temperature, which only uses a source within such a disc,
// stops there instead of walking the whole box.
struct discoffset {
    i8 dx, dy;
    i16 d2;
};
constexpr i32 DISCR2 = 25;
constexpr auto disc = [] {
    std::array<discoffset, 81> out{};
    i32 n = 0;
    for (i32 d2 = 0; d2 <= DISCR2; d2++)
        for (i32 dx = -5; dx <= 5; dx++)
            for (i32 dy = -5; dy <= 5; dy++)
                if (dx * dx + dy * dy == d2)
                    out[n++] = {static_cast<i8>(dx), static_cast<i8>(dy), static_cast<i16>(d2)};
    return out;
}();
static_assert(disc.back().d2 == DISCR2 && disc[80].dx == 5 && disc[80].dy == 0);

// The nearest square of plane pl within squared distance maxd2 (at most 25) of (x, y) whose terrain
// carries every bit of mask2, as getclosestts(mask2, 0, ...) finds it in a box holding the disc;
// 0 when none is that near.
i32 closestflagged(u32 mask2, i32 x, i32 y, i32 pl, i32 maxd2, i32* ox, i32* oy) {
    for (const discoffset& o : disc) {
        if (o.d2 > maxd2) break;
        const i32 sx = x + o.dx, sy = y + o.dy;
        if (!onmap(sx, sy)) continue;
        const i32 t = square[sx][sy].tnr;
        if (t < 1 || !validterrain(t) || (terrdata[t].flags2 & mask2) != mask2) continue;
        if (coord2plane(sx, sy) != pl) continue;
        *ox = sx;
        *oy = sy;
        return 1;
    }
    return 0;
}
}  // namespace

namespace {

// The sources near one square of Orvande: a season reversal within squared distance 10, and the
// squared distance of the nearest cold source within 25 (-1 none).
struct nearsources {
    bool reversal;
    i8 cold;
};

nearsources scansources(i32 x, i32 y) {
    // The nearest source in the box of getclosestts(..., 3) and (..., 5) counts only this near.
    i32 ox, oy;
    nearsources n{};
    n.reversal = closestflagged(TF2_SEASONREVERSAL, x, y, PLANE_ORVANDE, 10, &ox, &oy) != 0;
    n.cold = closestflagged(TF2_COLDSOURCE, x, y, PLANE_ORVANDE, 25, &ox, &oy) ? static_cast<i8>(dist2(x, y, ox, oy))
                                                                               : static_cast<i8>(-1);
    return n;
}

i32 cachedepth = 0;
u32 cachegeneration = 0;
u32 cachestamp[MAXWORLDX][MAXWORLDY];
nearsources cached[MAXWORLDX][MAXWORLDY];

// The source squares of Orvande, one byte per square, while a scope lives: made at the first
// question after an untold terrain change, and kept square by square through terrainchangedat.
// The disc walks then read a byte per square instead of the square, its terrain and its plane,
// and stop at once while the world holds no source at all.
constexpr u8 SRC_REVERSAL = 1, SRC_COLD = 2;
u8 srcmap[MAXWORLDX][MAXWORLDY];
u32 srcmapgen = 0;   // the cachegeneration the map is good for; 0 never made
i32 srcsquares = 0;  // squares of the map with a bit set

u8 sourcebits(i32 x, i32 y) {
    const i32 t = square[x][y].tnr;
    if (t < 1 || !validterrain(t) || coord2plane(x, y) != PLANE_ORVANDE) return 0;
    const u32 f = terrdata[t].flags2;
    return static_cast<u8>(((f & TF2_SEASONREVERSAL) ? SRC_REVERSAL : 0) | ((f & TF2_COLDSOURCE) ? SRC_COLD : 0));
}

bool srcmapkept() { return cachedepth > 0 && srcmapgen == cachegeneration; }

void makesrcmap() {
    srcsquares = 0;
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            srcmap[x][y] = sourcebits(x, y);
            srcsquares += srcmap[x][y] != 0;
        }
    srcmapgen = cachegeneration;
}

// The squared distance of the nearest map square with the bit within maxd2 of (x, y), in the
// order closestflagged prefers; -1 none.
i32 nearestonmap(u8 bit, i32 x, i32 y, i32 maxd2) {
    if (srcsquares == 0) return -1;
    for (const discoffset& o : disc) {
        if (o.d2 > maxd2) break;
        const i32 sx = x + o.dx, sy = y + o.dy;
        if (onmap(sx, sy) && (srcmap[sx][sy] & bit)) return o.d2;
    }
    return -1;
}

nearsources findsources(i32 x, i32 y) {
    if (cachedepth <= 0) return scansources(x, y);
    if (!srcmapkept()) makesrcmap();
    nearsources n{};
    n.reversal = nearestonmap(SRC_REVERSAL, x, y, 10) >= 0;
    n.cold = static_cast<i8>(nearestonmap(SRC_COLD, x, y, 25));
#ifndef NDEBUG
    const nearsources m = scansources(x, y);
    bug2v(n.reversal != m.reversal || n.cold != m.cold,
          "the temperature source map is stale at %d,%d: a terrain write went untold", x, y);
#endif
    return n;
}

nearsources sourcesof(i32 x, i32 y) {
    if (cachedepth <= 0) return findsources(x, y);
    if (cachestamp[x][y] != cachegeneration) {
        cached[x][y] = findsources(x, y);
        cachestamp[x][y] = cachegeneration;
    }
#ifndef NDEBUG
    const nearsources n = scansources(x, y);
    bug2v(n.reversal != cached[x][y].reversal || n.cold != cached[x][y].cold,
          "the kept temperature sources of %d,%d are stale: a terrain write went untold", x, y);
#endif
    return cached[x][y];
}

}  // namespace

void terrainchanged() {
    if (++cachegeneration == 0) {
        for (auto& col : cachestamp)
            for (u32& s : col) s = 0;
        cachegeneration = 1;
    }
}

void terrainchangedat(i32 x, i32 y) {
    const bool kept = srcmapkept();
    terrainchanged();
    if (!kept || !onmap(x, y)) return;
    const u8 b = sourcebits(x, y);
    srcsquares += (b != 0) - (srcmap[x][y] != 0);
    srcmap[x][y] = b;
    srcmapgen = cachegeneration;
}

temperaturecachescope::temperaturecachescope() {
    if (cachedepth++ == 0) terrainchanged();
}

temperaturecachescope::~temperaturecachescope() { cachedepth--; }

i32 gettemperature(i32 x, i32 y) {
    if (!onmap(x, y)) return 25;
    i32 t = square[x][y].basetemp;
    i32 s = season;
    if (coord2plane(x, y) == PLANE_ORVANDE) {
        const nearsources n = sourcesof(x, y);
        if (n.reversal) s = s + 2 > 3 ? s - 2 : s + 2;
        if (n.cold >= 0) t -= IMAX(50 - 2 * n.cold, 5);
        if (s == 2) t -= 49;
        if (s == 0) t += 15;
    }
    t += square[x][y].tempmod;
    i32 ex, ey;
    if (worldhook.closestsecondsun && worldhook.closestsecondsun(x, y, 10, &ex, &ey)) {
        i32 w = 150 - dist2(x, y, ex, ey);
        if (w >= -2) t += w / 3;
    }
    return t;
}

i32 issnowy(i32 x, i32 y) {
    if (x < 0 || y < 0 || !onmap(x, y)) return 0;
    i32 g = getground(x, y);
    switch (coord2plane(x, y)) {
        case PLANE_INFERNO:
            return g == 0 || g == 6 ? 1 : 0;
        case PLANE_ORVANDE:
            if (g == 6) return 1;
            if (indesertpart(x, y) || issea(x, y)) return 0;
            return gettemperature(x, y) <= 0 ? 1 : 0;
        default:
            return g == 6 ? 1 : 0;
    }
}
