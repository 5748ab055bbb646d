// Whether a battle spell would do anything now.
#pragma once

#include "base/short.h"

// Above 0 when casting spell spl at unit target (-1: at a target its weapon's own targeting would
// pick) would have an effect: the weapon test with the spell's bonus, or for a summoning whether
// its monster type is still open this battle.
i32 spellisuseful(i32 unr, i32 spl, i32 target);
