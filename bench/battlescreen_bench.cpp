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
#include "battle/show.h"
#include "gui/draw.h"
#include "gui/gui.h"
#include "gui/particles.h"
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
    snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    snprintf(guifontfile, sizeof guifontfile, "%s", datafile("guifont.ttf").c_str());
    InitSprites(filepath_data);
    initterrain();
    restoremonsters();
    initmonsters();
    inititems();
    gui_xres = xres = 800;
    gui_yres = yres = 600;
    glViewport(0, 0, xres, yres);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, xres, 0, yres, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const i32 types[2] = {monname2nbr("Spearman", 0), monname2nbr("Archer", 0)};
    bgwidth = 30;
    bgheight = 20;
    for (bgsquarerec& c : bgsquare) c = bgsquarerec{-1, 0, -1, 0, 0};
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
        const i32 x = u < 50 ? 5 + u / 20 : 22 + (u - 50) / 20, y = u % 20;
        bgsquare[x * BGMAXHEIGHT + y].unit = u;
    }
    highestunit = 99;
    for (i32 p = 0; p < 2; p++)
        for (i32 k = 0; k < 3; k++) cult[p].color[k] = playercolor[p][k];
    for (i32 i = 0; i < 40; i++) battletext(i % 3, "Archer attacks with Bow %d", i);
    fight_xpos = fight_ypos = -1;
    fight_screenh = 600;
    fight_screenw = 800;
    setfightscale(1);
    ok = 1;
    return true;
}

// One frame's changes of a running battle (frame k): figures on both fronts slide a step towards
// their cells or strike, arrows fly on, damage numbers rise and fade, and the log grows.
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
    updateallftexts(0.016f * 8);
    if (k % 8 == 0) battletext(k % 3, "Spearman attacks Archer for %d damage", k % 7);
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
    if (kind == 4) {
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
    glViewport(0, 0, tiny ? 1 : xres, tiny ? 1 : yres);
    i32 k = 0;
    const i32 restored0 = fight_groundrestored, left0 = fight_windowleft;
    for (auto _ : state) {
        if (kind == 3) unit[50].hp = static_cast<i16>(2 + (k++ & 1));
        if (kind == 4) runningbattle(k++);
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
        for (i32 i = 0; i < 3; i++) flywep[i].weapon = -1;
        highestflywep = -1;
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
