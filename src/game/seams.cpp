// Stand-ins for game-driver services that later work builds (see seams.h).
#include "game/seams.h"
