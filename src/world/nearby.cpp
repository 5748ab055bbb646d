// Counts of terrain in the box around a square.
#include "world/nearby.h"

#include "world/square.h"
#include "world/terrain.h"

// Squares of the box whose terrain (a table row) has the water flag set to wet.
static i32 countwet(i32 x, i32 y, i32 r, bool wet) {
    i32 n = 0;
    for (i32 j = y - r; j <= y + r; j++) {
        for (i32 i = x - r; i <= x + r; i++) {
            i32 t = getterrain(i, j);
            if (!validterrain(t)) continue;
            if (((terrdata[t].flags & TF_WATER) != 0) == wet) n++;
        }
    }
    return n;
}

i32 waternearby(i32 x, i32 y, i32 r) { return countwet(x, y, r, true); }
i32 landnearby(i32 x, i32 y, i32 r) { return countwet(x, y, r, false); }

i32 terrnearby(i32 x, i32 y, i32 r, i32 t) {
    i32 n = 0;
    for (i32 j = y - r; j <= y + r; j++)
        for (i32 i = x - r; i <= x + r; i++)
            if (getterrain(i, j) == t) n++;
    return n;
}

i32 nearbyterr(i32 x, i32 y, i32 terr) { return terrnearby(x, y, 1, terr); }
