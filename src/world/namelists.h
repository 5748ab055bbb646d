// The 53 lists of random names from which commanders are named, chosen by monster type.
#pragma once

#include "base/short.h"

inline constexpr int nofnamelists = 53;
inline constexpr int maxnamesperlist = 1500;  // entries a list may hold, "end" included

// Names per list before its closing "end"; 27, 28 and 38 are empty.
extern const i32 namelistcount[nofnamelists];

// List n (0..52): its names in order, then the entry "end".
extern const char* const* const randomnamedata[nofnamelists];
