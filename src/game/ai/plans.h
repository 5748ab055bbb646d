// The computer players' plan of each commander, kept beside the commander records.
#pragma once

#include "base/short.h"

inline constexpr int MAXPLANCOMMANDERS = 5000;

extern i16 c_destx[MAXPLANCOMMANDERS];  // destination square; -1 none
extern i16 c_desty[MAXPLANCOMMANDERS];
extern i16 c_plan[MAXPLANCOMMANDERS];
extern i16 c_nbrofplans[MAXPLANCOMMANDERS];
extern i16 c_oldx[MAXPLANCOMMANDERS];
extern i16 c_oldy[MAXPLANCOMMANDERS];
extern i16 c_olddestx[MAXPLANCOMMANDERS];
extern i16 c_olddesty[MAXPLANCOMMANDERS];
