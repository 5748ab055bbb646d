// Speed of the questions the computer players ask most about units: combined fx values of single
// units and armies, and the army cache, over a full world of 90,000 units. Each benchmark also
// reports the heap allocations made inside its timed loop, which must stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <cstdio>

#include "base/datadir.h"
#include "base/paths.h"
#include "world/players.h"
#include "world/squares.h"
#include "base/switches.h"
#include "benchgame.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "worldgen/plane.h"

namespace {
std::atomic<long> allocations{0};
}

// Counting replacements of the global allocation functions (GCC cannot see that they pair up).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations++;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A world of 400 x 150 squares with 90,000 units of the shipped types: armies of 4 or 5 units on
// 20,000 squares, one in ten of them shared by two hostile players, every third unit with two
// items and every seventh with a pair of its own; 16 players, two of them allies, with blessings.
void makeworld() {
    static bool done = false;
    if (done) return;
    benchgame::datatables();
    benchgame::oneplane(400, 150);
    resetunits();
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        cult[p].team = static_cast<i16>(100 + p);
        cult[p].bless[0] = {fx_moralebonus, 1};
        cult[p].bless[1] = {fx_armorbonus, 1};
        cult[p].bless[2] = {0, 0};
    }
    cult[3].team = cult[4].team = 7;
    i32 u = 0;
    for (i32 sq = 0; u < MAXUNITS; sq++) {
        i32 x = (sq * 7919) % 400, y = (sq * 104729 / 400) % 150;
        i32 owner = sq % 17;
        i32 n = 4 + sq % 2;
        for (i32 k = 0; k < n && u < MAXUNITS; k++, u++) {
            unitrec& r = unit[u];
            resetunit(u);
            r.mnr = static_cast<i16>((u * 37) % (highestmonster + 1));
            r.owner = static_cast<i16>(k == n - 1 && sq % 10 == 0 ? (owner + 5) % 16 : owner);
            r.x = x;
            r.y = y;
            r.xp = static_cast<i16>(u % 250);
            r.hp = static_cast<i16>(1 + mondata[r.mnr].hp);
            if (u % 3 == 0) {
                r.items[0] = static_cast<i16>(u % (highestitem + 1));
                r.items[4] = static_cast<i16>((u / 3) % (highestitem + 1));
            }
            if (u % 7 == 0) setufx(u, fx_moralebonus, 2);
            if (u % 11 == 0) r.ben |= BEN_BLESSING;
        }
    }
    highestunit = MAXUNITS - 1;
    done = true;
}

void allocationcounter(benchmark::State& state, long before) {
    state.counters["allocs"] = static_cast<double>(allocations - before);
}

void BM_getunitfx(benchmark::State& state) {
    makeworld();
    const i32 codes[] = {fx_moralebonus, fx_leadership, fx_armorbonus, fx_unique};
    long before = allocations;
    for (auto _ : state) {
        i64 sum = 0;
        for (i32 u = 0; u < MAXUNITS; u++)
            for (i32 code : codes) sum += getunitfx(u, code, static_cast<i32>(state.range(0)));
        benchmark::DoNotOptimize(sum);
    }
    allocationcounter(state, before);
    state.SetItemsProcessed(state.iterations() * MAXUNITS * 4);
}
BENCHMARK(BM_getunitfx)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_getmaxhpAndArmor(benchmark::State& state) {
    makeworld();
    long before = allocations;
    for (auto _ : state) {
        i64 sum = 0;
        for (i32 u = 0; u < MAXUNITS; u++) sum += getmaxhp(u) + getarmor(u);
        benchmark::DoNotOptimize(sum);
    }
    allocationcounter(state, before);
    state.SetItemsProcessed(state.iterations() * MAXUNITS);
}
BENCHMARK(BM_getmaxhpAndArmor)->Unit(benchmark::kMillisecond);

void BM_getarmyfxOneSquare(benchmark::State& state) {
    makeworld();
    long before = allocations;
    for (auto _ : state) benchmark::DoNotOptimize(getarmyfx(-1, unit[500].x, unit[500].y, fx_moralebonus, 1, 1));
    allocationcounter(state, before);
}
BENCHMARK(BM_getarmyfxOneSquare)->Unit(benchmark::kMicrosecond);

void BM_recalcarmyhere(benchmark::State& state) {
    makeworld();
    long before = allocations;
    for (auto _ : state) {
        recalcarmyhere();
        benchmark::ClobberMemory();
    }
    allocationcounter(state, before);
    i32 contested = 0;
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) contested += armyhere[x][y] == ARMYHERE_BATTLE;
    state.counters["contested"] = contested;
}
BENCHMARK(BM_recalcarmyhere)->Unit(benchmark::kMillisecond);

void BM_calcarmyhereOneSquare(benchmark::State& state) {
    makeworld();
    long before = allocations;
    for (auto _ : state) {
        calcarmyhere(unit[1000].x, unit[1000].y);
        benchmark::ClobberMemory();
    }
    allocationcounter(state, before);
}
BENCHMARK(BM_calcarmyhereOneSquare)->Unit(benchmark::kMicrosecond);

}  // namespace
