// The diagnostic box of a unit's internal values, for developers; no screen of the game opens it.
#pragma once

#include "base/short.h"

// The box's lines for unit unr, appended to the box being built; nothing for a unit outside the
// table. Reads the state only: the look-up of an immortal's return keeps the table generator's
// state as it found it.
void printhiddenstats(i32 unr);
// The modal box of those lines, until Escape or Return.
void showhiddenstats(i32 unr);
