// Map-view services the game driver calls: the ground pictures and textures (groundpic.h), the
// decorations' point sets (sprinkle.h), the news and instructions screens (screen/news.h), and the
// month's statistics, which later work builds and which do the least their service asks until then.
#pragma once

#include "base/short.h"
#include "mapview/groundpic.h"
#include "mapview/screen/news.h"
#include "mapview/sprinkle.h"

void updatestatistics();  // records the month's statistics; none are kept yet
// The score graphs screen (mode 0: every player); returns at once while no statistics are kept.
i32 viewgraphs(i32 mode);
