// Summon strings: the text that names a group of monsters ("c*King of Rain & 2d4*Rain Warrior"),
// its parser for ritual summons, the look-up of its first monster, and the moves of a ritual's
// target toward corpses or horror lures.
#pragma once

#include "base/short.h"

inline constexpr int SUMMONSTRLEN = 2000;  // working copies of a string, terminator included

// One count text read: a commander ("c"), a plain number, or dice XdY with an optional +Z or -Z
// (X, Y and Z may have more than one digit: "1d10", "2d6-1"). Units made: base + halfdice(sides, dice).
struct noacount {
    i32 commander;  // 1 for "c": one commander of the type
    i32 base;       // N for a number; 1 for XdY; Z or -Z for XdY+Z, XdY-Z
    i32 dice;       // X, 0 without dice
    i32 sides;      // Y
};
// Reads a count text (without the "*"); 0 and a count of 1 when it is not one of the forms above.
i32 parsenoa(const char* text, noacount* out);

// Summons every part of str for the caster's unit; the number of parts whose monster name was
// found. player, x or y -1: the caster's owner and square (and then a control roll, one for the
// string, drawn from the table generator); otherwise a far summoning for player at (x, y).
i32 summonstr2(i32 unit, i32 pct, i32 player, i32 x, i32 y, const char* str, i32 chance, i32 scale, i32 add,
               i32 failowner);
inline i32 summonstr(i32 unit, i32 pct, const char* str, i32 chance, i32 scale, i32 add, i32 failowner) {
    return summonstr2(unit, pct, -1, -1, -1, str, chance, scale, add, failowner);
}
// Monster type of the string's first part (a random one of same-named types), -1 unknown; its name
// into dest (n bytes with the terminator) when dest is given. A "(treq)" prefix is skipped.
i32 decodesummonstr(const char* str, char* dest, i32 n);
// A count from a decimal dice code: units + dice(3, tens) + dice(6, hundreds) + dice(10, thousands)
// - ten-thousands; 1 for 0, 0 for a negative code.
i32 rollnoa(i32 code);
// Moves (x, y) to the best corpse square (kind 1, weighted by die(5)) among tries random squares
// within radius, never (avoidx, avoidy); (-1, -1) when none has corpses.
void deaddeviation(i32 radius, i32 tries, i32* x, i32* y, i32 avoidx, i32 avoidy);
// Moves (x, y) a little (25%) and toward the squares whose units attract horrors most.
void horrordeviation(i32 radius, i32 tries, i32* x, i32* y);
