// When the computer player uses its commanders' powers: special locations, libraries, burning
// forests, slave hunts, eating villages and the priests' ceremonies.
#pragma once

#include "base/short.h"

// The powers of one commander for one round (table generator).
void computerspec(i32 cnr);
// 1 when the computer player wants to use the special location at (x, y) now (the globe: a draw).
i32 wanttousesquare(i32 unr, i32 x, i32 y);
// A random slot (up to 1,000 draws of GFARAND(21)) played by a human or a computer and not on p's
// team; -1 when none came up.
i32 randomenemy(i32 p);
