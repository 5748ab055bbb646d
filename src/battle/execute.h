// Attack execution: one attack slot of a unit carried out (reloading, target cell, spells, direct
// strikes and missiles), and the automatic summons and spells of magic items.
#pragma once

#include "base/short.h"

// Carries out slot attnr (0..9) of unr; with itemspell >= 0 casts that item spell (attnr -1).
void doattack(i32 unr, i32 attnr, i32 itemspell);
// Starts the item effects due this round; their number.
i32 itemautoeffects(i32 unr);
