// Map-view services the game driver calls: the ground pictures and textures (groundpic.h), the
// decorations' point sets, and the month's statistics, which later work builds and which do the
// least their service asks until then.
#pragma once

#include "base/short.h"
#include "mapview/groundpic.h"

void initsprinkles();     // the map decorations' point sets, once
void updatestatistics();  // records the month's statistics; none are kept yet
// The score graphs screen (mode 0: every player); returns at once while no statistics are kept.
i32 viewgraphs(i32 mode);
// The news and the quick-start instructions screens; return at once until they are written.
void newsscreen();
void instructionsscreen();
