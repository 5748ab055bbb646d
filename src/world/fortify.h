// How a square defends: siegeable or not, its battle fortification features, its fortification
// as a number, and its library knowledge. Every query answers 0 for a square without terrain.
#pragma once

#include "base/short.h"
#include "world/fx.h"


i32 issiegeable(i32 x, i32 y);   // 0/1: siegeable terrain, mine-fortifying units or a Mountain Lair
u32 getfort(i32 x, i32 y);       // FORT_ bits with the walls and gates of units and enchantments
i32 getfortvalue(i32 x, i32 y);  // 0..3: walls, battlements and towers of getfort
i32 getlibvalue(i32 x, i32 y);   // 0..3: library level 1 (1) plus level 2 (2)
