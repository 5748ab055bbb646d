// The temperature of a square and whether it counts as snowy.
#pragma once

#include "base/short.h"

// Base temperature with the season and nearby special terrain (main world only), the square's
// modifier and the heat of a nearby Second Sun; 25 off the map.
i32 gettemperature(i32 x, i32 y);
// Nearest square on the plane of (x, y) within the box of half-width r whose terrain (above 0)
// has every bit of mask2 in flags2 and of mask in flags; first in scan order on equal distances.
// (ox, oy) is set to it, or to (-1, -1); returns 1 when found.
i32 getclosestts(u32 mask2, u32 mask, i32 x, i32 y, i32 r, i32* ox, i32* oy);
// 1 if the square counts as snowy.
i32 issnowy(i32 x, i32 y);

// While one lives, gettemperature keeps each square's nearest season-reversal and cold sources,
// which depend on the terrain alone, until terrainchanged says the terrain changed. Scopes nest.
// The way-finding of a computer player's turn asks the temperature of the same squares again and
// again, and the month's change of terrains by temperature asks every square once.
struct temperaturecachescope {
    temperaturecachescope();
    ~temperaturecachescope();
    temperaturecachescope(const temperaturecachescope&) = delete;
    temperaturecachescope& operator=(const temperaturecachescope&) = delete;
};
// A square's terrain was written: the kept sources are forgotten.
void terrainchanged();
// The terrain of (x, y) was written: as terrainchanged, but the scope's map of source squares is
// kept, with that square read again.
void terrainchangedat(i32 x, i32 y);
