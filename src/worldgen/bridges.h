// Bridges over one-square water crossings, villages around towns, terrain counts per plane, the
// nearest square of some terrains, and a river test.
#pragma once

#include "base/short.h"

extern i32 ct_x, ct_y;  // the square found by the last closestterr, (-1, -1) when none

// Throws bridges over crossings of Shallow Sea, River, Frozen River and Sea of the Dead: about one
// in five squares with land on both sides of a crossing, never beside another bridge along it, and
// never on the outermost rows and columns. Returns how many were made.
i32 makebridges();
// n tries to put a farm (half the time), hamlet or village on a random land square within r of
// (x, y) but not on it; r below 1 places nothing. Returns how many were placed.
i32 sprinklevillages(i32 x, i32 y, i32 r, i32 n);
// Squares of terrain t in the plane's rectangle; 0 for a plane not in use.
i32 countplaneterr(i32 pl, i32 t);
// Replaces terrain from by to on the plane (all = 0 spares the desert part); returns how many.
i32 changeterrains(i32 pl, i32 from, i32 to, i32 all);
// Smallest Manhattan distance from (x, y) to another square of the world in use whose terrain is
// one of t1..t4 (-1 wants none), 99,999 when there is none; the square is left in ct_x, ct_y.
i32 closestterr(i32 x, i32 y, i32 t1, i32 t2, i32 t3, i32 t4);
// 1 when closestterr would answer maxdist or less (0 <= maxdist <= 24), found without reading
// farther; ct_x, ct_y are left as they are.
i32 terrwithin(i32 x, i32 y, i32 maxdist, i32 t1, i32 t2, i32 t3, i32 t4);
// 1 on a River or any bridge.
i32 isriver(i32 x, i32 y);
