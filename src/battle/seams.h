// Battle services the game driver calls that later work builds.
#pragma once

#include "base/short.h"

// Fights every battle that is due; none are fought yet.
void doallfights();
// One strike of weapon on target with extra affliction bits; nothing is struck yet.
void weaponhit(i32 attacker, i32 target, i32 weapon, u64 bonus, i32 level, i32 kind, i32* dmgleft, i32 sweep);
// Strength estimate of everything on the square with its fortification; 0 until battles are built.
i32 armystrength(i32 x, i32 y);
