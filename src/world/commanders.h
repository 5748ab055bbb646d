// Commander look-ups by square and player, taking units into an army, and army strength and size.
// There is no index from squares to commanders: every look-up walks the commander records.
#pragma once

#include "base/short.h"

// The first commander on (x, y) whose unit is alive and follows nobody, of player (-1 any); one in
// command group -2 only with anygroup, a stupid one only with stupidok, one with a standing ritual
// only with ritualok. -1 none.
i32 getcommander(i32 player, i32 x, i32 y, i32 anygroup, i32 stupidok, i32 ritualok);
// A random commander (table generator) with a living unit on (x, y); -1 none.
i32 getrandomcommander(i32 x, i32 y);
// The first commander whose unit stands on (x, y) and belongs to player (alive or not); -1 none.
i32 playerscommander(i32 x, i32 y, i32 player);
// The next commander after cnr, cyclically, with a living unit on (x, y) of the same owner (cnr
// itself when it is the only one); -1 none.
i32 getnextcommander(i32 x, i32 y, i32 cnr);
// The player's commanders that have a unit; with leadersonly those that follow nobody.
i32 nbrofcommanders2(i32 player, i32 leadersonly);
// 1 if commander cnr may take unit unr into its army.
i32 canleadunit(i32 cnr, i32 unr);
// Makes unr follow cnr (-1 nobody) when allowed; 1 done, 0 refused.
i32 changeleader(i32 unr, i32 cnr);
// Strength of the commander's unit and its followers (alive or not) that have every movement bit
// of mask (widened with its sign).
i32 comstrength2(i32 cnr, i32 mask);
inline i32 comstrength(i32 cnr) { return comstrength2(cnr, 0); }
// Battlefield cells taken by the living units on (x, y) on p's side (-1 everyone).
i32 getarmysize(i32 p, i32 x, i32 y);
// The side holding the square (its defender) when units stand there, else -1.
i32 getarmyowner(i32 x, i32 y);
