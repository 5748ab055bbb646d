// The screens of the commander powers. The rules they call are in powers.h, scry.h, priests.h and
// enchant.h; only a human player's turn opens them.
#pragma once

#include "base/short.h"

// Closes a power screen's box: a space, an "Exit" row (Escape, Return and 'p' choose it too), then
// waits for the choice and handles the standard events; the chosen row's number.
i32 powerboxchoice();
// The "Burn" screen.
void burnforestscreen(i32 cnr);
// The "Library" screen.
void libraryscreen(i32 unr);
// The "Slave Hunt" screen.
void slavehuntscreen(i32 cnr);
// The human's scrying screen.
void spec_scry(i32 cnr);
// The priests' screen.
void spec_priest(i32 cnr);
// The "Global Enchantments" list of the human turn.
void globalenchscreen(i32 player);
