// The diagnostic boxes for developers: a unit's internal values and a player's commanders; no
// screen of the game opens them.
#pragma once

#include "base/short.h"

// The box's lines for unit unr, appended to the box being built; nothing for a unit outside the
// table. Reads the state only: the look-up of an immortal's return keeps the table generator's
// state as it found it.
void printhiddenstats(i32 unr);
// The modal box of those lines, until Escape or Return.
void showhiddenstats(i32 unr);

inline constexpr i32 COMOVERVIEW_ID = 100000;  // a line's id: this plus the commander number
// The lines "<name>  HP <hit points>" of p's commanders that have a unit, in commander order, each
// with its id; nothing for p < 0.
void printcommanderoverview(i32 p);
// The box of those lines until Escape or Return; a line opens its unit's screen, then the box again.
void commanderoverview(i32 p);
