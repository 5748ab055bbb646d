// The placing calls of the populators that the turn rules and world events use: groups, commanders
// and followers, the hold marks, fungus groups. Stand-ins until the populators land: the
// placements follow the populators' own rules; spawnfungus places nothing yet.
#pragma once

#include "base/short.h"

extern i32 lastpopcom;  // commander made by the last popcom, -1 none

// count units named monname on (x, y) for owner following leader (count -1: one commander); the
// army cache is recounted, the square may be taken, and a new battle gets owner as attacker. The
// last unit placed, -1 none.
i32 populate2(i32 x, i32 y, const char* monname, i32 count, i32 owner, i32 leader);
i32 populate(i32 x, i32 y, const char* monname, i32 count, i32 owner);  // leader -1
// One commander of the named type; comname non-empty renames it. Its commander number, or -1.
i32 popcom(const char* monname, i32 owner, i32 x, i32 y, const char* comname);
// n units named monname join the commander of unit unr (-2: lastpopcom's unit) on its square.
i32 popfollowers(i32 unr, const char* monname, i32 n);
// Sets (on) or clears both hold marks of the square.
void setholdit(i32 x, i32 y, i32 on);
// One random fungus group of strength s for the independents; none placed yet.
void spawnfungus(i32 x, i32 y, i32 s);
