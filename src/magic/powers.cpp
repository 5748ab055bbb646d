// Commander powers shared with the rituals.
#include "magic/powers.h"

#include "base/dbg.h"
#include "base/random.h"
#include "magic/spell.h"
#include "magic/summoning.h"
#include "world/fires.h"
#include "world/fx.h"
#include "world/movement.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/worldevents.h"

void performedspec(i32) {}

void performedritual(i32 cnr) {
    i32 u = com2unit(cnr);
    if (event_taint > 0) {
        Dbg_printf("performed tainted ritual\n");
        if (GFARAND(100) < 50 && u >= 0) unit[u].aff |= LO(14);  // the horrors' mark
    }
    performedspec(cnr);
}

void sum_slavehunt(i32 cnr) {
    i32 u = com2unit(cnr);
    if (u < 0 || unitowner(u) < 0 || !mayspec(cnr)) return;
    i32 x, y;
    getpos(u, &x, &y);
    if (!onmap(x, y) || !validterrain(square[x][y].tnr)) return;
    i32 power = getunitfx(u, fx_slavehunter, 1);
    if (power < 1) return;
    if (terrdata[square[x][y].tnr].congregation <= 6) {
        Dbg_printf("slavehunt: Too small congr\n");
        return;
    }
    usecomap(cnr, 0, 3);
    summoning2(u, "Slave", CONTROL_DEFAULT, funnydie(power), 16);
    performedspec(cnr);
}

// 1 when the unit knows a spell that burns forests.
static bool knowsburning(i32 n) {
    for (i16 sp : unit[n].spells) {
        if (sp < 0) break;
        if (sp < MAXSPELLS && (spell[sp].spec & 1)) return true;
    }
    return false;
}

i32 comcanburnforest(i32 cnr) {
    i32 u = com2unit(cnr);
    if (u < 0) return 0;
    i32 v = getcomarmyfx(cnr, fx_burn, 0, 1);
    if (v > 0) return v;
    for (i32 n = 0; n <= lastunit(); n++)
        if (unit[n].hp > 0 && (n == u || unit[n].following == cnr) && knowsburning(n)) return 1;
    return 0;
}

void sum_burn(i32, i32 cnr) {
    if (comcanburnforest(cnr) < 1 || !mayspec(cnr)) return;
    i32 u = com2unit(cnr);
    i32 x, y;
    getpos(u, &x, &y);
    if (!isburnable(x, y)) {
        Dbg_printf("not burnable\n");
        return;
    }
    if (issnowy(x, y)) {
        Dbg_printf("no burning in snow\n");
        return;
    }
    if (square[x][y].burn >= 100) {
        Dbg_printf("already burning\n");
        return;
    }
    burnsquare(x, y);
    usecomap(cnr, 0, 1);
    hook_sendalteredsquaretoserver(unitowner(u), x, y);
}
