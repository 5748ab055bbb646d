// Eating settlements, burning forests, libraries, slave hunts and the closing steps of every power.
#include "magic/powers.h"
#include "magic/castcheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "gui/dialogs.h"
#include "magic/learning.h"
#include "magic/summoning.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "base/platform.h"
#include "world/fires.h"
#include "world/fortify.h"
#include "world/fx.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/worldevents.h"
#include "world/orders.h"
#include "worldgen/society.h"

namespace {

bool onmapterrain(i32 u) {
    // The terrain number is checked here because eatvillage goes on to index terrdata with it.
    return u >= 0 && onmap(unit[u].x, unit[u].y) && validterrain(getterrain(unit[u].x, unit[u].y));
}

void say(const char* text) {
    if (output_bool) boxmsg("%s", text);
}

bool edible(const char* name) {
    // The match is exact and case-sensitive, so a settlement renamed in the terrain table stops
    // being edible until this list is changed too.
    for (const char* e : {"Farm", "Hamlet", "Village", "Coastal Hamlet"})
        if (std::strcmp(name, e) == 0) return true;
    return false;
}

}  // namespace

i32 commanderof(i32 u) {
    const i32 c = unit2com(u);
    return c >= 0 ? c : unitinuse(u) ? unit[u].following : -1;
}

i32 eatvillage(i32 cnr) {
    orderscope order(comowner(cnr));
    i32 u = comliveunit(cnr);
    i32 power = u >= 0 ? getunitfx(u, fx_eatvillage, 0) : 0;
    if (power <= 0 || !onmapterrain(u)) return -1;
    if (!mayspec(cnr)) {
        say("Not possible right now");
        return -1;
    }
    const i32 x = unit[u].x, y = unit[u].y;
    const terrrec& t = terrdata[getterrain(x, y)];
    if (!edible(t.name)) {
        say(t.sacr < 1 ? "Not enough people here" : t.sacr < 3 ? "Wrong terrain" : "Too many people here");
        return -2;
    }
    char text[120];
    std::snprintf(text, sizeof text, "%s has been eaten on", t.name);
    reducetown(unit[u].owner, x, y, 1);
    // Stronger eaters pay less: power 1 costs 3 action points, power 2 costs 2, and 3 or more
    // costs 1.
    usecomap(cnr, 0, std::max(1, 4 - power));
    com[cnr].insanity = 0;
    say(text);
    return 1;
}

i32 comcanburnforest(i32 cnr) {
    i32 u = comliveunit(cnr);
    if (u < 0) return 0;
    // A positive effect value is returned as it is; the scan for burning spells runs only without
    // one and can give no more than 1.
    i32 v = getcomarmyfx(cnr, fx_burn, 0, 1);
    if (v > 0) return v;
    for (i32 k = 0; k <= lastunit(); k++)
        if (unit[k].hp > 0 && (k == u || unit[k].following == cnr) && (getunitspellspec(k) & SPELLSPEC_BURN)) return 1;
    return 0;
}

void sum_burn(i32 player, i32 cnr) {
    (void)player;
    orderscope order(comowner(cnr));
    if (comcanburnforest(cnr) < 1 || !mayspec(cnr)) return;
    // Needs no check of its own, because comcanburnforest gives 1 or more only for a commander
    // with a living unit.
    i32 u = comliveunit(cnr);
    const i32 x = unit[u].x, y = unit[u].y;
    // The refusals cost no action points; only the last branch spends one. A square whose burn is
    // above 0 but below 100 can still be lit.
    if (!isburnable(x, y)) {
        Dbg_printf("not burnable\n");
    } else if (issnowy(x, y)) {
        Dbg_printf("no burning in snow\n");
    } else if (square[x][y].burn >= 100) {
        Dbg_printf("already burning\n");
    } else {
        burnsquare(x, y);
        usecomap(cnr, 0, 1);
        notealteredsquare(x, y);
    }
}

i32 librarystudycost(i32 level) { return level <= 1 ? 50 : level == 2 ? 125 : 500; }

i32 libmasterycost(i32 unr) {
    // A unit without the effect gets the same price as one with value 1, so the price alone does
    // not show that a mastery is possible.
    i32 m = unr >= 0 ? getunitfx(unr, fx_librarymastery, 0) : 0;
    return m <= 1 ? 75 : m == 2 ? 150 : 600;
}

void uselibrary(i32 unr, i32 path, i32 level) {
    orderscope order(unitowner(unr));
    if (!unitinuse(unr) || unit[unr].owner < 0 || !onmap(unit[unr].x, unit[unr].y)) return;
    const i32 x = unit[unr].x, y = unit[unr].y;
    const i32 lib = getlibvalue(x, y);
    const i32 cnr = commanderof(unr);
    if (lib < 1 || (square[x][y].spec & SPEC_NOLIBRARY) || !mayspec(cnr)) return;
    if (path == -1) path = getmagicpath(unr);
    if (path < 1) return;
    const i32 p = getpathlevel(unr, path);
    // Only a level left to chance is bounded here: library 3 and path level 2 roll with 2. A level
    // passed in is used as it stands.
    if (level == -1) level = die(std::min(lib, p));
    Dbg_printf("%s uselib known %d/%d (path %d, level %d)\n", unitname(unr), nofknownspells(unr, path, level),
               nofpathspells(path, level), path, level);
    // When the unit already knows every spell of this path and level, nothing is learned and no
    // action points are spent.
    if (nofpathspells(path, level) > nofknownspells(unr, path, level)) {
        learnnewspell(unr, path, level);
        // Spells above the unit's path level take longer: level 3 at path level 1 costs 5 points,
        // level 1 at path level 1 costs 3, and level 1 at path level 3 costs 1.
        usecomap(cnr, 0, std::max(1, level - p + 3));
    }
    performedspec(cnr);
}

const char* librarycheck(i32 unr, i32 level) {
    if (!unitinuse(unr) || unit[unr].owner < 0) return "Not possible right now";
    if (level > 0 && !mayspec(commanderof(unr))) return "Not possible right now";
    // Level 0 stands for mastery, which takes its price from the unit instead of the level.
    const i32 cost = level > 0 ? librarystudycost(level) : libmasterycost(unr);
    if (!hasresources(unit[unr].owner, RES_GOLD, cost)) return "Not enough gold";
    return nullptr;
}

i32 librarymastery(i32 unr) {
    if (librarycheck(unr, 0)) return 0;
    orderscope order(unit[unr].owner);
    // The fee is read from the unit's effects, so it has to be taken before performmastery changes
    // the type.
    addresources(unit[unr].owner, RES_GOLD, -libmasterycost(unr));
    performmastery(unr);
    usecomap(commanderof(unr), 0, 3);
    notechangedunit(unr);
    return 1;
}

i32 librarystudy(i32 unr, i32 path, i32 level) {
    // A level below 1 must stop here, because librarycheck would take it for a mastery and check
    // that price.
    if (level < 1 || librarycheck(unr, level)) return 0;
    orderscope order(unit[unr].owner);
    addresources(unit[unr].owner, RES_GOLD, -librarystudycost(level));
    uselibrary(unr, path, level);
    return 1;
}

void sum_slavehunt(i32 cnr) {
    orderscope order(comowner(cnr));
    const i32 u = comliveunit(cnr);
    if (u < 0 || unit[u].owner < 0 || !mayspec(cnr) || !onmap(unit[u].x, unit[u].y)) return;
    const i32 power = getunitfx(u, fx_slavehunter, 0);
    // The effect is both the permit and the size of the die for the catch; the hunt costs 3 action
    // points whatever the power.
    if (power < 1) return;
    const i32 t = getterrain(unit[u].x, unit[u].y);
    if (validterrain(t) && terrdata[t].congregation > 6) {
        usecomap(cnr, 0, 3);
        summoning2(u, "Slave", 999, funnydie(power), 16);
        performedspec(cnr);
    } else {
        Dbg_printf("slavehunt: Too small congr\n");
    }
}

void performedspec(i32 cnr) { (void)cnr; }

void performedritual(i32 cnr) {
    if (event_taint > 0) {
        Dbg_printf("performed tainted ritual\n");
        i32 u = comliveunit(cnr);
        // The draw comes before the test of u, so the generator advances equally with or without a
        // living caster.
        if (GFARAND(100) < 50 && u >= 0) unit[u].aff |= LO(14);
    }
    performedspec(cnr);
}
