// The plane list, its growth, and the mapping of squares to planes.
#include "worldgen/plane.h"

#include <cstdio>

#include "world/players.h"
#include "world/squares.h"
#include "mapview/ground.h"
#include "world/square.h"
#include "world/unit.h"

planerec plane[MAXPLANES];
i32 highestplane = -1;

static void setworldsize(i32 right, i32 h) {
    worldxsize = right;
    bug2(worldxsize > MAXWORLDX, "world too wide");
    if (h > worldysize) worldysize = h;
    bug2(worldysize > MAXWORLDY, "world too high");
}

i32 addplane(const char* name, i32 w, i32 h) {
    if (highestplane + 1 > MAXPLANES - 1) return -1;
    highestplane++;
    planerec& p = plane[highestplane];
    snprintf(p.name, sizeof p.name, "%s", name);
    p.x = highestplane == 0 ? 0 : plane[highestplane - 1].x + plane[highestplane - 1].w;
    p.y = 0;
    p.w = w;
    p.h = h;
    setworldsize(p.x + w, h);
    return highestplane;
}

void enlargeplane(i32 pl, i32 dw, i32 dh, i32 shiftx, i32 shifty, i32 fill) {
    Dbg_printf("enlargeplane %d  %dx%d\n", pl, dw, dh);
    if (pl < 0) return;
    if (fill < 0) fill = 0;
    bug2(pl != highestplane, "elpl, only for last plane");
    planerec& p = plane[pl];
    const planerec old = p;
    p.w += dw;
    bug2(p.w < 1, "plane disapperead");
    p.h += dh;
    bug2(p.h < 1, "plane disappeared");
    setworldsize(p.x + p.w, p.h);
    // Last row first and last column first: with shifts of 0 or more every source square is read
    // before it is overwritten.
    for (i32 ty = p.y + p.h - 1; ty >= p.y; ty--) {
        for (i32 tx = p.x + p.w - 1; tx >= p.x; tx--) {
            i32 sx = tx - shiftx, sy = ty - shifty;
            bool inold = sx >= old.x && sx < old.x + old.w && sy >= old.y && sy < old.y + old.h && onmap(sx, sy);
            if (inold) {
                i32 t = getterrain(sx, sy);
                putterrain(tx, ty, t < 0 ? fill : t);
                putground(tx, ty, getground(sx, sy));
                square[tx][ty].basetemp = square[sx][sy].basetemp;
            } else {
                putterrain(tx, ty, fill);
                putground(tx, ty, 0);
                square[tx][ty].basetemp = 25;
            }
        }
    }
}

i32 coord2plane(i32 x, i32 y) {
    for (i32 k = 0; k <= highestplane && k < MAXPLANES; k++) {
        const planerec& p = plane[k];
        if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h) return k;
    }
    return -1;
}

i32 plane2indepplayer(i32 pl) {
    switch (pl) {
        case PLANE_INFERNO:
            return PLAYER_INFERNO;
        case PLANE_HADES:
            return PLAYER_HADES;
        case PLANE_VOID:
            return PLAYER_HORRORS;
        default:
            return PLAYER_INDEPENDENTS;
    }
}

i32 unit2plane(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return -1;
    return coord2plane(unit[unr].x, unit[unr].y);
}

void planeshiftcoords(i32 pl, i32* x, i32* y) {
    i32 s = coord2plane(*x, *y);
    // A plane not in use has no rectangle to fold into.
    if (s < 0 || pl < 0 || pl > highestplane || pl >= MAXPLANES) return;
    const planerec& from = plane[s];
    const planerec& to = plane[pl];
    if (to.w < 1 || to.h < 1) return;
    i32 dx = *x - from.x, dy = *y - from.y;
    while (dx >= to.w) dx -= to.w;
    while (dy >= to.h) dy -= to.h;
    if (from.w > to.w || from.h > to.h) {
        dx = dx <= 3 ? 4 : IMAX(IMIN(dx, to.w - 5), 0);
        dy = dy <= 3 ? 4 : IMAX(IMIN(dy, to.h - 5), 0);
    }
    *x = to.x + dx;
    *y = to.y + dy;
}
