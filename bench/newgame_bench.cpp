// Speed of a whole new game as the set-up starts it (world, classes, start positions, players) for
// 16 computer players on the largest world, alone and in teams; of the team start-position search
// on its own; and of a new game in the window, from the set-up's Ok to the first name prompt with
// the status boxes drawn, as a player waits for it (goals: under 3 s on the Small map, 40 x 28,
// under 10 s on the largest world). DVH4_NEWGAME_DIGEST=1 prints a digest of each new game (its
// units, commanders, squares, players and the table generator's place), to compare builds.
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
#include "gui/mainevent.h"
#include "scenes.h"
#include "worldgen/society.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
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

u64 fnv(u64 h, const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

void printdigest(u32 seed, const std::string& what) {
    if (!getenv("DVH4_NEWGAME_DIGEST")) return;
    u64 h = 1469598103934665603ull;
    h = fnv(h, unit, sizeof(unitrec) * static_cast<size_t>(highestunit + 1));
    h = fnv(h, com, sizeof(comrec) * static_cast<size_t>(highestcommander + 1));
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        h = fnv(h, square[x], sizeof(squarerec) * static_cast<size_t>(worldysize));
    h = fnv(h, cult, sizeof cult);
    h = fnv(h, &randtabpos, sizeof randtabpos);
    h = fnv(h, &randshift, sizeof randshift);
    h = fnv(h, &randxor, sizeof randxor);
    printf("new game, seed %u, %s: digest %016llx\n", seed, what.c_str(), static_cast<unsigned long long>(h));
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
    const std::string label = std::string(state.range(0) ? "16 players, teams of two" : "16 players alone") +
                              (dialog ? ", 78 x 60" : ", 94 x 152");
    u32 seed = 1;
    for (auto _ : state) {
        participants(seed, state.range(0) != 0, dialog ? 78 : MAXMAPW, dialog ? 60 : MAXMAPH);
        startnewgame(0, 0);
        printdigest(seed++, label);
    }
    state.SetLabel(label);
}
// CPU time is the whole process's: world creation runs threads of its own, and the goal is for
// one core. Seeds 1-4 in every run: the search's cost differs from world to world by a fifth, and
// a count of iterations left to the library would weigh other seeds in other runs.
BENCHMARK(BM_newgame16)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(4);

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

// The window's status boxes drawn: the work is that of BM_newgame16 in teams. Wall time, what the
// player waits for; "status frames" counts the boxes drawn.
void BM_newgameinwindow(benchmark::State& state) {
    if (!scenes::benchwindow()) {
        state.SkipWithError("needs a display");
        return;
    }
    preparetables();
    switch_textonly = 0;
    const i32 w = static_cast<i32>(state.range(0)), h = static_cast<i32>(state.range(1));
    u32 seed = 1;
    i32 frames = 0;
    for (auto _ : state) {
        participants(seed++, true, w, h);
        const i32 f0 = framecount;
        startnewgame(0, 0);
        frames += framecount - f0;
    }
    switch_textonly = 1;
    state.counters["status frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h) + ", 16 players in teams of two");
}
BENCHMARK(BM_newgameinwindow)
    ->Args({40, 28})
    ->Args({MAXMAPW, MAXMAPH})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
