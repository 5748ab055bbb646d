// Wandering-monster slots.
#include "world/wander.h"

i16 wmtype[MAXWM] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
i16 wmspeed[MAXWM];
