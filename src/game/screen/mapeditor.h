// The map editor screen (--mapeditor): paints a world on the map screen and loads and saves it as
// a map file.
#pragma once

#include "base/short.h"

// Runs the editor on a new random world until the user quits; nothing is saved unasked.
void mapeditor();
// The list of every terrain; the number picked, or -1.
i32 terrainselector();
