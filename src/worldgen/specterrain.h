// Special terrain of the main world: lakes, fairy circles, settlements, graveyards, marshes, dead
// forests, brigand lairs, hills and mines, corals, pearls and gems in the sea, desert palaces and
// oases, ports, towers and ruins, placed square by square by the society's site chances.
#pragma once

#include "base/short.h"

// Turns one square into a special square or leaves it; a new Town or City sprinkles villages
// around it, and the placeholder terrain "??" becomes a rare place or Plain (which is then treated
// in full). The Void is left alone without a draw. Every draw is from the table generator, and
// the result depends on the squares already treated (the distances between towns, palaces, oases
// and ports), so callers visit plane 0 rows outer, columns inner.
void specterrain(i32 x, i32 y);
