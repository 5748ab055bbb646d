// Afflictions, benefits, experience and the changes of form of a unit by its hit points: the unit
// conditions that the battle rules set and the month's rules heal, age and clear.
#pragma once

#include "base/short.h"

// All do nothing for unr < 0; those marked (range) also for unr above highestunit.
void receiveaff(i32 unr, u32 hi, u32 lo);  // (range) ORs the bits in; a second horror mark may follow
void receiveben(i32 unr, u32 hi, u32 lo);  // (range) ORs the bits in; hit points follow a grown maximum
void removeaff(i32 unr, u32 hi, u32 lo);   // (range) clears the bits
void removeben(i32 unr, u32 hi, u32 lo);   // (range) hit points follow the maximum, never below 1
void poisonunit(i32 unr, i32 n);           // unless poison immune
i32 countafflictions(i32 unr);             // lasting wounds (affliction bits 20..27 with items)
void getbattleaffliction(i32 unr);         // (range) a random lasting wound; one or two draws
void getminoraffliction(i32 unr);          // (range) a random minor wound; one draw
i32 cureoneaff(i32 unr);                   // 1 when an affliction was cured
// (range) Clears what lasts only for a battle, temporary forms included; a caller in a battle marks
// the battlefield changed (bgchanged).
void removetempeffects(i32 unr);
void gainxp(i32 unr, i32 n);  // experience within 0..9999; nothing for mindless units
// Moves a living unit along its chain of forms by hit points (fx_shrinkhp, fx_growhp).
void growshrink(i32 unr);
