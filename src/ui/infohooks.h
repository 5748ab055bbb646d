// The services of higher layers (the spell books and magic paths, the battle's attack slots and
// awe, the classes' recruitment offers) that the unit, item, weapon and ability screens read. The
// owners register them at start-up (game/layers.cpp); an unset hook gives the answer beside it,
// so the screens also run alone in tests and tools.
#pragma once

#include "base/short.h"

struct infohooks {
    // Magic path name (pathname of the spell table); unset: "?".
    const char* (*pathname)(i32 path) = nullptr;
    // Spell spl of the table: 1 with its name, path, level, weapon, added damage and spec bits, 0
    // for no such spell; unset: 0.
    i32 (*spellrow)(i32 spl, const char** name, i32* path, i32* level, i32* weapon, i64* dmg, i32* spec) = nullptr;
    // The spell book rules of a unit (magic/spellbook.h, magic/spell.h); unset: 0, nothing done.
    i32 (*nofknownspells)(i32 unr, i32 path, i32 level) = nullptr;
    i32 (*nofactivespells)(i32 unr, i32 path) = nullptr;
    i32 (*idealnofspells)(i32 unr, i32 path) = nullptr;
    i32 (*getpathlevel)(i32 unr, i32 path) = nullptr;
    i32 (*getpathboost)(i32 unr, i32 path) = nullptr;
    i32 (*hasactivespell)(i32 unr, i32 spl) = nullptr;  // unset: -1
    i32 (*addactivespell)(i32 unr, i32 spl) = nullptr;
    i32 (*removeactivespell)(i32 unr, i32 spl) = nullptr;
    void (*enforceactivespells)(i32 unr) = nullptr;
    void (*spellinfobox)(i32 spl) = nullptr;
    // Rituals: whether the commander knows ritual r, and its name; unset: 0, "".
    i32 (*knowsrit)(i32 cnr, i32 rnr) = nullptr;
    const char* (*ritualname)(i32 rnr) = nullptr;
    // The battle rules: the attack slots of a unit and of a monster type (battle/attacks.h), the
    // unit's awe and whether a battle is fought; unset: no attacks, 0, 0.
    i32 (*getattack)(i32 unr, i32 slot, i32* kind, i32* weapon, i64* bonus) = nullptr;
    i32 (*getmonattack)(i32 mnr, i32 slot, i32* kind, i32* weapon, i64* bonus) = nullptr;
    i32 (*getawe)(i32 unr) = nullptr;
    i32 (*fightactive)() = nullptr;
    // The name of the k-th recruitment offer of class cls (null past the last) or, for l >= 0,
    // that offer's l-th limiter string (null or empty past the last); unset: no offers.
    const char* (*classoffer)(i32 cls, i32 k, i32 l) = nullptr;
};
extern infohooks infohook;

// The path's name through the hook.
const char* infopathname(i32 path);
