// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

i32 sacrlevel = 0;
