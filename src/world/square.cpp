// Accessors of single fields of a map square.
#include "world/square.h"

#include "world/hasowned.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/temperature.h"
#include "world/terrain.h"

// Reads and writes single fields of the square array, checking the position first so that callers
// may pass any coordinates. Reads off the map give a fixed answer and writes there are dropped.
// Storing terrain or an owner also calls a follow-up function, so other code should use these
// setters rather than write those two fields directly.
void putterrain(i32 x, i32 y, i32 t) {
    if (onmap(x, y) && validterrain(t)) {
        square[x][y].tnr = static_cast<i16>(t);
        // Called after the store, so it finds the new terrain in place.
        terrainchangedat(x, y);
    }
}

i32 getsquareowner(i32 x, i32 y) { return onmap(x, y) ? square[x][y].owner : -1; }

void putsquareowner(i32 x, i32 y, i32 p) {
    // The field is one signed byte: a value below -128 would wrap into a real slot number.
    if (onmap(x, y) && p <= PLAYER_INFERNO && p >= -128) {
        square[x][y].owner = static_cast<i8>(p);
        squareownerwritten(x, y);
    }
}

u32 getsquarespec(i32 x, i32 y) { return onmap(x, y) ? square[x][y].spec : 0; }

void putsquarespec(i32 x, i32 y, u32 v) {
    // Replaces the whole set of bits; addsquarespec keeps those already there.
    if (onmap(x, y)) square[x][y].spec = v;
}

void addsquarespec(i32 x, i32 y, u32 bits) {
    if (onmap(x, y)) square[x][y].spec |= bits;
}

i32 getknownby(i32 p, i32 x, i32 y) {
    // p indexes the knownby array, so it is checked before the read.
    if (p < 0 || p >= MAXPLAYERS || !onmap(x, y)) return -1;
    return square[x][y].knownby[p];
}

i32 getbasetemp(i32 x, i32 y) { return onmap(x, y) ? square[x][y].basetemp : 25; }

void clearalteredsquares() {
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) square[x][y].spec &= ~SPEC_ALTERED;
}

// Whole numbers split at 50 and 0: 49 is not desert and 1 is not arctic.
i32 indesertpart(i32 x, i32 y) { return onmap(x, y) && square[x][y].basetemp > 49 ? 1 : 0; }
i32 inarcticpart(i32 x, i32 y) { return onmap(x, y) && square[x][y].basetemp < 1 ? 1 : 0; }
i32 innorth(i32 x, i32 y) { return inarcticpart(x, y); }
i32 insouth(i32 x, i32 y) { return indesertpart(x, y); }

i32 sea(i32 x, i32 y) {
    if (!onmap(x, y)) return 1;
    i32 t = square[x][y].tnr;
    if (t < 0) return 1;
    // validterrain must come first, since t indexes terrdata. A number that is not negative but
    // invalid counts as land.
    return validterrain(t) && (terrdata[t].flags & TF_WATER) ? 1 : 0;
}

i32 isburnable(i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    i32 t = square[x][y].tnr;
    return validterrain(t) && (terrdata[t].flags & TF_BURNABLE) ? 1 : 0;
}
