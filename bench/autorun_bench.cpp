// An unattended game of 16 computer players on the settings dialog's largest map, from fixed seeds,
// as `dvh4 --autorun --textonly` plays it: the time of each month and the peak memory. The months
// are timed at the month's map events, which the turn driver runs once per month; the game plays
// DVH4_AUTORUN_MONTHS months (20 by default; 200 for the whole game to the month limit), after
// which the strongest player is declared the winner, as the month limit does.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/strength.h"
#include "game/newgamesetup.h"
#include "game/turn.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/state.h"
#include "world/terrain.h"
#include "worldgen/worldswitches.h"

namespace {

using clk = std::chrono::steady_clock;
clk::time_point monthstart;
i32 monthlimit = 20;
bool timing = false;

long peakkb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

extern "C" void __real__Z12runalleventsv();

// The month's map events: the end of one month (and the start of the game).
extern "C" void __wrap__Z12runalleventsv() {
    if (timing && gameturn > 0) {
        const double ms = std::chrono::duration<double, std::milli>(clk::now() - monthstart).count();
        printf("month %3d: %8.1f ms, peak %ld kB\n", gameturn, ms, peakkb());
        fflush(stdout);
        if (gameturn >= monthlimit && gamewinner < 0) gamewinner = strongestplayer();
    }
    __real__Z12runalleventsv();
    monthstart = clk::now();
}

namespace {

void BM_autorungame(benchmark::State& state) {
    if (const char* m = getenv("DVH4_AUTORUN_MONTHS")) monthlimit = atoi(m) > 0 ? atoi(m) : monthlimit;
    switch_textonly = 1;
    switch_sound = 0;
    switch_autorun = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initterrain();
    initmonsters();
    inititems();
    initclasses();
    // The game's end appends its result to "autostats.txt" in the working directory.
    char dir[] = "/tmp/dvh4_autorunbench_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) {
        state.SkipWithError("no scratch directory");
        return;
    }
    for (auto _ : state) {
        switch_mapw = 78;
        switch_maph = 60;
        RANDOMIZE(2718);
        realrandomizeseed(2718);
        laddat_global = 0;
        timing = true;
        const auto t0 = clk::now();
        start(0);
        timing = false;
        printf("game: %d months in %.1f s, peak %ld kB\n", gameturn,
               std::chrono::duration<double>(clk::now() - t0).count(), peakkb());
    }
    state.counters["peak_kB"] = static_cast<double>(peakkb());
    remove("autostats.txt");
    if (chdir("/") == 0) rmdir(dir);
}
BENCHMARK(BM_autorungame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
