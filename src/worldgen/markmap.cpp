// The mark map, its one saved copy, the ways of marking and the conversion of marks to terrain.
#include "worldgen/markmap.h"

#include <array>
#include <cstring>

#include "base/random.h"
#include "world/squares.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"
#include "worldgen/sea.h"

i16 markmapdata[500 * 160];
i16* savedmmdata;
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

// The same squares in the grid's own order, columns outer, for passes whose result does not
// depend on the order (no draws, and no square's outcome reads what the pass writes elsewhere).
template <typename F>
static void eachsquareanyorder(F f) {
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) f(x, y);
}

// The squares of the world in use that carry mark m, in the grid's own order, for passes as above
// that leave the marks alone. Most squares carry another mark: a column is read eight at a time.
template <typename F>
static void eachmarked(i16 m, F f) {
    const i32 w = IMIN(worldxsize, MAXWORLDX), h = IMIN(worldysize, MAXWORLDY);
    for (i32 x = 0; x < w; x++) {
        const i16* column = markmapdata + mmi(x, 0);
        i32 y = 0;
        for (; y + 8 <= h; y += 8) {
            bool any = false;
            for (i32 k = 0; k < 8; k++) any |= column[y + k] == m;
            if (!any) continue;
            for (i32 k = 0; k < 8; k++)
                if (column[y + k] == m) f(x, y + k);
        }
        for (; y < h; y++)
            if (column[y] == m) f(x, y);
    }
}

i32 countmapmarks(i32 lo, i32 hi) {
    i32 n = 0;
    eachsquareanyorder([&](i32 x, i32 y) {
        i32 m = markmapdata[mmi(x, y)];
        if (m >= lo && m <= hi) n++;
    });
    return n;
}

void markmapall(i32 mark) {
    eachsquareanyorder([&](i32 x, i32 y) { markmapdata[mmi(x, y)] = static_cast<i16>(mark); });
}

void markmapsquare(i32 x, i32 y, i32 w, i32 h, i32 mark) {
    for (i32 j = y; j < y + h; j++)
        for (i32 i = x; i < x + w; i++) putmapmark(i, j, mark);
}

i32 markmapneighbors(i32 t, i32 t2, i32 mark) {
    i32 n = 0;
    eachsquareanyorder([&](i32 x, i32 y) {
        if (getterrain(x, y) != t || nearbyterr(x, y, t2) < 1) return;
        markmapdata[mmi(x, y)] = static_cast<i16>(mark);
        n++;
    });
    Dbg_printf("mmnbors %d squares marked as %d\n", n, mark);
    return n;
}

// Whether the 3 x 3 block around a square is all of the walk's terrain, worked out when the walk
// first steps there: a walk changes no terrain and comes back to the same squares again and again.
// An entry holds the walk's stamp times two, plus one for a block all of the terrain.
static u32 walkblocks[500 * 160];
static u32 walkstamp = 0;

// The random walk shared by blobs and caves: the walker is clamped into the columns lo..xhi and
// rows lo..yhi before each step, a square without the mark is marked and sends the walker home,
// and a step that lands where the 3 x 3 block is not all terrain t (t >= 0) is undone.
static bool markwalk(i32 x, i32 y, i32 n, i32 mark, i32 lo, i32 t) {
    const i16 m = static_cast<i16>(mark);
    const i32 xhi = worldxsize - 1 - lo, yhi = worldysize - 1 - lo;
    if (xhi < lo || yhi < lo) return n < 1;  // no square to mark
    if (t >= 0 && ++walkstamp >= 0x80000000u) {
        memset(walkblocks, 0, sizeof walkblocks);
        walkstamp = 1;
    }
    const auto allt = [&](i32 bx, i32 by) {
        if (!onmap(bx, by)) return false;  // its own square is off the map, so not of terrain t
        u32& b = walkblocks[mmi(bx, by)];
        if (b >> 1 != walkstamp) b = walkstamp << 1 | (nearbyterr(bx, by, t) == 9 ? 1u : 0u);
        return (b & 1) != 0;
    };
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
        if (t >= 0 && !allt(nx, ny)) continue;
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

i32 mapmarks2terrmaybe(i32 mark, i32 t, i32 pct) {
    const i16 m = static_cast<i16>(mark);
    i32 n = 0;
    // The draws go rows outer; without them any order does.
    if (pct < 100) {
        eachsquare([&](i32 x, i32 y) {
            if (markmapdata[mmi(x, y)] != m || GFARAND(100) >= pct) return;
            putterrain(x, y, t);
            n++;
        });
    } else {
        eachmarked(m, [&](i32 x, i32 y) {
            putterrain(x, y, t);
            n++;
        });
    }
    Dbg_printf("mm2t %d squares converted to %d\n", n, t);
    return n;
}

i32 mapmarks2terr(i32 mark, i32 t) { return mapmarks2terrmaybe(mark, t, 100); }

i32 mapmarkchangeterr(i32 mark, i32 from, i32 to) {
    const i16 m = static_cast<i16>(mark);
    i32 n = 0;
    eachmarked(m, [&](i32 x, i32 y) {
        if (from != -1 && square[x][y].tnr != from) return;
        putterrain(x, y, to);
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
static bool isrockterrain(i32 t) { return t == TERR_CAVEWALL || t == TERR_MAGMARIVER; }

// The river being laid: its costs are worked out square by square as the search first reads them
// (it reads a few hundred squares where the world in use has thousands), from the terrain as it
// stands and from the draws the river took when it began.
namespace {
struct riverrec {
    i32 mode;
    i32 px, py, pw, ph;  // the plane the river starts on
    i32 w, h;            // the world in use, within the grid
    // The generator as the river began: the cost of square (x, y) takes draws 2 (y w + x) and the
    // one after (rows outer, as a row's draws at a time would take them).
    randtabstate start;
    std::array<i8, MAXTERRAIN + 1> changeable;  // changeablesquare by terrain, -1 not yet asked
    u32 stamp;                                  // 1 .. 2^20 - 1: the river's number
    i32 worked;                                 // costs worked out so far, -1 once all are
};
riverrec river;
// The costs worked out, one entry a square: the river's stamp times 4,096 plus the cost (below
// 2,400), so that a square's cost and whether it is the last river's come in one read.
constexpr i32 COSTBITS = 12;
u32 rivercosts[500 * 160];
}  // namespace

// The k-th draw of the table generator after the river's start: randskip(k), then randdraw().
static u32 riverdraw(i64 k) {
    randtabstate g = river.start;
    randskip(g, k);
    return randdraw(g);
}

// The cost of entering (x, y): off the rock block in mode 1 (the 3 x 3 block around it is all rock,
// none of it off the world), Cave Wall in mode 2, a square that may not change, the plane's edge;
// then die(20) and 100 more on GFARAND(100) below 20.
static i32 squarerivercost(i32 x, i32 y) {
    const i32 t = square[x][y].tnr;
    i32 c = 0;
    if (river.mode == 1) {
        bool block = x >= 1 && x + 1 < river.w && y >= 1 && y + 1 < river.h;
        for (i32 i = x - 1; block && i <= x + 1; i++)
            for (i32 j = y - 1; block && j <= y + 1; j++) block = isrockterrain(square[i][j].tnr);
        if (!block) c += 200;
    }
    if (river.mode == 2 && t == TERR_CAVEWALL) c += 300;
    if (t != TERR_CAVEWALL && t != TERR_MAGMARIVER && t != TERR_MAGMA) {
        // changeablesquare of a square on the map depends on its terrain alone.
        i8& ch = river.changeable[validterrain(t) ? t : MAXTERRAIN];
        if (ch < 0) ch = static_cast<i8>(changeablesquare(x, y));
        if (!ch) c += 1500;
    }
    if (x <= river.px || x >= river.px + river.pw - 1 || y <= river.py || y >= river.py + river.ph - 1) c += 500;
    const i64 k = 2 * (static_cast<i64>(y) * river.w + x);
    return c + dieof(riverdraw(k), 20) + (gfarandof(riverdraw(k + 1), 100) < 20 ? 100 : 0);
}

static void allrivercosts();

static i32 rivercostof(i32 x, i32 y) {
    const i32 i = mmi(x, y);
    if (rivercosts[i] >> COSTBITS != river.stamp) {
        rivercosts[i] = river.stamp << COSTBITS | static_cast<u32>(squarerivercost(x, y));
        // A search that reaches far reads the grid fastest in the grid's own order.
        if (river.worked >= 0 && ++river.worked > river.w * river.h / 8) allrivercosts();
    }
    return static_cast<i32>(rivercosts[i] & ((1u << COSTBITS) - 1));
}

// The costs of every square in use not worked out yet, columns outer.
static void allrivercosts() {
    river.worked = -1;
    for (i32 x = 0; x < river.w; x++)
        for (i32 y = 0; y < river.h; y++) rivercostof(x, y);
}

i32 rivercostat(i32 x, i32 y) { return onmap(x, y) && river.stamp ? rivercostof(x, y) : 0; }

// A new river on plane p: two draws per square of the world in use are its costs, taken now.
static void beginriver(const planerec& p, i32 mode) {
    river.mode = mode;
    river.px = p.x;
    river.py = p.y;
    river.pw = p.w;
    river.ph = p.h;
    river.w = IMIN(worldxsize, MAXWORLDX);
    river.h = IMIN(worldysize, MAXWORLDY);
    river.start = randnow();
    river.changeable.fill(-1);
    river.worked = 0;
    if (++river.stamp >= 1u << (32 - COSTBITS)) {
        memset(rivercosts, 0, sizeof rivercosts);
        river.stamp = 1;
    }
    randskip(2 * static_cast<i64>(river.w) * river.h);
}

// The buckets of the search: one list per distance, in the order the squares were put in, their
// entries taken from one pool as they come (entry 0 stands for none). A square goes in each time
// its distance falls, so at most four times per square of the grid, and once for the target.
namespace {
struct bucketentry {
    i32 square, next;
};
bucketentry bucketpool[4 * 500 * 160 + 2];
i32 buckethead[RIVER_UNREACHED], buckettail[RIVER_UNREACHED];
}  // namespace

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
    for (i32 x = 0; x < river.w; x++) std::fill_n(bestriver + mmi(x, 0), river.h, static_cast<i16>(RIVER_UNREACHED));
    if (!onmap(x2, y2)) return;
    i32 used = 0;
    const auto put = [&](i32 d, i32 at) {
        bucketpool[++used] = {at, 0};
        if (buckettail[d])
            bucketpool[buckettail[d]].next = used;
        else
            buckethead[d] = used;
        buckettail[d] = used;
    };
    // A course that starts on the target steps off it first, to whatever is nearest: then the
    // whole map is searched.
    const i32 start = onmap(x1, y1) && (x1 != x2 || y1 != y2) ? mmi(x1, y1) : -1;
    bestriver[mmi(x2, y2)] = 0;
    put(0, mmi(x2, y2));
    i32 last = 0;  // the farthest bucket in use
    for (i32 d = 0; d <= last; d++) {
        if (start >= 0 && bestriver[start] < d) {
            // Settled: empty what is left of the buckets for the next river.
            std::fill(buckethead + d, buckethead + last + 1, 0);
            std::fill(buckettail + d, buckettail + last + 1, 0);
            break;
        }
        // Only farther buckets grow while this one is read.
        for (i32 e = buckethead[d]; e; e = bucketpool[e].next) {
            const i32 i = bucketpool[e].square;
            if (bestriver[i] != d) continue;  // settled closer since
            const i32 x = i / MAXWORLDY, y = i % MAXWORLDY;
            if (x < 1 || x > worldxsize - 2 || y < 1 || y > worldysize - 2) continue;
            for (auto [nx, ny] : {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
                const i32 j = mmi(nx, ny), nd = d + rivercostof(nx, ny);
                if (nd >= bestriver[j]) continue;
                bestriver[j] = static_cast<i16>(nd);
                put(nd, j);
                last = IMAX(last, nd);
            }
        }
        buckethead[d] = buckettail[d] = 0;
    }
}

i32 mapmarkriver(i32 x1, i32 y1, i32 x2, i32 y2, i32 mark, i32 mode) {
    i32 pl = coord2plane(x1, y1);
    bug2(pl < 0, "mmr: bad plane");
    Dbg_printf("mapmarkriver %d,%d - %d,%d (plane %d (x=%d))\n", x1, y1, x2, y2, pl, plane[pl].x);
    beginriver(plane[pl], mode);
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
