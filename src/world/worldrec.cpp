// The world record, its defaults and the fixed participants of a map.
#include "world/worldrec.h"

#include <cstring>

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

void setupfixedplayers() {
    if (world.fixedplayers) {
        for (int p = 0; p <= 3; p++) controller[p] = CONTROLLER_EMPTY;
    }
    for (int p = 0; p < MAXPLAYERS; p++) {
        if (world.fixcontroller[p] == -1) continue;
        controller[p] = world.fixcontroller[p];
        if (world.fixclass[p] != -1) playerclass[p] = world.fixclass[p];
        if (world.fixailevel[p] != -1) cult[p].ailevel = world.fixailevel[p];
        if (world.fixteam[p] != -1) cult[p].team = world.fixteam[p];
    }
}
