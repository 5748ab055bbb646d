// The GUI's per-frame table work on a full screen: filling the 50,000 GUI areas and the hit test
// over all of them.
#include <benchmark/benchmark.h>

#include "gui/gui.h"

// A grid of button areas over the GUI space, every tenth behind a clipping area.
static void fillareas() {
    ResetGUIAreas();
    for (i32 i = 0; i < MAXGUIAREAS; i++) {
        f32 x = static_cast<f32>((i * 37) % 780), y = static_cast<f32>((i * 53) % 580);
        if (i % 5000 == 0) {
            AddGUIClipping(0, 0, 800, 600);
        } else {
            AddGUIButtArea(1 + i % 100, x, y, 20, 15);
        }
    }
}

static void BM_FillGUIAreas(benchmark::State& state) {
    for (auto _ : state) fillareas();
    state.SetItemsProcessed(state.iterations() * MAXGUIAREAS);
}
BENCHMARK(BM_FillGUIAreas);

static void BM_FindButt50000(benchmark::State& state) {
    fillareas();
    f32 mx = 0;
    for (auto _ : state) {
        mx = mx > 790 ? 0 : mx + 13;
        benchmark::DoNotOptimize(FindButt(mx, 300, 1));
    }
    state.SetItemsProcessed(state.iterations() * MAXGUIAREAS);
}
BENCHMARK(BM_FindButt50000);
