// The world consistency check run at the checkpoints of a turn.
#pragma once

#include "base/short.h"

// Checks the content tables and the game state; level selects the checks (100 runs them all).
// A broken table or a record that refers to nothing stops the program; a follower of a bad
// commander is cut loose and a wrong army count recounted, each with a warning on the log.
// Does nothing with --nochecks.
void bugcheck(const char* tag, i32 level);
