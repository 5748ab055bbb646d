// Stand-ins for map-view services that later work builds (see seams.h).
#include "mapview/seams.h"

void updatestatistics() {}
i32 viewgraphs(i32) { return 0; }
