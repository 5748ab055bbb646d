// What the benchmarks share: the text-only program with its content tables, a world of one plane
// to fill, a scratch folder for a game's files, and an unattended game played by the turn driver.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "game/turn.h"
#include "textgame.h"
#include "world/planes.h"
#include "world/squares.h"
#include "world/state.h"
#include "worldgen/plane.h"
#include "worldgen/worldswitches.h"

namespace benchgame {

// The program text-only and silent with the hooks registered, and the terrain, monster and item
// tables and the classes read from the data directory (DVH4_DATA).
inline void programstart() {
    textgame::textonly();
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    textgame::tables();
    initclasses();
}

// The terrain, monster and item tables read text-only from the data directory (DVH4_DATA); no
// hooks, and the other switches as they are.
inline void datatables() {
    switch_textonly = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    textgame::tables();
}

// The grid emptied (resetterrain) and laid out as the one plane "Orvande" of w x h squares, every
// square of it of terrain fill when fill >= 0; the plane's number.
inline i32 oneplane(i32 w, i32 h, i32 fill = -1) {
    resetterrain();
    highestplane = -1;
    worldxsize = worldysize = 0;
    const i32 pl = addplane("Orvande", w, h);
    if (fill >= 0)
        for (i32 x = plane[pl].x; x < plane[pl].x + w; x++)
            for (i32 y = 0; y < h; y++) square[x][y].tnr = static_cast<i16>(fill);
    return pl;
}

// A new folder /tmp/<prefix>XXXXXX, made the working folder and the temporary one and removed when
// the program ends; "" when none could be made. Once a program.
inline std::string scratchfolder(const char* prefix) {
    static std::string dir;
    std::string name = std::string("/tmp/") + prefix + "XXXXXX";
    if (!mkdtemp(name.data()) || chdir(name.c_str()) != 0) return "";
    dir = name;
    snprintf(filepath_temp, sizeof filepath_temp, "%s", dir.c_str());
    atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    return dir;
}

// An unattended game (the players the autorun sets up) on w x h squares from the seed of both
// generators, played by the turn driver from its new-game set-up to its end or month limit.
inline void autorun(i32 w, i32 h, u32 seed) {
    textgame::autorunswitches(w, h, seed);
    laddat_global = 0;
    start(0);
}

}  // namespace benchgame
