// Makes a whole new world as the new-game set-up does (makenewworld) with the world maker's own
// rare sites, and keeps the terrain as the planes were made and as the bridges left it.
#pragma once

#include <array>

#include "world/squares.h"
#include "world/worldfixture.h"
#include "worldgen/newworld.h"
#include "worldgen/plane.h"

struct madeworld {
    i32 w, h;                                                     // the size asked for
    std::array<std::array<i16, MAXWORLDY>, MAXWORLDX> planemade;  // terrain after createrandommap
    std::array<std::array<i16, MAXWORLDY>, MAXWORLDX> bridged;    // terrain after makebridges
};

// The world being made by makeworld, for the stage watcher.
inline madeworld* makingworld = nullptr;

inline void keepterrain(std::array<std::array<i16, MAXWORLDY>, MAXWORLDX>& to) {
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) to[x][y] = square[x][y].tnr;
}

// The same seed for both generators, as the tests have always used.
inline void makeworld(madeworld& m, i32 w, i32 h, i32 soc, u32 seed) {
    preparetables();
    m.w = w;
    m.h = h;
    makingworld = &m;
    makenewworld(w, h, soc, seed, seed, placeworldmakersites, [](newworldstage stage) {
        keepterrain(stage == newworldstage::planesmade ? makingworld->planemade : makingworld->bridged);
    });
    makingworld = nullptr;
}
