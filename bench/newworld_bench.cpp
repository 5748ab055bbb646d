// Speed of making a new world as the new-game set-up does (makenewworld), for the dialog's medium
// and largest sizes and the largest size the switches allow, on each seed of a fixed table: the
// number of rejected shapes differs from seed to seed, so every seed is its own figure; and each
// whole table at once with its slowest seed. Each with the boards built one after another and with
// the default number of threads building them ahead.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/switches.h"
#include "world/terrain.h"
#include "worldgen/mainplane.h"
#include "worldgen/newworld.h"

namespace {

void preparetables() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initterrain();
    done = true;
}

constexpr u32 seeds[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// Arguments: map width, height, the index of the seed (the society follows the seed) and the
// threads that build the boards (worldgenthreads, 0 for the default). The time is the wall time,
// the CPU time the whole process's.
void BM_newworld(benchmark::State& state) {
    preparetables();
    const i32 w = static_cast<i32>(state.range(0)), h = static_cast<i32>(state.range(1));
    const u32 seed = seeds[state.range(2)];
    const i32 saved = worldgenthreads;
    if (state.range(3) > 0) worldgenthreads = static_cast<i32>(state.range(3));
    for (auto _ : state) makenewworld(w, h, 1 + static_cast<i32>(seed % 6), seed, seed);
    state.counters["attempts"] = mainplaneattempts;
    state.counters["threads"] = worldgenthreads;
    worldgenthreads = saved;
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h) + " seed " + std::to_string(seed));
}

void sizesandseeds(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{50, 36}, std::pair{79, 61}, std::pair{94, 152}})
        for (int s = 0; s < 20; s++)
            for (int threads : {1, 0}) b->Args({w, h, s, threads});
}
BENCHMARK(BM_newworld)->Apply(sizesandseeds)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

double processseconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallseconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The whole table of seeds at one size per iteration: the time is the table's, the counters the
// slowest seed's process time (the goal is a bound on every seed) and the attempts it took, the
// slowest seed's wall time (what the player waits) and the table's. The third argument is the
// number of threads that build the boards (worldgenthreads), 0 for the default.
void BM_newworldtable(benchmark::State& state) {
    preparetables();
    const i32 w = static_cast<i32>(state.range(0)), h = static_cast<i32>(state.range(1));
    const i32 saved = worldgenthreads;
    if (state.range(2) > 0) worldgenthreads = static_cast<i32>(state.range(2));
    const i32 threads = worldgenthreads;
    double slowest = 0.0, slowestwall = 0.0, tablewall = 0.0;
    i32 slowattempts = 0, attempts = 0;
    u32 slowseed = 0, slowwallseed = 0;
    for (auto _ : state) {
        for (u32 seed : seeds) {
            const double t0 = processseconds(), w0 = wallseconds();
            makenewworld(w, h, 1 + static_cast<i32>(seed % 6), seed, seed);
            const double t = processseconds() - t0, wall = wallseconds() - w0;
            attempts += mainplaneattempts;
            tablewall += wall;
            if (t > slowest) {
                slowest = t;
                slowattempts = mainplaneattempts;
                slowseed = seed;
            }
            if (wall > slowestwall) {
                slowestwall = wall;
                slowwallseed = seed;
            }
        }
    }
    worldgenthreads = saved;
    const double runs = static_cast<double>(state.iterations());
    state.counters["slowest_ms"] = slowest * 1000.0;
    state.counters["slowest_seed"] = slowseed;
    state.counters["slowest_attempts"] = slowattempts;
    state.counters["slowest_wall_ms"] = slowestwall * 1000.0;
    state.counters["slowest_wall_seed"] = slowwallseed;
    state.counters["table_wall_ms"] = tablewall * 1000.0 / runs;
    state.counters["attempts"] = static_cast<double>(attempts) / runs;
    state.counters["threads"] = threads;
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h) + ", 20 seeds");
}
BENCHMARK(BM_newworldtable)
    ->Args({94, 152, 1})
    ->Args({94, 152, 0})
    ->Args({79, 61, 1})
    ->Args({79, 61, 0})
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
