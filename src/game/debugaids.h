// Aids for finding faults: unit checksums for comparing a replayed battle with the original, the
// list of missing descriptions and the console hook.
#pragma once

#include "base/short.h"
#include "world/checksum.h"  // the unit checksums

// Prints the monster types and rituals without a description; returns the rituals' count.
i32 printmissingdescr();
// The hidden console key's hook; does nothing.
void console();
