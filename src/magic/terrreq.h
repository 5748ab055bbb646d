// Terrain requirements: one number naming where something may happen, a terrain (0 or more, by its
// name) or a group of squares (negative).
#pragma once

#include "base/short.h"

// Groups the world rules name.
inline constexpr i32 TREQ_ANYWHERE = -1;
inline constexpr i32 TREQ_FORESTS = -6;
inline constexpr i32 TREQ_FORTIFIEDCITADELS = -9;
inline constexpr i32 TREQ_GREATERMINES = -12;
inline constexpr i32 TREQ_SETTLEMENTS = -14;
inline constexpr i32 TREQ_SWAMPS = -20;
inline constexpr i32 TREQ_CITADELS = -23;
inline constexpr i32 TREQ_IMPORTANT = -33;
inline constexpr i32 TREQ_BLESSABLE = -34;
inline constexpr i32 TREQ_VOIDPORTAL = -53;

// 1 when the square lies on the world, has a terrain, lies on a plane and meets treq: -1 anywhere,
// 0 or more every terrain of that terrain's name, the groups above by their rules (other groups
// match nothing here). Fatal "bad treq %d" outside -100..300.
i32 terrreqok(i32 treq, i32 x, i32 y);
