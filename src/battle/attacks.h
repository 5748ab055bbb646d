// The attacks of a unit as it will use them: the attack slots of its monster type, with a held
// weapon item in place of its natural damaging melee weapon.
#pragma once

#include "base/short.h"

// The slot-th attack (0..9) of the unit: kind, weapon (the magic path for spell kinds) and bonus.
// Sets kind 0, weapon -1 and bonus 0 first; returns the weapon, or -1 when the unit or its type is
// bad or its list ends before the slot. Pointers may be null.
i32 getattack(i32 unr, i32 slot, i32* kind, i32* weapon, i64* bonus);
// The same for a monster type as the table lists it, without the item rule.
i32 getmonattack(i32 mnr, i32 slot, i32* kind, i32* weapon, i64* bonus);
