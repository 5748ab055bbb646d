// Showing the moves of other players, wanderers and independents: a mover records each step
// before making it (startviewmove) and hands over the result afterwards (endviewmove); the view is
// centred on the step, the army token glides to the new square and the game waits a little.
#pragma once

#include "base/short.h"

// The step being shown; all -1 when idle unless noted. view_byplayer (world/state.h) is the
// player whose eyes the moves are shown through.
extern i32 view_player;             // owner of the moving unit
extern i32 view_unr;                // the moving unit
extern i32 view_srcx, view_srcy;    // square moved from
extern i32 view_destx, view_desty;  // square moved to; view_destx -1: nothing to show (glide over)
extern i32 view_destplayer;         // -1 no army at the destination, -2 hostile sides met, else its defender
extern i32 view_destunr;            // the unit shown at the destination when the step began
extern i32 view_delay;              // length of the glide in ms (0 initially)
extern f32 view_part;               // part of the glide done, 0 to 1 (0 initially)

// Records the step of unit unr to (x, y); nothing when delay is 0 or less.
void startviewmove(i32 unr, i32 x, i32 y, i32 delay);
// Shows the recorded step after the move returned result; pause 0 keeps it for a later call.
void endviewmove(i32 result, i32 pause);
// 0 when (x, y) is well inside the visible map area; else centres the view on it and returns 1.
i32 makeinview(i32 x, i32 y);
// One frame of the glide, dt ms long: the step is over (view_destx -1) once the glide is done.
void advanceviewmove(i32 dt);
