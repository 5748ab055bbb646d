// The battle spell table and its look-up by name.
#pragma once

#include "base/short.h"

inline constexpr int MAXSPELLS = 1000;
inline constexpr i32 SPELLPATH_END = -999;  // path of the end record

struct spellrec {
    const char* name;
    i32 path;    // magic path 1..61; -999 marks the end record
    i32 level;   // 1..3
    i32 weapon;  // the weapon that is the spell's effect
    i64 dmg;     // bonus of each strike
    i32 spec;    // 1 burns forests, 2 preferred start spell, 4 takes two rounds
};

extern spellrec spell[MAXSPELLS];

// The first spell of that name, case ignored; -1 and the log line "*** No spell called %s" if none.
i32 spellname2nbr(const char* name);
// Spell of the first item in slot order that the unit can cast (spell mode 1); -1 none.
i32 getunititemspell(i32 unr);
