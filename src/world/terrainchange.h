// Terrain changes during play.
#pragma once

#include "base/short.h"

// Gives the square terrain t (ignored off the map or for a bad terrain) and marks it altered, so
// that it travels in the next turn-result file.
void alterterrain(i32 x, i32 y, i32 t);
