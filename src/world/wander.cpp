// Wandering-monster slots.
#include "world/wander.h"

// The initialisers must number MAXWM: an omitted one becomes 0, which freewm takes as used.
i16 wmtype[MAXWM] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
i16 wmspeed[MAXWM];
i32 crusadetargetp = -1;

i32 freewm() {
    for (i32 i = 0; i < MAXWM; i++)
        if (wmtype[i] < 0) return i;
    return -1;
}
