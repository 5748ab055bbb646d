// The human player's turn on the map screen in a window under Xvfb, driven through the real frame
// loop by synthesised keys and mouse presses: selecting, moving by clicks and keys, cycling, ending
// the turn; a long press that selects instead of moving; a drag that scrolls and never acts; the
// walk along a laid path that stops before a seen enemy; the help screens and the quit question.
// With DVH4_SHOTS naming a directory, the frames looked at are saved there as PNG files.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "base/platform.h"
#include "base/switches.h"
#include "capture.h"
#include "game/initvars.h"
#include "gui/frame.h"
#include "gui/standardevents.h"
#include "mapview/mapdraw.h"
#include "mapview/squarestuff.h"
#include "png.h"
#include "scenes.h"
#include "ui/centring.h"
#include "ui/cycling.h"
#include "ui/help.h"
#include "ui/humanturn.h"
#include "ui/seams.h"
#include "world/armymove.h"
#include "world/creation.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/worldrec.h"
#include "world/army.h"
#include "world/item.h"
#include "world/itemuse.h"
#include "gui/shotfile.h"

namespace {

// The GUI centre of square (x, y) in the current view.
void squarecentre(i32 x, i32 y, float* sx, float* sy) {
    f32 lx, ly;
    map2screencoords(x, y, &lx, &ly);
    *sx = lx + viewzoom / 2;
    *sy = ly + viewzoom / 2;
}

// A press of the left button on square (x, y) held for ms milliseconds of frames (0: a click).
void pressmap(i32 x, i32 y, int ms = 0) {
    float sx, sy;
    squarecentre(x, y, &sx, &sy);
    pushmotion(sx, sy);
    waitinputtaken();
    pushbutton(1, true, sx, sy);
    waitinputtaken();
    if (ms > 0) usleep(static_cast<useconds_t>(ms) * 1000);
    pushbutton(1, false, sx, sy);
    waitinputtaken();
    waitframes(2);
}

void pushkeyandwait(int sym) {
    typekey(sym, sym);
    waitinputtaken();
    waitframes(2);
}

i32 posx(i32 c) { return getxpos(com2unit(c)); }
i32 posy(i32 c) { return getypos(com2unit(c)); }

// The first of the eight directions (as q w e a d z x c) in which c may step now, -1 none.
i32 freedirection(i32 c) {
    static const i32 dx[] = {-1, 0, 1, -1, 1, -1, 0, 1}, dy[] = {-1, -1, -1, 0, 0, 1, 1, 1};
    for (i32 k = 0; k < 8; k++)
        if (movecheck(c, posx(c) + dx[k], posy(c) + dy[k]) == MOVE_OK) return k;
    return -1;
}
constexpr i32 DIRDX[] = {-1, 0, 1, -1, 1, -1, 0, 1}, DIRDY[] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr char DIRKEY[] = "qweadzxc";

struct HumanTurnTest : FrameTest {
    i32 saved[6] = {};
    i32 first = -1, second = -1;
    void SetUp() override {
        FrameTest::SetUp();
        saved[0] = global_autoselcom, saved[1] = switch_movedelay, saved[2] = switch_twoclickmove;
        saved[3] = switch_fastexit, saved[4] = switch_padmode, saved[5] = opengl_quitdisabled;
        scenes::newworld(40, 28, 11);
        // The scene's tables were prepared text-only: the commander list's portraits need the
        // archive's sprite labels, read as a windowed start-up reads them.
        static bool labelled = false;
        if (!labelled) {
            restoremonsters();
            initmonsters();
            labelled = true;
        }
        controller[0] = CONTROLLER_HUMAN;
        activeplayer = 0;
        global_autoselcom = 1;
        switch_movedelay = 0;
        switch_twoclickmove = 0;
        switch_fastexit = 1;
        viewzoom = 48;
        first = cult[0].maincom;
        ASSERT_GE(first, 0);
        // A second commander beside the first, so that there is someone to cycle to.
        second = newcommander(posx(first), posy(first), 0, getmnr(com2unit(first)));
        ASSERT_GE(second, 0);
        // The rest of the player's commanders are done for the month: the cycling meets only these two.
        for (i32 c = 0; c <= highestcommander; c++)
            if (c != first && c != second && com[c].unr >= 0 && comowner(c) == 0) com[c].done = 1;
        captureframes = true;
    }
    void TearDown() override {
        captureframes = false;
        global_autoselcom = saved[0], switch_movedelay = saved[1], switch_twoclickmove = saved[2];
        switch_fastexit = saved[3], switch_padmode = saved[4], opengl_quitdisabled = saved[5];
        activeplayer = mapviewplayer = -1;
        activecommander = -1;
        SetMainEventMode(MODE_PLAIN);
        initvars();
        FrameTest::TearDown();
    }
    // Gives the commander the action points of a fresh month.
    static void rested(i32 c) { unit[com2unit(c)].apused = 0; }
};

TEST_F(HumanTurnTest, SelectsMovesByClicksAndKeysCyclesAndEndsTheTurn) {
    i32 start[2], afterclick[2], afterkeys[2], cycled = -2, ended = 0;
    {
        later input(3, [&] {
            waitframes(3);
            ended = 0;
            // The turn began with the first ready commander selected: the lower number.
            start[0] = posx(first), start[1] = posy(first);
            EXPECT_EQ(activecommander, first);
            saveshot("mapscreen");
            // One step by a click on the neighbouring square.
            rested(first);
            const i32 k = freedirection(first);
            ASSERT_GE(k, 0);
            pressmap(start[0] + DIRDX[k], start[1] + DIRDY[k]);
            afterclick[0] = posx(first), afterclick[1] = posy(first);
            // Two more by keys.
            for (int step = 0; step < 2; step++) {
                rested(first);
                const i32 d = freedirection(first);
                if (d < 0) break;
                pushkeyandwait(DIRKEY[d]);
            }
            afterkeys[0] = posx(first), afterkeys[1] = posy(first);
            saveshot("mapscreen-moved");
            pushkeyandwait('n');
            cycled = activecommander;
            typekey('y', 'y');
        });
        runhumanplayer(0);
        ended = 1;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(std::max(std::abs(afterclick[0] - start[0]), std::abs(afterclick[1] - start[1])), 1);
    EXPECT_EQ(std::max(std::abs(afterkeys[0] - start[0]), std::abs(afterkeys[1] - start[1])) >= 1, true);
    EXPECT_NE(afterkeys[0] * 1000 + afterkeys[1], afterclick[0] * 1000 + afterclick[1]);
    EXPECT_EQ(cycled, second);
    // The turn's end leaves no selection.
    EXPECT_EQ(activecommander, -1);
    EXPECT_EQ(activesquarex, -1);
    EXPECT_EQ(humanwaylen, 0);
    EXPECT_EQ(cult[0].zoom, viewzoom);
}

// A long press on the square of another commander of the player selects him and moves nobody; a
// drag of the map (in pad mode, where the left button drags) scrolls the view and acts on nothing.
TEST_F(HumanTurnTest, ALongPressSelectsInsteadOfMovingAndADragOnlyScrolls) {
    rested(first);
    const i32 k = freedirection(first);
    ASSERT_GE(k, 0);
    const i32 x0 = posx(first), y0 = posy(first);
    // The second commander steps aside, to the square a click would move the first onto.
    const i32 tx = x0 + DIRDX[k], ty = y0 + DIRDY[k];
    ASSERT_EQ(move(second, tx, ty), MOVE_OK);
    i32 selected = -1, firstafter[2] = {0, 0}, secondafter[2] = {0, 0};
    f32 viewbefore = 0, viewafter = 0;
    i32 afterdrag[2] = {0, 0};
    {
        later input(3, [&] {
            waitframes(3);
            pressmap(tx, ty, 900);
            selected = activecommander;
            firstafter[0] = posx(first), firstafter[1] = posy(first);
            secondafter[0] = posx(second), secondafter[1] = posy(second);
            saveshot("longpress-selected");
            switch_padmode = 1;
            viewbefore = viewx;
            float sx, sy;
            squarecentre(x0, y0, &sx, &sy);
            pushmotion(sx, sy);
            waitinputtaken();
            pushbutton(1, true, sx, sy);
            waitinputtaken();
            for (int i = 1; i <= 10; i++) {
                pushmotion(sx - 12 * static_cast<float>(i), sy);
                waitinputtaken();
            }
            pushbutton(1, false, sx - 120, sy);
            waitinputtaken();
            waitframes(2);
            viewafter = viewx;
            afterdrag[0] = posx(second), afterdrag[1] = posy(second);
            switch_padmode = 0;
            typekey('y', 'y');
        });
        runhumanplayer(0);
    }
    EXPECT_EQ(selected, second);
    EXPECT_EQ(firstafter[0], x0);
    EXPECT_EQ(firstafter[1], y0);
    EXPECT_EQ(secondafter[0], tx);
    EXPECT_EQ(secondafter[1], ty);
    EXPECT_GT(viewafter, viewbefore + 1) << "dragging to the left shows squares further right";
    EXPECT_EQ(afterdrag[0], tx);
    EXPECT_EQ(afterdrag[1], ty);
}

// Two-click mode: the first click on a square lays the way there and shows it, moving nobody;
// a second click on the same square walks it.
TEST_F(HumanTurnTest, TwoClickModePreviewsTheWayAndTheSecondClickWalksIt) {
    const i32 x0 = posx(first), y0 = posy(first);
    i32 tx = -1, ty = -1;
    unit[com2unit(first)].apused = -10;
    for (i32 k = 0; k < 8 && tx < 0; k++) {
        const i32 x = x0 + 2 * DIRDX[k], y = y0 + 2 * DIRDY[k];
        if (x < 0 || y < 0 || x >= worldxsize || y >= worldysize) continue;
        square[x][y].knownby[0] = 2;
        if (setuphumanway(first, x, y) == 1 && humanwaylen == 3) tx = x, ty = y;
    }
    ASSERT_GE(tx, 0);
    humanwaylen = 0;
    switch_twoclickmove = 1;
    i32 preview = -1, afterfirst[2] = {}, aftersecond[2] = {};
    {
        later input(3, [&] {
            waitframes(3);
            pressmap(tx, ty);
            preview = humanwaylen;
            afterfirst[0] = posx(first), afterfirst[1] = posy(first);
            saveshot("movepreview");
            pressmap(tx, ty);
            // The walk pauses between its steps, the last one too, and a key read in a pause is
            // the walk's: wait past the last pause (at least 100 ms of frames) before ending the turn.
            waituntil([&] { return posx(first) == tx && posy(first) == ty; });
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            waitframes(3);
            aftersecond[0] = posx(first), aftersecond[1] = posy(first);
            saveshot("movepreview-walked");
            typekey('y', 'y');
        });
        runhumanplayer(0);
    }
    EXPECT_EQ(preview, 3);
    EXPECT_EQ(afterfirst[0], x0);
    EXPECT_EQ(afterfirst[1], y0);
    EXPECT_EQ(aftersecond[0], tx);
    EXPECT_EQ(aftersecond[1], ty);
}

// The walk along a laid path: it reaches a free target; with an enemy army seen on the path's
// last square it stops on the square before it.
TEST_F(HumanTurnTest, AWalkStopsBeforeASeenEnemy) {
    struct Case {
        bool enemy;
        i32 result;
        i32 stop;  // the path point the commander ends on
    } cases[] = {{false, 1, 2}, {true, 0, 1}};
    // The second commander walks: he leads no army of his own.
    const i32 w = second, x0 = posx(w), y0 = posy(w);
    i32 path[3][2] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy ? "enemy on the target" : "free target");
        // Back to the start with points to spare.
        const i32 ox = posx(w), oy = posy(w);
        unit[com2unit(w)].x = x0;
        unit[com2unit(w)].y = y0;
        calcarmyhere(ox, oy);
        calcarmyhere(x0, y0);
        unit[com2unit(w)].apused = -10;
        if (!c.enemy) {
            // A target two steps away that the way-finding reaches in two steps.
            bool found = false;
            for (i32 k = 0; k < 8 && !found; k++) {
                const i32 tx = x0 + 2 * DIRDX[k], ty = y0 + 2 * DIRDY[k];
                if (tx < 0 || ty < 0 || tx >= worldxsize || ty >= worldysize) continue;
                square[tx][ty].knownby[0] = 2;
                ASSERT_EQ(setuphumanway(w, tx, ty), 1);
                found = humanwaylen == 3;
            }
            ASSERT_TRUE(found);
            for (i32 i = 0; i < 3; i++) path[i][0] = humanwayx[i], path[i][1] = humanwayy[i];
        } else {
            const i32 enemy = newcommander(path[2][0], path[2][1], 1, getmnr(com2unit(w)));
            ASSERT_GE(enemy, 0);
            for (i32 i = 0; i < 3; i++) square[path[i][0]][path[i][1]].knownby[0] = 2;
            ASSERT_GT(canseearmy(0, path[2][0], path[2][1]), 0);
            ASSERT_EQ(setuphumanway(w, path[2][0], path[2][1]), 1);
            ASSERT_EQ(humanwaylen, 3);
        }
        EXPECT_EQ(humanmultimove(w, path[2][0], path[2][1]), c.result);
        EXPECT_EQ(posx(w), path[c.stop][0]);
        EXPECT_EQ(posy(w), path[c.stop][1]);
    }
}

}  // namespace

// The map screen left alone: once no input has come for a while, frames come at about four a
// second (twenty while flames burn) instead of sixty, and the map's animations keep their speed,
// the trees' wind running on by the time that passed.
TEST_F(HumanTurnTest, TheIdleScreenDrawsFewFramesAndItsAnimationsKeepTheirSpeed) {
    const i32 benchmark = switch_benchmark, benchmarktime = switch_benchmarktime;
    switch_benchmark = 1;  // the turn ends itself once the watch below sets the time to 0
    switch_benchmarktime = 60000;
    cult[0].zoom = MINZOOM;  // where the benchmark's steady zoom-out stops: the view is still
    i32 frames = -1;
    u32 wind = 0, wall = 0;
    {
        later watch(1, [&] {
            usleep(2000 * 1000);  // past the time without input that lets the screen rest
            const i32 f0 = framesnow();
            const u32 m0 = mapframetime(), t0 = Timer();
            usleep(2000 * 1000);
            frames = framesnow() - f0;
            wind = mapframetime() - m0;
            wall = Timer() - t0;
            __atomic_store_n(&switch_benchmarktime, 0, __ATOMIC_RELAXED);
        });
        runhumanplayer(0);
    }
    switch_benchmark = benchmark, switch_benchmarktime = benchmarktime;
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, static_cast<i32>(wall / 50) + 6) << "frames in " << wall << " ms";
    // The wind's clock took the whole time, give or take the frame under way at each end.
    EXPECT_GE(wind + 250, wall);
    EXPECT_LE(wind, wall + 250);
}

// The commander box keeps what it learnt of the active commander's army while nothing happens, and
// shows what a command changed at the next frame: here an item with a use, put into his pack, and
// then a key.
TEST_F(HumanTurnTest, TheCommanderBoxShowsWhatTheWorldHoldsAfterInput) {
    i32 usable = -1;
    for (i32 it = 1; it <= highestitem && usable < 0; it++)
        if (getitemfx(it, fx_usable) > 0 || getitemfx(it, fx_spellscroll1) > 0) usable = it;
    ASSERT_GT(usable, 0) << "no item with a use in the table";
    unitrec& u = unit[com2unit(first)];
    const i32 kept = u.items[7];
    u.items[7] = 0;
    bool before = true, after = false;
    {
        later input(3, [&] {
            waitframes(3);
            before = areaof(10000 + usable) >= 0;
            u.items[7] = usable;
            pushkeyandwait('k');  // no command: only the key
            // Read again while the frames rebuild the areas; kept answers would never show it.
            after = waituntil([&] { return areaof(10000 + usable) >= 0; }, 5000);

            typekey('y', 'y');
        });
        runhumanplayer(0);
    }
    u.items[7] = kept;
    EXPECT_FALSE(before);
    EXPECT_TRUE(after) << "the box still shows the army as it was before the key";
}

// A held arrow key scrolls the map: the view's motion keeps the full frame rate, though no new
// input comes once the key is down; let go, the screen rests again.
TEST_F(HumanTurnTest, AHeldArrowKeyKeepsTheFullFrameRate) {
    cult[0].zoom = MAXZOOM;  // the slowest scroll, which takes seconds to reach the plane's edge
    i32 heldrests = -1, freerests = -1;
    f32 scrolled = 0;
    {
        later watch(1, [&] {
            usleep(2000 * 1000);  // the screen rests
            // Towards the plane's far side from the view's centre.
            const planerec& pl = plane[viewplane];
            const int arrow = viewx > static_cast<f32>(pl.x) + static_cast<f32>(pl.w) / 2 ? SDLK_LEFT : SDLK_RIGHT;
            // The key's flag as the platform keeps it while the key is down, set again every 50 ms:
            // the windows of other tests on the same display take the focus, which clears the flags.
            auto hold = [&](int ms) {
                for (int t = 0; t < ms; t += 50) {
                    __atomic_store_n(&key[arrow], 1, __ATOMIC_RELAXED);
                    usleep(50 * 1000);
                }
            };
            hold(1700);  // longer than the time without input that lets the screen rest
            i32 r0 = __atomic_load_n(&mainevent_restedframes, __ATOMIC_RELAXED);
            const f32 v0 = viewx;
            hold(1000);
            heldrests = __atomic_load_n(&mainevent_restedframes, __ATOMIC_RELAXED) - r0;
            scrolled = viewx - v0;
            __atomic_store_n(&key[arrow], 0, __ATOMIC_RELAXED);
            usleep(2000 * 1000);
            r0 = __atomic_load_n(&mainevent_restedframes, __ATOMIC_RELAXED);
            usleep(1000 * 1000);
            freerests = __atomic_load_n(&mainevent_restedframes, __ATOMIC_RELAXED) - r0;
            typekey('y', 'y');
        });
        runhumanplayer(0);
    }
    EXPECT_NE(scrolled, 0) << "the view did not scroll";
    EXPECT_EQ(heldrests, 0) << "frames rested while the view moved";
    EXPECT_GT(freerests, 0) << "the still view did not rest";
}
