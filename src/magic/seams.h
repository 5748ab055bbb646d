// Magic services that later work builds; each does the least its service asks and fakes no result.
#pragma once

#include "base/short.h"

// The sacrifice level the ritual screen casts at (the computer player's powers set it to 2).
extern i32 sacrlevel;
