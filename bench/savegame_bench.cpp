// Saving and loading a game of the largest world: an unattended game of 16 computer players on
// 94 x 152 squares played to month 100 (the month's map events are wrapped to stop it there), then
// the game saved and loaded again and again. Goal: each under 300 ms. The file's size is reported.
//
// Settings from the environment:
//   DVH4_SAVEBENCH_MONTHS  months played before the measurements (100 by default).
//   DVH4_SAVEBENCH_SEED    the seed of both generators (2718 by default).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/strength.h"
#include "game/turn.h"
#include "persist/savegame.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/terrain.h"
#include "worldgen/worldswitches.h"

namespace {

i32 monthlimit = 100;
std::string dir, file;

i32 envint(const char* name, i32 fallback) {
    const char* v = getenv(name);
    return v && atoi(v) > 0 ? atoi(v) : fallback;
}

// Plays the game once for all the measurements.
bool prepare() {
    static bool ready = false, tried = false;
    if (tried) return ready;
    tried = true;
    monthlimit = envint("DVH4_SAVEBENCH_MONTHS", 100);
    const u32 seed = static_cast<u32>(envint("DVH4_SAVEBENCH_SEED", 2718));
    switch_textonly = 1;
    switch_sound = 0;
    switch_autorun = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initterrain();
    initmonsters();
    inititems();
    initclasses();
    char tmp[] = "/tmp/dvh4_savebench_XXXXXX";
    if (!mkdtemp(tmp) || chdir(tmp) != 0) return false;
    dir = tmp;
    file = dir + "/game";
    atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    switch_mapw = 94;
    switch_maph = 152;
    RANDOMIZE(seed);
    realrandomizeseed(seed);
    laddat_global = 0;
    start(0);
    printf("played %d months, highest unit %d, highest commander %d\n", gameturn, highestunit, highestcommander);
    ready = save(file.c_str(), "bench") == 1;
    return ready;
}

void BM_savegame(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no game to save");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(save(file.c_str(), "bench"));
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
}
BENCHMARK(BM_savegame)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_loadgame(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no game to load");
        return;
    }
    for (auto _ : state)
        if (load(file.c_str(), 0) != 1) state.SkipWithError(loaderror());
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
}
BENCHMARK(BM_loadgame)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

extern "C" void __real__Z12runalleventsv();

// Ends the game at the month limit: the strongest player is declared the winner.
extern "C" void __wrap__Z12runalleventsv() {
    if (gameturn >= monthlimit && gamewinner < 0) gamewinner = strongestplayer();
    __real__Z12runalleventsv();
}
