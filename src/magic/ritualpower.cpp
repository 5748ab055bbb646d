// A commander's ritual power.
#include "magic/ritualpower.h"

#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

i32 getritpow(i32 cnr, i32* level) {
    if (level) *level = 0;
    i32 u = com2unit(cnr);
    if (u < 0 || u >= MAXUNITS || (unit[u].ben & BEN_SIMULACRUM)) return 0;
    // The scan runs upward and stops at the first positive value, so 503 at 2 and 510 at 5 give
    // 503 and level 2.
    for (i32 code = SCHOOL_FIRST; code <= SCHOOL_LAST; code++) {
        i32 v = getunitfx(u, code, 1);
        if (v > 0) {
            if (level) *level = v;
            return code;
        }
    }
    return 0;
}
