// Makes a whole new world as the new-game set-up does: the society's chances, the planes, bridges,
// the special terrain of the main world, a few rare places and a coral tower, and the sites of the
// other planes in their order. Keeps the terrain as the planes were made and as the bridges left it.
#pragma once

#include <array>
#include <cstring>

#include "worldgen/raresquare.h"
#include "world/squares.h"
#include "magic/society.h"
#include "world/army.h"
#include "world/square.h"
#include "world/worldfixture.h"
#include "worldgen/agartha.h"
#include "worldgen/bridges.h"
#include "worldgen/elemental.h"
#include "worldgen/hades.h"
#include "worldgen/inferno.h"
#include "worldgen/mainplane.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"
#include "worldgen/specterrain.h"

struct madeworld {
    i32 w, h;                                                     // the size asked for
    std::array<std::array<i16, MAXWORLDY>, MAXWORLDX> planemade;  // terrain after createrandommap
    std::array<std::array<i16, MAXWORLDY>, MAXWORLDX> bridged;    // terrain after makebridges
};

inline void makeworld(madeworld& m, i32 w, i32 h, i32 soc, u32 seed) {
    preparetables();
    resetworld();
    memset(armyhere, 0, sizeof armyhere);
    clearmapmarks();
    RANDOMIZE(seed);
    realrandomizeseed(seed);
    society = static_cast<i16>(soc);
    setupsociety(soc);
    m.w = w;
    m.h = h;
    worldxsize = w;
    worldysize = h;
    createrandommap();
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) m.planemade[x][y] = square[x][y].tnr;
    makebridges();
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) m.bridged[x][y] = square[x][y].tnr;
    const planerec& p = plane[PLANE_ORVANDE];
    for (i32 y = 0; y < p.h; y++)
        for (i32 x = 0; x < p.w; x++) specterrain(x, y);
    // Rare places (wonders, volcanoes, cloud castles among them) and a coral tower in the deep sea,
    // so that the Void and the realms have sites to join.
    i32 x, y;
    for (i32 i = 0; i < 6; i++)
        if (randomlocation2(PLANE_ORVANDE, 1, 0, 1, -1, -1, &x, &y)) putraresquare(x, y);
    if (randloc(PLANE_ORVANDE, TERR_DEEPSEA, &x, &y)) putterrain(x, y, 221);
    deathrealmspecterr();
    voidplanespecterr();
    infernalplanespecterr();
    agarthaplanespecterr();
    elementalplanespecterr();
}
