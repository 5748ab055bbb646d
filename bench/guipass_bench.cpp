// One waiting frame's GUI work on a screen of about 50,000 areas: the layout of the box items into
// areas (RecreateBoxes), the input pass over them (UpdateGUI, the mouse moving every frame), the
// drawing pass (DrawGUI), and the three as one frame. The drawing needs a GL window; without a
// display it is skipped. The times are the process's CPU time, so that the software renderer's
// worker threads count too; LP_NUM_THREADS=0 keeps all of it on one core.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "base/datadir.h"
#include "base/drawbatch.h"
#include "base/platform.h"
#include "gui/draw.h"
#include "gui/input.h"
#include "gui/layout.h"
#include "gui/textitems.h"

namespace {

constexpr int PERLINE = 100;
constexpr int LINES = 495;

// 495 lines of 100 small items in one box that shows them all: rectangles, text items and a
// button in every line, about 49,600 areas with the box's own.
// Without text (withtext false) every item is a rectangle: one GL state for the whole screen.
void buildscreen(bool withtext = true) {
    static bool fonts = false;
    if (!fonts) {
        snprintf(guifontfile, sizeof guifontfile, "%s", datafile("guifont.ttf").c_str());
        fonts = true;
    }
    gui_xres = xres = 800;
    gui_yres = yres = 600;
    ResetGUI();
    SetMaxBoxHeight(560);
    SetBoxWidth(790);
    SetPixBoxSize(1);
    for (int l = 0; l < LINES; l++) {
        boxnewline = 0;
        for (int k = 0; k < PERLINE; k++) {
            if (k == PERLINE - 1) boxnewline = 1;
            if (withtext && k % 10 == 0) {
                SetPixBoxSize(8);
                AddBoxItemStatic2(k == 0 ? 1 + l : 0, 100, 0, "x");
                SetPixBoxSize(1);
            } else {
                AddBoxRect(k % 7 == 0 ? 1000 + k : 0, 6, 0.5f, 0.5f, 0.5f, 1);
            }
        }
    }
    CreateBox(5, 580);
}

void relayout() {
    highestguiarea = -1;
    RecreateBoxes();
}

void BM_Layout(benchmark::State& state) {
    buildscreen();
    for (auto _ : state) relayout();
    state.counters["areas"] = static_cast<double>(highestguiarea + 1);
    state.SetItemsProcessed(state.iterations() * (highestguiarea + 1));
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_InputPass(benchmark::State& state) {
    buildscreen();
    f32 mx = 0;
    for (auto _ : state) {
        mx = mx > 780 ? 0 : mx + 7.3f;
        benchmark::DoNotOptimize(UpdateGUI(0.016f, mx, 300, 0, 0, 1));
    }
    state.counters["areas"] = static_cast<double>(highestguiarea + 1);
    state.SetItemsProcessed(state.iterations() * (highestguiarea + 1));
}
BENCHMARK(BM_InputPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The GL window with the frame loop's flat projection; false without a display.
bool glwindow() {
    static int window = -1;
    if (window < 0) window = getenv("DISPLAY") && opengl_init("bench", 800, 600, 32, 1, 1, 0) ? 1 : 0;
    if (!window) return false;
    glViewport(0, 0, xres, yres);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, xres, 0, yres, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return true;
}

// Argument 1: the screen as above; 0: rectangles only, the renderer's own floor for the areas.
void BM_DrawPass(benchmark::State& state) {
    if (!glwindow()) {
        state.SkipWithError("no display for a GL window");
        return;
    }
    buildscreen(state.range(0) != 0);
    for (auto _ : state) {
        DrawGUI(-1, -1);
        glFinish();
    }
    state.counters["areas"] = static_cast<double>(highestguiarea + 1);
    state.counters["drawcalls"] = static_cast<double>(batch_drawcalls);
    state.counters["draws"] = static_cast<double>(batch_prims);
    state.SetItemsProcessed(state.iterations() * (highestguiarea + 1));
}
BENCHMARK(BM_DrawPass)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The whole frame: layout, input and drawing, finished on the GPU side before the clock stops.
void BM_WholeFrame(benchmark::State& state) {
    if (!glwindow()) {
        state.SkipWithError("no display for a GL window");
        return;
    }
    buildscreen();
    f32 mx = 0;
    for (auto _ : state) {
        relayout();
        mx = mx > 780 ? 0 : mx + 7.3f;
        benchmark::DoNotOptimize(UpdateGUI(0.016f, mx, 300, 0, 0, 1));
        glClear(GL_COLOR_BUFFER_BIT);
        DrawGUI(-1, -1);
        glFinish();
    }
    state.counters["areas"] = static_cast<double>(highestguiarea + 1);
    state.SetItemsProcessed(state.iterations() * (highestguiarea + 1));
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
