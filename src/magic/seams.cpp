// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

void performrepeatrituals(i32) {}
const char* ritualname(i32) { return ""; }
