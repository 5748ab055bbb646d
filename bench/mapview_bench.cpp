// The map view's costs on the largest world (94 x 152): painting the ground picture of its largest
// plane with the default worker threads (wall time, the whole process's CPU beside it) and on the
// calling thread alone (--nothread: the CPU of one core); one map frame at the default and at the
// farthest zoom, drawn by the renderer of the window (CPU of the frame), and at the default zoom
// with every effect and a full particle pool; and the memory the ground pictures of all six
// planes take.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "base/drawbatch.h"

#include "base/paths.h"
#include "base/platform.h"
#include "base/switches.h"
#include "base/sprites.h"
#include "base/texture.h"
#include "gui/gui.h"
#include "gui/mainevent.h"
#include "gui/view.h"
#include "base/random.h"
#include "gui/particles.h"
#include "mapview/decorations.h"
#include "mapview/mapcomp.h"
#include "mapview/mapdraw.h"
#include "mapview/mapeffects.h"
#include "mapview/mapspr.h"
#include "world/enchkinds.h"
#include "world/state.h"
#include "world/terrain.h"
#include "scenes.h"
#include "world/planes.h"
#include "world/squares.h"

namespace {

// The largest world with four computer players, once; false without a window. Textures are made
// as the program makes them (InitGLStuff blends two mipmap levels) unless DVH4_BENCH_ONEMIP is set,
// which keeps the one level a bare window gives.
bool largestworld() {
    static int made = -1;
    if (made >= 0) return made == 1;
    made = 0;
    if (!scenes::benchwindow()) return false;
    const char* onemip = getenv("DVH4_BENCH_ONEMIP");
    usemipfilter = onemip && *onemip && *onemip != '0' ? 0 : 1;
    FlushSprites();
    scenes::newworld(94, 152, 12);
    switch_textonly = 0;
    gui_xres = 800;
    gui_yres = 600;
    made = 1;
    return true;
}

i32 largestplane() {
    i32 best = 0;
    for (i32 p = 1; p <= highestplane; p++)
        if (plane[p].w * plane[p].h > plane[best].w * plane[best].h) best = p;
    return best;
}

// Argument: 1 paints on the calling thread alone (--nothread).
void BM_paintlargestplane(benchmark::State& state) {
    if (!largestworld()) {
        state.SkipWithError("no window");
        return;
    }
    const i32 saved = switch_nothread;
    switch_nothread = static_cast<i32>(state.range(0));
    const i32 p = largestplane();
    for (auto _ : state) {
        clearbackground();
        paintbgpicture(p);
        benchmark::DoNotOptimize(bgmapdata[p]);
    }
    switch_nothread = saved;
    state.counters["squares"] = plane[p].w * plane[p].h;
    state.counters["MB"] = static_cast<double>(groundpicturebytes()) / 1e6;
}
BENCHMARK(BM_paintlargestplane)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// CPU seconds of the calling thread.
double threadcpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Arguments: the zoom; the path (0 drawn by GL, 1 composed on the CPU, see mapview/mapcomp.h);
// the scroll (0 a still view; 1 the view moves by a fraction of a square each frame, going
// back and forth over three squares, so that squares and sprites keep entering the view); and
// whether the particles the frames emit stay alive (1) or are cleared each frame (0).
// Centred on player 0's citadel on the main world, all of it revealed. Counters: the GL draw calls
// (mapcalls) and queued primitives (mapprims) of drawmap and those of drawmapchits (chitprims),
// the CPU ms of each (mapms, chitsms), and the number (sprites) and area of the queued upright
// sprites in screens (spritearea).
void BM_mapframe(benchmark::State& state) {
    if (!largestworld()) {
        state.SkipWithError("no window");
        return;
    }
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) square[x][y].knownby[0] = 2;
    const i32 savedcompose = mapcompose;
    mapcompose = static_cast<i32>(state.range(1));
    viewplane = 0;
    const f32 cx = static_cast<f32>(plane[0].w / 2), cy = static_cast<f32>(plane[0].h / 2);
    viewx = cx;
    viewy = cy;
    viewzoom = static_cast<f32>(state.range(0));
    glViewport(0, 0, xres, yres);
    Flat();
    drawmap(0, 16);  // the picture and the tiles in view are made before timing
    drawmapchits(0, 16, 1);
    glFinish();
    i32 step = 0;
    double mapcpu = 0, chitscpu = 0;
    const i64 reused = mapcompgroundreused();
    for (auto _ : state) {
        if (state.range(2)) {
            // 0.37 squares a frame, over and back three squares.
            step++;
            const f32 d = 0.37f * static_cast<f32>(step % 16 < 8 ? step % 16 : 16 - step % 16);
            viewx = cx + d;
            viewy = cy + 0.5f * d;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        const double t0 = threadcpu();
        drawmap(0, 16);
        // The particles of the burn ticks are not drawn here: cleared, the frame is that of a view
        // without fire or smoke (the tokens composed with the map); kept, the tokens go to GL.
        if (!state.range(3)) ResetParticles2D();
        const i32 calls = batch_drawcalls, prims = batch_prims;
        glFinish();
        const double t1 = threadcpu();
        drawmapchits(0, 16, 1);
        glFinish();
        mapcpu += t1 - t0;
        chitscpu += threadcpu() - t1;
        state.counters["chitprims"] = batch_prims;
        state.counters["sprites"] = highestmapspr + 1;
        state.counters["mapcalls"] = calls;
        state.counters["mapprims"] = prims;
        double area = 0;
        for (i32 i = 0; i <= highestmapspr; i++) area += static_cast<double>(mapspr[i].w) * mapspr[i].h;
        state.counters["spritearea"] = area / (static_cast<double>(gui_xres) * gui_yres);
    }
    // CPU ms a frame of drawmap and of drawmapchits, each finished by the renderer.
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["mapms"] = 1e3 * mapcpu / frames;
    state.counters["chitsms"] = 1e3 * chitscpu / frames;
    state.counters["compMB"] = static_cast<double>(mapcompbytes()) / 1e6;
    state.counters["copied"] = mapcompcopied();
    state.counters["keptground"] = static_cast<double>(mapcompgroundreused() - reused) / frames;
    mapcompose = savedcompose;
    viewx = cx;
    viewy = cy;
}
BENCHMARK(BM_mapframe)
    ->ArgNames({"zoom", "cpu", "scroll", "particles"})
    ->Args({48, 0, 0, 0})
    ->Args({16, 0, 0, 0})
    ->Args({48, 1, 0, 0})
    ->Args({16, 1, 0, 0})
    ->Args({48, 1, 1, 0})
    ->Args({16, 1, 1, 0})
    ->Args({16, 1, 0, 1})
    ->Unit(benchmark::kMillisecond);

// The main world at zoom 48 with everything alive: forests burning, the three enchantments, the
// smoke of every smoking terrain, a token gliding, and a full pool of 140,000 particles moved and
// drawn each frame. Every frame is a burn tick (dt 200), the most work the effects ask for.
void effectsworld() {
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) {
            squarerec& s = square[x][y];
            s.knownby[0] = 2;
            if ((x * 7 + y * 3) % 23 == 0) s.burn = 100;
            if ((x * 5 + y * 11) % 37 == 0) s.spec |= SPEC_HARMFUL;
        }
    viewplane = 0;
    viewx = static_cast<f32>(plane[0].w / 2);
    viewy = static_cast<f32>(plane[0].h / 2);
    viewzoom = 48;
    InitParticles2D(filepath_data);
    ResetParticles2D();
    for (i32 i = 0; i < MAXPARTICLES2D; i++)
        AddParticle2D(frand() * static_cast<f32>(xres), frand() * static_cast<f32>(yres), 20, i & 1, -2, 6, 0.0001f,
                      0.9f, 0.6f, 0.3f);
}

void glide() {
    if (view_destx >= 0) return;
    view_unr = 0;
    view_srcx = static_cast<i32>(viewx), view_srcy = static_cast<i32>(viewy);
    view_destx = view_srcx + 1, view_desty = view_srcy;
    view_delay = 400;
    view_part = 0;
}

void BM_mapframeeffects(benchmark::State& state) {
    if (!largestworld()) {
        state.SkipWithError("no window");
        return;
    }
    effectsworld();
    glViewport(0, 0, xres, yres);
    Flat();
    drawmap(0, 200);
    glFinish();
    // As the frame loop: the particles moved after the last frame, then the map with the particles
    // right after it, over the window's clear owed to it.
    double movecpu = 0, mapcpu = 0, chitscpu = 0;
    const i64 reused = mapcompgroundreused();
    for (auto _ : state) {
        glide();
        const double t0 = threadcpu();
        MoveAllParticles2D(0.016f);
        const double t1 = threadcpu();
        mainevent_oweclear();  // the map mode's clear, owed on to the map (a window kept across the swap)
        particlesfollow = 1;
        mainevent_tokensfollow = 1;
        drawmap(0, 200);
        DrawAllParticles2D(1, 1, 0);
        particlesfollow = 0;
        const double t2 = threadcpu();
        drawmapchits(0, 16, 1);
        mainevent_tokensfollow = 0;
        if (mainevent_payput) mainevent_payput();
        glFinish();
        movecpu += t1 - t0;
        mapcpu += t2 - t1;
        chitscpu += threadcpu() - t2;
    }
    // CPU ms a frame of the pool's move, of the map with its particles and of the tokens over them
    // (with what the renderer has left of the map when they start: the frame is not finished
    // between them, as the frame loop does not finish it).
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["movems"] = 1e3 * movecpu / frames;
    state.counters["mapms"] = 1e3 * mapcpu / frames;
    state.counters["chitsms"] = 1e3 * chitscpu / frames;
    state.counters["particles"] = highestparticle2d + 1;
    // The share of frames whose ground came from the one kept (the view stands still).
    state.counters["keptground"] = static_cast<double>(mapcompgroundreused() - reused) / frames;
    ResetParticles2D();
    view_destx = view_unr = -1;
}
BENCHMARK(BM_mapframeeffects)->Unit(benchmark::kMillisecond);

// The map view's own share of that frame, without the renderer: the decorations of the squares in
// view, the effects of a burn tick and the move of the full pool.
void BM_mapeffectswork(benchmark::State& state) {
    if (!largestworld()) {
        state.SkipWithError("no window");
        return;
    }
    effectsworld();
    const f32 xs = static_cast<f32>(xres) / static_cast<f32>(gui_xres), ys = static_cast<f32>(yres) / gui_yres;
    const i32 x0 = static_cast<i32>(viewx) - 9, y0 = static_cast<i32>(viewy) - 7;
    for (auto _ : state) {
        highestmapspr = -1;
        for (i32 x = x0; x < x0 + 19; x++)
            for (i32 y = y0; y < y0 + 15; y++) {
                sprinkletrees(x, y);
                f32 sx, sy;
                map2screencoords(x, y, &sx, &sy);
                const i32 t = square[x][y].tnr;
                if (terrdata[t].flags & TF_SMOKE) addsmoke(sx, sy, xs, ys, t);
                if (square[x][y].spec & SPEC_HARMFUL) addenchgfx(sx, sy, xs, ys, ENCH_MIASMA);
            }
        MoveAllParticles2D(0.016f);
    }
    state.counters["particles"] = highestparticle2d + 1;
    state.counters["decorations"] = highestmapspr + 1;
    ResetParticles2D();
}
BENCHMARK(BM_mapeffectswork)->Unit(benchmark::kMillisecond);

void BM_allgroundpictures(benchmark::State& state) {
    if (!largestworld()) {
        state.SkipWithError("no window");
        return;
    }
    // Whole pictures painted one plane after another; only the last one is held at the end.
    i64 most = 0;
    for (auto _ : state) {
        clearbackground();
        for (i32 p = 0; p <= highestplane; p++) {
            paintbgpicture(p);
            most = std::max(most, groundpicturebytes());
        }
    }
    state.counters["MB"] = static_cast<double>(most) / 1e6;
    state.counters["planes"] = highestplane + 1;
}
BENCHMARK(BM_allgroundpictures)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
