// The world record, its defaults and the fixed participants of a map.
#include "world/worldrec.h"

#include <cstring>

#include "base/dbg.h"
#include "world/classes.h"

worldrec world;
i32 worldplayerloc;
void (*initworldhook)() = nullptr;

void initworld() {
    memset(&world, 0, sizeof world);
    for (int p = 0; p < MAXPLAYERS; p++) {
        world.fixclass[p] = -1;
        world.fixcontroller[p] = -1;
        world.fixstart[p] = {-1, -1};
    }
    world.descr[0] = 0;
    world.showflags = 1;
    world.startcitadels = 1;
    world.singlehuman = -1;
    world.commoncause = 0;
    world.tithes = 0;
    world.seals = 0;
    world.riders = 0;
    if (initworldhook) initworldhook();
}

// A map's fixed values are outside input: one out of range is reported and the slot keeps its
// current value, as if the map had not fixed it.
static bool fixok(i32 p, const char* what, i32 v, i32 lo, i32 hi) {
    if (v >= lo && v <= hi) return true;
    Dbg_printf0("The map fixes %s %d for player %d, outside %d..%d; the default is kept.\n", what, v, p, lo, hi);
    return false;
}

void setupfixedplayers() {
    if (world.fixedplayers) {
        for (int p = 0; p <= 3; p++) controller[p] = CONTROLLER_EMPTY;
    }
    for (int p = 0; p < MAXPLAYERS; p++) {
        if (world.fixcontroller[p] == -1) continue;
        controller[p] = world.fixcontroller[p];
        const i16 cls = world.fixclass[p], ai = world.fixailevel[p], team = world.fixteam[p];
        if (cls != -1 && fixok(p, "class", cls, 0, highestclass)) playerclass[p] = cls;
        if (ai != -1 && fixok(p, "AI level", ai, 1, 10)) cult[p].ailevel = ai;
        if (team != -1 && fixok(p, "team", team, 0, 100 + MAXPLAYERS - 1)) cult[p].team = team;
    }
}
