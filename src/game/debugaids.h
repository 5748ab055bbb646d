// Aids for finding faults: unit checksums for comparing a replayed battle with the original, the
// list of missing descriptions and the console hook (the commander list is in
// game/screen/debugscreens.h).
#pragma once

#include "base/short.h"

// Wrapping sum over the unit's state (afflictions and benefits low words, position, 10 x hit
// points, experience, kills, type, owner, poison, first spell, first memorised spell, first item);
// 0 for u < 0.
i32 unitchecksum(i32 u);
// Running checksum over the units on (x, y) in unit order: h = c(u) + ((h << 2) | (h >> 30)).
i32 armychecksum(i32 x, i32 y);
// Prints the monster types and rituals without a description; returns the rituals' count.
i32 printmissingdescr();
// The hidden console key's hook; does nothing.
void console();
