// Speed of making a new world as the new-game set-up does (makenewworld), for the dialog's medium
// and largest sizes and the largest size the switches allow, on each seed of a fixed table: the
// number of rejected shapes differs from seed to seed, so every seed is its own figure; and each
// whole table at once with its slowest seed.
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

// Arguments: map width, height and the index of the seed; the society follows the seed.
void BM_newworld(benchmark::State& state) {
    preparetables();
    const i32 w = static_cast<i32>(state.range(0)), h = static_cast<i32>(state.range(1));
    const u32 seed = seeds[state.range(2)];
    for (auto _ : state) makenewworld(w, h, 1 + static_cast<i32>(seed % 6), seed, seed);
    state.counters["attempts"] = mainplaneattempts;
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h) + " seed " + std::to_string(seed));
}

void sizesandseeds(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{50, 36}, std::pair{79, 61}, std::pair{94, 152}})
        for (int s = 0; s < 20; s++) b->Args({w, h, s});
}
BENCHMARK(BM_newworld)->Apply(sizesandseeds)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

double processseconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The whole table of seeds at one size per iteration: the time is the table's, the counters the
// slowest seed's process time (the goal is a bound on every seed) and the attempts it took.
void BM_newworldtable(benchmark::State& state) {
    preparetables();
    const i32 w = static_cast<i32>(state.range(0)), h = static_cast<i32>(state.range(1));
    double slowest = 0.0;
    i32 slowattempts = 0, attempts = 0;
    for (auto _ : state) {
        for (u32 seed : seeds) {
            const double t0 = processseconds();
            makenewworld(w, h, 1 + static_cast<i32>(seed % 6), seed, seed);
            const double t = processseconds() - t0;
            attempts += mainplaneattempts;
            if (t > slowest) {
                slowest = t;
                slowattempts = mainplaneattempts;
            }
        }
    }
    state.counters["slowest_ms"] = slowest * 1000.0;
    state.counters["slowest_attempts"] = slowattempts;
    state.counters["attempts"] = static_cast<double>(attempts) / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h) + ", 20 seeds");
}
BENCHMARK(BM_newworldtable)
    ->Args({94, 152})
    ->Args({79, 61})
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
