// Terrain decoration sets: which decorations dress a square of the world map, by its terrain:
// trees, plants and stones of "tree.trs", the mountain and hill pieces of "terrain.trs", and the
// buildings of many sites stood upright on their squares so that trees and units overlap them.
#pragma once

#include "base/short.h"

inline constexpr i32 TREESPR = 4;       // "tree.trs"
inline constexpr i32 TREESPRITES = 64;  // pictures in it: every row of the table has one

// Queues the decorations of square (x, y) as map sprites.
void sprinkletrees(i32 x, i32 y);
