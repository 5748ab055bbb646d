// Checksums over units, which the battle prints into the debug log so that a replayed battle can be
// compared with the battle as first fought, line by line.
#pragma once

#include "base/short.h"

// Wrapping sum over the unit's state (afflictions and benefits low words, position, 10 x hit
// points, experience, kills, type, owner, poison, first spell, first memorised spell, first item);
// 0 for u < 0.
i32 unitchecksum(i32 u);
// Running checksum over the living units on (x, y) in unit order: h = c(u) + ((h << 2) | (h >> 30)).
i32 armychecksum(i32 x, i32 y);
