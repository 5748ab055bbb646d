// Placing functions of the new-world set-up.
#pragma once

#include "base/short.h"

// Turns the square into a random rare place: terrains are drawn with GFARAND(highestterr) until
// one carries the rare flag; the square then gets fresh corpses and gems for it. 1 when a rare
// place was made; 0, with nothing drawn or changed, when no terrain the draw can give is rare.
i32 putraresquare(i32 x, i32 y);
