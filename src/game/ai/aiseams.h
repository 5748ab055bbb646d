// Services of the computer player that other work builds (recruitment and trade, armies and
// guards, rituals, commander powers, magic items and spell books) and the ritual table's facts
// the plans read. Each does the least its service asks and fakes no result.
#pragma once

#include "base/short.h"

void airecruit(i32 p);             // buys troops and commanders; buys nothing yet
void aisetuptrade(i32 p);          // sets up the month's trade; none yet
void airituals(i32 cnr);           // casts the commander's rituals; none yet
void computerspec(i32 cnr);        // uses the commander's special powers; none yet
void useallmagicitems(i32 cnr);    // uses the army's magic items; none yet
void createaiguard(i32 p, i32 n);  // the start guard of n units at p's citadel; none yet
i32 worldsstrongestarmy(i32 p);    // strongest army on the main world of the players 0..15 but p
// Whether cnr takes the unled unit along: 1 for a unit of its own player that is not stationary,
// else 0 (the army rules' finer choice is not built yet).
i32 aipickupunit(i32 cnr, i32 unr);
// The unled units on the commander's square that it takes along follow it.
void airallymen(i32 cnr);
// The ritual table's terrain requirement of r (-1 anywhere; every ritual until the table exists),
// its level, and whether the commander can pay it now.
i32 airitualtreq(i32 r);
i32 airituallevel(i32 r);
i32 aicanpayritual(i32 cnr, i32 r);
// The square's library level (0 until libraries are kept).
i32 aisquarelibrary(i32 x, i32 y);
