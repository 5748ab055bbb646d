// The computer player's turn, its plan names and its count of citadels.
#pragma once

#include "base/short.h"

// The computer player's turn for slot p. Stand-in until the computer player is built: it makes
// no move, so the slot passes.
void runaiplayer(i32 p);
// "planned ritual '%s'", "no planned ritual", or "no com" for a commander outside
// 0..highestcommander; one static buffer, overwritten by the next call.
const char* aiplanstr(i32 cnr);
// The squares owned by p that count as a citadel for p, over the whole map.
i32 countcitadels(i32 p);
