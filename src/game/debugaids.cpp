// Debug aids.
#include "game/debugaids.h"

#include <cstdio>

#include "base/platform.h"
#include "magic/ritual.h"
#include "world/descr.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/unit.h"

// Walks the monster table up to its first row with spr -1, then the rituals from 1 to
// highestritual, and prints the name of each entry whose description lookup gives less than 1,
// with a summary line after each list.
i32 printmissingdescr() {
    i32 monsters = 0, missing = 0;
    for (i32 m = 0; m < MAXMONSTERS && mondata[m].spr != -1; m++, monsters++) {
        if (getmondescr(m) < 1) {
            printf("%s\n", mondata[m].name);
            missing++;
        }
    }
    printf("%d missing monster descriptions (%d monsters)\n", missing, monsters);
    i32 rituals = 0;
    // Starts again from 0, so the monsters counted above stay out of the returned number.
    missing = 0;
    for (i32 r = 1; r <= highestritual; r++, rituals++) {
        if (getritdescr(r) < 1) {
            printf("%s\n", ritualname(r));
            missing++;
        }
    }
    printf("%d missing ritual descriptions (%d rituals)\n", missing, rituals);
    return missing;
}

void console() {}
