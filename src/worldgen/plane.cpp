// The growth of the plane list and of the last plane.
#include "worldgen/plane.h"

#include <cstdio>

#include "world/players.h"
#include "world/squares.h"
#include "world/ground.h"
#include "world/square.h"
#include "world/unit.h"

// Keeps the planes side by side in one grid, each starting where the one before it ends. addplane
// and enlargeplane both finish the size change through setworldsize, which sets the width to the
// last plane's right edge but lets the height only grow. Because a wider plane would run into its
// right neighbour, enlargeplane works on the last plane alone.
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
    // The copy keeps the old bounds, since p is resized before the squares are moved.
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
            // Squares whose source lies outside the old bounds are new. With x 10, w 5, dw 2 and
            // shiftx 1, column 16 looks at 15 and is filled, 15 copies 14, and 10 looks at 9 and
            // is filled.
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
