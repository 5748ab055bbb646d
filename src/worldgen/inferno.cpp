// The Inferno.
#include "worldgen/inferno.h"

#include <algorithm>
#include <array>

#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"
#include "worldgen/temperaturemap.h"

i32 abaddon_homex = -1, abaddon_homey = -1;

namespace {

// Marks of the Inferno builder; they stay on the squares for the site placement.
constexpr i32 MARK_CORE = 1;
constexpr i32 MARK_UPPER = 2;   // frozen zone
constexpr i32 MARK_MIDDLE = 3;  // infernal zone
constexpr i32 MARK_LOWER = 4;   // burning zone
constexpr i32 MARK_POOLS = 6;
constexpr i32 MARK_WATER = 7;
constexpr i32 MARK_HOTSEA = 8;
constexpr i32 MARK_CAVES = 9;
constexpr i32 MARK_LINKS = 10;
constexpr i32 MARK_MAGMARIVERS = 11;
constexpr i32 MARK_TUNNELS = 12;
constexpr i32 MARK_PLANE = 13;
constexpr i32 MARK_EDGES = 14;
constexpr i32 MARK_WALLS = 50;

constexpr int MAXCAVES = 500;

struct infernogeometry {
    i32 x0, y0, w, h;  // the plane
    i32 cw, ch;        // the core's size
    i32 cx, cy;        // the plane's centre
    i32 left, top;     // the core's upper left square
};

infernogeometry geometry(const planerec& p) {
    infernogeometry g;
    g.x0 = p.x;
    g.y0 = p.y;
    g.w = p.w;
    g.h = p.h;
    g.cw = std::min(p.w, 44);
    g.ch = std::min(p.h, 44);
    g.cx = p.x + p.w / 2;
    g.cy = p.y + p.h / 2;
    g.left = g.cx - g.cw / 2;
    g.top = g.cy - g.ch / 2;
    return g;
}

struct cave {
    i32 x, y;
};

bool isinfernalwater(i32 t) {
    return t == TERR_CAVEWALL || t == TERR_MAGMARIVER || t == TERR_MAGMA || t == TERR_HOTSEA || t == TERR_SHALLOWSEA;
}

// Terrain of a random changeable square carrying the zone mark (system generator); nothing when no
// square is found.
void putonzone(i32 mark, i32 t, i32 want) {
    i32 x, y;
    if (randommarkloc(mark, t, 1, &x, &y)) putterrain(x, y, want);
}

}  // namespace

i32 makeinfernalcave(i32 i, i32* x, i32* y) {
    if (!randomclusterloc(PLANE_INFERNO, TERR_CAVEWALL, 9, x, y)) {
        // The lord of Abaddon needs the first cave; any other is only one of many.
        bug2(i == 0, "bad cave loc");
        Dbg_printf("bad cave loc for cave %d, left out\n", i);
        return 0;
    }
    i32 size = dice(4, 2) + 4;
    if (i == 0) {
        size = 15;
        abaddon_homex = *x;
        abaddon_homey = *y;
    }
    markmapcave(*x, *y, TERR_CAVEWALL, size, MARK_CAVES);
    return 1;
}

i32 addinfernalplane() {
    const planerec& main = plane[PLANE_ORVANDE];
    i32 pn = addplane("Inferno", main.w, main.h);
    bug2(pn != PLANE_INFERNO, "wrong inferno plane");
    const infernogeometry g = geometry(plane[pn]);

    // Deep Sea outside the core keeps the cave search inside it until the very end.
    markmapsquare(g.x0, g.y0, g.w, g.h, MARK_PLANE);
    mapmarks2terr(MARK_PLANE, TERR_DEEPSEA);
    markmapsquare(g.left, g.top, g.cw, g.ch, MARK_CORE);
    mapmarks2terr(MARK_CORE, TERR_CAVEWALL);

    const i32 uppery = g.top + 5, lowery = g.top + g.ch - 5;
    markmapblob(g.cx, uppery, 125, MARK_UPPER);
    markmapblob(g.cx, g.cy, 125, MARK_MIDDLE);
    markmapblob(g.cx, lowery, 125, MARK_LOWER);
    Dbg_printf("creating inferno %d,%d %dx%d (cavey: %d/%d/%d)\n", g.x0, g.y0, g.w, g.h, uppery, g.cy, lowery);
    mapmarks2terr(MARK_UPPER, TERR_FROZENWASTE);
    mapmarks2terr(MARK_MIDDLE, TERR_INFERNALWASTE);
    mapmarks2terr(MARK_LOWER, TERR_MAGMA);

    i32 n = die(6);
    for (i32 i = 0; i < n; i++) {
        i32 zone = MARK_UPPER + GFARAND(3), x, y;
        if (randommarkloc(zone, -1, 0, &x, &y)) markmapsquare(x, y, 2, 2, MARK_WALLS);
    }
    mapmarks2terr(MARK_WALLS, TERR_CAVEWALL);

    mapmarkriver(g.cx, g.top + 10, g.cx, g.cy - 6, MARK_MAGMARIVERS, 1);
    mapmarkriver(g.cx, g.cy + 7, g.cx, g.top + g.ch - 5, MARK_MAGMARIVERS, 1);
    mapmarkchangeterr(MARK_MAGMARIVERS, TERR_CAVEWALL, TERR_MAGMARIVER);

    markmapblob(g.cx, g.cy - 6, 15, MARK_POOLS);
    markmapblob(g.cx, g.cy + 7, 25, MARK_POOLS);
    mapmarks2terr(MARK_POOLS, TERR_MAGMA);
    markmapblob(g.cx, g.top + 10, 20, MARK_WATER);
    mapmarks2terr(MARK_WATER, TERR_SHALLOWSEA);
    mapmarks2terrmaybe(MARK_LOWER, TERR_ASHFIELD, 30);

    // Caves inside the Cave Wall; the first holds the Citadel of Abaddon.
    n = (g.cw * g.ch - 600) / 50 + die(4);
    n = n <= 4 ? 5 : std::min(n, MAXCAVES);
    static std::array<cave, MAXCAVES> caves;
    i32 ncaves = 0;
    for (i32 i = 0; i < n; i++) {
        i32 x, y;
        if (makeinfernalcave(i, &x, &y)) caves[ncaves++] = {x, y};
    }

    // Each cave is linked to its nearest, once for a pair that are each other's nearest.
    // The links only mark their courses: the terrain stays as it is until they are all marked.
    static std::array<i32, MAXCAVES> nearest;
    for (i32 i = 0; i < ncaves; i++) {
        i32 best = 999999, j = -1;
        for (i32 k = 0; k < ncaves; k++) {
            if (k == i) continue;
            i32 dx = caves[k].x - caves[i].x, dy = caves[k].y - caves[i].y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                j = k;
            }
        }
        nearest[i] = j;
        if (j < 0) continue;
        bool linked = false;
        for (i32 k = 0; k < i; k++)
            if (nearest[k] == i) linked = true;
        if (!linked) mapmarkriver(caves[i].x, caves[i].y, caves[j].x, caves[j].y, MARK_LINKS, 1);
    }
    mapmarks2terr(MARK_CAVES, TERR_ASHFIELD);
    mapmarkchangeterr(MARK_LINKS, TERR_CAVEWALL, TERR_ROCKGROUND);

    // Each tunnel opens its rock before the next is dug (the costs follow the opened squares).
    for (i32 i = 0; i < ncaves; i++) {
        mapmarkriver(caves[i].x, caves[i].y, g.cx, g.cy, MARK_TUNNELS, 2);
        mapmarkchangeterr(MARK_TUNNELS, TERR_CAVEWALL, TERR_ROCKGROUND);
    }

    markmapneighbors(TERR_SHALLOWSEA, TERR_MAGMARIVER, MARK_HOTSEA);
    markmapneighbors(TERR_SHALLOWSEA, TERR_MAGMA, MARK_HOTSEA);
    mapmarks2terr(MARK_HOTSEA, TERR_HOTSEA);
    mapmarkchangeterr(MARK_PLANE, TERR_DEEPSEA, TERR_CAVEWALL);
    markmapsquare(g.x0, g.y0, g.w, 1, MARK_EDGES);
    markmapsquare(g.x0, g.y0 + g.h - 1, g.w, 1, MARK_EDGES);
    mapmarks2terr(MARK_EDGES, TERR_CAVEWALL);
    settemperature(g.x0, g.y0, g.w, g.h);
    return pn;
}

i32 infernalplanespecterr() {
    const planerec& p = plane[PLANE_INFERNO];
    Dbg_printf("creating infernal spec terr %d,%d %dx%d\n", p.x, p.y, p.w, p.h);
    for (i32 y = p.y; y < p.y + p.h; y++)
        for (i32 x = p.x; x < p.x + p.w; x++) {
            // Every test reads the terrain as it was when the square was reached.
            const i32 t = getterrain(x, y);
            const bool waste = t == TERR_FROZENWASTE || t == TERR_INFERNALWASTE || t == TERR_ASHFIELD;
            if (waste) {
                if (GFARAND(100) < 20) {
                    putterrain(x, y, TERR_MOUNTAINS);
                    if (GFARAND(100) < 15)
                        putterrain(x, y, TERR_IRONMINE);
                    else if (GFARAND(100) < 5)
                        putterrain(x, y, TERR_SILVERMINE);
                }
                if (GFARAND(100) < 5) {
                    putterrain(x, y, TERR_DEADFOREST);
                    if (GFARAND(100) < 3) putterrain(x, y, TERR_SHADOWWOOD);
                }
            }
            if (t == TERR_FROZENWASTE && GFARAND(100) < 4) putterrain(x, y, TERR_SWAMP);
            if (waste) {
                if (GFARAND(100) < 7) putterrain(x, y, TERR_VILLAGEOFTHEDAMNED);
                if (GFARAND(100) < 3) putterrain(x, y, TERR_INFERNALTOWER);
                if (GFARAND(100) < 2) putterrain(x, y, TERR_GRAVEYARD);
                if (GFARAND(100) < 4) putterrain(x, y, TERR_OLDBATTLEFIELD);
            }
            if (t == TERR_INFERNALWASTE && GFARAND(100) < 3) putterrain(x, y, TERR_GEMDEPOSIT + GFARAND(4));
            if ((t == TERR_MAGMARIVER || t == TERR_MAGMA || t == TERR_HOTSEA || t == TERR_SHALLOWSEA) &&
                GFARAND(100) < 35) {
                // A Tower Bridge spans a strip one square wide: the first across a north-south
                // strip, the second across an east-west one.
                i32 w = getterrain(x - 1, y), e = getterrain(x + 1, y);
                i32 n = getterrain(x, y - 1), s = getterrain(x, y + 1);
                if (!isinfernalwater(w) && !isinfernalwater(e) && n == t && s == t)
                    putterrain(x, y, TERR_TOWERBRIDGE);
                else if (!isinfernalwater(n) && !isinfernalwater(s) && w == t && e == t)
                    putterrain(x, y, TERR_TOWERBRIDGE2);
            }
        }

    putonzone(MARK_UPPER + GFARAND(2), -1, TERR_PIT);
    putonzone(MARK_UPPER, -1, TERR_CITYOFSINNERS);
    i32 x, y;
    if (randommarkloc(MARK_MIDDLE, -1, 1, &x, &y)) {
        putterrain(x, y, TERR_INFERNALCAPITOLIUM);
        putterrain(x + 1, y, TERR_DISTRICTOFSIN);
        putterrain(x, y + 1, TERR_DISTRICTOFBLASPHEMY);
        putterrain(x + 1, y + 1, TERR_DISTRICTOFFRAUD);
    }
    putonzone(MARK_LOWER, TERR_ASHFIELD, TERR_CITYOFSINNERS);
    putonzone(MARK_UPPER, -1, TERR_CITADELOFGERYON);
    putonzone(MARK_MIDDLE, -1, TERR_CITADELOFSIN);
    putonzone(MARK_LOWER, -1, TERR_CITADELOFBELPHEGOR);
    putonzone(MARK_LOWER, -1, TERR_CITADELOFBUER);
    putterrain(abaddon_homex, abaddon_homey, TERR_CITADELOFABADDON);
    return PLANE_INFERNO;
}
