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
// The step shown while others move (set by startviewmove; the map view glides the token and sets
// view_destx to -1 when the glide is done). All -1 when idle, view_delay and view_part 0.
extern i32 view_player;      // owner of the moving unit
extern i32 view_unr;         // the moving unit
extern i32 view_srcx, view_srcy;
extern i32 view_destx, view_desty;  // view_destx -1: nothing to show
extern i32 view_destplayer;  // -1 no army there, -2 hostile sides met there, else its defender
extern i32 view_destunr;     // the unit shown at the destination
extern i32 view_delay;       // the delay passed in
extern f32 view_part;        // progress of the glide, 0 at the start
extern i32 mapviewplayer;  // whose knowledge the map shows, -1 none

extern i16 usebattlereports;  // battle reports on: results go to messages, not dialogs

// One global of the game's state, as the saved-state table (game/savedstate.h) lists it.
enum statekind : u8 {
    STATE_FILE,    // stored by the saved game's own sections
    STATE_EXTRA,   // stored element by element in the saved game's closing section
    STATE_CACHE,   // worked out from the rest; never stored, rebuilt after a load
    STATE_SWITCH,  // a switch the game is made and played with; never stored, kept by tests
};
struct staterow {
    const char* name;  // the global's name
    void* addr;
    u32 elemsize;  // 1, 2, 4 or 8: the element size of STATE_EXTRA rows (their byte order)
    u32 bytes;     // the whole global
    statekind kind;
};
// The table, set by connectlayers: save, load, the tests' digest and their guard walk it.
extern const staterow* statetable;
extern i32 statetablerows;
// The row holding the bytes [p, p + n), nullptr when no row holds all of them.
const staterow* findstaterow(const void* p, u32 n);
// The row of that name, nullptr none.
const staterow* findstaterow(const char* name);
