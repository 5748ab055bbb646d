// Spies and scouts: an army able to fight kills the non-combatants of other teams it can see on
// its square, at every turn start over the whole map and at once when it steps onto a square.
#pragma once

#include "base/short.h"

inline constexpr i32 SPIES_MESSAGE = 1;  // killnoncombatants reports with a message
inline constexpr i32 SPIES_NOTICE = 2;   // ... with the on-screen notice

// Every defender of a square that other players' units stand on catches the spies there (mode 1).
void findkillnoncombatants();
// When player has a fighter on (x, y), kills every visible non-combatant there outside its team,
// in unit order; tells the killer (mode 1 message, mode 2 notice) and the owner of the last unit
// killed. Nothing for x or y below 0.
void killnoncombatants(i32 player, i32 x, i32 y, i32 mode);
