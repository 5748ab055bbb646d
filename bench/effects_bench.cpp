// The per-frame work of the screen effects on their largest loads: moving a full pool of 140,000
// 2-D particles, filling it, stepping 2,500 background lines and 20,000 flakes, and the GUI
// effects' pass over 50,000 areas that carry no effect code.
#include <benchmark/benchmark.h>

#include "gui/backdrop.h"
#include "gui/gui.h"
#include "gui/visfx.h"
#include "gui/particles.h"
#include "gui/snow.h"

// A full pool of long-lived particles of every kind of movement.
static void fillparticles() {
    ResetParticles2D();
    for (i32 i = 0; i < MAXPARTICLES2D; i++)
        AddParticle2D(static_cast<f32>(i % 800), static_cast<f32>(i % 600), 20, (i & 3) == 0 ? PART_DRAG : PART_SMOKE,
                      5, 4, 0.001f, 1, 1, 1);
}

static void BM_FillParticles140000(benchmark::State& state) {
    for (auto _ : state) fillparticles();
    state.SetItemsProcessed(state.iterations() * MAXPARTICLES2D);
}
BENCHMARK(BM_FillParticles140000)->Unit(benchmark::kMillisecond);

static void BM_MoveParticles140000(benchmark::State& state) {
    fillparticles();
    for (auto _ : state) MoveAllParticles2D(0.016f);
    state.SetItemsProcessed(state.iterations() * MAXPARTICLES2D);
}
BENCHMARK(BM_MoveParticles140000)->Unit(benchmark::kMillisecond);

static void BM_BackgroundLines2500(benchmark::State& state) {
    highestbgline = -1;
    for (i32 i = 0; i < 2500; i++) newbgline(2);
    for (auto _ : state) updatebglines2(16);
    state.SetItemsProcessed(state.iterations() * 2500);
}
BENCHMARK(BM_BackgroundLines2500);

static void BM_MoveSnow20000(benchmark::State& state) {
    ResetSnow();
    SetSnowType(27, 62, 0.01f, -0.5f, 0, 1e9f);
    CreateSnow(MAXSNOW, -24, 10, -12, 48, 1, -15);
    for (auto _ : state) MoveAllSnow(0.016f);
    state.SetItemsProcessed(state.iterations() * MAXSNOW);
}
BENCHMARK(BM_MoveSnow20000);

static void BM_GUIVisfxPlainAreas50000(benchmark::State& state) {
    ResetGUIAreas();
    for (i32 i = 0; i < MAXGUIAREAS; i++) AddGUIButtArea(1, static_cast<f32>(i % 780), 10, 20, 15);
    for (auto _ : state) DrawGUIVisfx(16);
    state.SetItemsProcessed(state.iterations() * MAXGUIAREAS / 2);
}
BENCHMARK(BM_GUIVisfxPlainAreas50000);
