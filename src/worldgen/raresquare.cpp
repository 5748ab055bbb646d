// Placing functions of the new-world set-up.
#include "worldgen/raresquare.h"

#include "world/deadgems.h"
#include "world/square.h"
#include "world/terrain.h"

void putraresquare(i32 x, i32 y) {
    if (highestterr < 1) return;  // no table, no rare place to find
    i32 t;
    do {
        t = GFARAND(highestterr);
    } while (!(terrdata[t].flags & TF_RARE));
    putterrain(x, y, t);
    initdead(x, y);
    initgems(x, y);
}
