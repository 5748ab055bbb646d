// Which planes each player knows a square of, cached per player and plane.
#pragma once

#include "base/short.h"

extern u8 pkbdata[21][6];  // 1 knows a square of the plane, 0 none, 255 not yet worked out

// 1 if the player knows a square of the plane; 0 for a bad player or plane.
i32 planeknownby(i32 player, i32 pl);
// Marks the player's cache stale (every player's for player < 0).
void updateplanesknownby(i32 player);
// How many of the six planes the player knows.
i32 knownplanes(i32 player);
