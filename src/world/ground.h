// The ground type of each square (which ground texture the map picture uses there) and the
// per-plane mark that the picture must be rebuilt.
#pragma once

#include "base/short.h"

inline constexpr int MAXGROUND = 16;  // ground types are 0..16

extern i32 bgaltered[6];  // 1 when a ground of the plane changed since its picture was built

// The square's ground, -1 off the world.
i32 getground(i32 x, i32 y);
// Sets the ground of a square on a plane; other squares and grounds outside 0..16 are ignored. A
// change marks the plane's picture for rebuilding.
void putground(i32 x, i32 y, i32 ground);
// Sets the ground of the plane's squares from their terrain: of every square for terrain -1, else
// of the squares of that terrain only. Writes the field directly and leaves bgaltered alone (the
// picture build notices the change); nothing for a negative plane.
void terrain2ground(i32 pl, i32 terrain);
