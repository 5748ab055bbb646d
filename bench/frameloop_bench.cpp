// The game's own frame, as the frame loop runs it (MainEvent: events, the input pass, the backdrop,
// the GUI, the swap; then the layout a waiting screen makes again), on the 49,508-area screen of
// bench_guipass and on the battle screen of bench_battlescreen, with the window cleared after every
// swap (gui_keepwindow 0), left where the frame allows it and the driver keeps the back buffer
// across the swap (1, the game's default, as the start-up probe found), or left wherever the frame
// allows it (2). Process CPU time; needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/datadir.h"
#include "base/framecopy.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "base/switches.h"
#include "battle/battledraw.h"
#include "battle/battlefield.h"
#include "battle/screen/battlelog.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "battle/show.h"
#include "gui/draw.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/particles.h"
#include "gui/textitems.h"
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
    FrameProbeKeptAcrossSwap();  // as the game's start-up does: gui_keepwindow 1 follows what it saw
    global_minframetime = 0;     // no sleeping to the frame time
    opengl_visible = 1;
    ok = 1;
    return true;
}

// The share of the frames since left0 that began with the window left as it was.
double leftshare(benchmark::State& state, i32 left0) {
    return static_cast<double>(mainevent_leftframes - left0) /
           static_cast<double>(std::max<i64>(state.iterations(), 1));
}

// A waiting screen's frame: MainEvent(0, MODE_PLAIN), then the layout made again (kept while the
// box is unchanged), as MainEvent(1, ..) does between its frames. Argument: gui_keepwindow.
void BM_GUIFrame(benchmark::State& state) {
    if (!setup()) {
        state.SkipWithError("no display for a GL window");
        return;
    }
    ResetGUI();
    scenes::guiscreen();
    gui_keepwindow = static_cast<i32>(state.range(0));
    for (int k = 0; k < 3; k++) MainEvent(0, MODE_PLAIN);
    const i32 left0 = mainevent_leftframes;
    for (auto _ : state) {
        MainEvent(0, MODE_PLAIN);
        highestguiarea = -1;
        RecreateBoxes();
        glFinish();
    }
    state.counters["leftwindow"] = leftshare(state, left0);
    state.counters["areas"] = static_cast<double>(highestguiarea + 1);
    gui_keepwindow = 1;
    ResetGUI();
}
BENCHMARK(BM_GUIFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The battle of bench_battlescreen (scenes::battle) with the log and the speed buttons, drawn by
// the frame loop.
void setupbattle() {
    scenes::battle(40);
    fight_cacheground = 1;
    output_bool = 1;
    ResetGUI();
}

// A battle frame as Pause() runs it: ResetGUI, MainEvent(0, MODE_BATTLE). First argument 0: nothing
// changes; 4: a running battle. Second: gui_keepwindow.
void BM_BattleFrame(benchmark::State& state) {
    if (!setup()) {
        state.SkipWithError("no display for a GL window");
        return;
    }
    setupbattle();
    const bool running = state.range(0) == 4;
    if (running) scenes::battlearrows();
    gui_keepwindow = static_cast<i32>(state.range(1));
    for (int k = 0; k < 3; k++) MainEvent(0, MODE_BATTLE);
    const i32 left0 = mainevent_leftframes, battleleft0 = fight_windowleft;
    i32 k = 0;
    for (auto _ : state) {
        if (running) scenes::runningbattle(k++);  // the floating texts move with the frame loop
        ResetGUI();
        MainEvent(0, MODE_BATTLE);
        glFinish();
    }
    state.counters["leftwindow"] = leftshare(state, left0);
    state.counters["battleleft"] =  // frames the battle drew only where they changed, over the window left
        static_cast<double>(fight_windowleft - battleleft0) / static_cast<double>(std::max<i64>(state.iterations(), 1));
    gui_keepwindow = 1;
    scenes::endbattle();
    output_bool = 0;
}
BENCHMARK(BM_BattleFrame)->ArgsProduct({{0, 4}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
