// Saved games, map events and the map editor, which later work builds; each does the least its
// service asks and fakes no result.
#pragma once

#include "base/short.h"

i32 save(const char* path, const char* name);  // 0: saved games cannot be written yet
i32 load(const char* path, i32 keepctrl);      // 0: saved games cannot be read yet
void runallevents();                           // the map events; none run yet
void mapeditor();                              // the map editor; returns at once for now
