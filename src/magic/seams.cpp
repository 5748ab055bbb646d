// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

void ritualsendcaster(i32, i32) {}

