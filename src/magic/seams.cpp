// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

void performrepeatrituals(i32) {}
void runinfernoplayer(i32) {}
void runhadesplayer(i32) {}
void moveallindependents(i32) {}
const char* ritualname(i32) { return ""; }
