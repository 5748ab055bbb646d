// Agartha, the underground (plane 1): solid Cave Wall under the main world with one large cavern
// and many small caves, dotted with forests and deep-earth deposits, joined to the main world by
// pits.
#pragma once

#include "base/short.h"

// Adds plane 1 of the main world's size: the main world's Void and Deep Sea, Cave Wall everywhere
// else, hollowed by the caverns, then flooded from its salt water. Returns 1; any other plane
// number is fatal ("wrong agartha plane").
i32 addagarthaplane();
// Places the Lake, the Granite Citadel, maybe a Sealed Chamber, the forests and deposits, and up to
// two pits between a main-world square and the cave below it. Returns 1.
i32 agarthaplanespecterr();
