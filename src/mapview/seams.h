// Map-view services the game driver calls: the ground pictures and textures (groundpic.h), the
// decorations' point sets, the turn statistics (statistics.h), and screens later work builds,
// which do the least their service asks until then.
#pragma once

#include "base/short.h"
#include "mapview/groundpic.h"
#include "mapview/statistics.h"

void initsprinkles();  // the map decorations' point sets, once
// The news and the quick-start instructions screens; return at once until they are written.
void newsscreen();
void instructionsscreen();
