// Counts of terrain in the box around a square. The box of radius r holds the squares within r
// columns and r rows of the centre, the centre included; rows are scanned outer, columns inner.
#pragma once

#include "base/short.h"

i32 waternearby(i32 x, i32 y, i32 r);        // squares of the box whose terrain carries water
i32 landnearby(i32 x, i32 y, i32 r);         // squares of the box with a terrain without water
i32 terrnearby(i32 x, i32 y, i32 r, i32 t);  // squares of terrain t; off the map counts as -1
i32 nearbyterr(i32 x, i32 y, i32 terr);      // squares of terrain terr in the 3 x 3 block
