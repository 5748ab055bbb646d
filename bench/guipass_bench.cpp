// One waiting frame's GUI work on a screen of about 50,000 areas: the layout of the box items into
// areas (RecreateBoxes, kept or made again), the input pass over them (UpdateGUI, the mouse moving
// every frame), the drawing pass (DrawGUI), and the three as one frame. The drawing needs a GL window; without a
// display it is skipped. The times are the process's CPU time, so that the software renderer's
// worker threads count too; LP_NUM_THREADS=0 keeps all of it on one core.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/datadir.h"
#include "base/platform.h"
#include "gui/draw.h"
#include "gui/input.h"
#include "gui/layout.h"
#include "gui/textitems.h"
#include "scenes.h"

namespace {

// The screen of scenes::guiscreen, with text or without (every item a rectangle).
void buildscreen(bool withtext = true) {
    static bool fonts = false;
    if (!fonts) {
        snprintf(guifontfile, sizeof guifontfile, "%s", datafile("guifont.ttf").c_str());
        fonts = true;
    }
    gui_xres = xres = 800;
    gui_yres = yres = 600;
    ResetGUI();
    scenes::guiscreen(withtext);
}

// Areas that overlap the screen and are not cut away by their clip area.
double onscreen() {
    i32 n = 0;
    f32 cx0 = 0, cy0 = 0, cx1 = static_cast<f32>(gui_xres), cy1 = static_cast<f32>(gui_yres);
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        if (!(g.h > 0)) continue;
        if (g.type == GUI_CLIP) {
            cx0 = std::max(0.f, g.x), cy0 = std::max(0.f, g.y);
            cx1 = std::min(static_cast<f32>(gui_xres), g.x + g.w),
            cy1 = std::min(static_cast<f32>(gui_yres), g.y + g.h);
            continue;
        }
        if (g.x < cx1 && g.x + g.w > cx0 && g.y < cy1 && g.y + g.h > cy0) n++;
    }
    return n;
}

void relayout() {
    highestguiarea = -1;
    RecreateBoxes();
}

// Argument: gui_keeplayout (1: the unchanged box keeps its areas from the layout before, as a
// waiting screen's frames do; 0: every area is made again, as after any change to the box).
void BM_Layout(benchmark::State& state) {
    buildscreen();
    gui_keeplayout = static_cast<i32>(state.range(0));
    for (auto _ : state) relayout();
    gui_keeplayout = 1;
    state.counters["areas"] = static_cast<double>(highestguiarea + 1);
    state.SetItemsProcessed(state.iterations() * (highestguiarea + 1));
}
BENCHMARK(BM_Layout)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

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

// The renderer's name, for the report.
void renderer(benchmark::State& state) {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    state.SetLabel(r ? r : "?");
}

// One frame of the frame loop around DrawGUI, swapped and finished. how 0: the window is cleared
// and DrawGUI is told nothing of its backdrop (it reads the window back to compare); 1: cleared,
// and the backdrop's generation is told (a plain clear, the same every frame); 2: as 1, but the
// window is left as it is whenever GUIKeepWindow allows it, as on a driver that keeps the back
// buffer across the swap (gui_keepwindow 2: Mesa's software renderer under Xvfb keeps it). True
// when the window was left as it was.
bool guiframe(int how) {
    bool left = false;
    if (how == 0) {
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        gui_keepwindow = how == 2 ? 2 : 0;
        left = GUIKeepWindow(1);
        if (!left) glClear(GL_COLOR_BUFFER_BIT);
    }
    DrawGUI(-1, -1);
    glFinish();
    opengl_swap();
    gui_keepwindow = 1;
    return left;
}

// First argument 1: the screen as above; 0: rectangles only, the renderer's own floor for the
// areas. Second argument: gui_keeppicture (1: frames after the first reuse the kept picture and
// draw again only where the hovered area changed; 0: every area every frame). Third: how the
// frame loop draws the window around DrawGUI (guiframe). The mouse moves along a row as in the
// whole frame, outside the clock. The frame's clearing and swap count.
void BM_DrawPass(benchmark::State& state) {
    if (!glwindow()) {
        state.SkipWithError("no display for a GL window");
        return;
    }
    buildscreen(state.range(0) != 0);
    gui_keeppicture = static_cast<i32>(state.range(1));
    const int how = static_cast<int>(state.range(2));
    f32 mx = 0;
    double reused = 0, redrawn = 0, left = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the input pass is measured on its own
        mx = mx > 780 ? 0 : mx + 7.3f;
        UpdateGUI(0.016f, mx, 300, 0, 0, 1);
        state.ResumeTiming();
        left += guiframe(how);
        reused += gui_reusedpicture;
        redrawn += gui_redrawnareas;
    }
    gui_keeppicture = 1;
    renderer(state);
    const double n = static_cast<double>(state.iterations());
    state.counters["areas"] = static_cast<double>(highestguiarea + 1);
    state.counters["onscreen"] = onscreen();
    state.counters["reused"] = reused / n;
    state.counters["redrawn"] = redrawn / n;
    state.counters["leftwindow"] = left / n;
    state.SetItemsProcessed(state.iterations() * (highestguiarea + 1));
}
BENCHMARK(BM_DrawPass)
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({1, 1, 2})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 1, 2})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The whole frame: layout, input and drawing, finished on the GPU side before the clock stops.
// Arguments: gui_keeppicture and how the frame loop draws the window, as above.
void BM_WholeFrame(benchmark::State& state) {
    if (!glwindow()) {
        state.SkipWithError("no display for a GL window");
        return;
    }
    buildscreen();
    gui_keeppicture = static_cast<i32>(state.range(0));
    const int how = static_cast<int>(state.range(1));
    f32 mx = 0;
    double reused = 0, left = 0;
    for (auto _ : state) {
        relayout();
        mx = mx > 780 ? 0 : mx + 7.3f;
        benchmark::DoNotOptimize(UpdateGUI(0.016f, mx, 300, 0, 0, 1));
        left += guiframe(how);
        reused += gui_reusedpicture;
    }
    gui_keeppicture = 1;
    renderer(state);
    const double n = static_cast<double>(state.iterations());
    state.counters["areas"] = static_cast<double>(highestguiarea + 1);
    state.counters["reused"] = reused / n;
    state.counters["leftwindow"] = left / n;
    state.SetItemsProcessed(state.iterations() * (highestguiarea + 1));
}
BENCHMARK(BM_WholeFrame)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
