// Caches of the map view that the game state marks stale.
#pragma once

#include "base/short.h"

inline constexpr int MAXMONSPRITES = 10000;

// Per monster sprite number: width and height of its visible part; -1 first entry = not yet known.
extern i16 cachedrealmonsize[MAXMONSPRITES][2];
