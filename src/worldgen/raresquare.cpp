// Placing functions of the new-world set-up.
#include "worldgen/raresquare.h"

#include "world/deadgems.h"
#include "world/square.h"
#include "world/terrain.h"

i32 putraresquare(i32 x, i32 y) {
    if (highestterr < 0) return 0;  // no table, no rare place to find
    // GFARAND(highestterr) gives 0 .. highestterr - 1 (only 0 for a table of one or two rows); the
    // drawing would never end if none of those is rare, as in a table a mod has changed.
    const i32 drawable = highestterr < 2 ? 1 : highestterr;
    bool any = false;
    for (i32 t = 0; t < drawable && !any; t++) any = (terrdata[t].flags & TF_RARE) != 0;
    if (!any) return 0;
    i32 t;
    do {
        t = GFARAND(highestterr);
    } while (!(terrdata[t].flags & TF_RARE));
    putterrain(x, y, t);
    initdead(x, y);
    initgems(x, y);
    return 1;
}
