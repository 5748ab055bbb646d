// What the battle rules call to tell and show a battle: the battle log, the step pause, floating
// damage numbers, flying missiles and the sliding of moved figures. Each knows the case where
// nothing is shown (`output_bool` 0): it then draws nothing, waits for nothing and gives the same
// result, so that a shown and an unshown battle end alike.
#pragma once

#include "base/dbg.h"
#include "base/short.h"
#include "battle/screen/battlelog.h"
#include "battle/screen/pacing.h"

// The battle log line, built only when it can be read: the battle is shown or the debug log shows it.
#define BATTLETEXT(level, ...)                                 \
    do {                                                       \
        if (battlelogging()) battletext((level), __VA_ARGS__); \
    } while (0)

// A floating number over a unit (or a cell) while the battle is shown; the text's slot or -1.
i32 damagetext(i32 unr, f32 r, f32 g, f32 b, const char* fmt, ...) __attribute__((format(printf, 5, 6)));
i32 damagetext2(i32 x, i32 y, f32 r, f32 g, f32 b, const char* fmt, ...) __attribute__((format(printf, 6, 7)));

// A strike's hit effect (a visual effect row) on battlefield cell (x, y), a little right of and
// above the cell's corner; nothing for a row outside the table (a weapon of a mod may name one).
void fightvisfx(i32 visfx, i32 x, i32 y);

// Flying missiles.
inline constexpr int MAXFLYWEPS = 4096;
struct flyweprec {
    i32 attacker;          // unit that fired
    i32 weapon;            // -1 marks a free slot
    i64 bonus;             // passed on to the strike
    i32 kind;              // attack kind of the slot that fired
    i32 startx, starty;    // half cells
    i32 targetx, targety;  // half cells: 2 x cell + 1
    i32 fly;               // flight kind, from the weapon
    i32 flyfx;             // a sprite of "blast.trs" for flight kind 1, else a visual effect
    i32 progress;          // 0 at launch; arrives above 9999
    i32 speed;             // progress per tick
    i32 area;              // area of effect of the strike on arrival
};
extern flyweprec flywep[MAXFLYWEPS];
extern i32 highestflywep;  // highest slot that may be in use, -1 none
// 1 once the unit was struck by a missile of the current volley; set only by the missile ticks,
// which note the units they mark so that resetflywhacked clears just those.
extern i8 flywhacked[90000];

void resetflywhacked();
// Launches a missile from cell (sx, sy) to cell (tx, ty); 1, or 0 when the table is full or sx or
// sy is negative.
i32 addflywep(i32 att, i32 w, i64 bonus, i32 kind, i32 sx, i32 sy, i32 tx, i32 ty, i32 area);
// Advances every missile at most maxticks ticks (-1: until none is left); each arriving missile
// strikes its cell through doweaponattack. Returns the ticks run.
i32 tickallflyweps(i32 maxticks);
void drawflywep(i32 i);            // the trail effect of missile i at its point (flight kinds 2 and up)
i32 flywepspeedconstant(i32 fly);  // progress constant K of a flight kind

// Plays up to n sweeps (-1: until all rest) that slide moved figures back into their cells; the
// number of sweeps that moved something.
i32 SlideTokens(i32 n);
