// Speed of the world rules that run most often on the largest world: the vision update after one
// army's step (against the whole-world update it replaces in the mover), and the monthly income
// totals of sixteen players.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "game/worldhooks.h"
#include "worldgen/society.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/income.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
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
#include "worldgen/specterrain.h"

namespace {

constexpr i32 PLAYERS = 16;
constexpr i32 ARMIES = 40;    // per player
constexpr i32 ARMYSIZE = 12;  // units per army
constexpr i32 INDEPENDENTS = 3000;

// The largest world the switches allow, sixteen players each owning a band of the main world
// and Agartha with forty armies of twelve, and independents scattered everywhere.
void bigworld() {
    static bool done = false;
    if (done) return;
    done = true;
    switch_textonly = 1;
    if (const char* data = getenv("DVH4_DATA")) snprintf(filepath_data, sizeof filepath_data, "%s", data);
    initterrain();
    restoremonsters();
    initmonsters();
    initclasses();
    registerworldhooks();
    resetterrain();
    resetunits();
    memset(armyhere, 0, sizeof armyhere);
    clearmapmarks();
    RANDOMIZE(4);
    realrandomizeseed(4);
    society = 1;
    setupsociety(society);
    worldxsize = 94;
    worldysize = 152;
    createrandommap();
    makebridges();
    for (i32 y = 0; y < plane[0].h; y++)
        for (i32 x = 0; x < plane[0].w; x++) specterrain(x, y);
    deathrealmspecterr();
    voidplanespecterr();
    infernalplanespecterr();
    agarthaplanespecterr();
    elementalplanespecterr();
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        controller[p] = p < PLAYERS ? CONTROLLER_COMPUTER : CONTROLLER_SPECIAL;
        playerclass[p] = p < PLAYERS ? 1 + p % 20 : -1;
        cult[p].team = static_cast<i16>(100 + p);
    }
    // Bands of rows of the main world and of Agartha.
    for (i32 pl : {PLANE_ORVANDE, PLANE_AGARTHA}) {
        const planerec& P = plane[pl];
        for (i32 x = P.x; x < P.x + P.w; x++)
            for (i32 y = P.y; y < P.y + P.h; y++)
                if (!sea(x, y) && GFARAND(3) > 0) square[x][y].owner = static_cast<i8>((y - P.y) * PLAYERS / P.h);
    }
    i32 soldier = monname2nbr("Spearman", 0), scout = monname2nbr("Augur", 0);
    auto addunit = [](i32 mnr, i32 owner, i32 x, i32 y) {
        i32 u = highestunit + 1;
        resetunit(u);
        unit[u].mnr = static_cast<i16>(mnr < 0 ? 0 : mnr);
        unit[u].owner = static_cast<i16>(owner);
        unit[u].hp = 10;
        unit[u].x = x;
        unit[u].y = y;
        highestunit = u;
        return u;
    };
    const planerec& O = plane[PLANE_ORVANDE];
    for (i32 p = 0; p < PLAYERS; p++)
        for (i32 a = 0; a < ARMIES; a++) {
            i32 x = O.x + GFARAND(O.w), y = O.y + (p * O.h + GFARAND(O.h)) / PLAYERS;
            i32 c = highestcommander + 1;
            com[c].unr = addunit(a % 8 == 0 ? scout : soldier, p, x, y);
            highestcommander = c;
            for (i32 k = 1; k < ARMYSIZE; k++) unit[addunit(soldier, p, x, y)].following = c;
        }
    for (i32 i = 0; i < INDEPENDENTS; i++) addunit(soldier, 16, GFARAND(worldxsize), GFARAND(worldysize));
    recalcarmyhere();
}

// The army of commander 0 (player 0) steps east and back; after each step the mover asks for the
// vision of the army's new square. Both updates are timed on the same steps; "ratio" is how many
// times the whole-world update costs the local one.
void BM_updateknownby(benchmark::State& state) {
    bigworld();
    updateknownby(0);
    i32 c = 0, dir = 1;
    double whole = 0, near = 0;
    for (auto _ : state) {
        i32 b = com[c].unr;
        i32 ox = unit[b].x, oy = unit[b].y, nx = ox + dir;
        if (nx < plane[0].x || nx >= plane[0].x + plane[0].w) {
            dir = -dir;
            nx = ox + dir;
        }
        for (i32 u = 0; u <= highestunit; u++)
            if (u == b || unit[u].following == c) unit[u].x = nx;
        calcarmyhere(ox, oy);
        calcarmyhere(nx, oy);
        dir = -dir;
        auto t0 = std::chrono::steady_clock::now();
        updateknownbynear(0, nx, oy, 0);
        auto t1 = std::chrono::steady_clock::now();
        if (state.range(0)) updateknownby(0);
        auto t2 = std::chrono::steady_clock::now();
        near += std::chrono::duration<double, std::micro>(t1 - t0).count();
        whole += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    state.counters["near_us"] = near / static_cast<double>(state.iterations());
    if (state.range(0)) {
        state.counters["whole_us"] = whole / static_cast<double>(state.iterations());
        state.counters["ratio"] = near > 0 ? whole / near : 0;
    }
    state.SetLabel(state.range(0) ? "step, local and whole-world update" : "step, local update");
}
BENCHMARK(BM_updateknownby)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The month's totals of every kind for sixteen players, as the start of each turn computes them.
void BM_income16(benchmark::State& state) {
    bigworld();
    i64 total = 0;
    for (auto _ : state) {
        total = 0;
        for (i32 p = 0; p < PLAYERS; p++)
            for (i32 k = 0; k < 13; k++) total += worldmodifiedincome(p, k);
        benchmark::DoNotOptimize(total);
    }
    state.counters["total"] = static_cast<double>(total);
}
BENCHMARK(BM_income16)->Unit(benchmark::kMillisecond);

}  // namespace
