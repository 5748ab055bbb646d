// The texts of weapons: the area-of-effect words, the damage cell with its damage-type icon, the
// description of a weapon with its chain of extra effects, and the weapon information box.
#pragma once

#include "base/short.h"

// The line that ends a chain of extra effects that comes back to a weapon already shown.
inline constexpr const char* CHAINREPEATS = "(the chain of extra effects repeats from here)";

// The words of area code aoe into dst (n bytes, cut to n - 1 characters); the full text's length.
i32 getaoestr(i32 aoe, char* dst, i32 n);
// Appends the damage cell: the icon of damage type dt (sprite 132 + dt of "res.trs", its name as
// tooltip) and the amount on the same line; "special" for a type outside 0..10.
void printdamage(i32 dt, i64 dmg, i32 bonus);
// Appends the lines of one weapon with the bonus added; extra 1 for a link of a chain.
void printoneweaponeffect(i32 wnr, i64 bonus, i32 extra);
// Appends a weapon's lines and those of every extra effect it leads to. A chain that comes back
// to a weapon already shown (a fault of the table) ends with the CHAINREPEATS line; a link outside
// the table ends it too. Returns the links followed.
i32 printweaponstats(i32 wnr, i64 bonus);
// The modal box of a weapon, until "Ok".
void weaponinfobox(i32 wnr, i64 bonus);
