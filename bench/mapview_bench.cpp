// The map view's costs on the largest world (94 x 152): painting the ground picture of its largest
// plane with the default worker threads (wall time, the whole process's CPU beside it) and on the
// calling thread alone (--nothread: the CPU of one core); one map frame at the default and at the
// farthest zoom, drawn by the renderer of the window (CPU of the frame); and the memory the
// ground pictures of all six planes take.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "base/platform.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/view.h"
#include "mapview/mapdraw.h"
#include "scenes.h"
#include "world/planes.h"
#include "world/squares.h"

namespace {

// The largest world with four computer players, once; false without a window.
bool largestworld() {
    static int made = -1;
    if (made >= 0) return made == 1;
    made = 0;
    if (!scenes::benchwindow()) return false;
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
        maybeupdatebg(p);
        benchmark::DoNotOptimize(bgmapdata[p]);
    }
    switch_nothread = saved;
    state.counters["squares"] = plane[p].w * plane[p].h;
    state.counters["MB"] = static_cast<double>(groundpicturebytes()) / 1e6;
}
BENCHMARK(BM_paintlargestplane)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Argument: the zoom. Centred on player 0's citadel on the main world, all of it revealed.
void BM_mapframe(benchmark::State& state) {
    if (!largestworld()) {
        state.SkipWithError("no window");
        return;
    }
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) square[x][y].knownby[0] = 2;
    viewplane = 0;
    viewx = static_cast<f32>(plane[0].w / 2);
    viewy = static_cast<f32>(plane[0].h / 2);
    viewzoom = static_cast<f32>(state.range(0));
    glViewport(0, 0, xres, yres);
    Flat();
    drawmap(0, 16);  // the picture and the tiles in view are made before timing
    drawmapchits(0, 16, 1);
    glFinish();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawmap(0, 16);
        drawmapchits(0, 16, 1);
        glFinish();
    }
}
BENCHMARK(BM_mapframe)->Arg(48)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_allgroundpictures(benchmark::State& state) {
    if (!largestworld()) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        clearbackground();
        for (i32 p = 0; p <= highestplane; p++) maybeupdatebg(p);
    }
    state.counters["MB"] = static_cast<double>(groundpicturebytes()) / 1e6;
    state.counters["planes"] = highestplane + 1;
}
BENCHMARK(BM_allgroundpictures)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
