// Stand-ins for the horror spawners until the horror rules provide them: they place nothing.
#include "worldgen/horrorseam.h"

void spawnlesserhorror(i32, i32, i32, i32) {}
void spawngreaterhorror(i32, i32, i32) {}
void spawndoomhorror(i32, i32, i32) {}
