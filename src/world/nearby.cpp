// Counts of terrain in the box around a square.
#include "world/nearby.h"

#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"

// Calls f(i, j, terrain) for every square of the box on the map, rows outer.
template <typename F>
static void eachinbox(i32 x, i32 y, i32 r, F f) {
    // Both ends are included, so radius 1 visits up to 9 squares and radius 2 up to 25; a negative
    // radius visits none.
    for (i32 j = y - r; j <= y + r; j++)
        for (i32 i = x - r; i <= x + r; i++)
            if (onmap(i, j)) f(i, j, square[i][j].tnr);
}

static bool iswater(i32 t) { return validterrain(t) && (terrdata[t].flags & TF_WATER); }

i32 waternearby(i32 x, i32 y, i32 r) {
    i32 n = 0;
    eachinbox(x, y, r, [&](i32, i32, i32 t) { n += iswater(t); });
    return n;
}

i32 landnearby(i32 x, i32 y, i32 r) {
    i32 n = 0;
    // A square with an invalid terrain number counts neither here nor in waternearby, so the two
    // results need not add up to the squares visited.
    eachinbox(x, y, r, [&](i32, i32, i32 t) { n += validterrain(t) && !iswater(t); });
    return n;
}

i32 terrnearby(i32 x, i32 y, i32 r, i32 t) {
    i32 n = 0;
    for (i32 j = y - r; j <= y + r; j++)
        for (i32 i = x - r; i <= x + r; i++) n += getterrain(i, j) == t;
    return n;
}

i32 terrainnearby(i32 x, i32 y, i32 r, i32 t1, i32 t2, i32 newt) {
    i32 n = 0;
    eachinbox(x, y, r, [&](i32 i, i32 j, i32 t) {
        if (!((t1 >= 0 && t == t1) || (t2 >= 0 && t == t2))) return;
        // The count is still zero only at the first match, so just that square is changed: the one
        // with the lowest j, then the lowest i. It is counted too, by its old terrain.
        if (n == 0 && newt >= 0) putterrain(i, j, newt);
        n++;
    });
    return n;
}

i32 nearbyterr(i32 x, i32 y, i32 terr) {
    i32 n = 0;
    for (i32 j = y - 1; j <= y + 1; j++)
        for (i32 i = x - 1; i <= x + 1; i++) n += getterrain(i, j) == terr;
    return n;
}
