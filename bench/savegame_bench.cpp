// Saving and loading a game of the largest world: an unattended game of 16 computer players on
// 94 x 152 squares played to month 100 (the month's map events are wrapped to stop it there), then
// the game saved and loaded again and again. Goal: each under 300 ms. The file's size is reported.
// Also what one battle costs to set aside the units that do not fight and to bring them back: in
// memory, as the battle does it (BM_parkinmemory), and through the temporary unit file "tmp_np"
// (BM_parkinfile), on the square that holds the most units.
//
// Settings from the environment:
//   DVH4_SAVEBENCH_MONTHS  months played before the measurements (100 by default).
//   DVH4_SAVEBENCH_SEED    the seed of both generators (2718 by default).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "battle/park.h"
#include "battle/strength.h"
#include "benchgame.h"
#include "game/turn.h"
#include "persist/savegame.h"
#include "persist/unitfile.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"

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
    benchgame::programstart();
    dir = benchgame::scratchfolder("dvh4_savebench_");
    if (dir.empty()) return false;
    file = dir + "/game";
    benchgame::autorun(94, 152, seed);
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

// The square with the most living units, made the scene of a battle of its first unit's owner
// against another player; the square's sides are put back by the caller.
struct battlesquare {
    i32 x = -1, y = -1, units = 0;
    i16 attacker = -1, defender = -1;
};
battlesquare busiestsquare() {
    static i32 count[MAXWORLDX][MAXWORLDY];
    memset(count, 0, sizeof count);
    battlesquare b;
    for (i32 u = 0; u <= highestunit; u++) {
        const unitrec& r = unit[u];
        if (r.hp < 1 || r.x < 0 || r.y < 0 || r.x >= worldxsize || r.y >= worldysize) continue;
        if (++count[r.x][r.y] > b.units) b.units = count[r.x][r.y], b.x = r.x, b.y = r.y;
    }
    if (b.x < 0) return b;
    squarerec& s = square[b.x][b.y];
    b.attacker = s.attacker, b.defender = s.defender;
    i32 owner = -1;
    for (i32 u = 0; u <= highestunit && owner < 0; u++)
        if (unit[u].hp > 0 && unit[u].x == b.x && unit[u].y == b.y) owner = unit[u].owner;
    s.defender = static_cast<i16>(owner);
    s.attacker = static_cast<i16>(owner == 0 ? 1 : 0);
    return b;
}

void BM_parkinmemory(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no game");
        return;
    }
    const battlesquare b = busiestsquare();
    for (auto _ : state) {
        parknonparticipants(b.x, b.y);
        restorenonparticipants();
    }
    square[b.x][b.y].attacker = b.attacker, square[b.x][b.y].defender = b.defender;
    state.counters["units_on_square"] = b.units;
    state.counters["highest_unit"] = highestunit;
}
BENCHMARK(BM_parkinmemory)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_parkinfile(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no game");
        return;
    }
    const battlesquare b = busiestsquare();
    for (auto _ : state) {
        if (savenonparticipants(b.x, b.y) != 1) state.SkipWithError(loaderror());
        resetnonparticipants(b.x, b.y);
        if (loadunits() != 1) state.SkipWithError(loaderror());
    }
    square[b.x][b.y].attacker = b.attacker, square[b.x][b.y].defender = b.defender;
    state.counters["units_on_square"] = b.units;
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(unitfilepath())) / 1024.0;
}
BENCHMARK(BM_parkinfile)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

extern "C" void __real__Z12runalleventsv();

// Ends the game at the month limit: the strongest player is declared the winner.
extern "C" void __wrap__Z12runalleventsv() {
    if (gameturn >= monthlimit && gamewinner < 0) gamewinner = strongestplayer();
    __real__Z12runalleventsv();
}
