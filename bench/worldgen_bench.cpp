// Speed of the world generator's heavy passes: the height board of the largest worlds the settings
// dialog and the switches offer, and the least-cost river sweep over the largest grid.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>
#include <vector>

#include "base/datadir.h"
#include "base/short.h"
#include "base/paths.h"
#include "world/squares.h"
#include "base/switches.h"
#include "benchgame.h"
#include "world/terrain.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/randboard.h"

namespace {

// The board main-plane creation asks for a world of w x h squares.
void heightboard(benchmark::State& state, i32 w, i32 h) {
    const i32 bw = 8 * w, bd = 8 * h;
    std::vector<float> field(static_cast<size_t>(bw) * bd);
    float sealevel = 0.0f;
    u32 seed = 1;
    for (auto _ : state) {
        RANDOMIZE(seed);
        realrandomizeseed(seed++);
        CreateRandomHeights(bw, bd, field.data(), 100.0f, 0.3f, (bw * bd) / 200, 0.2f, 1, 0.35f, &sealevel, nullptr,
                            nullptr);
        benchmark::DoNotOptimize(field.data());
    }
    state.SetItemsProcessed(state.iterations() * bw * bd);
}

void BM_CreateRandomHeights_94x152(benchmark::State& state) { heightboard(state, 94, 152); }
BENCHMARK(BM_CreateRandomHeights_94x152)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
void BM_CreateRandomHeights_79x61(benchmark::State& state) { heightboard(state, 79, 61); }
BENCHMARK(BM_CreateRandomHeights_79x61)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
void BM_CreateRandomHeights_78x60(benchmark::State& state) { heightboard(state, 78, 60); }
BENCHMARK(BM_CreateRandomHeights_78x60)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
void BM_CreateRandomHeights_50x36(benchmark::State& state) { heightboard(state, 50, 36); }
BENCHMARK(BM_CreateRandomHeights_50x36)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A river across the whole 500 x 160 grid as one plane of land with a ridge of rock in the way.
void BM_mapmarkriver_500x160(benchmark::State& state) {
    static bool tables = false;
    if (!tables) {
        switch_textonly = 1;
        if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
        initterrain();
        tables = true;
    }
    benchgame::oneplane(MAXWORLDX, MAXWORLDY);
    for (i32 y = 20; y < 140; y++) square[250][y].tnr = TERR_CAVEWALL;
    const i32 mode = static_cast<i32>(state.range(0));
    RANDOMIZE(7);
    for (auto _ : state) {
        clearmapmarks();
        mapmarkriver(5, 80, MAXWORLDX - 6, 80, 7, mode);
    }
    state.SetItemsProcessed(state.iterations() * MAXWORLDX * MAXWORLDY);
}
BENCHMARK(BM_mapmarkriver_500x160)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
