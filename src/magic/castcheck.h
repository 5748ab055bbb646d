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
// Casts the standing repeat rituals of the player's commanders, silently, each cast through
// castritual.
void performrepeatrituals(i32 player);

// The ritual order's check: nullptr when commander cnr may cast rnr now from his square
// (cancastritual and cancastritualhere on his own square, which draw for their mirrors and
// rituals to learn), else the sentence shown.
const char* castritualcheck(i32 cnr, i32 rnr);
// How castritual runs, bits of its how: the payment checked before the effects and taken after
// them (the human player's casts that have no mastery cost; else it is taken before), and the
// check already asked by the caller among its own questions, in its own order: castritualcheck
// draws from the table generator, so asking it twice would change the game.
inline constexpr i32 CAST_PAYAFTER = 1;
inline constexpr i32 CAST_CHECKED = 2;
// Results of castritual besides executeritual's: the check refused, the payment failed.
inline constexpr i32 CAST_REFUSED = -6;
inline constexpr i32 CAST_UNPAID = 0;
// Picks the target square of a cast after its payment (the repeats' random square).
using casttarget = void (*)(i32* x, i32* y);
// The ritual order: commander cnr casts rnr at sacrifice level pct on (x, y) (-999: the player
// picks, see executeritual), or on the square target picks once paid. CAST_REFUSED when
// castritualcheck refuses, CAST_UNPAID when the payment fails, else executeritual's result.
i32 castritual(i32 cnr, i32 rnr, i32 x, i32 y, i32 pct, i32 how = 0, casttarget target = nullptr);
// Called by castritual after every cast that took effect (a result above 0), with the caster's unit
// and the ritual: the map's ritual events (set by the driver); unset: nothing.
extern void (*ritualcasthook)(i32 unr, i32 rnr);
// The repeat order: the commander casts rnr at level pct at the start of each of his turns
// (performrepeatrituals); rnr -1 is the standing slave hunt. clearrepeatritual ends it.
void setrepeatritual(i32 cnr, i32 rnr, i32 pct);
void clearrepeatritual(i32 cnr);
