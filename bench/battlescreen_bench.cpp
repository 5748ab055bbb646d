// One frame of the battle screen with 100 figures on a 30 x 20 field: ground, grid, figures with
// tokens and health bars, the log panel and the speed buttons, finished on the GL side before the
// clock stops. Process CPU time; needs a display (skipped without one).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "base/datadir.h"
#include "base/drawbatch.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "base/switches.h"
#include "battle/battledraw.h"
#include "battle/battlefield.h"
#include "battle/figures.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "gui/draw.h"
#include "gui/gui.h"
#include "gui/particles.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "scenes.h"

namespace {

bool setup() {
    static int ok = -1;
    if (ok >= 0) return ok == 1;
    ok = 0;
    if (!scenes::benchwindow()) return false;
    gui_xres = xres = 800;
    gui_yres = yres = 600;
    glViewport(0, 0, xres, yres);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, xres, 0, yres, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scenes::battle(40);
    ok = 1;
    return true;
}

// Argument 0: the whole frame in the 800 x 600 window as the frame loop draws it while nothing
// changes: put back from the kept picture. Argument 1: the frame drawn afresh into a 1 x 1 viewport, so that
// the software renderer fills (almost) no pixels: the game's own CPU time for the frame and the
// GL calls, without the rasterising that a graphics card does. Argument 2: the whole frame with
// everything drawn afresh every frame. Argument 3: a figure in the middle of the field changes
// every frame (its health bar): the draws before it are put back, the rest drawn. Argument 4: a
// frame of a running battle: 16 figures walking (sliding) or striking, three arrows in flight,
// floating damage numbers rising, and a new log line every eighth frame.
// Second argument, how the frame loop treats the window between frames: 0 cleared, not swapped;
// 1 left as the last frame left it whenever the battle frame allows it (battlekeepwindow, with
// gui_keepwindow 2: the software renderer under Xvfb keeps the back buffer across the swap),
// else cleared, and swapped; 2 cleared and swapped. The swap counts.
void BM_BattleFrame(benchmark::State& state) {
    if (!setup()) {
        state.SkipWithError("no display for a GL window");
        return;
    }
    const bool tiny = state.range(0) == 1;
    const i64 kind = state.range(0);
    const i64 how = state.range(1);
    gui_keepwindow = how == 1 ? 2 : 0;
    fight_cacheground = kind == 0 || kind == 3 || kind == 4 ? 1 : 0;
    if (kind == 4) scenes::battlearrows();
    glViewport(0, 0, tiny ? 1 : xres, tiny ? 1 : yres);
    i32 k = 0;
    const i32 restored0 = fight_groundrestored, left0 = fight_windowleft;
    for (auto _ : state) {
        if (kind == 3) unit[50].hp = static_cast<i16>(2 + (k++ & 1));
        if (kind == 4) {
            scenes::runningbattle(k++);
            updateallftexts(0.016f * 8);  // no frame loop moves them here
        }
        if (!(how == 1 && battlekeepwindow())) glClear(GL_COLOR_BUFFER_BIT);
        BatchBegin();
        drawbattlescreen(16);
        DrawAllParticles2D(1, 1, 0);
        drawallftexts();
        if (how == 1) battleframedone();
        BatchEnd();
        glFinish();
        if (how != 0) opengl_swap();
    }
    gui_keepwindow = 1;
    glViewport(0, 0, xres, yres);
    fight_cacheground = 1;
    unit[50].hp = 3;
    if (kind == 4) {
        scenes::endbattlearrows();
        resetftexts();
        for (bgsquarerec& c : bgsquare) c.slidex = c.slidey = 0;
        for (i32 u = 0; u < 100; u++) unit[u].striketime = 0;
    }
    state.counters["drawcalls"] = static_cast<double>(batch_drawcalls);
    state.counters["figures"] = 100;
    state.counters["putback"] =  // the share of frames put back from the kept picture
        static_cast<double>(fight_groundrestored - restored0) /
        static_cast<double>(std::max<i64>(state.iterations(), 1));
    state.counters["leftwindow"] =  // the share of frames that began with the window left as it was
        static_cast<double>(fight_windowleft - left0) / static_cast<double>(std::max<i64>(state.iterations(), 1));
}
BENCHMARK(BM_BattleFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {0}})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({4, 1})
    ->Args({4, 2})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
