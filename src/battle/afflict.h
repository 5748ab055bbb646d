// Afflictions and benefits of units in battle: setting and clearing them with their effect on hit
// points, lasting wounds, cures, the clearing of what lasts only for a battle, experience, and
// breaking free of earth grip, nets and vines around a unit's strike.
#pragma once

#include "base/short.h"

// All do nothing for unr < 0; those marked (range) also for unr above highestunit.
void receiveaff(i32 unr, u32 hi, u32 lo);  // (range) ORs the bits in; a second horror mark may follow
void receiveben(i32 unr, u32 hi, u32 lo);  // (range) ORs the bits in; hit points follow a grown maximum
void removeben(i32 unr, u32 hi, u32 lo);   // (range) hit points follow the maximum, never below 1
void poisonunit(i32 unr, i32 n);           // unless poison immune
i32 countafflictions(i32 unr);             // lasting wounds (affliction bits 20..27 with items)
void getbattleaffliction(i32 unr);         // (range) a random lasting wound; one or two draws
void getminoraffliction(i32 unr);          // (range) a random minor wound; one draw
i32 cureoneaff(i32 unr);                   // 1 when an affliction was cured
void removetempeffects(i32 unr);           // (range) clears what lasts only for a battle
void gainxp(i32 unr, i32 n);               // experience within 0..9999; nothing for mindless units
void doprestrikeeffects(i32 unr);          // three draws unless held fast
void dopoststrikeeffects(i32 unr);
