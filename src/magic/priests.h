// The priests of El: church ceremonies of the Voice of El commanders and their costs.
#pragma once

#include "base/short.h"

// Ceremony costs, filled by cost_priest from b = 100 + the commander's fx_ritualcost.
extern i32 cost1;          // gold per point of congregation size, convert
extern i32 cost2i, cost2;  // relics for a seal: cost2i x seals broken + cost2
extern i32 cost3i, cost3;  // relics for devotion: cost3i x blesscount + cost3
extern i32 cost4;          // gold, crusade
extern i32 cost5;          // gold, inquisition
extern i32 cost7;          // gold, Bishop to Arch Bishop
extern i32 cost8;          // gold, Arch Bishop to Cardinal
extern i32 cost9;          // gold, Cardinal to Pontiff
extern i32 cost10;         // relics for favour: cost10 x (1 + favor)

// Ceremonies of sum_priest.
enum : i32 {
    ceremony_convert = 1,
    ceremony_seal = 2,
    ceremony_devotion = 3,
    ceremony_crusade = 4,
    ceremony_inquisition = 5,
    ceremony_archbishop = 7,
    ceremony_cardinal = 8,
    ceremony_pontiff = 9,
    ceremony_favor = 10,
};

// Fills the cost globals; the commander's priest rank (its level in ritual school 525). Fatal
// "costel" for a negative commander.
i32 cost_priest(i32 cnr);
// 1 when the unit is of the type named name (case counts).
bool unitis(i32 u, const char* name);
// Living units of the type named name in the whole world.
i32 inworld(const char* name);
// The conversion's price in units of cost1: the congregation of the square's terrain / 5.
i32 congregationcost(i32 x, i32 y);
// Performs one ceremony for the commander when its conditions hold; target is the crusade's
// target player. 1 performed, 0 not.
i32 sum_priest(i32 action, i32 cnr, i32 target);
// Place the inquisition or a crusade against target on a friendly empty square and announce it;
// 1 placed, 0 when no square was found (nothing placed, nothing announced).
i32 startinquisition(i32 player);
i32 startcrusade(i32 player, i32 target);
