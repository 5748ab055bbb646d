// Start values of the world switches.
#include "worldgen/worldswitches.h"

i32 switch_autorun = 0;
i32 switch_autorunplayers = 16;
i32 switch_autorunailevel = 2;
i32 switch_mapw = -1;
i32 switch_maph = -1;
i32 switch_society = -1;
i32 switch_graphs = 0;
i32 switch_northpart = -1;
i32 switch_southpart = -1;
