// Stand-ins for the populators' placing calls (see popseams.h).
#include "worldgen/popseams.h"

#include <cstdio>

#include "base/dbg.h"
#include "world/army.h"
#include "world/conquest.h"
#include "world/creation.h"
#include "world/monster.h"
#include "world/predicates.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/unit.h"

// Creates units and commanders on a square and brings the square's army count, ownership and
// battle state in line with them. populate and popfollowers both end in populate2, while popcom
// creates its commander directly and records it in lastpopcom, which a later popfollowers call can
// pick up through -2.
i32 lastpopcom = -1;

i32 populate2(i32 x, i32 y, const char* monname, i32 count, i32 owner, i32 leader) {
    if (x < 0 || y < 0 || x >= worldxsize || y >= worldysize || count == 0) return -1;
    i32 last = -1;
    // -1 is reserved for a commander; other negative counts skip the loop below and place nothing.
    if (count == -1) {
        const i32 c = newcommander(x, y, owner, monname2nbr(monname, 1));
        if (c < 0) return -1;
        last = com2unit(c);
    } else {
        for (i32 i = 1; i <= count; i++) {
            const i32 u = newunit(x, y, owner, -1, monname2nbr(monname, 1));
            if (u < 0) continue;
            // Stationary units cannot trail a commander, so leader is not applied to them.
            if (!isstationary(u)) unit[u].following = leader;
            last = u;
        }
        if (last < 0) return -1;
    }
    armyhere[x][y] = static_cast<u16>(countmen(x, y));
    maybeconqsquare(x, y);
    // An attacker already recorded for the battle is kept; -1 means none.
    if (armyhere[x][y] == ARMYHERE_BATTLE && square[x][y].attacker == -1)
        square[x][y].attacker = static_cast<i16>(owner);
    return last;
}

i32 populate(i32 x, i32 y, const char* monname, i32 count, i32 owner) {
    return populate2(x, y, monname, count, owner, -1);
}

i32 popcom(const char* monname, i32 owner, i32 x, i32 y, const char* comname) {
    lastpopcom = -1;
    const i32 m = name2mnr(monname);
    if (m < 0 || x < 0 || y < 0) return -1;
    lastpopcom = newcommander(x, y, owner, m);
    if (cominuse(lastpopcom) && comname && comname[0])
        std::snprintf(com[lastpopcom].name, sizeof com[lastpopcom].name, "%.47s", comname);
    maybeconqsquare(x, y);
    return lastpopcom;
}

i32 popfollowers(i32 unr, const char* monname, i32 n) {
    if (unr == -2) unr = com2unit(lastpopcom);
    if (unr < 0 || n < 1 || !unitinuse(unr)) return -1;
    // A unit that itself follows someone passes on its own leader, so newcomers join the same
    // commander instead of forming a chain.
    i32 leader = unit[unr].following >= 0 ? unit[unr].following : unit2com(unr);
    if (leader >= 0 && comowner(leader) != unitowner(unr)) {
        // The parameter monname hides the function of that name, hence the :: in the call.
        Dbg_printf("*** warning: popfollowers, bad com owner %d %s %s\n", comowner(leader), monname,
                   ::monname(unit[unr].mnr));
        leader = -1;
    }
    if (isstationary(unr)) leader = -1;
    return populate2(unit[unr].x, unit[unr].y, monname, n, unit[unr].owner, leader);
}

void setholdit(i32 x, i32 y, i32 on) {
    if (!onmap(x, y)) return;
    if (on)
        square[x][y].spec |= SPEC_HOLDIT | SPEC_HOLDITSPEC;
    else
        square[x][y].spec &= ~(SPEC_HOLDIT | SPEC_HOLDITSPEC);
}

void spawnfungus(i32, i32, i32) {}
