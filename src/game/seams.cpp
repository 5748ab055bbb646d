// Stand-in for the new-game set-up (see seams.h).
#include "game/seams.h"

#include <cstdio>

#include "base/dbg.h"

i32 chooseyourgame(i32 mode) {
    Dbg_printf("chooseyourgame %d\n", mode);
    fprintf(stderr, "New games cannot be set up in this build yet.\n");
    return 0;
}

void herocreation(i32) {}
void createshoplist(i32) {}
