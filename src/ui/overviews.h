// The player overview and the unit overview of the human turn, and the count of a selection of
// units by monster type that the unit overview lists.
#pragma once

#include "base/short.h"

inline constexpr int SRC_TYPES = 2500;
extern i32 src_total[SRC_TYPES];  // units counted per monster type, refilled by scoutreportcount
extern i32 src_unr[SRC_TYPES];    // the last unit counted of each type, -1 none

// Counts the living units of player (-1 any) following exactly following (-1: free units, not
// commanders), on (x, y) (-1 any), stupidmode -1 all, 0 not stupid, 1 stupid only, else none; a
// unit of another owner than player counts as its disguise. Types of the same name are merged
// into the lowest. A type above 2,499 is fatal ("gas").
void scoutreportcount(i32 player, i32 following, i32 x, i32 y, i32 stupidmode);
// The players of the game with colour, name, class and state, until Ok.
void playeroverview(i32 player);
// The player's commanders with their followers and action points, his stationed and wandering
// units; a pick selects a commander or centres the map on a unit, a right click shows the unit.
void unitoverview(i32 player);
