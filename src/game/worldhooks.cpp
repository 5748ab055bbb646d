// The world rules' hooks into the layers above them.
#include "game/worldhooks.h"

#include "battle/battlefield.h"
#include "magic/enchant.h"
#include "magic/seams.h"
#include "magic/spell.h"
#include "magic/terrreq.h"
#include "mapview/ground.h"
#include "net/squaresync.h"
#include "worldgen/planeshift.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "worldgen/planeknown.h"
#include "worldgen/sea.h"
#include "worldgen/worldswitches.h"

static i32 battlerunning() { return fight_active > 0 ? 1 : 0; }
static i32 battlewinner() { return fight_winner; }
static void clearbattlewinner() { fight_winner = -1; }
static i32 autorun() { return switch_autorun ? 1 : 0; }

// No network ground packet yet: the local change, which also marks the plane's picture for rebuilding.
static i32 alterground(i32 player, i32 x, i32 y, i32 ground) {
    (void)player;
    if (!onmap(x, y) || ground < 0 || ground > 16) return 0;
    putground(x, y, ground);
    return 1;
}

static i32 spellentry(i32 i, const char** name, i32* path, i32* level) {
    if (i < 0 || i >= MAXSPELLS || spell[i].path == SPELLPATH_END) return 0;
    *name = spell[i].name;
    *path = spell[i].path;
    *level = spell[i].level;
    return 1;
}

static void squareextras(i32 x, i32 y, i32 out[5]) {
    out[0] = iseastcoast(x, y);
    out[1] = isnorthcoast(x, y);
    out[2] = sealook(x, y);
}

void registerworldhooks() {
    worldhook.terrreqok = terrreqok;
    worldhook.countsquareench = countsquareench;
    worldhook.alterterrainonserver = alterterrainonserver;
    worldhook.altergroundonserver = alterground;
    worldhook.sendalteredsquaretoserver = sendalteredsquaretoserver;
    worldhook.floodplane = floodplane;
    worldhook.updateplanesknownby = updateplanesknownby;
    worldhook.battlerunning = battlerunning;
    worldhook.battlewinner = battlewinner;
    worldhook.clearbattlewinner = clearbattlewinner;
    worldhook.autorun = autorun;
    worldhook.spellentry = spellentry;
    worldhook.squareextras = squareextras;
    worldhook.planeshiftcom = planeshiftcom;
    worldhook.checkallench = checkallench;
    worldhook.learnnewspell = learnnewspell;
}
