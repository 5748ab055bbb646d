// The computer player's armies: which units a commander takes along or leaves behind, the guards
// that stay on citadels and rich squares, lone commanders taken along, and the strongest army of
// the other players.
#pragma once

#include "base/short.h"

// Monster effects the army rules read.
inline constexpr i32 fx_nopickup = 142;        // never taken along as a lone commander
inline constexpr i32 fx_aimaxpersquare = 144;  // the computer player buys fewer of the type per square

// 1 if the unit must stay on its square: a siege engine on a siegeable square, or a unit with the
// guard mark on a citadel of its owner or on a square whose terrain yields gold.
i32 dedicateddefender(i32 unr);
// Whether cnr takes the unled unit along: 0 (stationary, a dedicated defender, stupid, another
// player's unit, or a unit needing a leader ability the commander lacks), 2 (a unit that needs the
// commander's leader ability, which it has), else 1.
i32 aipickupunit(i32 cnr, i32 unr);
// 1 for a unit that is no commander, has a ranged attack and needs no leader ability.
i32 aiunitcanguard(i32 unr);
// The strongest army on the main world of the players 0..15 but p, over the squares holding at
// least a tenth of the largest count met so far (and at least 5 units).
i32 worldsstrongestarmy(i32 p);
// The commander takes the unled units of its square along, leaving the defence the square needs,
// and leaves behind what slows it.
void airallymen(i32 cnr);
// 0: airallymen's passes go over the living units of the square and the followers, listed once
// (the fast form); 1: over every unit record. Both take and leave the same units in the same order;
// the second is kept to check the first.
extern i32 airallymen_plain;
// Gives n of p's units the guard mark: those that can guard first, from the highest unit down.
void createaiguard(i32 p, i32 n);
// The commander takes along the lone commanders of its square (table generator: two draws).
void pickuploners(i32 cnr);
