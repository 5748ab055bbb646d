// Whether a square is sea, looks like sea or is a coast, the sea share of a map, the filling of
// enclosed shallow sea and the flooding of a plane from its salt water.
#pragma once

#include "base/short.h"
#include "world/terrainquery.h"  // issea: water terrain or flooded, a question of the world rules

i32 issaltwatersea(i32 x, i32 y);  // flooded, or water terrain other than the lakes; 0 off the map
i32 issolidground(i32 x, i32 y);   // a terrain without water that is not the Void
// A coast is a sea square with land beside it, named by the side the sea lies on: an east coast
// has its land to the west. Never on the border of the world.
i32 iseastcoast(i32 x, i32 y);
i32 iswestcoast(i32 x, i32 y);
i32 issouthcoast(i32 x, i32 y);
i32 isnorthcoast(i32 x, i32 y);
i32 iscoast(i32 x, i32 y);
// Share of the squares of the world in use that count as sea for sea().
float mapseapart();
// Turns single squares of Shallow Sea with no sea-looking neighbour into Plain until none is left.
void removesmallislands();
// Floods the plane from its salt-water seas; returns the number of squares flooded.
i32 floodplane(i32 pl);
// floodplane until it floods nothing, at most 100 times; returns the total.
i32 maybefloodplane(i32 pl);
