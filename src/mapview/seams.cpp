// Stand-ins for map-view services that later work builds (see seams.h).
#include "mapview/seams.h"

void initbackground() {}
void clearbackground() {}
void loadbgdata() {}
void initsprinkles() {}
void updateground() {}
void updatestatistics() {}
