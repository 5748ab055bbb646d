// A small world for the fuzz targets that need the game's tables: one plane of plain terrain, the
// monster, item and terrain tables loaded, the layers connected, and no unit or commander in it.
// A battle of archers and spearmen on it writes the seed replay.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/replay.h"
#include "game/layers.h"
#include "world/army.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/plane.h"

// Sets the world up once, with the figure sizes of the data directory DVH4_DATA (else
// "build/fuzz/data"); every later call only empties the unit tables again.
inline void fuzzworld() {
    static const bool made = [] {
        const char* data = std::getenv("DVH4_DATA");
        std::snprintf(filepath_data, sizeof filepath_data, "%s", data ? data : "build/fuzz/data");
        connectlayers();
        switch_textonly = 1;
        initterrain();
        restoremonsters();
        initmonsters();
        inititems();
        resetterrain();
        std::memset(itemhere, -1, sizeof itemhere);
        highestplane = -1;
        worldxsize = worldysize = 0;
        const i32 p = addplane("Orvande", 12, 10);
        for (i32 x = plane[p].x; x < plane[p].x + 12; x++)
            for (i32 y = 0; y < 10; y++) {
                square[x][y].tnr = TERR_PLAIN;
                square[x][y].basetemp = 25;
            }
        for (i32 k = 0; k < MAXPLAYERS; k++) {
            cult[k].team = -1;
            controller[k] = k < 3 ? CONTROLLER_COMPUTER : -1;
        }
        output_bool = 0;
        delay = 0;
        return true;
    }();
    (void)made;
    resetunits();
    highestcommander = -1;
    std::memset(armyhere, 0, sizeof armyhere);
}

// Writes a replay of twelve archers and a commander against sixteen spearmen on (4, 4) to path;
// the unit tables are emptied again afterwards. 1 written.
inline i32 fuzzreplayseed(const char* path, i32 seed) {
    fuzzworld();
    const i32 archer = monname2nbr("Archer", 0), spearman = monname2nbr("Spearman", 0);
    if (archer < 0 || spearman < 0) return 0;
    auto add = [](i32 type, i32 owner) {
        const i32 u = highestunit + 1;
        resetunit(u);
        unitrec& r = unit[u];
        r.mnr = static_cast<i16>(type);
        r.owner = static_cast<i16>(owner);
        r.x = 4;
        r.y = 4;
        r.hp = mondata[type].hp;
        r.spells[0] = r.actspells[0] = -1;
        highestunit = u;
        return u;
    };
    const i32 leader = add(archer, 0);
    std::memset(&com[0], 0, sizeof com[0]);
    std::snprintf(com[0].name, sizeof com[0].name, "%s", "Fuzz");
    com[0].unr = leader;
    com[0].reserved = -1;
    highestcommander = 0;
    for (i32 i = 0; i < 11; i++) unit[add(archer, 0)].following = 0;
    for (i32 i = 0; i < 16; i++) add(spearman, 1);
    square[4][4].attacker = 0;
    square[4][4].defender = 1;
    calcarmyhere(4, 4);
    fight_attacker = 0, fight_defender = 1, fight_xpos = 4, fight_ypos = 4, fight_seed = seed;
    RANDOMIZE(static_cast<std::uint32_t>(seed));
    calculatefort(4, 4, 0);
    calculateranks(-1, 4, 4);
    const i32 ok = savefight(path);
    fuzzworld();
    return ok;
}
