// Speed of populating a new world (the six plane populators after makenewworld), alone and with
// the making of the world, for the dialog's largest size and the largest the switches allow.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/paths.h"
#include "base/switches.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/terrain.h"
#include "worldgen/newworld.h"
#include "worldgen/populate.h"

namespace {

void preparetables() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    if (const char* data = getenv("DVH4_DATA")) snprintf(filepath_data, sizeof filepath_data, "%s", data);
    initterrain();
    restoremonsters();
    initmonsters();
    inititems();
    done = true;
}

// Arguments: map width, height and seed. The world is made outside the timing.
void BM_populate(benchmark::State& state) {
    preparetables();
    const i32 w = static_cast<i32>(state.range(0)), h = static_cast<i32>(state.range(1));
    const u32 seed = static_cast<u32>(state.range(2));
    for (auto _ : state) {
        state.PauseTiming();
        makenewworld(w, h, 1 + static_cast<i32>(seed % 6), seed, seed);
        state.ResumeTiming();
        populateworld();
    }
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h) + " seed " + std::to_string(seed));
}

// The whole: making the world and populating it.
void BM_makeandpopulate(benchmark::State& state) {
    preparetables();
    const i32 w = static_cast<i32>(state.range(0)), h = static_cast<i32>(state.range(1));
    const u32 seed = static_cast<u32>(state.range(2));
    for (auto _ : state) {
        makenewworld(w, h, 1 + static_cast<i32>(seed % 6), seed, seed);
        populateworld();
    }
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h) + " seed " + std::to_string(seed));
}

void sizesandseeds(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{79, 61}, std::pair{94, 152}})
        for (int s = 1; s <= 5; s++) b->Args({w, h, s});
}
BENCHMARK(BM_populate)->Apply(sizesandseeds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_makeandpopulate)->Apply(sizesandseeds)->Unit(benchmark::kMillisecond);

}  // namespace
