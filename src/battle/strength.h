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
