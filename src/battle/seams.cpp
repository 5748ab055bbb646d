// Stand-ins for battle services that later work builds (see seams.h).
#include "battle/seams.h"

void doallfights() {}
void weaponhit(i32, i32, i32, u64, i32, i32, i32*, i32) {}
i32 armystrength(i32, i32) { return 0; }
