// The computer player's use of its commanders' powers.
#include "game/ai/computerspec.h"

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "game/ai/aiarmy.h"
#include "game/specialloc.h"
#include "magic/seams.h"
#include "magic/powers.h"
#include "magic/priests.h"
#include "ui/seams.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/fx.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/worldevents.h"
#include "world/worldrec.h"

namespace {

// Spends one commander's round on its powers. The entry point first rejects commanders that cannot
// act, then tries the special square, the library, burning, the slave hunt, the village and the
// ceremonies in a fixed order, and gathers loners last. Most choices are random draws, and a draw
// placed after other tests in a condition happens only when those pass.
void priestactions(i32 cnr, i32 p) {
    Dbg_printf("  computerspec priest\n");
    cost_priest(cnr);
    if (countplayermonsters(p, "Arch Bishop") < 1) sum_priest(ceremony_archbishop, cnr, -1);
    if (countplayermonsters(p, "Cardinal") < 1) sum_priest(ceremony_cardinal, cnr, -1);
    if (countplayermonsters(p, "Pontiff") < 1) sum_priest(ceremony_pontiff, cnr, -1);
    if (GFARAND(100) < 10) sum_priest(ceremony_inquisition, cnr, -1);
    if (GFARAND(100) < 10) {
        const i32 e = randomenemy(p);
        if (e >= 0) sum_priest(ceremony_crusade, cnr, e);
    }
    if (world.seals > 0) {
        if (GFARAND(100) < 25) sum_priest(ceremony_favor, cnr, -1);
    } else {
        sum_priest(ceremony_seal, cnr, -1);
    }
    // Both prices grow linearly with what is already held: with cost2i 10, cost2 50 and 3 seals
    // the first is 80. The relics must cover the dearer of the two, because the ceremony is drawn
    // only afterwards.
    const i32 seal = world.seals * cost2i + cost2, devotion = cult[p].blesscount * cost3i + cost3;
    if (cult[p].res[RES_RELICS] >= (seal > devotion ? seal : devotion) && GFARAND(100) < 50) {
        // Below six seals the two ceremonies are equally likely. From six on, the seal keeps only
        // 5 in 100 of the second half, 2.5 in 100 overall.
        if (GFARAND(100) < 50)
            sum_priest(ceremony_devotion, cnr, -1);
        else if (world.seals >= 6)
            sum_priest(GFARAND(100) < 5 ? ceremony_seal : ceremony_devotion, cnr, -1);
        else
            sum_priest(ceremony_seal, cnr, -1);
    }
    sum_priest(ceremony_convert, cnr, -1);
}

}  // namespace

i32 wanttousesquare(i32 unr, i32 x, i32 y) {
    if (x < 0 || y < 0 || !onmap(x, y)) return 0;
    const i32 p = unitowner(unr);
    if (p < 0) return 0;
    // For the first three places the answer depends on the used flag: a player who gains from the
    // place wants it while the flag is clear, any other player while it is set.
    const bool on = (square[x][y].spec & SPEC_USED) != 0;
    switch (square[x][y].tnr) {
        case TERR_STONEHENGE:
            return (usesherbs(p) || usesweed(p)) ? !on : on;
        case TERR_SHIPSTONES:
            return usesfungus(p) ? !on : on;
        case TERR_TEMPLEPYRAMID:
            return ((usessacr(p) || useshands(p)) && !usesfungus(p)) ? !on : on;
        case TERR_COLOSSUS:
            return 1;
        case TERR_CRYSTALGLOBE:
            return GFARAND(100) < 70 ? 1 : 0;
        default:
            return 0;
    }
}

i32 randomenemy(i32 p) {
    for (i32 i = 0; i < 1000; i++) {
        // Slots are drawn with replacement, so each qualifying one is equally likely and the
        // bounded loop ends even when none qualifies.
        const i32 e = GFARAND(MAXPLAYERS);
        if ((controller[e] == CONTROLLER_HUMAN || controller[e] == CONTROLLER_COMPUTER) && !sameteam(p, e)) return e;
    }
    return -1;
}

void computerspec(i32 cnr) {
    bugcheck("cs", 0);
    const i32 u = com2unit(cnr);
    if (u < 0 || unit[u].hp <= 0 || !onmap(unit[u].x, unit[u].y)) return;
    const i32 p = unit[u].owner;
    if (p < 0 || p >= MAXPLAYERS || !mayspec(cnr)) return;
    sacrlevel = 2;
    output_bool = 0;
    const i32 burner = getcomarmyfx(cnr, fx_burn, 0, 0);
    const i32 slaver = getcomarmyfx(cnr, fx_slavehunter, 0, 0);
    if (dbglevel >= 1) {
        i32 pct = 0;
        pct = 100 + getcomfx(cnr, fx_ritualcost, 1);
        const i32 dx = unit[u].x - citadelx[p], dy = unit[u].y - citadely[p];
        // The logged distance is squared and divided by the map's squared diagonal: 60 and 80
        // squares off on a 100 by 100 map gives 10000 / 20000 = 0.50.
        const f32 size = static_cast<f32>(worldxsize) * worldxsize + static_cast<f32>(worldysize) * worldysize;
        Dbg_printf("computerspec %s, cost %d, burner %d, slaver %d, disttohome %.2f\n", fullcomname(cnr), pct, burner,
                   slaver, size > 0 ? (dx * dx + dy * dy) / size : 0.0);
    }
    const i32 x = unit[u].x, y = unit[u].y;
    if (wanttousesquare(u, x, y)) usesquare(x, y, cnr);
    if (GFARAND(100) < 20) uselibrary(u, -1, -1);
    if (burner >= 1 && burner <= 99 && !usesherbs(p) && !usesfungus(p) && getapleftwithunits(cnr) > 2) sum_burn(1, cnr);
    // The more slaves stand here, the rarer the hunt: with 30 the draw must be 31 to 99, a chance
    // of 69 in 100, and with 99 or more it does not happen.
    if (slaver > 0 && countarmy2(p, x, y, "Slave", 0) < GFARAND(100)) sum_slavehunt(cnr);
    if (getunitfx(u, fx_eatvillage, 0) > 0 && com[cnr].insanity > 9) eatvillage(cnr);
    if (getcomfx(cnr, fx_priestsofel, 1) > 0 && event_taint < 1) priestactions(cnr, p);
    pickuploners(cnr);
    bugcheck("exit cs", 0);
    Dbg_printf("  computerspec done\n");
}
