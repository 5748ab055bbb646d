// Map-view services the game driver calls: the ground pictures and textures (groundpic.h), the
// decorations' point sets (sprinkle.h), the news and instructions screens (screen/news.h) and the
// turn statistics and score graphs (statistics.h).
#pragma once

#include "base/short.h"
#include "mapview/groundpic.h"
#include "mapview/screen/news.h"
#include "mapview/sprinkle.h"
#include "mapview/statistics.h"
