// The altered squares a network client sends to the server. The client changes its own world at
// once (alterterrainif, world/orders.h); the order that made the change sends each square it
// altered when it is done, and the server checks and applies it.
#pragma once

#include "base/short.h"

// A network client sends the square's changed fields to the server; nothing otherwise.
void sendalteredsquaretoserver(i32 p, i32 x, i32 y);
