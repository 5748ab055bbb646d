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
// Perceived strength of the living units of p's team (all for p = -1) on (x, y), raised by the
// square's fortification; 0 for x or y below 0.
i32 perceivedarmystrength(i32 p, i32 x, i32 y);
// True strength of the living units of p's team (all for p = -1) on (x, y) with the fortification
// (usefort) and the mix of ranged and melee units; 0 when the square's army cache is empty.
i32 armystrength2(i32 p, i32 x, i32 y, i32 usefort);
i32 armystrength(i32 x, i32 y);  // armystrength2(-1, x, y, 1)
