// How many squares of a kind the world holds or a player owns, and whether owning a square is worth
// anything to a player. The counts around a square are in nearby.h.
#pragma once

#include "base/short.h"
#include "world/nearby.h"

// Where countterrain2 found its first square (x outer, y inner) and that square's owner; -1 each
// when it found none.
extern i32 countterrain_x;
extern i32 countterrain_y;
extern i32 countterrain_aplayer;

// Squares of the world whose terrain has every bit of mask2 in flags2 and of mask in flags, owned by
// owner (-1 anyone, -2 any slot but 16).
i32 countterrainspec(i32 owner, u32 mask2, u32 mask);
// In one pass: the libraries of owner's squares (those with flags2 bit 4, twice those with bit 8) and
// its temples (terrain flag TF_TEMPLE), as three countterrainspec calls count them.
void countlibrariesandtemples(i32 owner, i32* libraries, i32* temples);
// Squares of the world of terrain t1 or t2 whose spec holds every bit of specmask, owned by owner
// (-1 anyone, -2 a player 0..15); the first is left in the countterrain_ globals.
i32 countterrain2(i32 owner, i32 t1, i32 t2, u32 specmask);
inline i32 countterrain(i32 owner, i32 t1, i32 t2) { return countterrain2(owner, t1, t2, 0); }
// 1 and the first square (x outer, y inner) of terrain t owned as in countterrainspec; 0 when none
// (x and y untouched).
i32 findterrain(i32 owner, i32 t, i32* x, i32* y);
// 1 when player slot p gains from owning the square: a citadel of p, gold or iron, a resource or
// gems p uses, a site always worth owning, temple or library, an enchantment of p, or the terrain
// p's class may own.
i32 canownsquare(i32 p, i32 x, i32 y);
i32 issea(i32 x, i32 y);  // water terrain or flooded; 0 off the map
// Looks like sea for coast shapes and the desert pass: water other than lakes and rivers, ports,
// ferries, iron bogs and oases; 1 off the map or without terrain.
i32 sealook(i32 x, i32 y);
i32 issaltwatersea(i32 x, i32 y);  // flooded, or water terrain other than the lakes; 0 off the map
i32 issolidground(i32 x, i32 y);   // a terrain without water that is not the Void
// A coast is a sea square with land beside it, named by the side the sea lies on: an east coast
// has its land to the west. Never on the border of the world.
i32 iseastcoast(i32 x, i32 y);
i32 iswestcoast(i32 x, i32 y);
i32 issouthcoast(i32 x, i32 y);
i32 isnorthcoast(i32 x, i32 y);
i32 iscoast(i32 x, i32 y);
