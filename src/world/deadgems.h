// The corpses lying on a square, by kind, and the gems it yields each month, by gem kind: both are
// seeded from the terrain and then consumed by play.
#pragma once

#include "base/short.h"

// Corpse kinds of squarerec.dead.
inline constexpr i32 DEAD_SMALL = 0;   // risen as "Little Longdead"
inline constexpr i32 DEAD_HUMAN = 1;   // risen as "Longdead"
inline constexpr i32 DEAD_OTHER = 2;   // no seeding rule fills it
inline constexpr i32 DEAD_ANIMAL = 3;  // risen as "Longdead Animal"
inline constexpr i32 DEAD_BEAST = 4;   // risen as "Longdead Beast"

// Corpses of kind 0..4, or of all kinds for -1; 0 for another kind or off the map.
i32 getdead(i32 x, i32 y, i32 kind);
// Removes up to n corpses of the kind (-1: one of each non-empty kind in turn, the lower kinds
// first) and returns how many. Fatal "rd: bad ct" for a kind outside -1..4, off the map or not.
i32 removedead(i32 x, i32 y, i32 kind, i32 n);
// Seeds the square's corpses from its terrain (table generator); nothing off the map or without terrain.
void initdead(i32 x, i32 y);
// Seeds the square's gems from its terrain (table generator: one draw of the gem kind always
// comes first); nothing off the map.
void initgems(i32 x, i32 y);
// The first gem kind 0..3 the square yields; -1 none or off the map.
i32 square2gemtype(i32 x, i32 y);
