// The kinds of enchantment that rituals lay on squares, by number: the enchantment table is the
// magic rules' own (magic/enchant.h), but the world rules and the map view ask for kinds too.
#pragma once

#include "base/short.h"

inline constexpr i32 ENCH_SECONDSUN = 4;
inline constexpr i32 ENCH_IRONGATE = 5;
inline constexpr i32 ENCH_ENCHANTEDGATE = 6;
inline constexpr i32 ENCH_MOUNTAINLAIR = 7;
inline constexpr i32 ENCH_VAFURFLAMES = 8;
inline constexpr i32 ENCH_MIRRORWALL = 9;
inline constexpr i32 ENCH_WALLOFTORMENT = 10;
inline constexpr i32 ENCH_MIASMA = 12;
inline constexpr i32 ENCH_ETERNALPYRE = 13;
