// Reading the army cache by square.
#pragma once

#include "base/short.h"

// The cache value of the square read as signed 16 bits: the living units there, or -1 when a
// battle is due; 0 off the world.
i32 getarmyhere(i32 x, i32 y);
