// The battle spell table, the magic paths and a unit's level in them.
#pragma once

#include <array>

#include "base/short.h"
#include "world/battlesize.h"

inline constexpr int MAXSPELLS = 1000;
inline constexpr int NOFSPELLS = 820;       // shipped spells 0..819; record 820 is the end record
inline constexpr int MAXPATH = 61;          // magic paths 1..61; 0 is no path
inline constexpr i32 SPELLPATH_END = -999;  // path of the end record

// Spec bits of a spell.
inline constexpr i32 SPELLSPEC_BURN = 1;      // knowing it lets the army burn forests
inline constexpr i32 SPELLSPEC_START = 2;     // preferred start spell
inline constexpr i32 SPELLSPEC_TWOROUND = 4;  // takes two combat rounds to cast

struct spellrec {
    const char* name;
    i32 path;    // magic path 1..61; -999 marks the end record
    i32 level;   // 1..3: the path level needed to learn and memorise it
    i32 weapon;  // the weapon that is the spell's effect
    i64 dmg;     // bonus of each strike: damage, affliction or benefit bits, or the number summoned
    i32 spec;    // SPELLSPEC_ bits
};

extern spellrec spell[MAXSPELLS];  // the table in play: the shipped rows, then empty slots
// The shipped rows, end record included.
const std::array<spellrec, NOFSPELLS + 1>& shippedspells();
// Puts the shipped table back into `spell`.
void resetspells();

extern const char* const pathname[MAXPATH + 1];  // by path number; 0 "nopath"

// The first spell of that name, case ignored; -1 and the log line "*** No spell called %s" if none.
i32 spellname2nbr(const char* name);
// Spell of the first item in slot order that the unit can cast (spell mode 1); -1 none.
i32 getunititemspell(i32 unr);

// A random spell (one GFARAND over the candidates, none for fewer than two) of the path and level
// (-1 any level) whose spec holds every bit of specmask; -1 if none.
i32 getrandomspell(i32 path, i32 level, i32 specmask);
// Spells of the path and level in the table (-1: any, for either).
i32 nofpathspells(i32 path, i32 level);

// The unit's summed fx_magicboost, plus 1 for fx_pathboost of exactly this path, minus 1 when
// feeble-minded.
i32 getpathboost(i32 unr, i32 path);
// The unit's boosted level in the path (-1: its best path): 0 without such a spell slot.
i32 getpathlevel(i32 unr, i32 path);
// The same without the boost, at least 0.
i32 getnativepathlevel(i32 unr, i32 path);
// Spells of the path the unit keeps memorised: path level + 1, or 0 below level 1.
i32 idealnofspells(i32 unr, i32 path);
// Path of the first spell slot of the unit's type; -1 none or unr < 0; fatal "gmp" without a type.
i32 getmagicpath(i32 unr);
// The attack kinds that are spell slots (their weapon field holds the magic path).
inline bool isspellslot(i64 kind) { return weapontypeisspell(static_cast<i32>(kind)) != 0; }
// OR of the special-effect bits (the `spec` field) of every spell the unit knows; 0 for unr < 0.
i64 getunitspellspec(i32 unr);
// The information box of a spell (weapon statistics and its spec lines), until "Ok".
void spellinfobox(i32 spl);
