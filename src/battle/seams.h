// Battle rules that later work builds, each doing the least its caller needs and faking nothing a
// rule relies on: area strikes, flying missiles, movement, morale, round effects and clouds,
// afflictions and benefits in battle, the hit effects of the non-damaging types, the battle log and
// the battle step pause. None of them draws from the table generator.
#pragma once

#include "base/dbg.h"
#include "base/short.h"

// Area strikes: strikes the unit covering (x, y) with weapon w (weaponhit at depth d), then its
// follow-up weapon; the area beyond the cell is not struck yet. Returns the roll.
i32 doweaponattack(i32 att, i32 w, i64 bonus, i32 kind, i32 x, i32 y, i32 d, i32 sweep);
// Area of a strike at depth d: only the aimed cell yet. Fills the cell list; returns its length.
i32 calcaoe(i32 unr, i32 x, i32 y, i32 area, i32 depth, i32* cellx, i32* celly, i32 max);
// Area score of a strike centred on (x, y): +1 for an enemy of unr covering the cell, -1 for a
// friend, 0 for an empty cell (the area beyond the cell is not scored yet).
i32 aoescore(i32 unr, i32 x, i32 y, i32 area);

// Flying missiles: a missile lands at once when the missiles are ticked; the flight time and the
// drawing come with the battle screen.
void resetflywhacked();
void addflywep(i32 unr, i32 w, i64 bonus, i32 kind, i32 fx, i32 fy, i32 tx, i32 ty, i32 single);
void tickallflyweps(i32 steps);  // -1 lands every missile

// Movement: a unit steps one cell towards its nearest enemy unless one is in reach of its attacks.
void advanceunit(i32 unr, i32 hold);
void SlideTokens(i32 n);  // drawing of the slides; nothing without a screen

// Morale, round effects, clouds: nothing yet.
void fearallunits();
void doallaftermoveeffects(i32 aftermath);
void doallturneffects(i32 aftermath);
void clearclouds();
void makeclouds(i32 unr);
void executeclouds(i32 aftermath);

// Afflictions and benefits in battle.
void doprestrikeeffects(i32 unr);
void dopoststrikeeffects(i32 unr);
void getbattleaffliction(i32 unr);         // a lasting wound; none yet
void receiveaff(i32 unr, u32 hi, u32 lo);  // the unit's own affliction bits grow
void receiveben(i32 unr, i64 bits);        // the unit's own benefit bits grow
void removetempeffects(i32 unr);           // nothing yet
void gainxp(i32 unr, i32 n);               // experience, at most 9999
i32 getawe(i32 unr);                       // 0: no awe yet

// The hit effects of the damage types other than ordinary damage (afflictions, benefits, fear,
// sleep, polymorph, charm, swallowing, summons, mirrors): only the plain bit effects of afflictions,
// benefits, sleep and paralysis, and poison counters, are applied yet.
void weaponhiteffect(i32 att, i32 t, i32 w, i64 bonus, i32 roll, i32 count);

// The battle log and the pause of a battle step: the log goes to the debug log at level 2, and the
// pause returns at once when the battle is not shown.
void battletext(i32 level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Pause(i32 us);
i32 damagetext(i32 unr, f32 r, f32 g, f32 b, const char* fmt, ...) __attribute__((format(printf, 5, 6)));

// The battle log line, built only when the debug log would show it.
#define BATTLETEXT(level, ...)                               \
    do {                                                     \
        if (dbglevel >= 2) battletext((level), __VA_ARGS__); \
    } while (0)
#include "base/short.h"

// Fights every battle that is due; none are fought yet.
void doallfights();
// Strength estimate of everything on the square with its fortification; 0 until battles are built.
i32 armystrength(i32 x, i32 y);
