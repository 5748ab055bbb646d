// The sea share of a map, the filling of enclosed shallow sea and the flooding of a plane from its
// salt water. Whether a square is sea or a coast is the world's (world/terrainquery.h).
#pragma once

#include "base/short.h"
#include "world/terrainquery.h"  // issea, the coasts: questions of the world rules

// Share of the squares of the world in use that count as sea for sea().
float mapseapart();
// Turns single squares of Shallow Sea with no sea-looking neighbour into Plain until none is left.
void removesmallislands();
// Floods the plane from its salt-water seas; returns the number of squares flooded.
i32 floodplane(i32 pl);
// floodplane until it floods nothing, at most 100 times; returns the total.
i32 maybefloodplane(i32 pl);
