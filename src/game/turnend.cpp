// The end of a player's turn, and the player's uncontrolled movers.
#include <cstring>

#include "base/dbg.h"
#include "base/switches.h"
#include "battle/damage.h"
#include "battle/driver.h"
#include "magic/castcheck.h"
#include "game/turnrules.h"
#include "gui/dialogs.h"
#include "magic/independents.h"
#include "worldgen/populate.h"
#include "worldgen/society.h"
#include "mapview/seams.h"
#include "mapview/shownunit.h"
#include "ui/seams.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/bugcheck.h"
#include "world/hasowned.h"
#include "world/elimination.h"
#include "world/immortals.h"
#include "world/item.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "worldgen/plane.h"
#include "worldgen/planeshift.h"

// The temporary units of the turn (summoned for it) go at its end.
static void removetempunits() {
    // Items rarely make their bearer temporary: when none of the table does, the unit's own bits
    // decide alone and its items need not be read.
    bool items = false;
    for (i32 it = 0; it <= highestitem && it < MAXITEMS; it++) items |= (item[it].aff & AFF_TEMPORARY) != 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp > 0 && ((r.aff & AFF_TEMPORARY) || (items && (getaff(u) & AFF_TEMPORARY)))) hit2(u, 9999);
    }
}

void fightsafterreturns() {
    i32 stayed = 0;
    const i32 back = returnimmortals(&stayed);
    // A round of fights with no battle due is its consistency check alone, which finds nothing on a
    // world that the last round's check passed and nothing changed since.
    if (back + stayed > 0 || anybattledue()) doallfights();
}

void slotturnend(i32 player) {
    deletemessages(player);
    moveallwanderingmonsters(player);
    moveplayerloners(player);
    moveplayerstupids(player);
    performrepeatrituals(player);
    if (!(switch_server > 0 && player + 1 <= 20 && sameteam(player, player + 1))) {
        doallfights();
        fightsafterreturns();
        if (anybattledue()) doallfights();
        removedeadplayers();
    }
    afterturn(player);
}

void afterturn(i32 player) {
    if (static_cast<u32>(player) > 20) return;
    bugcheck("aftu", dbglevel);
    for (i32 c = 0; c <= lastcom(); c++) {
        const i32 u = com2unit(c);
        if (!unitinuse(u) || !(unit[u].ben & BEN_VISITINGHADES) || unit[u].hp <= 0 || unit[u].owner != player) continue;
        if (unit2plane(u) == PLANE_HADES)
            planeshiftcom(c, PLANE_ORVANDE, 0, 0, 0, 0, static_cast<u32>(BEN_VISITINGHADES));
        unit[u].ben &= ~BEN_VISITINGHADES;
    }
    for (i32 u = 0; u <= lastunit(); u++) {
        // The benefit bits first: they lie in the record's first cache line, the hit points and
        // the owner three lines on.
        if (!(unit[u].ben & BEN_VISITINGHADES) || unit[u].hp <= 0 || unit[u].owner != player) continue;
        if (unit2plane(u) == PLANE_HADES) planeshiftunit(u, PLANE_ORVANDE);
        unit[u].ben &= ~BEN_VISITINGHADES;
    }
    removetempunits();
    bulletin2(-1, "%s", "");
    hasownedturn(player);
    bugcheck("exit aftu", dbglevel);
}

void moveplayerloners(i32 player) {
    Dbg_printf("moveplayerloners\n");
    bugcheck("moveplayerloners", dbglevel);
    if (player >= 0) {
        clearmiucache();
        std::memset(moved_bool, 0, sizeof moved_bool);
        for (i32 u = 0; u <= lastunit(); u++) {
            const unitrec& r = unit[u];
            if (r.owner != player || r.hp <= 0 || r.x < 0 || !(getmt(u) & MT_RANDOMMOVER)) continue;
            for (i32 k = 0; k < 3; k++) onerandommove(u);
            bulletin2(-1, "%s", "");
        }
    }
    bugcheck("exit moveplayerloners", dbglevel);
}

void moveplayerstupids(i32 player) {
    Dbg_printf("moveplayerstupids\n");
    bugcheck("moveplayerstupids", dbglevel);
    if (player >= 0) {
        clearmiucache();
        std::memset(moved_bool, 0, sizeof moved_bool);
        // Only squares where the player has stupid units at the start can qualify; units that an
        // independent move brings elsewhere mark their new square as moved.
        static u8 candidate[500][160];
        std::memset(candidate, 0, sizeof candidate);
        for (i32 u = 0; u <= lastunit(); u++) {
            const unitrec& r = unit[u];
            if (r.owner == player && r.hp > 0 && onmap(r.x, r.y) && (getmt(u) & MT_STUPID)) candidate[r.x][r.y] = 1;
        }
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
            bulletin2(-1, "%s", "");
            for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
                const i32 a = armyhere[x][y];
                if (a == 0 || !candidate[x][y]) continue;
                if (a != ARMYHERE_BATTLE && !sameteam(square[x][y].defender, player)) continue;
                if (wanderarmyhere(x, y)) continue;
                const i32 n = countarmy(player, x, y, -1, static_cast<i32>(MT_STUPID));
                if (!moved_bool[x][y] && n > 0) independentmove(x, y, 0, static_cast<u32>(MT_STUPID));
            }
        }
    }
    bugcheck("exit moveplayerstupids", dbglevel);
}
