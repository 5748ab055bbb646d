// Speed of a whole new game as the set-up starts it (world, classes, start positions, players) for
// 16 computer players on the largest world, alone and in teams; and of the team start-position
// search on its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "game/initvars.h"
#include "game/newgame.h"
#include "game/newgamesetup.h"
#include "game/startpos.h"
#include "game/unithooks.h"
#include "game/worldhooks.h"
#include "worldgen/society.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/worldrec.h"
#include "ui/worldsettings.h"

namespace {

void preparetables() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    registerworldhooks();
    registerunithooks();
    initterrain();
    initmonsters();
    inititems();
    initclasses();
    done = true;
}

void participants(u32 seed, bool teams, i32 w = MAXMAPW, i32 h = MAXMAPH) {
    initvars();
    initworld();
    RANDOMIZE(seed);
    realrandomizeseed(seed);
    society = static_cast<i16>(1 + seed % 6);
    worldxsize = w;
    worldysize = h;
    worldplayerloc = teams ? 1 : 0;
    for (i32 k = 0; k < 16; k++) {
        controller[k] = CONTROLLER_COMPUTER;
        cult[k].ailevel = 2;
        playerclass[k] = -1;
        if (teams) cult[k].team = static_cast<i16>(1 + k / 2);
    }
}

// Arguments: 1 for teams of two with clustered start (the full team search), 0 for lone starts;
// 0 for the largest world (94 x 152), 1 for the settings dialog's largest map (78 x 60).
void BM_newgame16(benchmark::State& state) {
    preparetables();
    const bool dialog = state.range(1) != 0;
    u32 seed = 1;
    for (auto _ : state) {
        participants(seed++, state.range(0) != 0, dialog ? 78 : MAXMAPW, dialog ? 60 : MAXMAPH);
        startnewgame(0, 0);
    }
    state.SetLabel(std::string(state.range(0) ? "16 players, teams of two" : "16 players alone") +
                   (dialog ? ", 78 x 60" : ", 94 x 152"));
}
// CPU time is the whole process's: world creation runs threads of its own, and the goal is for
// one core.
BENCHMARK(BM_newgame16)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The team search alone (1,000,000 placings, 200,000 trims and swaps) over 8 teams of two.
void BM_setupteamlocations(benchmark::State& state) {
    preparetables();
    participants(3, true);
    newgame(MAXMAPW, MAXMAPH, 3);
    for (i32 k = 0; k < 16; k++) playerclass[k] = static_cast<i16>(1 + k);
    fixteams();
    for (auto _ : state) setupteamlocations();
}
BENCHMARK(BM_setupteamlocations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
