// The description table: the long texts of the things a player can read about, each text line
// led by one or more key lines (":" and the key), ended by ":end".
#pragma once

#include "base/short.h"

extern const char* const descr[];  // entry 0 "No description"

// The index of the text whose key is key, compared without regard to case; 0 when none.
i32 getdescr(const char* key);
// getdescr of the two words joined by one blank.
i32 getdescr2(const char* a, const char* b);
