// A unit's effective values, computed on demand from its type, record, items and fx pairs: the four
// 64-bit sets, hit points, armour, morale, magic resistance, strength, elemental resistances,
// action points and stealth. Nothing is cached; every call reads the unit afresh.
#pragma once

#include "base/short.h"

// Experience level 0..4 reached by xp (levels at 20, 60, 120 and 200 experience).
i32 xplevel(i32 xp);

// The unit's sets with those of its eight items ORed in; 0 for a bad unit. getmt stops the program
// ("gmt") for a unit whose type is negative; getres answers 0 for it.
u64 getaff(i32 unr);
u64 getben(i32 unr);
u64 getmt(i32 unr);
// The ability set: type and items, plus the abilities that benefits and afflictions grant
// (invulnerability, immunities, etherealness, tree and gold forms) and the owner's blessing of
// pierce resistance for sacred or blessed units.
u64 getres(i32 unr);

// Maximum hit points, at least 1; 0 for a bad unit or type.
i32 getmaxhp(i32 unr);
// Armour, with its bonuses and the ice armour of a snowy square; 0 outside 0..highestunit.
i32 getarmor(i32 unr);
// Morale with experience, afflictions, the leader's leadership and, in battle, local leadership;
// 99 for mindless types; 0 outside 0..highestunit.
i32 getmorale(i32 unr);
// Magic resistance, at least 1; 0 for a bad unit or type.
i32 getmr(i32 unr);
// Strength bonus; 0 outside 0..highestunit.
i32 getdmgbonus(i32 unr);
// Type strength plus the bonus; 0 outside 0..highestunit.
i32 getstr(i32 unr);
// Resistances in percent (100 for immunity); may be negative; 0 for a bad unit.
i32 getfireres(i32 unr);
i32 getcoldres(i32 unr);
i32 getshockres(i32 unr);
i32 getpoisonres(i32 unr);
// Action points per month: 4 fast, 2 slow, else 3; 0 for a bad unit or type.
i32 getmaxap(i32 unr);
// Movement bits that the commander's unit and all its living followers share; 0 without a unit.
u64 getcommt(i32 cnr);
// 2 invisible, 1 stealthy where it stands, 0 not.
i32 isstealthy(i32 unr);
