// The sea share of a map, enclosed shallow sea and flooding.
#include "worldgen/sea.h"

#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/plane.h"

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
