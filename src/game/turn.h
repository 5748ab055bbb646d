// The turn driver: one whole game, month after month over the player slots 0 to 20, with the game
// log, the autorun standings and the autosave.
#pragma once

#include "base/short.h"

// Plays one game: the new-game set-up unless a loaded game is starting (laddat_global), then the
// slots month by month until a winner is known. server = 1 when the network server runs it. 0 when
// the set-up was cancelled or the benchmark's human turn ended; 1 when the game ended.
i32 start(i32 server);
// Appends this month's standings to the game log named by --gamelog=; 1 when written.
i32 updategamelog();
// The autorun standings, every tenth month, on the standard output.
void printgamestats();
// Saves the game before a human turn when autosave is on; 0 when off or on a network client.
i32 autosavegame();
// The lowest slot whose controller is c, -1 none.
i32 firstcontroller(i32 c);
// The slot whose controller is c when exactly one slot has it, else -1.
i32 singlecontroller(i32 c);
// The class name of slot p, "?" for a class outside the table.
const char* playerclassname(i32 p);
