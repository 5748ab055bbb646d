// Showing the moves of other players: a mover records its step before making it and hands over the
// move's result after it; the map centres on the step and the game waits while the token glides.
#pragma once

#include "base/short.h"

// Records the step of unr to (x, y) (the view_ globals of world/state.h); nothing for delay <= 0.
void startviewmove(i32 unr, i32 x, i32 y, i32 delay);
// Shows the recorded step after the move returned result; pause 0 keeps the step for a later call.
void endviewmove(i32 result, i32 pause);
// 0 when (x, y) lies well inside the visible map; else centres the view on it and returns 1.
i32 makeinview(i32 x, i32 y);
// How much longer than the step's delay a shown step waits for the map view to finish its glide,
// in ms: a map view that never finishes it cannot hold the game.
inline constexpr i32 VIEWMOVE_GRACE = 500;
