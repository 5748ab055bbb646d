// Sea and coast predicates, enclosed shallow sea and flooding.
#include "worldgen/sea.h"

#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/plane.h"

// Terrain of a square on the map that names a table row, else -1.
static i32 terrat(i32 x, i32 y) {
    i32 t = getterrain(x, y);
    return validterrain(t) ? t : -1;
}

static bool water(i32 t) { return t >= 0 && (terrdata[t].flags & TF_WATER); }

i32 issaltwatersea(i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    if (square[x][y].spec & SPEC_FLOODED) return 1;
    i32 t = terrat(x, y);
    if (t < 0 || t == TERR_LAKE || t == TERR_LAKE2) return 0;
    return water(t) ? 1 : 0;
}

i32 issolidground(i32 x, i32 y) {
    i32 t = terrat(x, y);
    return t >= 0 && !water(t) && t != TERR_VOID ? 1 : 0;
}

static bool land(i32 x, i32 y) { return issolidground(x, y) && !sealook(x, y); }

static i32 coast(i32 x, i32 y, i32 lx, i32 ly) {
    if (x < 1 || x > worldxsize - 2 || y < 1 || y > worldysize - 2) return 0;
    return issea(x, y) && land(lx, ly) ? 1 : 0;
}

i32 iseastcoast(i32 x, i32 y) { return coast(x, y, x - 1, y); }
i32 iswestcoast(i32 x, i32 y) { return coast(x, y, x + 1, y); }
i32 issouthcoast(i32 x, i32 y) { return coast(x, y, x, y - 1); }
i32 isnorthcoast(i32 x, i32 y) { return coast(x, y, x, y + 1); }

i32 iscoast(i32 x, i32 y) {
    return issouthcoast(x, y) || isnorthcoast(x, y) || iswestcoast(x, y) || iseastcoast(x, y) ? 1 : 0;
}

float mapseapart() {
    i32 all = 0, wet = 0;
    for (i32 x = 0; x < worldxsize; x++) {
        for (i32 y = 0; y < worldysize; y++) {
            all++;
            if (sea(x, y)) wet++;
        }
    }
    return all ? static_cast<float>(wet) / static_cast<float>(all) : 0.0f;
}

void removesmallislands() {
    Dbg_printf("removesmallislands\n");
    // A square that turns has no sea-looking neighbour, so no Shallow Sea beside it: no square that
    // turns is beside another that could. Each is decided on what stands from the start, so one pass
    // turns them all, in any order; the grid's own order (columns outer) reads it fastest.
    for (i32 x = 0; x < worldxsize; x++) {
        for (i32 y = 0; y < worldysize; y++) {
            if (getterrain(x, y) != TERR_SHALLOWSEA) continue;
            if (sealook(x + 1, y) || sealook(x - 1, y) || sealook(x, y - 1) || sealook(x, y + 1)) continue;
            square[x][y].tnr = TERR_PLAIN;
        }
    }
}

i32 floodplane(i32 pl) {
    if (pl < 0 || pl > highestplane || pl >= MAXPLANES) return 0;
    const planerec& p = plane[pl];
    const auto inplane = [&](i32 x, i32 y) { return x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h; };
    // The salt water of the plane floods every square beside it that is neither salt water, Void
    // nor Cave Wall; a flooded square of the plane floods on in turn, one beside it off the plane
    // does not. Each square is flooded once, whatever the order, so the squares are taken as they
    // are reached: first the plane's salt water, then each square as it floods.
    static i32 reached[MAXWORLDX * MAXWORLDY];
    i32 n = 0;
    for (i32 x = p.x; x < p.x + p.w; x++)
        for (i32 y = p.y; y < p.y + p.h; y++)
            if (issaltwatersea(x, y)) reached[n++] = x * MAXWORLDY + y;
    i32 total = 0;
    for (i32 k = 0; k < n; k++) {
        const i32 x = reached[k] / MAXWORLDY, y = reached[k] % MAXWORLDY;
        for (i32 nx = x - 1; nx <= x + 1; nx++) {
            for (i32 ny = y - 1; ny <= y + 1; ny++) {
                if (!onmap(nx, ny) || issaltwatersea(nx, ny)) continue;
                i32 t = getterrain(nx, ny);
                if (t == TERR_VOID || t == TERR_CAVEWALL) continue;
                square[nx][ny].spec |= SPEC_FLOODED;
                total++;
                if (inplane(nx, ny)) reached[n++] = nx * MAXWORLDY + ny;
            }
        }
    }
    Dbg_printf("Plane %d flooded %d\n", pl, total);
    return total;
}

i32 maybefloodplane(i32 pl) {
    // floodplane goes on from every square it floods, so a second call would flood nothing.
    return floodplane(pl);
}
