// The unit the map shows for an army: the most important living unit of a square (cached per
// square until clearmiucache) or of a commander's army, as a player sees it.
#pragma once

#include "base/short.h"

// The unit shown for the army on (x, y) as player p (-1: no player's view) sees it, the sight of
// the second square (x2, y2) counting too (x2 -1 none); -1 when p sees none there. *cnr (may be
// null) gets the army's commander or -1. Without a second square the answer is cached.
i32 mostimportantunit(i32 p, i32 x, i32 y, i32 x2, i32 y2, i32* cnr);
// The most important living unit of commander cnr's army (his own unit and his followers) as p
// sees it, the sight of (x, y) counting too; -1 when cnr is negative or nothing qualifies.
i32 mostimportantcomunit(i32 p, i32 cnr, i32 x, i32 y);
void clearmiucache();  // forgets every square's shown unit
