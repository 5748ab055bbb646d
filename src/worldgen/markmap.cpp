// The mark map, its one saved copy, the ways of marking and the conversion of marks to terrain.
#include "worldgen/markmap.h"

#include <array>
#include <cstring>
#include <vector>

#include "world/squares.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"
#include "worldgen/sea.h"

i16 markmapdata[500 * 160];
i16* savedmmdata;
i16 rivercost[500 * 160];
i16 bestriver[500 * 160];

static constexpr i32 WALKSTEPS = 1000001;
static constexpr i32 MARKLOCDRAWS = 10000001;
static constexpr i32 RIVER_UNREACHED = 20000;
static constexpr i32 RIVER_TAKEN = 22000;  // the course never enters a square this far or farther

static inline i32 mmi(i32 x, i32 y) { return x * MAXWORLDY + y; }

void clearmapmarks() { memset(markmapdata, 0, sizeof markmapdata); }

void putmapmark(i32 x, i32 y, i32 mark) {
    if (onmap(x, y)) markmapdata[mmi(x, y)] = static_cast<i16>(mark);
}

i32 getmapmark(i32 x, i32 y) { return onmap(x, y) ? markmapdata[mmi(x, y)] : 0; }

void savemapmarks() {
    if (!savedmmdata) savedmmdata = static_cast<i16*>(mymalloc(static_cast<i32>(sizeof markmapdata)));
    memcpy(savedmmdata, markmapdata, sizeof markmapdata);
}

void restoremapmarks() {
    if (!savedmmdata) return;
    memcpy(markmapdata, savedmmdata, sizeof markmapdata);
    myfree(savedmmdata);
    savedmmdata = nullptr;
}

// Calls f(x, y) for every square of the world in use, rows outer, columns inner.
template <typename F>
static void eachsquare(F f) {
    for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) f(x, y);
}

i32 countmapmarks(i32 lo, i32 hi) {
    i32 n = 0;
    eachsquare([&](i32 x, i32 y) {
        i32 m = markmapdata[mmi(x, y)];
        if (m >= lo && m <= hi) n++;
    });
    return n;
}

void markmapall(i32 mark) {
    eachsquare([&](i32 x, i32 y) { markmapdata[mmi(x, y)] = static_cast<i16>(mark); });
}

void markmapsquare(i32 x, i32 y, i32 w, i32 h, i32 mark) {
    for (i32 j = y; j < y + h; j++)
        for (i32 i = x; i < x + w; i++) putmapmark(i, j, mark);
}

i32 markmapneighbors(i32 t, i32 t2, i32 mark) {
    i32 n = 0;
    eachsquare([&](i32 x, i32 y) {
        if (getterrain(x, y) != t || nearbyterr(x, y, t2) < 1) return;
        markmapdata[mmi(x, y)] = static_cast<i16>(mark);
        n++;
    });
    Dbg_printf("mmnbors %d squares marked as %d\n", n, mark);
    return n;
}

// The random walk shared by blobs and caves: the walker is clamped into the columns lo..xhi and
// rows lo..yhi before each step, a square without the mark is marked and sends the walker home,
// and a step that lands where the 3 x 3 block is not all terrain t (t >= 0) is undone.
static bool markwalk(i32 x, i32 y, i32 n, i32 mark, i32 lo, i32 t) {
    const i16 m = static_cast<i16>(mark);
    const i32 xhi = worldxsize - 1 - lo, yhi = worldysize - 1 - lo;
    if (xhi < lo || yhi < lo) return n < 1;  // no square to mark
    i32 wx = x, wy = y, count = 0;
    for (i32 step = 0; step < WALKSTEPS; step++) {
        if (count >= n) return true;
        wx = ICLAMP(wx, lo, xhi);
        wy = ICLAMP(wy, lo, yhi);
        if (markmapdata[mmi(wx, wy)] != m) {
            markmapdata[mmi(wx, wy)] = m;
            count++;
            wx = x;
            wy = y;
        }
        i32 nx = wx, ny = wy;
        if (GFARAND(100) > 49)
            ny += GFARAND(3) - 1;
        else
            nx += GFARAND(3) - 1;
        if (t >= 0 && nearbyterr(nx, ny, t) < 9) continue;
        wx = nx;
        wy = ny;
    }
    return count >= n;
}

void markmapblob(i32 x, i32 y, i32 n, i32 mark) {
    if (x < 0) return;
    if (!markwalk(x, y, n, mark, 0, -1)) Dbg_printf("markmapblob failed\n");
}

void markmapcave(i32 x, i32 y, i32 t, i32 n, i32 mark) {
    if (x < 0) return;
    if (!markwalk(x, y, n, mark, 1, t)) Dbg_printf("markmapcave failed\n");
}

static void keeprivercosts(i32 x, i32 y);

i32 mapmarks2terrmaybe(i32 mark, i32 t, i32 pct) {
    const i16 m = static_cast<i16>(mark);
    i32 n = 0;
    eachsquare([&](i32 x, i32 y) {
        if (markmapdata[mmi(x, y)] != m) return;
        if (pct < 100 && GFARAND(100) >= pct) return;
        const i32 was = square[x][y].tnr;
        putterrain(x, y, t);
        if (square[x][y].tnr != was) keeprivercosts(x, y);
        n++;
    });
    Dbg_printf("mm2t %d squares converted to %d\n", n, t);
    return n;
}

i32 mapmarks2terr(i32 mark, i32 t) { return mapmarks2terrmaybe(mark, t, 100); }

i32 mapmarkchangeterr(i32 mark, i32 from, i32 to) {
    const i16 m = static_cast<i16>(mark);
    i32 n = 0;
    eachsquare([&](i32 x, i32 y) {
        if (markmapdata[mmi(x, y)] != m) return;
        const i32 was = square[x][y].tnr;
        if (from != -1 && was != from) return;
        putterrain(x, y, to);
        if (square[x][y].tnr != was) keeprivercosts(x, y);
        n++;
    });
    Dbg_printf("mmct %d squares changed to %d\n", n, to);
    return n;
}

i32 randommarkloc(i32 mark, i32 t, i32 changeable, i32* ox, i32* oy) {
    const i16 m = static_cast<i16>(mark);
    *ox = *oy = -1;
    for (i32 i = 0; i < MARKLOCDRAWS; i++) {
        i32 x = realrand(worldxsize);
        i32 y = realrand(worldysize);
        if (!onmap(x, y) || markmapdata[mmi(x, y)] != m) continue;
        if (t != -1 && getterrain(x, y) != t) continue;
        if (changeable > 0 && !changeablesquare(x, y)) continue;
        *ox = x;
        *oy = y;
        return 1;
    }
    Dbg_printf("randommarkloc %d failed\n", mark);
    return 0;
}

// Cave Wall and Magma River: the rock a river of mode 1 prefers to run through.
static u8 isrockterrain(i32 t) { return t == TERR_CAVEWALL || t == TERR_MAGMARIVER ? 1 : 0; }

static void terrainrivercosts(const planerec& p, i32 mode);

// The terrain part of the river costs, and what it was worked out for; kept only inside a
// sameterrainscope.
static i16 terraincost[500 * 160];
static bool sameterrain = false;
static bool terraincostkept = false;
static i32 keptmode = -1, keptx, kepty, keptw, kepth, keptworldx, keptworldy;

sameterrainscope::sameterrainscope() {
    sameterrain = true;
    terraincostkept = false;
}
sameterrainscope::~sameterrainscope() {
    sameterrain = false;
    terraincostkept = false;
}

// Cost of entering each square of the world in use: a part of the square's terrain and place,
// worked out columns outer (the grid's own order), and two table draws per square, rows outer.
static void rivercosts(const planerec& p, i32 mode) {
    const bool kept = sameterrain && terraincostkept && keptmode == mode && keptx == p.x && kepty == p.y &&
                      keptw == p.w && kepth == p.h && keptworldx == worldxsize && keptworldy == worldysize;
    if (!kept) terrainrivercosts(p, mode);
    if (sameterrain) {
        terraincostkept = true;
        keptmode = mode;
        keptx = p.x;
        kepty = p.y;
        keptw = p.w;
        kepth = p.h;
        keptworldx = worldxsize;
        keptworldy = worldysize;
    }
    // A row's draws at a time, then the costs they make (die(20), then GFARAND(100) for the extra).
    const i32 w = IMIN(worldxsize, MAXWORLDX), h = IMIN(worldysize, MAXWORLDY);
    static u32 raw[2 * MAXWORLDX];
    for (i32 y = 0; y < h; y++) {
        for (i32 k = 0; k < 2 * w; k++) raw[k] = randdraw();
        for (i32 x = 0; x < w; x++) {
            const i32 c = dieof(raw[2 * x], 20) + (gfarandof(raw[2 * x + 1], 100) < 20 ? 100 : 0);
            rivercost[mmi(x, y)] = static_cast<i16>(terraincost[mmi(x, y)] + c);
        }
    }
}

// The terrain part of a square's river cost: off the rock block in mode 1 (rockblock: the 3 x 3
// block around it is rock), cave wall in mode 2, a square that may not change, the plane's edge.
// changeable() is asked only where it counts.
template <class Changeable>
static i32 squarerivercost(i32 t, i32 mode, bool rockblock, bool onedge, Changeable&& changeable) {
    i32 c = 0;
    if (mode == 1 && !rockblock) c += 200;
    if (mode == 2 && t == TERR_CAVEWALL) c += 300;
    if (t != TERR_CAVEWALL && t != TERR_MAGMARIVER && t != TERR_MAGMA && !changeable()) c += 1500;
    if (onedge) c += 500;
    return c;
}

// The terrain part of the river cost of one square, as terrainrivercosts works it out.
static i32 terrainrivercost(i32 x, i32 y, i32 mode, i32 px, i32 py, i32 pw, i32 ph) {
    const i32 w = IMIN(worldxsize, MAXWORLDX), h = IMIN(worldysize, MAXWORLDY);
    // Inside rock: the 3 x 3 block is rock, with no part of it off the map.
    bool block = mode == 1 && x >= 1 && x + 1 < w && y >= 1 && y + 1 < h;
    for (i32 i = x - 1; block && i <= x + 1; i++)
        for (i32 j = y - 1; block && j <= y + 1; j++) block = isrockterrain(square[i][j].tnr);
    const bool onedge = x <= px || x >= px + pw - 1 || y <= py || y >= py + ph - 1;
    return squarerivercost(square[x][y].tnr, mode, block, onedge, [&] { return changeablesquare(x, y) != 0; });
}

// After the terrain of (x, y) changed inside a sameterrainscope: the kept terrain costs of the
// squares whose cost can depend on it are worked out again.
static void keeprivercosts(i32 x, i32 y) {
    if (!sameterrain || !terraincostkept) return;  // rivercosts checks the kept world's size
    const i32 w = IMIN(worldxsize, MAXWORLDX), h = IMIN(worldysize, MAXWORLDY);
    const i32 reach = keptmode == 1 ? 1 : 0;
    for (i32 i = IMAX(x - reach, 0); i <= IMIN(x + reach, w - 1); i++)
        for (i32 j = IMAX(y - reach, 0); j <= IMIN(y + reach, h - 1); j++)
            terraincost[mmi(i, j)] = static_cast<i16>(terrainrivercost(i, j, keptmode, keptx, kepty, keptw, kepth));
}

// The terrain part of the river costs into terraincost.
static void terrainrivercosts(const planerec& p, i32 mode) {
    // changeablesquare of a square on the map depends on its terrain alone; each terrain is asked once.
    std::array<i8, MAXTERRAIN + 1> changeable;
    changeable.fill(-1);
    // In mode 1, inrock of every square: whether each square and the ones above and below it are
    // rock (off the map is not), for the column ahead of the one being costed (the grid is read
    // once, a column at a time), then three such columns side by side.
    const i32 w = IMIN(worldxsize, MAXWORLDX), h = IMIN(worldysize, MAXWORLDY);
    static u8 rockcolumn[MAXWORLDX][MAXWORLDY];
    auto fillrock = [&](i32 x) {
        u8 above = 0, here = isrockterrain(square[x][0].tnr);
        for (i32 y = 0; y < h; y++) {
            const u8 below = y + 1 < h ? isrockterrain(square[x][y + 1].tnr) : 0;
            rockcolumn[x][y] = above & here & below;
            above = here;
            here = below;
        }
    };
    auto rockblock = [&](i32 x, i32 y) {
        return x >= 1 && x + 1 < w && rockcolumn[x - 1][y] && rockcolumn[x][y] && rockcolumn[x + 1][y];
    };
    if (mode == 1 && w > 0) fillrock(0);
    for (i32 x = 0; x < w; x++) {
        if (mode == 1 && x + 1 < w) fillrock(x + 1);
        for (i32 y = 0; y < h; y++) {
            const i32 t = square[x][y].tnr;
            const bool onedge = x <= p.x || x >= p.x + p.w - 1 || y <= p.y || y >= p.y + p.h - 1;
            const i32 c = squarerivercost(t, mode, mode == 1 && rockblock(x, y), onedge, [&] {
                i8& ch = changeable[validterrain(t) ? t : MAXTERRAIN];
                if (ch < 0) ch = static_cast<i8>(changeablesquare(x, y));
                return ch != 0;
            });
            terraincost[mmi(x, y)] = static_cast<i16>(c);
        }
    }
}

// Least cost from the target to the squares the course from (x1, y1) can read: the fixed point
// of relaxing, from every inner square closer than RIVER_UNREACHED, each orthogonal neighbour to
// this distance plus the neighbour's cost. Costs are positive, so settling the squares in order of
// distance (one bucket per distance) reaches that fixed point in one pass over the map.
// The search stops once the bucket of the start's distance is done: every square at most that far
// then holds its least cost, and every other square more than that (what it was lowered to so
// far, or RIVER_UNREACHED). The course only ever steps to a neighbour closer than the square it
// stands on, all of them settled, and a square that is not settled can be no such neighbour; so
// the course is that of the whole fixed point (nothing else reads the distances).
static void riverdistances(i32 x1, i32 y1, i32 x2, i32 y2) {
    eachsquare([&](i32 x, i32 y) { bestriver[mmi(x, y)] = RIVER_UNREACHED; });
    if (!onmap(x2, y2)) return;
    static std::vector<std::vector<i32>> bydistance(RIVER_UNREACHED);
    // A course that starts on the target steps off it first, to whatever is nearest: then the
    // whole map is searched.
    const i32 start = onmap(x1, y1) && (x1 != x2 || y1 != y2) ? mmi(x1, y1) : -1;
    bestriver[mmi(x2, y2)] = 0;
    bydistance[0].push_back(mmi(x2, y2));
    for (i32 d = 0; d < RIVER_UNREACHED; d++) {
        if (start >= 0 && bestriver[start] < d) {
            // Settled: drop what is left in the buckets for the next river.
            for (i32 k = d; k < RIVER_UNREACHED; k++) bydistance[k].clear();
            break;
        }
        std::vector<i32>& open = bydistance[d];
        for (i32 i : open) {
            if (bestriver[i] != d) continue;  // settled closer since
            i32 x = i / MAXWORLDY, y = i % MAXWORLDY;
            if (x < 1 || x > worldxsize - 2 || y < 1 || y > worldysize - 2) continue;
            for (i32 j : {i - MAXWORLDY, i + MAXWORLDY, i - 1, i + 1}) {
                i32 nd = d + rivercost[j];
                if (nd >= bestriver[j]) continue;
                bestriver[j] = static_cast<i16>(nd);
                bydistance[nd].push_back(j);
            }
        }
        open.clear();
    }
}

i32 mapmarkriver(i32 x1, i32 y1, i32 x2, i32 y2, i32 mark, i32 mode) {
    i32 pl = coord2plane(x1, y1);
    bug2(pl < 0, "mmr: bad plane");
    Dbg_printf("mapmarkriver %d,%d - %d,%d (plane %d (x=%d))\n", x1, y1, x2, y2, pl, plane[pl].x);
    rivercosts(plane[pl], mode);
    riverdistances(x1, y1, x2, y2);
    // Every square taken gets 1,000 more distance, so the course ends within 22 visits a square.
    i32 x = x1, y = y1;
    for (;;) {
        const i32 nx[4] = {x - 1, x, x, x + 1}, ny[4] = {y, y - 1, y + 1, y};
        i32 best = -1;
        for (int k = 0; k < 4; k++) {
            if (!onmap(nx[k], ny[k])) continue;
            if (best < 0 || bestriver[mmi(nx[k], ny[k])] < bestriver[mmi(nx[best], ny[best])]) best = k;
        }
        if (best < 0 || bestriver[mmi(nx[best], ny[best])] >= RIVER_TAKEN) break;
        x = nx[best];
        y = ny[best];
        i16& d = bestriver[mmi(x, y)];
        d = static_cast<i16>(d + 1000);
        Dbg_printf("traversing river %d,%d %d\n", x, y, d);
        if (issea(x, y)) {
            Dbg_printf("river has reached water\n");
            break;
        }
        markmapdata[mmi(x, y)] = static_cast<i16>(mark);
        if (x == x2 && y == y2) break;
    }
    return 1;
}

i32 makeriver(i32 x1, i32 y1, i32 x2, i32 y2) {
    savemapmarks();
    i32 r = mapmarkriver(x1, y1, x2, y2, MARK_RIVER, 0);
    mapmarks2terrmaybe(MARK_RIVER, TERR_RIVER, 100);
    restoremapmarks();
    return r;
}
