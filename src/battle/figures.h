// Sizes of the monster figures of "monster.trs", which decide how many battlefield cells a unit covers.
#pragma once

#include "base/short.h"

inline constexpr int MONSPRDIMCACHE = 16384;

// Width, height and drawn height (from the top visible row down to the bottom edge) of sprite spr
// of "monster.trs" in the data directory, cached per sprite; in text-only mode the drawn height is
// the height. Outputs are left alone for spr < 0; any pointer may be null. A sprite the archive
// does not hold, or an archive that cannot be read, measures 0 x 0.
void monsprdim(i32 spr, i32* w, i32* h, i32* realh);
// Forgets the cache and the loaded archive (after the data directory or the archive changed).
void resetmonsprdim();
