// The populate core: the few operations through which every populator, the month's events and some
// rituals put creatures on the map by monster-type name, and the populators of the six planes.
// Every draw comes from the table generator, so one seed populates a world one way.
#pragma once

#include <cstddef>
#include <vector>

#include "base/short.h"

inline constexpr i32 OWNER_INDEPENDENTS = 16;
inline constexpr i32 OWNER_HORRORS = 18;
inline constexpr i32 OWNER_HADES = 19;
inline constexpr i32 OWNER_INFERNO = 20;

// Commander made by the latest popcom, -1 when it made none; popfollowers(-2, ...) follows it.
extern i32 lastpopcom;

// count units of the type named monname (each looked up afresh, table generator) on (x, y) for
// owner following commander leader (stationary types follow nobody); count -1 makes one commander.
// The square is recounted and may be conquered; a battle square gets owner as attacker if it had
// none. The last unit placed (a commander's own unit), or -1 when nothing was placed.
i32 populate2(i32 x, i32 y, const char* monname, i32 count, i32 owner, i32 leader);
inline i32 populate(i32 x, i32 y, const char* monname, i32 count, i32 owner) {
    return populate2(x, y, monname, count, owner, -1);
}
// populate2 with the count first; nothing for n 0, a negative x or a negative owner.
i32 popunits(i32 n, const char* monname, i32 owner, i32 x, i32 y, i32 leader);
// One commander of the named type; its commander number (not its unit), or -1. A non-empty
// comname replaces the random name (cut to 47 characters).
i32 popcom(const char* monname, i32 owner, i32 x, i32 y, const char* comname);
// n units of the type on the square of unit unr (-2: the unit of lastpopcom), for its owner,
// following its commander; what populate2 returns, or -1.
i32 popfollowers(i32 unr, const char* monname, i32 n);
// n random items (rare ones with chance percent) laid on the square's four item slots; items
// beyond the fourth are dropped.
void addrandomitemshere(i32 x, i32 y, i32 n, i32 chance);
// With pct percent (one draw), one random item drawn with rare chance `chance` for the unit.
void equip(i32 unr, i32 pct, i32 chance);
// Sets (on non-zero) or clears both hold flags of the square; nothing off the map.
void setholdit(i32 x, i32 y, i32 on);
// One random fungus group of strength s for the independents.
void spawnfungus(i32 x, i32 y, i32 s);
// Up to two groups of undead or spirits for the special monsters (17) or, with flag 1 on a square
// of the independents where undead already stand, for the independents.
void specpop(i32 x, i32 y, const char* name1, i32 count1, const char* name2, i32 count2, i32 flag);
// Places the groups of a summon string ("c*Devil & 2d6*Hellhound & Imp") for player; the number
// of units placed (a commander counts 1); nothing for a negative player. Unknown names are skipped.
i32 popstring(i32 player, i32 x, i32 y, const char* text);

// The six plane populators, run once on a new world after the players' start positions.
void populateorvande();
void populateagartha();
void populateinferno();
void populateunderworld();
void populateelementalplane();
// The populators in the new-game order: main world, Agartha, Inferno, Hades, Elemental Planes.
// The Void's population comes after it, from the horror rules.
void populateworld();

// Every monster name and summon string the populators use, gathered at start-up from the names
// written in their code ("Bear"_mon, "2d6*Imp"_summon), for the invariants test.
const std::vector<const char*>& populatormonsternames();
const std::vector<const char*>& populatorsummonstrings();
bool registerpopname(const char* name, bool summon);

template <size_t N>
struct poplit {
    char s[N];
    constexpr poplit(const char (&t)[N]) {
        for (size_t i = 0; i < N; i++) s[i] = t[i];
    }
};
template <poplit S, bool Summon>
struct popnameref {
    static inline const bool registered = registerpopname(S.s, Summon);
    static const char* get() {
        (void)registered;
        return S.s;
    }
};
// A monster name as the populators write it: "Bear"_mon.
template <poplit S>
const char* operator""_mon() {
    return popnameref<S, false>::get();
}
// A summon string as the populators write it.
template <poplit S>
const char* operator""_summon() {
    return popnameref<S, true>::get();
}
