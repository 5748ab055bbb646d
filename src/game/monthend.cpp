// The month's end of the whole world, and the horrors called to marked units.
#include "base/dbg.h"
#include "base/random.h"
#include "battle/driver.h"
#include "game/turnrules.h"
#include "magic/enchant.h"
#include "magic/independents.h"
#include "magic/tithe.h"
#include "worldgen/populate.h"
#include "worldgen/society.h"
#include "world/temperature.h"
#include "world/terrreq.h"
#include "mapview/seams.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/bugcheck.h"
#include "world/cleanup.h"
#include "world/deadgems.h"
#include "world/immortals.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/fires.h"
#include "world/hazards.h"
#include "world/terrainchange.h"
#include "world/seasons.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitslots.h"
#include "world/unitplaces.h"
#include "world/worldevents.h"
#include "worldgen/planeshift.h"
#include "worldgen/populate.h"

namespace {

inline constexpr i32 fx_armycorpseeater = 54;
inline constexpr i32 CLASS_BARON = 1;
inline constexpr u64 AFF_HORRORMARK2 = 0x8000;  // the strongly marked call horrors ten times as often

// Every square, rows outer and columns inner.
template <class F>
void eachsquare(F f) {
    // Both bounds are needed: the world may be smaller than the arrays, and the arrays must not be
    // overrun. The fixed row order also fixes the order in which the callbacks take their random
    // draws.
    for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) f(x, y);
}

// Overspent action points carry over: one month's allowance is subtracted and the rest stays as a
// debt, never below zero. With a maximum of 3, a unit that used 5 starts the new month with 2
// used, and one that used 2 starts with 0.
void recoveractionpoints() {
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        if (r.hp <= 0) continue;
        const i32 left = r.apused - getmaxap(u);
        r.apused = static_cast<i16>(left > 0 ? left : 0);
    }
}

void corpseeaters() {
    unitplacescope places;  // the eaters' followers are made through newunit, which tells the index
    eachsquare([](i32 x, i32 y) {
        const i32 a = armyhere[x][y];
        if (a <= 0 || a == ARMYHERE_BATTLE) return;
        const i32 sum = getarmyfx(square[x][y].defender, x, y, fx_armycorpseeater, 1, 1);
        const i32 eater = armyfxunit;
        // The summed effect is a percentage: 30 succeeds on draws 0 to 29, and 100 or more on
        // every draw. The draw comes first, so it is spent even where no corpse lies. A negative
        // eater must be ruled out before unit[eater] is read.
        if (sum > GFARAND(100) && getdead(x, y, -1) > 0 && eater >= 0) {
            popfollowers(eater, monname(unit[eater].mnr), 1);
            removedead(x, y, -1, 1);
        }
    });
}

void fungusspawns() {
    if (event_fungusyear <= 0) return;
    eachsquare([](i32 x, i32 y) {
        const i32 t = getterrain(x, y);
        if (!validterrain(t)) return;
        const i32 draw = GFARAND(20);
        // A fungus value of 5 beats draws 0 to 4 of 20, a 25% chance, and then passes funnydie(15)
        // to the spawn. A value of 0 never spawns. The draw is already spent by then, whatever the
        // terrain's value or the armies present.
        const i32 f = terrdata[static_cast<size_t>(t)].fungus;
        if (f > draw && armyhere[x][y] == 0) spawnfungus(x, y, funnydie(3 * f));
    });
}

i32 clampx(i32 x) { return x < 0 ? 0 : x >= worldxsize ? worldxsize - 1 : x; }
i32 clampy(i32 y) { return y < 0 ? 0 : y >= worldysize ? worldysize - 1 : y; }

// Clearing takes a full pass of its own because the second pass marks neighbours too. In a single
// pass, a mark set on a square further along would be wiped when the loop reached it. A square no
// longer reached by the enchantment thus loses SPEC_HARMFUL here.
void miasma() {
    eachsquare([](i32 x, i32 y) { square[x][y].spec &= ~SPEC_HARMFUL; });
    eachsquare([](i32 x, i32 y) {
        if (countsquareench(-1, ENCH_MIASMA, x, y) < 1) return;
        square[x][y].spec |= SPEC_HARMFUL;
        // Each of the three picks moves -1, 0 or 1 on both axes, so it may repeat a square or hit
        // the centre. At the map's edge the clamp folds outside picks back onto the border.
        for (i32 k = 0; k < 3; k++) {
            const i32 nx = clampx(x + GFARAND(3) - 1);
            const i32 ny = clampy(y + GFARAND(3) - 1);
            square[nx][ny].spec |= SPEC_HARMFUL;
            if (GFARAND(100) < 50) reducetown(-1, nx, ny, 1);
            if (terrreqok(-6, nx, ny) && GFARAND(100) < 5) destroyterr(-1, nx, ny);
        }
        // The cap on slime molds is rolled anew each time, so growth slows as their number rises
        // instead of stopping at a fixed count.
        if (GFARAND(100) < 50 && countmonsters(x, y, "Slime Mold") < funnydie(20))
            populate(x, y, "Slime Mold", 1, PLAYER_INDEPENDENTS);
        if (GFARAND(100) < 15) populate(x, y, "Swamp Monster", 1, PLAYER_INDEPENDENTS);
    });
}

// Runs after advanceseason in aftergameturn, so it tests the season values of the month just
// begun.
void startofyear() {
    if (season != 0 || seasondelay != 3) return;
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (controller[p] >= 0 && playerclass[p] == CLASS_BARON) doconscription(p);
    gettithes();
}

}  // namespace

void pophorrors(i32 chance) {
    static constexpr const char* horrors[7] = {
        "1d3*Mind Slime Horror", "1d4*Horror Mantis",    "1d6*Soultorn",    "1d2*Spine Membrane Horror & 1d6*Soultorn",
        "1d3*Brass Claw Horror", "1d4*Float Cat Horror", "Gore Tide Horror"};
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.x < 0) continue;
        const u64 aff = getaff(u);
        // The plain mark is required: a unit with only AFF_HORRORMARK2 is skipped. With chance 1,
        // a marked unit calls horrors on 1 draw in 100 and a strongly marked one on 10.
        if (!(aff & AFF_HORRORMARK)) continue;
        const i32 c = (aff & AFF_HORRORMARK2) ? 10 * chance : chance;
        Dbg_printf("pophorrors %s %d\n", unitname(u), c);
        if (GFARAND(100) < c && r.owner >= 0 && r.owner != PLAYER_HORRORS)
            popstring(PLAYER_HORRORS, r.x, r.y, horrors[GFARAND(7)]);
    }
}

void aftergameturn() {
    bugcheck("agt", dbglevel);
    unitslotscope slots;  // spawns, independents, horrors and battles make units all month's end
    spreadallfires();
    recoveractionpoints();
    advanceseason();
    {
        temperaturecachescope sources;  // both passes ask every square's temperature sources
        tempchangeterrain();
        updateground();
    }
    pophorrors(1);
    worldevents1to14();
    corpseeaters();
    eachsquare([](i32 x, i32 y) { executesquarespec(x, y); });
    fungusspawns();
    miasma();
    goldmineevents();
    startofyear();
    travellingmerchant();
    sealedchambers();
    runhatreds();
    updatethevoid();
    independentgeneration();
    drowncheck();
    // The fights come after the spawning steps, so armies that appeared this month end are on the
    // map when battles are settled, and worldcleanup then runs on the outcome.
    doallfights();
    fightsafterreturns();
    worldcleanup();
    checkturn++;
    bugcheck("exit agt", dbglevel);
}
