// Showing the moves of other players, wanderers and independents: a mover records each step
// before making it (startviewmove) and hands over the result afterwards (endviewmove); the view is
// centred on the step, the army token glides to the new square and the game waits a little.
#pragma once

#include "base/short.h"
#include "world/state.h"

// The step being shown lives in the view_ globals of world/state.h.

// Records the step of unit unr to (x, y); nothing when delay is 0 or less.
void startviewmove(i32 unr, i32 x, i32 y, i32 delay);
// Shows the recorded step after the move returned result; pause 0 keeps it for a later call.
void endviewmove(i32 result, i32 pause);
// 0 when (x, y) is well inside the visible map area; else centres the view on it and returns 1.
i32 makeinview(i32 x, i32 y);
// One frame of the glide, dt ms long: the step is over (view_destx -1) once the glide is done.
// The top layer of every map frame calls it (drawmapchits).
void advanceviewmove(i32 dt);
