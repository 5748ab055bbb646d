// Unit checksums for the debug log.
#include "world/checksum.h"

#include "world/battlesize.h"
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
        if (!unitishere(u, x, y)) continue;
        // Unsigned arithmetic for the wrap; the right shift of the signed value extends the sign.
        u32 rotated = (static_cast<u32>(h) << 2) | static_cast<u32>(h >> 30);
        h = static_cast<i32>(static_cast<u32>(unitchecksum(u)) + rotated);
    }
    return h;
}
