// What a ritual costs a caster and its payment: the listed amounts scaled by the sacrifice level
// and by a cost percentage from mastery, element, terrain, surcharge and school discounts.
#pragma once

#include <cstddef>

#include "base/short.h"

// Cost percentage for the caster and ritual (100 normal); 100 without a unit or for rnr < 0.
i32 ritualcostmod(i32 cnr, i32 rnr);
// The sacrifice level that applies: pct for a ritual with a non-zero rfx_sacrifice, else 100.
i32 ritualsacrificelevel(i32 rnr, i32 pct);
// Amount of cost k (0 or 1) that the caster pays at sacrifice level pct, the same figure the
// payment takes: mod x (pct x amount / 100) / 100. -1 when the ritual has no cost k.
i32 scaledritualcost(i32 cnr, i32 rnr, i32 pct, i32 k);
// 1 if the caster's owner can pay both scaled costs now; verbose posts the shortfall.
i32 canpayritual(i32 cnr, i32 rnr, i32 pct, i32 verbose);
// Checks, takes the scaled costs and 1 action point of the commander alone; 1 paid, 0 nothing taken.
i32 payritual(i32 cnr, i32 rnr, i32 pct, i32 verbose);
// The ritual's terrain discounts as a sentence for its info text ("A quarter off (25%) in
// mines."), "" when it has none; written into buf (n bytes).
void ritualdiscountinfo(i32 rnr, char* buf, std::size_t n);
