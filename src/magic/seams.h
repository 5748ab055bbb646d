// Magic services the game driver calls that later work builds; each does the least its service
// asks and fakes no result.
#pragma once

#include "base/short.h"

void performrepeatrituals(i32 p);  // the standing rituals of p's commanders; none are cast yet
void runinfernoplayer(i32 p);      // the Inferno's turn; does nothing yet
void runhadesplayer(i32 p);        // the turn of Hades; does nothing yet
void moveallindependents(i32 p);   // the independents of a special slot move; none move yet
const char* ritualname(i32 r);     // the ritual's name; "" until the ritual table exists

// The spell books of units in battle: the path boost of a unit (0 yet), a spell drawn from its
// memorised spells of that path (none yet: -1, so casters cast no spell) and whether a spell would
// do anything against a target (0 yet).
i32 getpathboost(i32 unr, i32 path);
i32 getrandomactivespell(i32 unr, i32 path);
i32 spellisuseful(i32 unr, i32 spell, i32 target);
