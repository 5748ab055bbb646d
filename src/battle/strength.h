// Strength estimates of single units, as the computer players and the world rules weigh armies.
#pragma once

#include "base/short.h"

// Strength 0..1,000 of unit unr with hp hit points; with mnr >= 0 type mnr is rated (unr may then be
// -1: a bare type without armour, items or afflictions). 0 when hp < 1 or neither is valid.
i32 monstrength(i32 unr, i32 mnr, i32 hp);
// monstrength of the unit at its current hit points; 0 for unr < 0.
i32 manstrength(i32 unr);
// Sum of manstrength over the living units owned exactly by p.
i32 playerstrength(i32 p);
// The slot with controller 0 or 1 whose playerstrength is largest and above 0, the lowest slot on a
// tie; -1 none.
i32 strongestplayer();
// Strength of unr as player p sees it: true strength for p's own units, else the visible (perhaps
// disguised) type with hit points capped at its base; 0 outside 0..highestunit.
i32 perceivedmanstrength2(i32 p, i32 unr);
inline i32 perceivedmanstrength(i32 p, i32 unr) { return perceivedmanstrength2(p, unr); }
// Perceived strength of the living units of p's team (all for p = -1) on (x, y), raised by the
// square's fortification; 0 for x or y below 0.
i32 perceivedarmystrength(i32 p, i32 x, i32 y);
// True strength of the living units of p's team (all for p = -1) on (x, y) with the fortification
// (usefort) and the mix of ranged and melee units; 0 when the square's army cache is empty.
i32 armystrength2(i32 p, i32 x, i32 y, i32 usefort);
i32 armystrength(i32 x, i32 y);  // armystrength2(-1, x, y, 1)

// Threat counters of the living units on (x, y) not of p's team: each counts 1 for the kind's
// shield (fire and frost only) and 1 more when one of its attacks is of the kind (a spell slot
// by its magic path, another slot by its weapon's damage type, or for arrows a missile that air
// shields stop). Logged at debug level 1; advice for callers, no rule reads them.
i32 hasfireattacks(i32 p, i32 x, i32 y);
i32 hascoldattacks(i32 p, i32 x, i32 y);
i32 haspoisonattacks(i32 p, i32 x, i32 y);
i32 hasshockattacks(i32 p, i32 x, i32 y);
i32 hasarrowattacks(i32 p, i32 x, i32 y);
