// Speed of way-finding across the largest world and across planes through portals (the level-queue
// flood against the box flood), of way-finding in a crowded late-game world, and of one computer
// player's whole turn with 50 commanders.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/datadir.h"
#include "game/ai/aigame.h"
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
#include "world/unitbits.h"
#include "worldgen/newworld.h"

namespace {

constexpr i32 WALKER = MAXMONSTERS - 1;
constexpr i32 WADER = MAXMONSTERS - 2;  // amphibious, at home in swamps: its army's steps ask every member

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

// A world of w x h (the largest the switches allow by default), seed 7, with n walkers on land of
// the main world in armies of armysize (a commander and its followers on one square). The first
// quarter of the armies is shared out among the other slots, the rest are player 0's. In an army
// of more than one, the commander and every third unit are waders.
void makeworld(i32 n, i32 w = 94, i32 h = 152, i32 armysize = 1) {
    preparetables();
    makenewworld(w, h, 2, 7, 7);
    memset(&mondata[WALKER], 0, sizeof mondata[WALKER]);
    snprintf(mondata[WALKER].name, sizeof mondata[WALKER].name, "Walker");
    mondata[WALKER].hp = 10;
    mondata[WALKER].str = 3;
    mondata[WADER] = mondata[WALKER];
    snprintf(mondata[WADER].name, sizeof mondata[WADER].name, "Wader");
    mondata[WADER].mt[0] = hiword(MT_SWAMP | MT_AMPHIBIOUS);
    mondata[WADER].mt[1] = loword(MT_SWAMP | MT_AMPHIBIOUS);
    monstertablechanged();
    resetunits();
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        controller[p] = p == 0 ? CONTROLLER_COMPUTER : CONTROLLER_SPECIAL;
        cult[p].team = -1;
    }
    activeplayer = 0;
    RANDOMIZE(7);
    const i32 armies = (n + armysize - 1) / armysize;
    i32 x = 0, y = 0;
    for (i32 i = 0; i < n; i++) {
        const i32 a = i / armysize;
        if (i % armysize == 0) {
            do {
                x = plane[0].x + GFARAND(plane[0].w);
                y = GFARAND(plane[0].h);
            } while (!validterrain(square[x][y].tnr) || issea(x, y) || mpcostquery(-1, x, y) > 5);
            com[a].unr = i;
            com[a].reserved = -1;
        }
        resetunit(i);
        unit[i].mnr = armysize > 1 && i % armysize % 3 == 0 ? WADER : WALKER;
        unit[i].owner = static_cast<i16>(a < armies / 4 ? 1 + a % (MAXPLAYERS - 1) : 0);
        unit[i].hp = 10;
        unit[i].x = x;
        unit[i].y = y;
        unit[i].following = i % armysize == 0 ? -1 : a;
    }
    highestunit = n - 1;
    highestcommander = armies - 1;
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

// A late game in winter: 12,000 units in armies of 30, three quarters of them one dominant player's,
// on the settings dialog's largest map (argument 0) or the largest world (1). The last commander
// (its army the last 30 units) finds its way to 20 squares of the main world, as the computer
// player's exploration prices them; every step the flood costs asks about the army's members.
void BM_waytogo_lategame(benchmark::State& state) {
    const bool largest = state.range(0) != 0;
    makeworld(12000, largest ? 94 : 78, largest ? 152 : 60, 30);
    season = 2;  // winter: snow makes most steps ask the army
    const i32 c = highestcommander, u = com[c].unr;
    const i32 x0 = unit[u].x, y0 = unit[u].y;
    std::vector<job> list = jobs(false);  // moves unit 0 about
    unit[0].x = unit[1].x;
    unit[0].y = unit[1].y;
    i32 found = 0;
    for (auto _ : state)
        for (const job& j : list) {
            i32 dx = 0, dy = 0;
            found += waytogo(c, x0, y0, j.x2, j.y2, 100, &dx, &dy) > 0;
        }
    state.counters["ways"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<i64>(list.size()));
    state.SetLabel(largest ? "94 x 152" : "78 x 60");
}
BENCHMARK(BM_waytogo_lategame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// One computer player's whole turn (its turn start, purchases, rituals, powers, moves and trade)
// at month 100 of a fixed-seed game of six classes on a 64 x 48 world, each time from the same
// state.
void BM_aiturn_month100(benchmark::State& state) {
    const std::vector<aigame::seat> seats = {{1, 5}, {2, 5}, {10, 5}, {14, 5}, {21, 5}, {22, 5}};
    aigame::setup(100, 64, 48, seats);
    while (gameturn < 100) aigame::playmonth(nullptr);
    const i32 hu = highestunit, hc = highestcommander;
    std::vector<unitrec> units(unit, unit + hu + 1);
    std::vector<comrec> coms(com, com + hc + 1);
    std::vector<squarerec> squares(&square[0][0], &square[0][0] + MAXWORLDX * MAXWORLDY);
    std::vector<cultrec> players(cult, cult + MAXPLAYERS);
    std::vector<i16> plans(c_plan, c_plan + MAXPLANCOMMANDERS), dx(c_destx, c_destx + MAXPLANCOMMANDERS),
        dy(c_desty, c_desty + MAXPLANCOMMANDERS);
    i32 commanders = 0;
    for (i32 c = 0; c <= hc; c++) commanders += comowner(c) == 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(units.begin(), units.end(), unit);
        std::copy(coms.begin(), coms.end(), com);
        std::copy(squares.begin(), squares.end(), &square[0][0]);
        std::copy(players.begin(), players.end(), cult);
        std::copy(plans.begin(), plans.end(), c_plan);
        std::copy(dx.begin(), dx.end(), c_destx);
        std::copy(dy.begin(), dy.end(), c_desty);
        highestunit = hu;
        highestcommander = hc;
        recalcarmyhere();
        flushcomunitcache(-1);
        RANDOMIZE(5);
        activeplayer = 0;
        state.ResumeTiming();
        beforeturn(0, 0);
        runaiplayer(0);
    }
    state.counters["commanders"] = commanders;
    state.counters["units"] = countarmy(0, -1, -1, -1, 0);
}
BENCHMARK(BM_aiturn_month100)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
