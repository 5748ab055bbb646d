// The questions asked before a commander casts a ritual, the few queries on its known rituals
// they need, and the standing repeat rituals cast each turn.
#pragma once

#include "base/short.h"

// 1 if rnr stands in the commander's known list before its end.
i32 knowsrit(i32 cnr, i32 rnr);
// A random ritual of the school and level (-1 any), drawn from the table generator; 0 none.
i32 getrandomrit(i32 school, i32 level);
// 1 if the commander may learn the ritual (mastery, pact, demon, undead, surcharge, needed fx).
i32 canlearnrit(i32 cnr, i32 rnr);
// A random ritual of the school and level that the commander neither knows nor is barred from;
// -1 after 1,000 draws without one.
i32 getrandomunknownrit(i32 cnr, i32 school, i32 level);

// 1 if the commander's school level lets it see the ritual.
i32 canseeritual(i32 cnr, i32 rnr);
// 1 castable now, -1 not castable, -2 no suitable mirror on the caster's square.
i32 cancastritual(i32 cnr, i32 rnr);
// 1 if the cast may go to (x, y); x = -999 means the caster's own square.
i32 cancastritualhere(i32 cnr, i32 rnr, i32 x, i32 y);
// 1 if the cast would achieve nothing now (the computer player skips it).
i32 pointlessritual(i32 cnr, i32 rnr);
// Casts the standing repeat rituals of the player's commanders, silently.
void performrepeatrituals(i32 player);
