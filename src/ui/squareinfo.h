// The debug box of one square.
#pragma once

#include "base/short.h"

// Lists the state of square (x, y) in a box with Ok (in text-only mode on the debug log);
// nothing off the map.
void squareinfobox(i32 x, i32 y);
