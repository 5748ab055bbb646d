// What a weapon hit does by its damage type once its roll is known (afflictions, benefits, fear,
// sleep, forms, changes of side, swallowing, banishment, poison, summons, phantasms and mirror
// images), strikes on cells without a unit, and the fate of the slain: drain, and victims that rise
// in the attacker's service.
#pragma once

#include "base/short.h"

// The effect of weapon w's damage type (any type but ordinary damage) on t with the final roll and
// count; then wakes a sleeper where the type does. Draws as the effect needs.
void weaponhiteffect(i32 att, i32 t, i32 w, i64 bonus, i32 roll, i32 count);
// Weapon w with damage dmg on cell (x, y): only summon and release weapons act. Draws the count and
// roll on every call with dmg >= 1. Returns the roll.
i32 weaponhitsquare(i32 att, i32 x, i32 y, i32 w, i32 dmg);

// What weaponhit knew of its target before the hit, for the fate of the slain.
struct hitstart {
    i32 cellx, celly;  // t's anchor cell, -1 off the field
    u64 res;           // t's abilities
    i32 mnr;           // t's type
    i32 hbl;           // highestbattleloot
};
// Drain, then the first rising of a slain t that applies (reanimation, replication, ghoul,
// dispossession, the attacker's next form). dealt is the ordinary damage dealt.
void fateoftheslain(i32 att, i32 t, i32 w, i32 dealt, const hitstart& s);
// unr becomes a unit of type mnr serving master's owner; nothing unless all three are >= 0.
void transformunit(i32 unr, i32 mnr, i32 master);
// Gives unr the battle loot from index from on; the number that could not be given.
i32 givenewloot(i32 unr, i32 from);
