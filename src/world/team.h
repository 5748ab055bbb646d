// Teams: player slots that share a team number of 1 or more are allies.
#pragma once

#include "base/short.h"

// Every slot without a team gets one of its own: 100 + slot.
void fixteams();
// 1 when both are slots 0..20 and equal or share a team of 1 or more.
i32 sameteam(i32 p1, i32 p2);
// Slots played by a human, a computer or a network client whose team is `team`.
i32 teammembers(i32 team);
// 1 when one of the slots 0..15 is in use and on the team.
i32 teamactive(i32 team);
// 1 when the unit stands on (x, y), the square has an attacker and the unit is on its side.
i32 unitisattacker(i32 unr, i32 x, i32 y);
// 1 when the unit stands on (x, y) and the square has no defender or the unit is on its side.
i32 unitisdefender(i32 unr, i32 x, i32 y);
