// The temporary unit file ("tmp_np" in this run's own temporary folder), which holds unit and
// commander slots and the enchantments to be read back over the tables later, and the turn-result
// file of a network player's turn ("tmp_2h"). Both use the saved game's record writers.
//
// A battle is to park the units that do not fight in "tmp_np": savenonparticipants(x, y), then
// resetnonparticipants(x, y) before the fight, loadunits() after it (unless the pad mode is on).
// The battle driver holds them in memory instead (battle/park.h says why); these are the file
// form, for the message list's replays.
#pragma once

#include <cstdio>

#include "base/short.h"

inline constexpr i32 TURNRESULT_MAGIC = 453427;

// The path of "tmp_np" in the temporary folder.
const char* unitfilepath();
// 1 when u is alive, owned and on a side of the battle on (x, y).
i32 isparticipant(i32 u, i32 x, i32 y);
// Write every unit and commander slot, or those not in the battle on (x, y) (free commander
// records included). 1 written; 0 when the file cannot be written whole (loaderror() says why).
i32 saveunits();
i32 savenonparticipants(i32 x, i32 y);
// Empties every unit slot that is not a participant and every commander slot whose unit is not one.
void resetnonparticipants(i32 x, i32 y);
// Reads "tmp_np" back over the tables: each slot in the file is reset and filled, a slot above
// highestunit raises it. The file is checked whole before anything is changed; 0 (with the reason
// in loaderror()) when it cannot be read or is damaged.
i32 loadunits();

// 1 when unit u is sent in player p's turn result: alive and p's own, or on a square where a
// battle is due and the independents', or the Void's for a High Cultist.
i32 save2hworthyunit(i32 p, i32 u);
// Writes and reads player p's turn result. load2h checks the whole file before it changes the
// game; both 0 (with loaderror()) on a failure.
i32 save2h(i32 p, const char* path);
i32 load2h(i32 p, const char* path);
// The known-by layer of player p alone (byte 66, then one byte per square, rows outer).
void saveknownby(i32 p, FILE* f);
i32 loadknownby(i32 p, FILE* f);
