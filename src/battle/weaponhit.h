// One weapon applied to one unit: the strike roll, every test that negates or reduces it, and the
// ordinary damage it then deals.
#pragma once

#include "base/short.h"

// att may be -1 (a strike without attacker); d is the chain depth (0 first strike, 1.. follow-ups,
// 100 auras and strike-backs); leftover (may be null) receives the damage beyond t's hit points.
// Returns the final roll, 0 or less when nothing happened. Draws from the table generator in the
// order of the rules.
i32 weaponhit(i32 att, i32 t, i32 w, i64 bonus, i32 d, i32 kind, i32* leftover, i32 sweep);
