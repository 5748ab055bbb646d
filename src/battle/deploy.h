// Deployment: both armies of the contested square lined up on the grid, and single units put as
// near as possible to a wanted cell (gates, summons, displaced units).
#pragma once

#include "base/short.h"

// Deploys fight_defender's team and then fight_attacker's team of (x, y); viewer -1 deploys every
// unit, a player slot only the units that player can see.
void calculateranks(i32 viewer, i32 x, i32 y);
// One team in ranks (side 0 attacker, left; 1 defender, right), or scattered for an ambush. Units
// that find no room stay off the field and take no part.
void setupside(i32 player, i32 x, i32 y, i32 side, i32 viewer);
void setupside_ambush(i32 player, i32 x, i32 y, i32 side, i32 viewer);
// Puts a unit not yet on the grid at or near (x, y) with squeeze mode `mode`; draws from the table
// generator while it searches; gives up after 10,000 failures (the unit stays off).
void putintofight(i32 unr, i32 x, i32 y, i32 mode);
// Puts a unit exactly at (x, y), pushing aside whoever is there.
void putintofighthere(i32 unr, i32 x, i32 y);
// Kills every unit marked as a temporary man.
void removetempmen();
