// Reserved unit and commander records (see reserve.h).
#include "net/reserve.h"

#include "base/dbg.h"
#include "world/creation.h"
#include "world/fx.h"
#include "world/players.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/unitslots.h"

// Keeps stocks of dead unit records and free commander records for each player, filled to a fixed
// level by reserveunitsforall. A record belongs to a stock purely by its field values, so the
// counters rescan the tables and the fillers make just the missing number: 280 of 300 on hand
// means 20 more. The fillers must therefore set the very fields the counters test.
i32 countreservedunits(i32 p) {
    if (p < 0) return 0;
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp < 1 && unit[u].owner == p && getunitfx(u, fx_unique, 0) < 1) n++;
    return n;
}

i32 countreservedcoms(i32 p) {
    if (p < 0) return 0;
    i32 n = 0;
    for (i32 c = 0; c <= lastcom(); c++)
        if (com[c].unr < 0 && com[c].reserved == p) n++;
    return n;
}

void reserveunits(i32 p, i32 n) {
    if (p < 0 || p >= MAXPLAYERS) return;
    const i32 have = countreservedunits(p);
    for (i32 k = have; k < n; k++) {
        const i32 u = newunit(-1, -1, OWNER_RESERVE, -1, 0);
        if (u < 0) {
            Dbg_printf("reserveunits: newunit failed\n");
            continue;
        }
        // newunit makes the record under OWNER_RESERVE; passing it to p with hp 0 is what lets
        // countreservedunits find it.
        unit[u].owner = static_cast<i16>(p);
        unit[u].hp = 0;
        unitslotmaybefree(u);
    }
    if (dbglevel >= 1) {
        const i32 now = countreservedunits(p);
        bug2v(now < n, "reserveunits failed %d/%d", now, n);
    }
}

void reservecoms(i32 p, i32 n) {
    if (p < 0 || p >= MAXPLAYERS) return;
    const i32 have = countreservedcoms(p);
    for (i32 k = have; k < n; k++) {
        const i32 c = freecommander(-1);
        if (c < 0) continue;
        com[c].unr = -1;
        // The mark takes the record out of the unreserved ones, so the next freecommander(-1)
        // finds another.
        com[c].reserved = static_cast<i16>(p);
    }
    if (dbglevel >= 1) {
        const i32 now = countreservedcoms(p);
        bug2v(now < n, "reservecoms failed %d/%d", now, n);
    }
}

void reserveunitsforall() {
    Dbg_printf("reserveunitsforall\n");
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (controller[p] != CONTROLLER_HUMAN && controller[p] != CONTROLLER_COMPUTER) continue;
        reserveunits(p, RESERVE_UNITS);
        reservecoms(p, RESERVE_COMS);
    }
}
