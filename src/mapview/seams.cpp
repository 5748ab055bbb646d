// Stand-ins for map-view services that later work builds (see seams.h).
#include "mapview/seams.h"

void initbackground() {}
void clearbackground() {}
void loadbgdata() {}
void initsprinkles() {}
void updateground() {}
void updatestatistics() {}
i32 mostimportantunit(i32, i32, i32, i32, i32, i32* cnr) {
    if (cnr) *cnr = -1;
    return -1;
}
void clearmiucache() {}
