// The map editor's rules: the brush, the grid's shifts and sizes, fixed starts, plain terrain.
#include "persist/mapedit.h"

#include <cstring>

#include "world/players.h"
#include "world/planes.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/terrainnumbers.h"
#include "world/worldrec.h"

namespace {

// Shared scratch grid. scrollmap and connectriverparts each refill the part they read before using
// it, so nothing carries over between calls, but neither may run while the other is using it.
i16 sm_tmps[MAXWORLDX][MAXWORLDY];  // scratch copy of the grid's terrain for scrollmap

bool isbridge(i32 t) {
    return t == TERR_BRIDGE || t == TERR_BRIDGE2 || t == TERR_TOWERBRIDGE || t == TERR_TOWERBRIDGE2;
}
// The waters a bridge is laid over.
bool bridgewater(i32 t) {
    return t == TERR_RIVER || t == TERR_SHALLOWSEA || t == TERR_FROZENRIVER || t == TERR_SEAOFTHEDEAD ||
           t == TERR_SEA || t == TERR_DEEPSEA;
}

// Makes plane 0 cover exactly the current grid and drops higher planes from use. A name and origin
// are given only when no plane existed, so an existing plane 0 keeps its own. It reads worldxsize
// and worldysize, so a resize must store the new size first.
void mainplanetogrid() {
    if (highestplane < 0) {
        snprintf(plane[0].name, sizeof plane[0].name, "Orvande");
        plane[0].x = plane[0].y = 0;
    }
    highestplane = 0;
    plane[0].w = worldxsize;
    plane[0].h = worldysize;
}

}  // namespace

i32 unfancyterr(i32 t) {
    if (t <= 0) return TERR_PLAIN;
    // These numbers pass through unchanged. The test comes before the mine test below, so a mine
    // within these ranges stays as it is.
    if (t == 10 || t == 11 || (t >= 40 && t <= 47) || (t >= 50 && t <= 68) || (t >= 139 && t <= 152) || t == 157 ||
        t == 158 || (t >= 198 && t <= 201))
        return t;
    switch (t) {
        case TERR_FOREST:
        case TERR_ANCIENTFOREST:
        case TERR_SWAMP:
            return TERR_FOREST;
        case TERR_MOUNTAINS:
        case TERR_HILLS:
        case TERR_HILLS2:
            return TERR_MOUNTAINS;
        case TERR_SHALLOWSEA:
            return TERR_SHALLOWSEA;
        case TERR_JUNGLE:
        case TERR_LIONSPRITE2:
        case TERR_DESERTEDPORT3:
            return TERR_JUNGLE;
        case TERR_DESERT:
        case TERR_DESERTPALACE:
            return TERR_DESERT;
        default:
            break;
    }
    if (isbridge(t)) return TERR_RIVER;
    // The bounds are tested before terrdata is indexed, so a number beyond the loaded terrains
    // falls through to plain.
    if (t < MAXTERRAIN && t <= highestterr && (terrdata[t].flags & TF_MINE)) return TERR_MOUNTAINS;
    return TERR_PLAIN;
}

void removefancyterrain() {
    const i32 W = worldxsize < MAXWORLDX ? worldxsize : MAXWORLDX, H = worldysize < MAXWORLDY ? worldysize : MAXWORLDY;
    for (i32 x = 0; x < W; x++)
        for (i32 y = 0; y < H; y++) {
            const i32 t = square[x][y].tnr;
            i32 plain = unfancyterr(t);
            // unfancyterr gives a bridge river, which stands only if no side neighbour is bridge
            // water. The first match in the order left, right, y-1, y+1 wins. Left and y-1 were
            // already handled in this pass, so water given to one bridge square can pass on to the
            // next.
            if (isbridge(t)) {
                static constexpr i32 dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
                for (i32 k = 0; k < 4; k++) {
                    const i32 w = getterrain(x + dx[k], y + dy[k]);
                    if (bridgewater(w)) {
                        plain = w;
                        break;
                    }
                }
            }
            putterrain(x, y, plain);
        }
}

namespace {

bool riverterr(i32 t) { return t == TERR_RIVER || t == TERR_FROZENRIVER; }

// The range tests also reject the -1 that connectriverparts uses for squares off the map.
bool dryterr(i32 t) {
    return t >= 0 && t < MAXTERRAIN && t <= highestterr && !riverterr(t) && !(terrdata[t].flags & TF_WATER);
}

}  // namespace

i32 connectriverparts() {
    const i32 W = worldxsize < MAXWORLDX ? worldxsize : MAXWORLDX, H = worldysize < MAXWORLDY ? worldysize : MAXWORLDY;
    for (i32 x = 0; x < W; x++)
        for (i32 y = 0; y < H; y++) sm_tmps[x][y] = square[x][y].tnr;
    // Neighbours are judged by the copy, so a river square added in this pass can't trigger
    // further ones.
    auto was = [&](i32 x, i32 y) { return x >= 0 && y >= 0 && x < W && y < H ? sm_tmps[x][y] : -1; };
    i32 changed = 0;
    auto join = [&](i32 x, i32 y, i32 a, i32 b) {
        const i32 t = was(x, y);
        // A live terrain that differs from the copy means an earlier join took this square, so it
        // is neither rewritten nor counted again.
        if (!dryterr(t) || square[x][y].tnr != t || !riverterr(a) || !riverterr(b)) return;  // changed once
        putterrain(x, y, a == TERR_FROZENRIVER && b == TERR_FROZENRIVER ? TERR_FROZENRIVER : TERR_RIVER);
        changed++;
    };
    for (i32 x = 0; x < W; x++)
        for (i32 y = 0; y < H; y++) {
            join(x, y, was(x - 1, y), was(x + 1, y));
            join(x, y, was(x, y - 1), was(x, y + 1));
            // Two river squares meeting at a corner: the square below the left one links them.
            const i32 a = was(x, y), b = was(x + 1, y + 1), c = was(x + 1, y - 1);
            // With rivers at (3,3) and (4,4) and none at (4,3) or (3,4), square (3,4) becomes
            // river if it is dry. A river on either corner already links them.
            if (riverterr(a) && riverterr(b) && !riverterr(was(x + 1, y)) && !riverterr(was(x, y + 1)))
                join(x, y + 1, a, b);
            if (riverterr(a) && riverterr(c) && !riverterr(was(x + 1, y)) && !riverterr(was(x, y - 1)))
                join(x, y - 1, a, c);
        }
    return changed;
}

// Moves terrain only; spec and the other square fields stay put. With dx = 2, column 5 takes
// column 3, columns 0 and 1 become shallow sea, and the last two columns' terrain is lost.
void scrollmap(i32 dx, i32 dy) {
    const i32 W = worldxsize < MAXWORLDX ? worldxsize : MAXWORLDX, H = worldysize < MAXWORLDY ? worldysize : MAXWORLDY;
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) sm_tmps[x][y] = square[x][y].tnr;
    for (i32 x = 0; x < W; x++)
        for (i32 y = 0; y < H; y++) {
            const i32 sx = x - dx, sy = y - dy;
            square[x][y].tnr =
                sx >= 0 && sx < W && sy >= 0 && sy < H ? sm_tmps[sx][sy] : static_cast<i16>(TERR_SHALLOWSEA);
        }
}

i32 setmapwidth(i32 n) {
    if (n <= 0) return 0;
    // The fill below indexes square by x with no other bound, so the upper limit must stay within
    // MAXWORLDX.
    n = n < 10 ? 10 : n > 499 ? 499 : n;
    // Runs before worldxsize changes, so only added columns are filled. Narrowing leaves the cut
    // columns' terrain in memory, but widening again overwrites it with sea.
    for (i32 x = worldxsize; x < n; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) square[x][y].tnr = TERR_SHALLOWSEA;
    worldxsize = n;
    mainplanetogrid();
    return 1;
}

i32 setmapheight(i32 n) {
    if (n <= 0) return 0;
    n = n < 10 ? 10 : n > 159 ? 159 : n;
    for (i32 y = worldysize; y < n; y++)
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) square[x][y].tnr = TERR_SHALLOWSEA;
    worldysize = n;
    mainplanetogrid();
    return 1;
}

// Covers a square of side 2r + 1, so r = 1 touches up to 9 squares, clipped at the map edge. A
// spec of -1 paints t; otherwise t is ignored and spec bits are cleared (0) or added to those
// present.
void paintbrush(i32 cx, i32 cy, i32 r, i32 t, i32 spec) {
    for (i32 x = cx - r; x <= cx + r; x++)
        for (i32 y = cy - r; y <= cy + r; y++) {
            if (!onmap(x, y)) continue;
            if (spec == -1)
                putterrain(x, y, t);
            else if (spec == 0)
                square[x][y].spec = 0;
            else
                square[x][y].spec |= static_cast<u32>(spec);
        }
}

i32 setplayerstart(i32 p, i32 x, i32 y) {
    if (p < 0 || p >= 16) return 0;
    // Clearing ignores y and must precede the onmap test.
    if (x == -1) {
        world.fixstart[p] = {-1, -1};
        return 1;
    }
    if (!onmap(x, y)) return 0;
    world.fixstart[p] = {static_cast<i16>(x), static_cast<i16>(y)};
    return 1;
}

i32 playerstartat(i32 x, i32 y) {
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (world.fixstart[p].x == x && world.fixstart[p].y == y && x >= 0) return p;
    return -1;
}

void editorshowall() {
    mainplanetogrid();
    // Marks the whole array, not just the current grid, so squares added by a later enlargement
    // are already marked.
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) square[x][y].knownby[0] = 2;
}
