// The human player's "give item" command.
#pragma once

#include "base/short.h"

// The player picks a unit of the same owner on the giver's square (the unit chooser), which is
// given the item of the slot (giveitemto, world/equip.h); a cursed item is refused with its box.
void transferitem(i32 unr, i32 slot, i32 p);
