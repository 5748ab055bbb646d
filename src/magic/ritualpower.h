// A commander's ritual power: its first ritual school and its level there.
#pragma once

#include "base/short.h"

inline constexpr i32 SCHOOL_FIRST = 501;  // ritual school codes 501..544 (unit fx codes)
inline constexpr i32 SCHOOL_LAST = 544;

// The lowest school code whose summed value on the commander's unit is above 0, that value in level
// (which may be null); 0 and level 0 without a unit, without a school or for a simulacrum.
i32 getritpow(i32 cnr, i32* level);
