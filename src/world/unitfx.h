// fx pairs of units and their combiners: a unit's value of a code comes from its monster type, its
// eight items, its owner's bless pairs (for sacred or blessed units) and its own four pairs, either
// summed or as the largest; the army combiners run that over several units.
#pragma once

#include "base/short.h"

// The unit that last raised the result of getarmyfx, getalliedarmyfx or getcomarmyfx; each sets it
// to -1 first. Read it right after the call.
extern i32 armyfxunit;

// Value of the unit's own pair; 0 when unr < 0, code < 1 or absent.
i32 getufx(i32 unr, i32 code);
// Stores the unit's own pair in its slot or the first free one; 1 when stored, 0 when unr < 0,
// code < 1 or all four pairs hold other codes.
i32 setufx(i32 unr, i32 code, i32 value);
// Value of the player's bless pair; 0 for a bad player, code < 1 or absent.
i32 getblessfx(i32 player, i32 code);

// The unit's combined value: sum non-zero adds the holders' values, zero keeps the largest non-zero
// one (a bless gift always adds). 0 for a unit outside 0..highestunit or without a type.
i32 getunitfx(i32 unr, i32 code, i32 sum);
// getunitfx of one unit asked for many codes in a row: a code that none of its sources holds (its
// type, its items, its own pairs, its owner's bless pairs) answers 0 without a look-up. The codes
// held are gathered again whenever the unit's type, owner, items or own codes, or its owner's bless
// codes, differ from those they were gathered from; the monster and item tables must stay as they
// are while it is used.
struct unitfxmemo {
    explicit unitfxmemo(i32 unr) : unr(unr) {}
    i32 get(i32 code, i32 sum);

private:
    bool stale() const;
    void gather();
    i32 unr;
    bool gathered = false;
    i16 mnr = 0, owner = 0;
    i16 items[8] = {};
    i16 ufx[4] = {};
    i32 bless[8] = {};
    u64 held[4] = {};  // bit (code mod 256) set when some source may hold the code
};
// getunitfx of the commander's unit; 0 outside 0..highestcommander.
i32 getcomfx(i32 cnr, i32 code, i32 sum);

// Over the living units on (x, y) of owner (-1 any): add non-zero sums the non-zero values, zero
// keeps the largest (never below 0). Sets armyfxunit.
i32 getarmyfx(i32 owner, i32 x, i32 y, i32 code, i32 add, i32 sum);
// The same over the units of player's team (-1 any owner).
i32 getalliedarmyfx(i32 player, i32 x, i32 y, i32 code, i32 add, i32 sum);
// The same over the commander's own unit and its living followers.
i32 getcomarmyfx(i32 cnr, i32 code, i32 add, i32 sum);

// A random living unit (table generator) of owner (-1 any) on (x, y) (anywhere when x is -1) whose
// largest value lies in min..max (0 qualifies when min <= 0 <= max); -1 if none.
i32 getunitwithfx(i32 owner, i32 x, i32 y, i32 code, i32 min, i32 max);
// Combined value over the living units of a plane (-1: the whole world); fatal "gplafx" above 5.
i32 getplanefx(i32 plane, i32 code, i32 sum);
// A random living unit on the square (table generator), with its summed value of code in min..max
// when code is non-zero; -1 if none.
i32 getrandomunit2(i32 x, i32 y, i32 code, i32 min, i32 max);
inline i32 getrandomunit(i32 x, i32 y) { return getrandomunit2(x, y, 0, 0, 0); }
// 1 when the unit's type, one of its items or its own pair holds exactly that value for the code.
i32 findunitfx(i32 unr, i32 code, i32 value);
