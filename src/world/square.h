// Accessors of single fields of a map square. Every one checks its coordinates against the world in
// use and answers a fixed value off the map, so callers may probe the neighbours of border squares.
#pragma once

#include "base/short.h"
#include "world/squares.h"

// Terrain number; -1 off the map. Inline: world creation and way-finding ask it in their inner loops.
inline i32 getterrain(i32 x, i32 y) { return onmap(x, y) ? square[x][y].tnr : -1; }
// Clamps a position into the world in use (inline: the blob walkers clamp at every step).
inline void worldclip(i32* x, i32* y) {
    if (*x < 0) *x = 0;
    if (*x >= worldxsize) *x = worldxsize - 1;
    if (*y < 0) *y = 0;
    if (*y >= worldysize) *y = worldysize - 1;
}
void putterrain(i32 x, i32 y, i32 t);      // plain store of a valid terrain number; anything else ignored
i32 getsquareowner(i32 x, i32 y);          // owning slot; -1 off the map
void putsquareowner(i32 x, i32 y, i32 p);  // ignored for p above 20 (negative owners are stored)
u32 getsquarespec(i32 x, i32 y);           // SPEC_ bits; 0 off the map
void putsquarespec(i32 x, i32 y, u32 v);
void addsquarespec(i32 x, i32 y, u32 bits);
i32 getknownby(i32 p, i32 x, i32 y);  // knowledge level of slot p; -1 off the map or for a bad slot
i32 getbasetemp(i32 x, i32 y);        // base temperature; 25 off the map
void clearalteredsquares();           // clears SPEC_ALTERED on every square of the world in use
i32 indesertpart(i32 x, i32 y);       // base temperature above 49
i32 inarcticpart(i32 x, i32 y);       // base temperature below 1
i32 innorth(i32 x, i32 y);            // inarcticpart
i32 insouth(i32 x, i32 y);            // indesertpart
i32 sea(i32 x, i32 y);                // no terrain or water terrain; 1 off the map
i32 isburnable(i32 x, i32 y);         // the terrain burns; 0 off the map or without terrain
