// Counts of terrain in the box around a square. The box of radius r around (x, y) holds the squares
// (i, j) with |i - x| <= r and |j - y| <= r, the centre included; rows are scanned outer, columns
// inner; squares off the map are skipped (unless counted, as by terrnearby) and planes are not
// looked at.
#pragma once

#include "base/short.h"

// Squares of the box whose terrain is water.
i32 waternearby(i32 x, i32 y, i32 r);
// Squares of the box with a land terrain.
i32 landnearby(i32 x, i32 y, i32 r);
// Squares of the box whose terrain is t; squares off the map count as terrain -1.
i32 terrnearby(i32 x, i32 y, i32 r, i32 t);
// Squares of the box on the map whose terrain is t1 or t2 (each when 0 or more); with newt >= 0 the
// first of them is given terrain newt.
i32 terrainnearby(i32 x, i32 y, i32 r, i32 t1, i32 t2, i32 newt);
// Squares of the 3 x 3 block around (x, y) of terrain terr (off-world squares read as -1).
i32 nearbyterr(i32 x, i32 y, i32 terr);
