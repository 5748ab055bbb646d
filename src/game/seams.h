// Game-driver screens that later work builds: the new-game set-up.
#pragma once

#include "base/short.h"

// The new-game set-up; 0 when cancelled. Stand-in until the set-up is built: it reports that a new
// game cannot be set up yet and returns 0, so no game starts.
i32 chooseyourgame(i32 mode);

