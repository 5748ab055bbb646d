// Commander powers besides rituals: eating settlements, burning forests, studying in libraries,
// hunting slaves, and the closing steps shared by every power and ritual.
#pragma once

#include "base/short.h"

// The commander eats its settlement to regain sanity: 1 eaten, -1 impossible (no power, no unit,
// off the map, may not act), -2 wrong place. Message boxes only when output is on.
i32 eatvillage(i32 cnr);
// The burn value of the commander's army: the highest fx_burn of its living units, else 1 when one
// of them knows a burning spell, else 0.
i32 comcanburnforest(i32 cnr);
// Sets the commander's forest square on fire when it can burn and may act (player is not read).
void sum_burn(i32 player, i32 cnr);
// Study fee of the spell level (50, 125, 500) and of a ritual of mastery for the unit (75, 150, 600).
i32 librarystudycost(i32 level);
i32 libmasterycost(i32 unr);
// The unit's own commander, else the one it follows; -1 none.
i32 commanderof(i32 u);
// The unit studies at its square's library: a new spell of the path and level (-1: its own path, a
// random level up to the library's and its own) when one is left; the commander's action points.
void uselibrary(i32 unr, i32 path, i32 level);
// The library orders' check: nullptr when unr may hold a ritual of mastery (level 0) or study a
// spell level (1..3, its commander able to act) for its gold, else the sentence shown.
const char* librarycheck(i32 unr, i32 level);
// The library orders: a ritual of mastery (libmasterycost gold, 3 action points of the commander)
// and the paid study of a spell level (uselibrary); 1 when done.
i32 librarymastery(i32 unr);
i32 librarystudy(i32 unr, i32 path, i32 level);
// A slave hunt on the commander's square: funnydie(power) slaves that follow it, in a settlement of
// congregation above 6.
void sum_slavehunt(i32 cnr);
// After a power: a network client sends the owner's resources to the server (nothing otherwise).
void performedspec(i32 cnr);
// After a ritual or ceremony: while magic is tainted, half of the time the caster receives the
// horror mark; then performedspec.
void performedritual(i32 cnr);
