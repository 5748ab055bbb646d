// Globals of the running game: the human turn's selection, the month counter, the season and the
// map viewer.
#pragma once

#include "base/short.h"

// Set by the turn driver.
extern i32 checkturn;  // 0 for a new game
extern i32 delay;      // battle step pause in microseconds (400000 at each human slot)

extern i32 activeplayer;     // slot whose turn runs; < 0 no game, 999 while a game is chosen
extern i32 activecommander;  // selected commander, -1 none
extern i32 activegroup;      // command group of the selected commander, -1 none
extern i32 activesquarex;    // selected square, -1 none
extern i32 activesquarey;
extern i32 activeterr;     // terrain of the active commander's square
extern i32 gameturn;       // months played; < 0 before the first month
extern i32 laddat_global;  // 1 while a loaded game is being started
extern i16 season;         // 0 summer, 1 autumn, 2 winter, 3 spring
extern i16 seasondelay;    // months left of the season, 3 in its first month
extern i32 view_byplayer;  // whose knowledge the map shows while others move, -1 none
extern i32 mapviewplayer;  // whose knowledge the map shows, -1 none

extern i16 usebattlereports;  // battle reports on: results go to messages, not dialogs
