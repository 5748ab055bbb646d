// The making of the planes: a new plane right of the last one, and the growth of the last plane.
// The plane records and their look-ups are the world's (world/planes.h).
#pragma once

#include "base/short.h"
#include "world/planes.h"

// Appends a plane right of the last one and widens the world; its index, or -1 when six exist.
i32 addplane(const char* name, i32 w, i32 h);
// Grows (or shrinks) the last plane by dw x dh and moves its contents by (shiftx, shifty); new
// squares get terrain fill (0 when fill < 0), ground 0 and base temperature 25.
void enlargeplane(i32 pl, i32 dw, i32 dh, i32 shiftx, i32 shifty, i32 fill);
