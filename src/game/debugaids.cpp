// Debug aids.
#include "game/debugaids.h"

#include <cstdio>

#include "base/platform.h"
#include "magic/ritual.h"
#include "ui/seams.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/unit.h"

i32 unitchecksum(i32 u) {
    if (u < 0 || u >= MAXUNITS) return 0;
    const unitrec& r = unit[u];
    u32 h = static_cast<u32>(r.aff) + static_cast<u32>(r.ben);
    h += static_cast<u32>(r.x) + static_cast<u32>(r.y) + static_cast<u32>(10 * r.hp);
    for (i16 v : {r.xp, r.kills, r.mnr, r.owner, r.poison, r.spells[0], r.actspells[0], r.items[0]})
        h += static_cast<u32>(static_cast<i32>(v));
    return static_cast<i32>(h);
}

i32 armychecksum(i32 x, i32 y) {
    i32 h = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.x != x || r.y != y) continue;
        // Unsigned arithmetic for the wrap; the right shift of the signed value extends the sign.
        u32 rotated = (static_cast<u32>(h) << 2) | static_cast<u32>(h >> 30);
        h = static_cast<i32>(static_cast<u32>(unitchecksum(u)) + rotated);
    }
    return h;
}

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
