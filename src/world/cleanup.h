// Loose holy troops, the strength of a square's loose defenders, the month's-end tidying of owners,
// hold marks and army caches, and a debug listing of one side's army on a square.
#pragma once

#include "base/short.h"

extern i32 nbrofdefenders;  // loose units counted by the last defenderstrength

// Loose (following nobody, not a commander), living, blessed units of player on the square; 0 for
// any argument below 0.
i32 freeholytroops(i32 player, i32 x, i32 y);
// Summed manstrength of the loose living units on the square, any owner; sets nbrofdefenders.
i32 defenderstrength(i32 x, i32 y);
// Recounts the army caches, frees Plain squares their owner cannot own, clears the monthly square
// marks and stale hold marks, passes squares whose owner has left to the first unit's fighting
// owner; returns the result of the enchantment check.
i32 worldcleanup();
// Debug listing on standard output of the living units of team's team on the square.
void printarmy(i32 team, i32 x, i32 y);
