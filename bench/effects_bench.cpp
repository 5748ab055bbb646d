// The per-frame work of the screen effects on their largest loads: moving a full pool of 140,000
// 2-D particles, filling it, stepping 2,500 background lines and 20,000 flakes, and the GUI
// effects' pass over 50,000 areas that carry no effect code; and the CPU layer the software
// renderers draw the particles through, with squares of one size and as a burning map grows them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/backdrop.h"
#include "gui/gui.h"
#include "gui/visfx.h"
#include "gui/particles.h"
#include "gui/snow.h"
#include "gui/splat.h"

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

// A frame of a full pool under burn ticks: the pool moved, then a thousand short-lived particles
// added. A full pool takes every second one in rotation over the long-lived ones; once those die,
// each frame's particles look for the lowest free slots from the lowest death on.
static void BM_MoveAndRefill140000(benchmark::State& state) {
    fillparticles();
    for (auto _ : state) {
        MoveAllParticles2D(0.016f);
        for (i32 k = 0; k < 1000; k++)
            AddParticle2D(static_cast<f32>(k % 800), 0, 20, k & 1, -50, 6, 0.5f + 0.005f * static_cast<f32>(k % 100),
                          0.9f, 0.6f, 0.3f);
    }
    state.SetItemsProcessed(state.iterations() * MAXPARTICLES2D);
}
BENCHMARK(BM_MoveAndRefill140000)->Unit(benchmark::kMillisecond);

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

// The CPU layer of the software renderers alone: a full pool's worth of 6-pixel squares, half of
// them blended over and half added, at random places of an 800 x 600 layer, from a 64 x 64 glow
// sampled through its mip levels; then the layer packed for upload. No window.
// A 64 x 64 glow as a splat texture, sampled linearly.
static void glowtexture(splattex& tex) {
    std::vector<u8> glow(64 * 64 * 4);
    for (i32 y = 0; y < 64; y++)
        for (i32 x = 0; x < 64; x++) {
            const f32 r = std::hypot(static_cast<f32>(x) - 31.5f, static_cast<f32>(y) - 31.5f) / 32;
            u8* p = &glow[static_cast<size_t>(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<u8>(255 * std::max(0.0f, 1 - r));
        }
    splatsettexels(tex, 64, 64, glow.data(), 0x2601 /* linear */, 0x2601);
}

static void BM_SplatLayer140000(benchmark::State& state) {
    splattex tex;
    glowtexture(tex);
    std::vector<f32> xy(2 * MAXPARTICLES2D);
    u32 seed = 1;
    for (f32& v : xy) v = static_cast<f32>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f;
    splatlayer layer;
    std::vector<u8> packed;
    const f32 col[4] = {0.9f, 0.6f, 0.3f, 0.5f};
    for (auto _ : state) {
        splatclear(layer, 800, 600);
        for (i32 i = 0; i < MAXPARTICLES2D; i++)
            splatsquare(layer, tex, xy[2 * i] * 800 - 3, xy[2 * i + 1] * 600 - 3, 6, 6, col, i & 1);
        splatpack(layer, packed);
        benchmark::DoNotOptimize(packed.data());
    }
    state.SetItemsProcessed(state.iterations() * MAXPARTICLES2D);
}
BENCHMARK(BM_SplatLayer140000)->Unit(benchmark::kMillisecond);

// A square of the growing load: its place, its drift a second and its size.
struct growingsquare {
    f32 x, y, dx, dy, size;
    // A frame's drift of square i, round the layer to keep the load even, and its growth.
    void step(size_t i) {
        x += 0.16f * dx, y += 0.16f * dy;
        x += x < 0 ? 800 : x >= 800 ? -800 : 0;
        y += y < 0 ? 600 : y >= 600 ? -600 : 0;
        if (i % 4 == 3 && (size *= 1.005f) > 10) size = 3.75f;
    }
};

static std::vector<growingsquare> growingsquares() {
    std::vector<growingsquare> squares(MAXPARTICLES2D);
    u32 seed = 3;
    auto rnd = [&seed] { return static_cast<f32>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f; };
    for (size_t i = 0; i < squares.size(); i++) {
        const bool grows = i % 4 == 3;
        squares[i] = {rnd() * 800, rnd() * 600, rnd() - 0.5f, rnd() - 0.5f, grows ? 3.75f * (1 + 1.6f * rnd()) : 6};
    }
    return squares;
}

// The layer as the burning map frame loads it, without a window: 140,000 squares drifting a
// little each frame, three in four of 6 pixels and the rest growing from 3.75 to 10 pixels as
// smoke does (0.5 % a frame, then born again), half of them over and half added, through two
// textures; then blended over a frame. The growing squares keep tens of thousands of stamps in
// use, far beyond the processor's nearer caches.
static void BM_SplatLayerGrowing140000(benchmark::State& state) {
    splattex over, added;
    glowtexture(over);
    glowtexture(added);
    std::vector<growingsquare> squares = growingsquares();
    splatlayer layer;
    std::vector<u32> frame(800 * 600, 0xFF402010u);
    const f32 col[4] = {0.9f, 0.6f, 0.3f, 0.5f};
    for (auto _ : state) {
        splatclear(layer, 800, 600);
        for (size_t i = 0; i < squares.size(); i++) {
            growingsquare& q = squares[i];
            q.step(i);
            splatsquare(layer, i & 1 ? added : over, q.x - q.size / 2, q.y - q.size / 2, q.size, q.size, col, i & 1);
        }
        splatover(layer, frame.data());
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * MAXPARTICLES2D);
}
BENCHMARK(BM_SplatLayerGrowing140000)->Unit(benchmark::kMillisecond);

// The same load in the map's order: the squares blended over first, then the added ones, each pass
// given one square at a time (argument 0) or in runs (1), as the particle layer gives them.
static void BM_SplatPassesGrowing140000(benchmark::State& state) {
    const bool runs = state.range(0) != 0;
    splattex over, added;
    glowtexture(over);
    glowtexture(added);
    std::vector<growingsquare> squares = growingsquares();
    splatlayer layer;
    splatrun run;
    std::vector<u32> frame(800 * 600, 0xFF402010u);
    const f32 col[4] = {0.9f, 0.6f, 0.3f, 0.5f};
    for (auto _ : state) {
        splatclear(layer, 800, 600);
        for (const bool add : {false, true}) {
            splattex& tex = add ? added : over;
            run.n = 0;
            for (size_t i = add; i < squares.size(); i += 2) {
                growingsquare& q = squares[i];
                q.step(i);
                const f32 x0 = q.x - q.size / 2, y0 = q.y - q.size / 2;
                if (!runs) {
                    splatsquare(layer, tex, x0, y0, q.size, q.size, col, add);
                    continue;
                }
                const i32 k = run.n++;
                run.x0[k] = x0, run.y0[k] = y0, run.sx[k] = run.sy[k] = q.size;
                run.r[k] = col[0], run.g[k] = col[1], run.b[k] = col[2], run.a[k] = col[3];
                if (run.n == SPLATRUN) {
                    splatsquares(layer, tex, run, add);
                    run.n = 0;
                }
            }
            if (runs) splatsquares(layer, tex, run, add);
        }
        splatover(layer, frame.data());
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * MAXPARTICLES2D);
}
BENCHMARK(BM_SplatPassesGrowing140000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
