// Speed of way-finding across the largest world and across planes through portals (the level-queue
// flood against the box flood), and of one computer player's whole turn with 50 commanders.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "game/ai/aiturn.h"
#include "game/ai/plans.h"
#include "game/ai/waytogo.h"
#include "world/army.h"
#include "world/item.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/terrainquery.h"
#include "world/unit.h"
#include "worldgen/newworld.h"

namespace {

constexpr i32 WALKER = MAXMONSTERS - 1;

void preparetables() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initterrain();
    restoremonsters();
    initmonsters();
    inititems();
    done = true;
}

// The largest world the switches allow, seed 7, with n walkers of player 0 on land of the main
// world.
void makeworld(i32 n) {
    preparetables();
    makenewworld(94, 152, 2, 7, 7);
    memset(&mondata[WALKER], 0, sizeof mondata[WALKER]);
    snprintf(mondata[WALKER].name, sizeof mondata[WALKER].name, "Walker");
    mondata[WALKER].hp = 10;
    mondata[WALKER].str = 3;
    resetunits();
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        controller[p] = p == 0 ? CONTROLLER_COMPUTER : CONTROLLER_SPECIAL;
        cult[p].team = -1;
    }
    activeplayer = 0;
    RANDOMIZE(7);
    for (i32 i = 0; i < n; i++) {
        i32 x, y;
        do {
            x = plane[0].x + GFARAND(plane[0].w);
            y = GFARAND(plane[0].h);
        } while (!validterrain(square[x][y].tnr) || issea(x, y) || mpcostquery(-1, x, y) > 5);
        resetunit(i);
        unit[i].mnr = WALKER;
        unit[i].owner = 0;
        unit[i].hp = 10;
        unit[i].x = x;
        unit[i].y = y;
        unit[i].following = -1;
        com[i].unr = i;
        com[i].reserved = -1;
    }
    highestunit = highestcommander = n - 1;
    recalcarmyhere();
}

struct job {
    i32 x1, y1, x2, y2;
};

// Start and target pairs the walker can stand on: on the main world, or with a target on another
// plane.
std::vector<job> jobs(bool crossplane) {
    std::vector<job> out;
    RANDOMIZE(crossplane ? 11 : 13);
    while (out.size() < 20) {
        const i32 pl = crossplane ? 1 + GFARAND(highestplane) : 0;
        job j{plane[0].x + GFARAND(plane[0].w), GFARAND(plane[0].h), plane[pl].x + GFARAND(plane[pl].w),
              GFARAND(plane[pl].h)};
        unit[0].x = j.x1;
        unit[0].y = j.y1;
        if (mayentersquare(0, j.x1, j.y1) > 0 && mayentersquare(0, j.x2, j.y2) > 0) out.push_back(j);
    }
    return out;
}

// Argument 0: the level-queue flood, 1: the box flood.
void waybench(benchmark::State& state, bool crossplane) {
    makeworld(1);
    const std::vector<job> list = jobs(crossplane);
    waytogo_boxflood = static_cast<i32>(state.range(0));
    i32 found = 0;
    for (auto _ : state)
        for (const job& j : list) {
            unit[0].x = j.x1;
            unit[0].y = j.y1;
            i32 dx = 0, dy = 0;
            found += waytogo(0, j.x1, j.y1, j.x2, j.y2, 100, &dx, &dy) > 0;
        }
    waytogo_boxflood = 0;
    state.counters["ways"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<i64>(list.size()));
}

void BM_waytogo_largestworld(benchmark::State& state) { waybench(state, false); }
void BM_waytogo_acrossplanes(benchmark::State& state) { waybench(state, true); }
BENCHMARK(BM_waytogo_largestworld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_waytogo_acrossplanes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One whole turn of a computer player with 50 commanders, each starting fresh.
void BM_aiturn_50commanders(benchmark::State& state) {
    makeworld(50);
    std::vector<unitrec> start(unit, unit + 50);
    updateknownby(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (i32 i = 0; i < 50; i++) unit[i] = start[i];
        for (i16& v : c_plan) v = 0;
        for (i16& v : c_destx) v = -1;
        for (i16& v : c_desty) v = -1;
        recalcarmyhere();
        RANDOMIZE(3);
        state.ResumeTiming();
        runaiplayer(0);
    }
}
BENCHMARK(BM_aiturn_50commanders)->Unit(benchmark::kMillisecond);

}  // namespace
