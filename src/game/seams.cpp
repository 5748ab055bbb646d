// Stand-ins for game-driver services that later work builds (see seams.h).
#include "game/seams.h"

void herocreation(i32) {}
void createshoplist(i32) {}
void startviewmove(i32, i32, i32, i32) {}
void endviewmove(i32, i32) {}
