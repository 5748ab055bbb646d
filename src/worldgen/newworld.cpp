// The whole making of a new random world.
#include "worldgen/newworld.h"

#include <cstring>

#include "base/random.h"
#include "worldgen/society.h"
#include "world/army.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/agartha.h"
#include "worldgen/bridges.h"
#include "worldgen/elemental.h"
#include "worldgen/hades.h"
#include "worldgen/inferno.h"
#include "worldgen/mainplane.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"
#include "worldgen/raresquare.h"
#include "worldgen/specterrain.h"

// Builds a random world straight into the global plane, grid, unit and army state and returns
// nothing. makenewworld runs top to bottom: it clears old state, seeds both generators, has the
// planes made, and then changes squares on them. placeworldmakersites is the step used when the
// caller passes no sites function; a search of it that finds no square is dropped, not repeated.
void placeworldmakersites() {
    i32 x, y;
    for (i32 i = 0; i < 6; i++)
        if (randomlocation2(PLANE_ORVANDE, 1, 0, 1, -1, -1, &x, &y)) putraresquare(x, y);
    if (randloc(PLANE_ORVANDE, TERR_DEEPSEA, &x, &y)) putterrain(x, y, TERR_CORALTOWERS);
}

void makenewworld(i32 w, i32 h, i32 soc, u32 tableseed, u32 systemseed, newworldsites sites, newworldwatch watch) {
    // The grid is emptied by createrandommap's first shaping attempt.
    resetunits();
    // From -1, the next addplane hands out index 0 and puts that plane at x 0.
    highestplane = -1;
    memset(armyhere, 0, sizeof armyhere);
    clearmapmarks();
    RANDOMIZE(tableseed);
    realrandomizeseed(systemseed);
    society = static_cast<i16>(soc);
    setupsociety(soc);
    worldxsize = w;
    worldysize = h;
    createrandommap();
    if (watch) watch(newworldstage::planesmade);
    makebridges();
    if (watch) watch(newworldstage::bridged);
    const planerec& p = plane[PLANE_ORVANDE];
    // The loops use x and y without adding p.x and p.y, which fits only a plane at the grid's
    // origin, where addplane puts index 0.
    for (i32 y = 0; y < p.h; y++)
        for (i32 x = 0; x < p.w; x++) specterrain(x, y);
    if (sites) sites();
    deathrealmspecterr();
    voidplanespecterr();
    infernalplanespecterr();
    agarthaplanespecterr();
    elementalplanespecterr();
}
