// Morale in battle: the fear around each unit, and units made afraid or sent running by it.
#pragma once

#include "base/short.h"

// Fear around the unit anchored at (x, y) from frightening units not on owner's team and the Wall
// of Torment's gate posts; 0 when no unit is anchored there.
i32 fearnearby(i32 x, i32 y, i32 owner);
// The morale check of every unit on the grid, once per full round; one halfdie(7) per frightened
// unit, in grid order (rows outer).
void fearallunits();
// Fear value of a unit: its largest fx_fear, 1 for the fear ability alone.
i32 fearvalue(i32 unr);
