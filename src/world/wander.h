// Wandering-monster slots.
#pragma once

#include "base/short.h"

inline constexpr int MAXWM = 10;

extern i16 wmtype[MAXWM];  // -1 free slot
extern i16 wmspeed[MAXWM];
