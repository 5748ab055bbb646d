// The map square popup: a small box near the bottom of the map screen describing the square under
// the mouse (terrain and name, fire, its income and properties as icons, enchantments, the army).
#pragma once

#include "base/short.h"

// Builds the popup box of (x, y) for viewer p; nothing for a square p does not know. p above 20
// is fatal ("ctp: bad player").
void createterrainpopup(i32 p, i32 x, i32 y);
// Adds the icon row of (x, y) to the box being built (with tips, tooltips; with movecost, the move
// cost icons); its width in units, 0 for an empty row or a square without terrain.
i32 PrintTerrIncome(i32 p, i32 x, i32 y, i32 tips, i32 movecost);
