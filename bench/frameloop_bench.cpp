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
#include "world/players.h"
#include "world/terrain.h"
#include "world/unit.h"

namespace {

bool setup() {
    static int ok = -1;
    if (ok >= 0) return ok == 1;
    ok = 0;
    if (!getenv("DISPLAY") || !opengl_init("bench", 800, 600, 32, 1, 1, 0)) return false;
    FrameProbeKeptAcrossSwap();  // as the game's start-up does: gui_keepwindow 1 follows what it saw
    snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    snprintf(guifontfile, sizeof guifontfile, "%s", datafile("guifont.ttf").c_str());
    InitSprites(filepath_data);
    initterrain();
    restoremonsters();
    initmonsters();
    inititems();
    global_minframetime = 0;  // no sleeping to the frame time
    opengl_visible = 1;
    ok = 1;
    return true;
}

// The screen of bench_guipass: 495 lines of 100 small items in one box that shows them all,
// rectangles, text items and a button in every line.
void buildscreen() {
    ResetGUI();
    SetMaxBoxHeight(560);
    SetBoxWidth(790);
    SetPixBoxSize(1);
    for (int l = 0; l < 495; l++) {
        boxnewline = 0;
        for (int k = 0; k < 100; k++) {
            if (k == 99) boxnewline = 1;
            if (k % 10 == 0) {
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
    buildscreen();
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

// The battle of bench_battlescreen: 100 figures on a 30 x 20 field, the log and the speed buttons.
void setupbattle() {
    const i32 types[2] = {monname2nbr("Spearman", 0), monname2nbr("Archer", 0)};
    clearbattlefield(30, 20);
    for (i32 u = 0; u < 100; u++) {
        unitrec& r = unit[u];
        r = unitrec{};
        r.owner = static_cast<i16>(u < 50 ? 0 : 1);
        r.mnr = static_cast<i16>(types[u % 2]);
        r.hp = 3;
        r.facing = static_cast<i8>(u < 50 ? 1 : -1);
        r.imageof = -1;
        r.following = -1;
        for (i16& it : r.items) it = -1;
        setbatunit(u, u < 50 ? 5 + u / 20 : 22 + (u - 50) / 20, u % 20);
    }
    highestunit = 99;
    for (i32 p = 0; p < 2; p++)
        for (i32 k = 0; k < 3; k++) cult[p].color[k] = playercolor[p][k];
    clearbattletext();
    for (i32 i = 0; i < 40; i++) battletext(i % 3, "Archer attacks with Bow %d", i);
    fight_xpos = fight_ypos = -1;
    fight_screenh = 600;
    fight_screenw = 800;
    fight_cacheground = 1;
    output_bool = 1;
    setfightscale(1);
    ResetGUI();
}

// One frame's changes of a running battle (frame k), as in bench_battlescreen: figures slide or
// strike, arrows fly on, damage numbers rise (moved by the frame loop), the log grows.
void runningbattle(i32 k) {
    for (i32 i = 0; i < 16; i++) {
        const i32 u = (i * 37 + k / 16 * 11) % 100;
        const i32 x = u < 50 ? 5 + u / 20 : 22 + (u - 50) / 20, y = u % 20;
        bgsquarerec& c = bgsquare[x * BGMAXHEIGHT + y];
        if (i % 4 == 0)
            unit[u].striketime = static_cast<i16>(400 - (k % 16) * 25);
        else
            c.slidex = static_cast<i16>((u < 50 ? -1 : 1) * (1000 - (k % 16) * 62));
    }
    for (i32 i = 0; i < 3; i++) flywep[i].progress = (k * 150 + i * 3000) % 10000;
    if (k % 4 == 0) {
        f32 x, y;
        unit2screencoord((k * 13) % 100, &x, &y);
        newftext("12", 0.7f * fightscale, x, y, 1, 0.2f, 0.2f, 1);
    }
    if (k % 8 == 0) battletext(k % 3, "Spearman attacks Archer for %d damage", k % 7);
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
    if (running) {
        for (i32 i = 0; i < 3; i++) {
            flyweprec& f = flywep[i];
            f = flyweprec{};
            f.attacker = 1 + 2 * i;
            f.weapon = 0;
            f.fly = 1;
            f.flyfx = 0;
            f.startx = 2 * 5 + 1, f.starty = 2 * (4 + 5 * i) + 1;
            f.targetx = 2 * 22 + 1, f.targety = 2 * (3 + 6 * i) + 1;
            f.speed = 150;
        }
        highestflywep = 2;
    }
    gui_keepwindow = static_cast<i32>(state.range(1));
    for (int k = 0; k < 3; k++) MainEvent(0, MODE_BATTLE);
    const i32 left0 = mainevent_leftframes, battleleft0 = fight_windowleft;
    i32 k = 0;
    for (auto _ : state) {
        if (running) runningbattle(k++);
        ResetGUI();
        MainEvent(0, MODE_BATTLE);
        glFinish();
    }
    state.counters["leftwindow"] = leftshare(state, left0);
    state.counters["battleleft"] =  // frames the battle drew only where they changed, over the window left
        static_cast<double>(fight_windowleft - battleleft0) / static_cast<double>(std::max<i64>(state.iterations(), 1));
    gui_keepwindow = 1;
    for (i32 i = 0; i < 3; i++) flywep[i].weapon = -1;
    highestflywep = -1;
    resetftexts();
    clearbattletext();
    clearbattlefield(0, 0);
    output_bool = 0;
}
BENCHMARK(BM_BattleFrame)->ArgsProduct({{0, 4}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
