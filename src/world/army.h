// The army cache: living units per square.
#pragma once

#include "base/short.h"

inline constexpr u16 ARMYHERE_BATTLE = 65535;  // hostile sides met here: a battle is due

extern u16 armyhere[500][160];
