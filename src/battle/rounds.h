// The round loop: preliminary rounds, rounds of movement, initiative and attacks until one team is
// left, the aftermath rounds and the clean-up; the battle lists that order the units.
#pragma once

#include "base/short.h"

// Fights the battle of (x, y) already set up between fight_attacker and fight_defender; sets
// fight_winner (-2 nobody left). Draws only from the table generator, re-seeded with fight_seed.
void fightthefight(i32 x, i32 y);
void setinitiative(i32 unr);  // the unit's init and zap fields for this round
i32 fightwinner();            // the owner left (gates not counted), -1 two teams left, -2 none
// Lists the units on the grid (rows outer) of team's side (-1 all); mode 0 grid order, 1 shuffled,
// 2 by column ascending, 3 descending, 4 by size descending. Entries are taken from the end.
i32 createbatlist(i32 team, i32 mode);
i32 getbatlist();              // -1 when empty
i32 randbatunit(i32 owner);    // a random grid unit owned exactly by owner (-1 any); -1 none
// The same draw under the names the rules of the front, the rear and any rank use.
inline i32 random1strankman(i32 owner) { return randbatunit(owner); }
inline i32 randomlastrankman(i32 owner) { return randbatunit(owner); }
inline i32 randomanyrankman(i32 owner) { return randbatunit(owner); }
i32 isincapacitated(i32 unr);  // dead, off the field, asleep, stunned, held and the like
