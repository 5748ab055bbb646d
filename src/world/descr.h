// The description table: the long texts of the things a player can read about, each text line
// led by one or more key lines (":" and the key), ended by ":end".
#pragma once

#include "base/short.h"

extern const char* const descr[];  // entry 0 "No description"
extern const i32 descrcount;       // entries, ":end" included

// The index of the text whose key is key, compared without regard to case; 0 when none.
i32 getdescr(const char* key);
// getdescr of the two words joined by one blank.
i32 getdescr2(const char* a, const char* b);
// getdescr, else the first key agreeing with key in its first 15, 12, 9, 6 or 3 characters (tried
// in that order, case ignored; a key shorter than the length must match whole); 0 when none.
i32 getdescrfuzzy(const char* key);
// The description of monster type mnr: the key "mon<mnr>", else "+<n> <name>" for the n-th (from 0)
// of a series of records named alike, else the name; 0 when none.
i32 getmondescr(i32 mnr);
