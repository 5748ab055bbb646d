// Spell scrolls: whether an item teaches the unit anything, using it, and a computer player's
// commander using every useful scroll it carries.
#pragma once

#include "base/short.h"

inline constexpr i32 fx_usable = 22;
inline constexpr i32 fx_spellscroll1 = 23;  // level-1 spells taught
inline constexpr i32 fx_spellscroll2 = 24;
inline constexpr i32 fx_spellscroll3 = 25;

// The magic path of the first spell attack of the unit's type; -1 none (or a bad unit).
i32 unitmagicpath(i32 unr);
// 0/1: a usable item or scroll that teaches spells, and the unit has a magic path.
i32 usefulmagicitem(i32 unr, i32 item);
// Teaches the scroll's spells and uses the scroll up; the slot it was taken from, -1 none.
i32 usemagicitem(i32 unr, i32 item);
// Uses every useful item of the commander's unit, slots 0 to 7; the number used.
i32 useallmagicitems(i32 cnr);
