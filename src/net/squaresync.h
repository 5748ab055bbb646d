// Terrain changes that a network client asks the server for, and altered squares sent to it.
#pragma once

#include "base/short.h"

// Changes the square's terrain to `to` when from is -1 or the terrain is from or from2; 1 when
// changed, 0 off the map, for a refused change or for `to` outside 0..249.
i32 alterterrainonserver(i32 p, i32 x, i32 y, i32 from, i32 from2, i32 to);
// A network client sends the square's changed fields to the server; nothing otherwise.
void sendalteredsquaretoserver(i32 p, i32 x, i32 y);
