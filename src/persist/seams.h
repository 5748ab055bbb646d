// Saved games, map events and the map editor, which later work builds; each does the least its
// service asks and fakes no result.
#pragma once

#include "base/short.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"

void runallevents();                           // the map events; none run yet
void mapeditor();                              // the map editor; returns at once for now
