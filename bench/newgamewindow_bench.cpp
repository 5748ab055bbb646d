// A new game in the window, from the set-up's Ok to the first player's name prompt: the world,
// the start positions and the players made with the status boxes drawn, as a player waits for
// them. Goals: under 3 s on the Small map (40 x 28), under 10 s on the largest world (94 x 152).
// Wall time: what the player waits for.
#include <benchmark/benchmark.h>

#include <string>

#include "base/random.h"
#include "base/switches.h"
#include "game/initvars.h"
#include "game/newgamesetup.h"
#include "game/unithooks.h"
#include "game/worldhooks.h"
#include "gui/mainevent.h"
#include "scenes.h"
#include "world/classes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/worldrec.h"
#include "worldgen/society.h"
#include "worldgen/worldsettings.h"

namespace {

// Sixteen computer players: the human's name prompt comes after all of this, and a computer
// player's slot does the same work without waiting for input.
void participants(u32 seed, i32 w, i32 h) {
    initvars();
    initworld();
    RANDOMIZE(seed);
    realrandomizeseed(seed);
    society = static_cast<i16>(1 + seed % 6);
    worldxsize = w;
    worldysize = h;
    worldplayerloc = 1;
    for (i32 k = 0; k < 16; k++) {
        controller[k] = CONTROLLER_COMPUTER;
        cult[k].ailevel = 2;
        playerclass[k] = -1;
        cult[k].team = static_cast<i16>(1 + k / 2);
    }
}

void BM_newgameinwindow(benchmark::State& state) {
    if (!scenes::benchwindow()) {
        state.SkipWithError("needs a display");
        return;
    }
    static bool tables = false;
    if (!tables) {
        registerworldhooks();
        registerunithooks();
        initclasses();
        tables = true;
    }
    switch_textonly = 0;
    const i32 w = static_cast<i32>(state.range(0)), h = static_cast<i32>(state.range(1));
    u32 seed = 1;
    i32 frames = 0;
    for (auto _ : state) {
        participants(seed++, w, h);
        const i32 f0 = framecount;
        startnewgame(0, 0);
        frames += framecount - f0;
    }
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
