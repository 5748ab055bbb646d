// Stand-ins for map-view services that later work builds (see seams.h).
#include "mapview/seams.h"

void newsscreen() {}
void instructionsscreen() {}
