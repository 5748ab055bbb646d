// The binary records of a unit, a commander and a square as saved games, unit files and battle
// replays store them (little-endian, field by field). The readers are checked: they return 0 on a
// short stream or a value outside its field's range and then leave the record untouched.
#pragma once

#include <cstdio>

#include "base/short.h"
#include "world/squares.h"
#include "world/unit.h"

inline constexpr int UNITRECORD_BYTES = 230;
inline constexpr int COMRECORD_AIFIELDS = 8;  // the computer player's plan shorts stored with a commander

void putunit(i32 unr, FILE* f);
// The computer player's plan of a commander: eight arrays of shorts kept above the world, found by
// name in the saved-state table; null while the table is not set (the plan is then written as -1,
// none, and dropped when read).
inline constexpr const char* complanname[COMRECORD_AIFIELDS] = {
    "c_destx", "c_desty", "c_plan", "c_nbrofplans", "c_oldx", "c_oldy", "c_olddestx", "c_olddesty"};
i16* complanrow(i32 k);
void putcom(i32 cnr, FILE* f);
void putsquare(i32 x, i32 y, FILE* f);
// Reads into out; 1 when the record was whole and its values lie in range.
i32 getunit_checked(unitrec* out, FILE* f);
// The plan shorts go to plan (COMRECORD_AIFIELDS of them) unless it is null.
i32 getcom_checked(comrec* out, FILE* f, i16* plan = nullptr);
i32 getsquare_checked(squarerec* out, FILE* f);
