// An unattended game of 16 computer players from a fixed seed on the settings dialog's largest map,
// as `dvh4 --autorun --textonly` plays it: the time of each month (wall and process CPU), the
// resident memory at each month's end and the peak; at the game's end the CPU time of months 1, 100
// and 200, the median month and the slowest month. The months are timed at the month's map events,
// which the turn driver runs once per month.
//
// Settings from the environment:
//   DVH4_AUTORUN_MONTHS  months to play (20 by default, which `make bench` runs; 200 plays to the
//                        turn driver's own month limit). At the limit the strongest player is
//                        declared the winner, as the month limit does.
//   DVH4_AUTORUN_SEED    the seed of both generators (2718 by default).
//   DVH4_AUTORUN_MAPW, DVH4_AUTORUN_MAPH  the map size (78 x 60 by default).
//   DVH4_AUTORUN_GAMES   games played one after another in this process (1 by default); the same
//                        seed must give the same game each time.
//   DVH4_AUTORUN_LOGDIR  a directory for the game log of each game ("game1.log", ...).
//   DVH4_AUTORUN_DIGEST  1: print a digest of the game state and the table generator each month.
//   DVH4_AUTORUN_DEBUG   the debug level (0 by default), as `-d` switches raise it.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/datadir.h"
#include "base/dbg.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/strength.h"
#include "game/newgamesetup.h"
#include "game/turn.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/worldswitches.h"

namespace {

using clk = std::chrono::steady_clock;
clk::time_point monthstart;
double monthcpu = 0;
i32 monthlimit = 20;
bool timing = false;
bool digest = false;
std::vector<double> monthms;  // CPU time of each month played, in ms, [0] month 1

long peakkb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The resident set now, in kB.
long residentkb() {
    long pages = 0, resident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (!f) return -1;
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    fclose(f);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bytes malloc has handed out and not taken back (mapped blocks included), in kB.
long heapkb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// User and system time of the whole process in ms.
double cpums() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

u64 fnv(u64 h, const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// The units, commanders, squares, players, army cache and the table generator's position.
u64 statedigest() {
    u64 h = 1469598103934665603ull;
    h = fnv(h, &highestunit, sizeof highestunit);
    h = fnv(h, unit, sizeof(unitrec) * static_cast<size_t>(highestunit + 1));
    h = fnv(h, &highestcommander, sizeof highestcommander);
    h = fnv(h, com, sizeof(comrec) * static_cast<size_t>(highestcommander + 1));
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
        h = fnv(h, square[x], sizeof(squarerec) * static_cast<size_t>(worldysize));
        h = fnv(h, armyhere[x], sizeof armyhere[x][0] * static_cast<size_t>(worldysize));
    }
    h = fnv(h, cult, sizeof cult);
    h = fnv(h, controller, sizeof controller);
    h = fnv(h, &randtabpos, sizeof randtabpos);
    h = fnv(h, &randshift, sizeof randshift);
    h = fnv(h, &randxor, sizeof randxor);
    return h;
}

}  // namespace

extern "C" void __real__Z12runalleventsv();

// The month's map events: the end of one month (and the start of the game).
extern "C" void __wrap__Z12runalleventsv() {
    if (timing && gameturn > 0) {
        const double ms = std::chrono::duration<double, std::milli>(clk::now() - monthstart).count();
        // Living units, and dead records kept for their owner's next unit (those of a player out of
        // the game are never taken again).
        i32 live = 0, dead = 0, deadout = 0;
        for (i32 u = 0; u <= highestunit; u++) {
            if (unit[u].hp > 0) {
                live++;
            } else if (unit[u].owner >= 0) {
                dead++;
                if (unit[u].owner < MAXPLAYERS && controller[unit[u].owner] < 0) deadout++;
            }
        }
        printf(
            "month %3d: %8.1f ms, cpu %8.1f ms, resident %ld kB, heap %ld kB, peak %ld kB, units %d live %d dead "
            "(%d of players out) %d highest",
            gameturn, ms, cpums() - monthcpu, residentkb(), heapkb(), peakkb(), live, dead, deadout, highestunit);
        monthms.push_back(cpums() - monthcpu);
        if (digest) printf(", digest %016llx", static_cast<unsigned long long>(statedigest()));
        printf("\n");
        fflush(stdout);
        if (gameturn >= monthlimit && gamewinner < 0) gamewinner = strongestplayer();
    }
    __real__Z12runalleventsv();
    monthstart = clk::now();
    monthcpu = cpums();
}

namespace {

// "game g months: 1 t, 100 t, 200 t, median t, slowest m t ms cpu", "-" for a month not played.
void printmonths(i32 g) {
    if (monthms.empty()) return;
    std::string line = "game " + std::to_string(g) + " months:";
    char b[48];
    for (size_t m : {1u, 100u, 200u}) {
        if (m <= monthms.size())
            snprintf(b, sizeof b, " %zu %.1f,", m, monthms[m - 1]);
        else
            snprintf(b, sizeof b, " %zu -,", m);
        line += b;
    }
    std::vector<double> sorted = monthms;
    std::sort(sorted.begin(), sorted.end());
    const size_t slowest = static_cast<size_t>(std::max_element(monthms.begin(), monthms.end()) - monthms.begin());
    printf("%s median %.1f, slowest %zu %.1f ms cpu\n", line.c_str(), sorted[(sorted.size() - 1) / 2], slowest + 1,
           monthms[slowest]);
}

i32 envint(const char* name, i32 fallback) {
    const char* v = getenv(name);
    return v && atoi(v) > 0 ? atoi(v) : fallback;
}

void BM_autorungame(benchmark::State& state) {
    monthlimit = envint("DVH4_AUTORUN_MONTHS", 20);
    const u32 seed = static_cast<u32>(envint("DVH4_AUTORUN_SEED", 2718));
    const i32 mapw = envint("DVH4_AUTORUN_MAPW", 78), maph = envint("DVH4_AUTORUN_MAPH", 60);
    const i32 games = envint("DVH4_AUTORUN_GAMES", 1);
    const char* logdir = getenv("DVH4_AUTORUN_LOGDIR");
    digest = envint("DVH4_AUTORUN_DIGEST", 0) == 1;
    dbglevel = envint("DVH4_AUTORUN_DEBUG", 0);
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
        for (i32 g = 1; g <= games; g++) {
            if (logdir) {
                snprintf(switch_gamelog, sizeof switch_gamelog, "%s/game%d.log", logdir, g);
                remove(switch_gamelog);
            }
            switch_mapw = mapw;
            switch_maph = maph;
            RANDOMIZE(seed);
            realrandomizeseed(seed);
            laddat_global = 0;
            timing = true;
            monthms.clear();
            const auto t0 = clk::now();
            const double c0 = cpums();
            printf("game %d: seed %u, %d x %d\n", g, seed, mapw, maph);
            start(0);
            timing = false;
            printf("game %d: %d months in %.1f s (cpu %.1f s), resident %ld kB, peak %ld kB\n", g, gameturn,
                   std::chrono::duration<double>(clk::now() - t0).count(), (cpums() - c0) / 1e3, residentkb(),
                   peakkb());
            printmonths(g);
            fflush(stdout);
        }
    }
    state.counters["peak_kB"] = static_cast<double>(peakkb());
    remove("autostats.txt");
    if (chdir("/") == 0) rmdir(dir);
}
BENCHMARK(BM_autorungame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
