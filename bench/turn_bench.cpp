// Speed of the monthly unit effects: every living unit of the sixteen players passes through the
// month's steps once, over a full world of 90,000 units of the shipped types. The world is put
// back before each month, outside the timing, so every month starts from the same state.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "benchgame.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/monthly.h"
#include "world/planes.h"
#include "worldgen/plane.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"

namespace {

std::vector<unitrec> savedunits;
std::vector<comrec> savedcoms;
std::vector<squarerec> savedsquares;

// 400 x 150 squares of mixed terrain; armies of 4 or 5 units on 20,000 squares, every fiftieth
// army led by a commander, owners spread over the sixteen players.
void makeworld() {
    static bool done = false;
    if (done) return;
    benchgame::datatables();
    benchgame::oneplane(400, 150);
    const i32 terrains[] = {TERR_PLAIN, TERR_FOREST, TERR_HILLS, TERR_FARM, TERR_TUNDRA, TERR_DESERT};
    for (i32 x = 0; x < 400; x++)
        for (i32 y = 0; y < 150; y++) {
            square[x][y].tnr = static_cast<i16>(terrains[(x * 3 + y * 5) % 6]);
            square[x][y].basetemp = 25;
            square[x][y].dead[1] = static_cast<i16>((x + y) % 3);
        }
    resetunits();
    for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].team = static_cast<i16>(100 + p);
    i32 u = 0;
    for (i32 sq = 0; u < MAXUNITS; sq++) {
        i32 x = (sq * 7919) % 400, y = (sq * 104729 / 400) % 150;
        i32 owner = sq % 16;
        i32 n = 4 + sq % 2;
        i32 leader = -1;
        for (i32 k = 0; k < n && u < MAXUNITS; k++, u++) {
            unitrec& r = unit[u];
            resetunit(u);
            r.mnr = static_cast<i16>((u * 37) % (highestmonster + 1));
            r.owner = static_cast<i16>(owner);
            r.x = x;
            r.y = y;
            r.hp = static_cast<i16>(mondata[r.mnr].hp > 2 ? mondata[r.mnr].hp - 2 : 1);
            if (u % 13 == 0) r.aff |= 1;  // diseased
            if (k == 0 && sq % 50 == 0 && highestcommander + 1 < MAXCOMMANDERS) {
                i32 c = ++highestcommander;
                memset(&com[c], 0, sizeof com[c]);
                snprintf(com[c].name, sizeof com[c].name, "Lord %d", c);
                com[c].unr = u;
                com[c].reserved = -1;
                com[c].insanity = static_cast<i16>(c % 100);
                leader = c;
            } else if (leader >= 0) {
                r.following = leader;
            }
        }
    }
    highestunit = MAXUNITS - 1;
    savedunits.assign(unit, unit + MAXUNITS);
    savedcoms.assign(com, com + MAXCOMMANDERS);
    savedsquares.assign(&square[0][0], &square[0][0] + MAXWORLDX * MAXWORLDY);
    done = true;
}

void restoreworld() {
    std::copy(savedunits.begin(), savedunits.end(), unit);
    std::copy(savedcoms.begin(), savedcoms.end(), com);
    std::copy(savedsquares.begin(), savedsquares.end(), &square[0][0]);
    highestunit = MAXUNITS - 1;
}

// Argument 1: with the consistency checks at entry and exit that every turn step runs; 0: without.
void BM_monthlyuniteffects(benchmark::State& state) {
    makeworld();
    switch_nochecks = state.range(0) ? 0 : 1;
    for (auto _ : state) {
        state.PauseTiming();
        restoreworld();
        RANDOMIZE(12345);
        state.ResumeTiming();
        for (i32 p = 0; p < 16; p++) monthlyuniteffects(p);
    }
    state.SetItemsProcessed(state.iterations() * MAXUNITS);
    switch_nochecks = 0;
}
BENCHMARK(BM_monthlyuniteffects)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
