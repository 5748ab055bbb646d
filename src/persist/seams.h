// Saved games, map events and the map editor, which later work builds; each does the least its
// service asks and fakes no result.
#pragma once

#include "base/short.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"

i32 loadscreen();                              // the load screen; 0 (nothing loaded) while none can be read
