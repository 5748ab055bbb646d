// Saved games, map events and the map editor, which later work builds; each does the least its
// service asks and fakes no result.
#pragma once

#include "base/short.h"

i32 save(const char* path, const char* name);  // 0: saved games cannot be written yet
i32 load(const char* path, i32 keepctrl);      // 0: saved games cannot be read yet
i32 loadmap(const char* path, i32 flag);       // 0: map files cannot be read yet (says so)
void runallevents();                           // the map events; none run yet
void mapeditor();                              // the map editor; returns at once for now
i32 countsavedgames();                         // saved games in the saved-games directory; 0 while none can be read
i32 loadscreen();                              // the load screen; 0 (nothing loaded) while none can be read
