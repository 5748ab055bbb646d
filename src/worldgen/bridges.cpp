// Bridges, villages and plane terrain counts.
#include "worldgen/bridges.h"

#include <cstring>

#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/plane.h"
#include "worldgen/sea.h"

i32 ct_x = -1, ct_y = -1;

// Redraws of a village square that landed on the centre before the try is given up; only a map
// too small to hold any other square within reach can use them up.
static constexpr i32 VILLAGEREDRAWS = 1000;

static bool isbridge(i32 t) {
    return t == TERR_BRIDGE || t == TERR_BRIDGE2 || t == TERR_TOWERBRIDGE || t == TERR_TOWERBRIDGE2;
}
static bool crossing(i32 t) {
    return t == TERR_SHALLOWSEA || t == TERR_RIVER || t == TERR_FROZENRIVER || t == TERR_SEAOFTHEDEAD;
}

i32 makebridges() {
    i32 made = 0;
    for (i32 y = 1; y <= worldysize - 2; y++) {
        for (i32 x = 1; x <= worldxsize - 2; x++) {
            if (!crossing(getterrain(x, y))) continue;
            // "Land" is anything that is not sea; "water" is water terrain.
            if (!issea(x - 1, y) && !issea(x + 1, y) && GFARAND(100) < 20) {
                if (sea(x, y - 1) && sea(x, y + 1) && !isbridge(getterrain(x - 1, y)) &&
                    !isbridge(getterrain(x + 1, y))) {
                    putterrain(x, y, GFARAND(100) > 24 ? TERR_BRIDGE2 : TERR_TOWERBRIDGE);
                    made++;
                }
                continue;
            }
            if (!issea(x, y - 1) && !issea(x, y + 1) && GFARAND(100) < 20 && sea(x - 1, y)) {
                if (sea(x + 1, y) && !isbridge(getterrain(x, y - 1)) && !isbridge(getterrain(x, y + 1))) {
                    putterrain(x, y, GFARAND(100) < 25 ? 169 : 48);
                    made++;
                }
            }
        }
    }
    return made;
}

i32 sprinklevillages(i32 x, i32 y, i32 r, i32 n) {
    if (r < 1) return 0;  // the centre is never taken, so nothing could be drawn
    i32 placed = 0;
    for (i32 k = 0; k < n; k++) {
        i32 cx = x, cy = y;
        for (i32 d = 0; d < VILLAGEREDRAWS && cx == x && cy == y; d++) {
            cx = x - r + GFARAND(2 * r + 1);
            cy = y - r + GFARAND(2 * r + 1);
            cx = ICLAMP(cx, 1, worldxsize - 2);
            cy = ICLAMP(cy, 1, worldysize - 2);
        }
        if (cx == x && cy == y) continue;
        if (issea(cx, cy) || sealook(cx, cy)) continue;
        i32 t;
        if (GFARAND(100) <= 49)
            t = TERR_FARM + GFARAND(2);
        else if (GFARAND(100) > 49)
            t = TERR_VILLAGE;
        else
            t = TERR_HAMLET + GFARAND(2);
        putterrain(cx, cy, t);
        placed++;
    }
    return placed;
}

i32 countplaneterr(i32 pl, i32 t) {
    if (!planeinuse(pl)) return 0;
    const planerec& p = plane[pl];
    i32 n = 0;
    for (i32 y = p.y; y < p.y + p.h; y++)
        for (i32 x = p.x; x < p.x + p.w; x++)
            if (onmap(x, y) && getterrain(x, y) == t) n++;
    return n;
}

i32 changeterrains(i32 pl, i32 from, i32 to, i32 all) {
    if (!planeinuse(pl) || from < 0 || !validterrain(to)) return 0;
    const planerec& p = plane[pl];
    i32 n = 0;
    for (i32 y = p.y; y < p.y + p.h; y++) {
        for (i32 x = p.x; x < p.x + p.w; x++) {
            if (getterrain(x, y) != from) continue;
            if (!all && indesertpart(x, y)) continue;
            putterrain(x, y, to);
            n++;
        }
    }
    return n;
}

// Rings searched square by square before closestterr looks at the whole map.
static constexpr i32 NEARRINGS = 24;

// The first square holding one of t1..t4 on the rings of distance 1 to maxdist around (x, y), in
// the order rows outer and columns inner; its distance, 0 when there is none.
static i32 nearestonrings(i32 x, i32 y, i32 maxdist, i32 t1, i32 t2, i32 t3, i32 t4, i32* fx, i32* fy) {
    const i32 w = IMIN(worldxsize, MAXWORLDX), h = IMIN(worldysize, MAXWORLDY);
    for (i32 d = 1; d <= maxdist; d++) {
        for (i32 j = IMAX(y - d, 0); j <= IMIN(y + d, h - 1); j++) {
            const i32 r = d - IABS(j - y);
            for (i32 i : {x - r, x + r}) {
                if (i >= 0 && i < w) {
                    const i32 t = square[i][j].tnr;
                    if (t >= 0 && (t == t1 || t == t2 || t == t3 || t == t4)) {
                        *fx = i;
                        *fy = j;
                        return d;
                    }
                }
                if (r == 0) break;
            }
        }
    }
    return 0;
}

i32 terrwithin(i32 x, i32 y, i32 maxdist, i32 t1, i32 t2, i32 t3, i32 t4) {
    i32 fx, fy;
    return nearestonrings(x, y, IMIN(maxdist, NEARRINGS), t1, t2, t3, t4, &fx, &fy) > 0 ? 1 : 0;
}

// The nearest square in Manhattan distance and, among the nearest, the first in the order rows
// outer and columns inner (lowest row, then lowest column), (x, y) itself left out. The rings of
// distance 1 to NEARRINGS are searched first in that order; beyond them the whole map is read
// column by column, the grid's own order, keeping the same choice among equals.
i32 closestterr(i32 x, i32 y, i32 t1, i32 t2, i32 t3, i32 t4) {
    ct_x = ct_y = -1;
    if (const i32 d = nearestonrings(x, y, NEARRINGS, t1, t2, t3, t4, &ct_x, &ct_y)) return d;
    const i32 w = IMIN(worldxsize, MAXWORLDX), h = IMIN(worldysize, MAXWORLDY);
    auto wanted = [&](i32 i, i32 j) {
        const i32 t = square[i][j].tnr;
        return t >= 0 && (t == t1 || t == t2 || t == t3 || t == t4);
    };
    i32 best = 99999;
    for (i32 i = 0; i < w; i++) {
        for (i32 j = 0; j < h; j++) {
            if ((i == x && j == y) || !wanted(i, j)) continue;
            const i32 d = IABS(i - x) + IABS(j - y);
            if (d > best || (d == best && (j > ct_y || (j == ct_y && i > ct_x)))) continue;
            best = d;
            ct_x = i;
            ct_y = j;
        }
    }
    return best;
}

i32 isriver(i32 x, i32 y) {
    i32 t = getterrain(x, y);
    if (!validterrain(t)) return 0;
    if (t == TERR_RIVER) return 1;
    const char* name = terrdata[t].name;
    return strcmp(name, "Bridge") == 0 || strcmp(name, "Tower Bridge") == 0 ? 1 : 0;
}
