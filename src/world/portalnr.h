// Numbers for new portal pairs (pits, tunnels, gateways): the range 1000..10999, never one that a
// square already carries, so that two pairs never merge into one group.
#pragma once

#include "base/short.h"

inline constexpr i32 PORTALNR_FIRST = 1000;
inline constexpr i32 PORTALNR_COUNT = 10000;

// 1 when a square of the world carries nr or -nr.
i32 portalnrinuse(i32 nr);
// A free pair number: 1000 + GFARAND(10000) (table generator), drawn again while it is in use; after
// 100 draws in use, the next free number above the last one drawn (wrapping). -1 when all 10,000
// are in use.
i32 newportalnumber();
