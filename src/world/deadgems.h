// The corpses lying on a square by kind and the gems it yields by gem kind, seeded from its terrain.
#pragma once

#include "base/short.h"

// Corpse kinds of squarerec.dead.
inline constexpr int DEAD_SMALL = 0;  // small humanoids (halfling settlements)
inline constexpr int DEAD_HUMAN = 1;
inline constexpr int DEAD_OTHER = 2;  // no seeding rule fills it
inline constexpr int DEAD_ANIMAL = 3;
inline constexpr int DEAD_BEAST = 4;

// Corpses of the kind (0..4), all kinds for -1, 0 for another kind or off the map.
i32 getdead(i32 x, i32 y, i32 kind);
// Takes up to n corpses of the kind (-1 any, one of each non-empty kind per pass, lower kinds
// first); returns how many. A kind outside -1..4 is fatal ("rd: bad ct").
i32 removedead(i32 x, i32 y, i32 kind, i32 n);
// Seeds the corpses from the terrain: its corpse dice, then animal and beast remains in forests.
// Draws from the table generator; nothing off the map or without terrain.
void initdead(i32 x, i32 y);
// Seeds the gem counters from the terrain; always draws one GFARAND(4) first (on the map).
void initgems(i32 x, i32 y);
// The first gem kind 0..3 with a counter above 0; -1 when none or off the map.
i32 square2gemtype(i32 x, i32 y);
