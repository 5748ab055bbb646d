// Stand-ins for battle services that later work builds (see seams.h).
#include "battle/seams.h"

void doallfights() {}
