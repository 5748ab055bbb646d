// The "Random Map Settings" dialog: the size and society of a new random world and three game
// options, or the same preset by switches.
#pragma once

#include "base/short.h"

// The map sizes a random world may have. Wider or higher main worlds, with their rings and the
// five other planes, would not fit the 500 x 160 squares of the world.
inline constexpr i32 MINMAPSIZE = 20;
inline constexpr i32 MAXMAPW = 94;
inline constexpr i32 MAXMAPH = 152;

// Lets the player choose (or takes from the switches) the world's size and society. 1 with
// worldxsize, worldysize (one square more or less than the size chosen, within the limits above)
// and society (1 to 6, "Random" resolved) set; 0 when the player cancels, with every setting as
// it was before.
i32 customizedworld();
