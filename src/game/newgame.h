// Building the random world of a new game, and the placing functions it uses.
#pragma once

#include "base/short.h"

// How many worlds newgame makes at most before it keeps the last one (with a warning).
inline constexpr i32 MAXWORLDREMAKES = 50;

// Builds the random world of w x h squares with the society in force, the table generator seeded
// by tableseed (each remade world draws its seeds from the table generator); remakes it while a
// player's class lacks the terrain it needs. Returns the number of worlds made.
i32 newgame(i32 w, i32 h, u32 tableseed);
// The sites of a new game's main world: rare places, coral towers, ancient forests, libraries,
// the society's sites and the pyramids (run by makenewworld after the special terrain).
void newgamesites();
// Turns one square of terrain told (on plane, -1 any) into tnew, at least mindist from other tnew
// squares; 1 placed, 0 failed after 200,000 tries.
i32 placerandomterrain(i32 tnew, i32 plane, i32 mindist, i32 told);
// 1 when terrain t is a place of power; 0 otherwise and for t < 0.
i32 specialsquare(i32 t);
