// Placing functions of the new-world set-up.
#pragma once

#include "base/short.h"

// Turns the square into a random rare place: terrains are drawn from the table generator until
// one carries the rare flag; the square then gets fresh corpses and gems for it.
void putraresquare(i32 x, i32 y);
