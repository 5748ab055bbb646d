// The frame loop under a real window: the frame modes and their changes, the GUI space of a
// window's shape, one frame or a wait and how a wait ends, the pacing and its cap, frames while the
// application is inactive, the drawing order of backdrop, GUI and overlays, the long presses, and
// the instant message's fade.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/camera.h"
#include "gui/instantmsg.h"
#include "capture.h"
#include "frame.h"
#include "guigl.h"
#include "base/scratch.h"
#include "gui/backdrop.h"
#include "gui/hooks.h"
#include "gui/nebula.h"
#include "gui/particles.h"
#include "gui/snow.h"

namespace {

using MainEventTest = FrameTest;

// The pixel of the frame last swapped while capturing.
rgb shown(int x, int y) {
    const unsigned char* p =
        &capturedframe[(static_cast<size_t>(y) * static_cast<size_t>(capturedw) + static_cast<size_t>(x)) * 4];
    return {{p[0], p[1], p[2]}};
}

TEST_F(MainEventTest, TheMapWithoutAPlayerIsTheMenuAndModeZeroKeepsIt) {
    activeplayer = -1;
    MainEvent(0, MODE_MAP);
    EXPECT_EQ(oldmaineventmode, MODE_MENU);
    MainEvent(0, MODE_KEEP);
    EXPECT_EQ(oldmaineventmode, MODE_MENU);
    SetMainEventMode(MODE_PLAIN);
    MainEvent(0, MODE_KEEP);
    EXPECT_EQ(oldmaineventmode, MODE_PLAIN) << "after SetMainEventMode, 0 takes the default";
}

TEST_F(MainEventTest, AChangeOfModeEmptiesTheEffectsAndResetsTheCamera) {
    MainEvent(0, MODE_MENU);
    auto seed = [] {
        AddParticle2D(10, 10, 0, 0, 0, 5, 0.01f, 1, 1, 1);
        NewSnow(0, 0, 0);
        camera.x = 5;
        camera.y = 3;
    };
    seed();
    MainEvent(0, MODE_MENU);
    EXPECT_EQ(highestparticle2d, 0) << "the same mode keeps them";
    EXPECT_FLOAT_EQ(camera.x, 5);
    SetMainEventMode(MODE_MENU);
    MainEvent(0, MODE_MENU);
    EXPECT_EQ(highestparticle2d, -1) << "after SetMainEventMode even the same mode is a change";
    EXPECT_EQ(highestsnow, -1);
    EXPECT_FLOAT_EQ(camera.x, 0);
    EXPECT_FLOAT_EQ(camera.y, 10);
}

TEST_F(MainEventTest, TheGuiSpaceFollowsTheWindowsShape) {
    struct cas {
        i32 w, h, gx, gy;
    };
    for (cas c : {cas{1920, 1080, 1066, 600}, cas{1280, 1024, 800, 600}, cas{800, 600, 800, 600}}) {
        xres = c.w, yres = c.h;
        MainEvent(0, MODE_PLAIN);
        EXPECT_EQ(gui_xres, c.gx) << c.w << "x" << c.h;
        EXPECT_EQ(gui_yres, c.gy);
        EXPECT_EQ(sprites_xres, c.gx);
        EXPECT_EQ(sprites_yres, 600);
    }
}

TEST_F(MainEventTest, OneFrameOrAWaitUntilSomethingEndsIt) {
    AddGUIRect(0, 10, 10, 20, 20, 1, 1, 1, 1);
    const i32 areas = highestguiarea;
    i32 f0 = framecount;
    EXPECT_EQ(MainEvent(0, MODE_PLAIN), 0);
    EXPECT_EQ(framecount, f0 + 1);
    EXPECT_EQ(highestguiarea, areas) << "one frame does not rebuild the areas";

    struct cas {
        const char* what;
        i32* flag;
    };
    for (cas c : {cas{"lost textures", &opengl_screweduptextures}, cas{"quit request", &opengl_quitrequested}}) {
        f0 = framecount;
        later raise(2, [&c] { __atomic_store_n(c.flag, 1, __ATOMIC_RELAXED); });
        EXPECT_EQ(MainEvent(1, MODE_PLAIN), 0) << c.what;
        EXPECT_GE(framecount, f0 + 2);
        EXPECT_EQ(highestguiarea, -1) << "a wait rebuilds the areas from the boxes (none here)";
    }
    EXPECT_EQ(opengl_screweduptextures, 0) << "cleared on return";
    EXPECT_EQ(opengl_quitrequested, 1) << "left for the caller to answer";
    MainEvent(0, 0);
    EXPECT_EQ(opengl_quitrequested, 0) << "the next call drops it";

    xres = 640;  // a new window size ends a wait after one frame
    f0 = framecount;
    EXPECT_EQ(MainEvent(1, MODE_PLAIN), 0);
    EXPECT_EQ(framecount, f0 + 1);
    xres = 800;
    MainEvent(0, 0);
}

TEST_F(MainEventTest, ClicksAndShortcutsEndTheWait) {
    AddBoxItem(7, "Recruit");
    CreateBox(-1, -1);
    AddShortcut(9, 'r');
    MainEvent(0, 0);
    float x, y;
    ASSERT_TRUE(areacentre(7, &x, &y));
    click(x, y);
    opengl_screweduptextures = 1;  // the id test comes before the frame's other endings
    EXPECT_EQ(MainEvent(1, 0), 7);
    MainEvent(0, 0);
    click(x, y, 3);
    EXPECT_EQ(MainEvent(1, 0), -7) << "a right click gives minus the id";
    typekey('r', 'r');
    EXPECT_EQ(MainEvent(1, 0), 9);
    EXPECT_EQ(oldmaineventmode, MODE_PLAIN);
}

TEST_F(MainEventTest, FramesArePacedAndLongOnesCapped) {
    global_minframetime = 30;
    MainEvent(0, 0);
    const u32 t0 = Timer();
    for (int i = 0; i < 10; i++) {
        MainEvent(0, 0);
        EXPECT_GE(mainevent_dt, 30);
    }
    EXPECT_GE(static_cast<i32>(Timer() - t0), 300);
    EXPECT_GE(static_cast<i32>(mainevent_time - t0), 300);
    SLEEP(1200);
    MainEvent(0, 0);
    EXPECT_EQ(mainevent_dt, 1000) << "a stall counts as one second";
    MainEvent(0, 0);
    EXPECT_LT(mainevent_dt, 1000) << "the clock keeps the true time";
}

// A screen that asked for a rest gets long frames once no input has come for a while, and the
// first input ends the frame under way at once instead of at the rest's end.
TEST_F(MainEventTest, ARestHoldsWithoutInputAndTheFirstInputEndsIt) {
    struct cas {
        const char* what;
        void (*input)();  // null: none
    };
    const cas cases[] = {
        {"no input", nullptr},
        {"a mouse move", [] { pushmotion(310, 290); }},
        {"a key", [] { typekey('k', 'k'); }},
        {"a press", [] { click(320, 280); }},
    };
    constexpr i32 REST = 4000;
    for (const cas& c : cases) {
        // Frames at the minimum time until the time without input has passed.
        const u32 quiet = Timer();
        while (static_cast<i32>(Timer() - quiet) < MAINEVENT_RESTAFTER + 200) MainEvent(0, MODE_PLAIN);
        mainevent_restframetime = REST;
        const u32 t0 = Timer();
        {
            later push(0, [&c] {
                if (!c.input) return;
                usleep(200 * 1000);
                c.input();
            });
            MainEvent(0, MODE_PLAIN);
        }
        const i32 took = static_cast<i32>(Timer() - t0);
        mainevent_restframetime = 0;
        if (c.input)
            EXPECT_LT(took, REST / 2) << c.what << " did not end the rest";
        else
            EXPECT_GE(took, REST - 200) << "the rest did not hold";
        MainEvent(0, MODE_PLAIN);  // the input taken
        opengl_clearkeybuf();
    }
}

TEST_F(MainEventTest, AnInactiveApplicationRunsFramesWithoutDrawing) {
    output_bool = 1;
    instantmsg(-1, "Hidden");
    opengl_visible = 0;
    const i32 f0 = framecount;
    // A frame is paced from the end of the one before, which an earlier test may have drawn well
    // before now: the five timed frames follow one of their own.
    MainEvent(0, MODE_PLAIN);
    const u32 t0 = Timer();
    for (int i = 0; i < 5; i++) MainEvent(0, MODE_PLAIN);
    EXPECT_EQ(framecount, f0) << "nothing is swapped";
    EXPECT_FLOAT_EQ(instantmsg_alpha, 1.5f) << "the notice does not fade unseen";
    EXPECT_GE(static_cast<i32>(Timer() - t0), 5 * 16) << "the frames are still paced";
    opengl_visible = 1;
    instantmsg_alpha = 0;
}

TEST_F(MainEventTest, BackdropThenGuiThenOverlays) {
    // A white GUI rectangle half under the back-fade's darkness, with the instant message's
    // dark box over its middle.
    output_bool = 1;
    backfadeon = 2;
    backfadealpha = 0.5f;
    MainEvent(0, MODE_PLAIN);
    ResetGUI();
    AddGUIRect(0, 300, 300, 200, 200, 1, 1, 1, 1);
    instantmsg(-1, "%s", "Gone");
    // The notice's box reaches 20 pixels left of its text and 10 below the text line.
    const f32 x = 400 - GUITextLength(15, "Gone") / 2, y = 0.66f * 600;
    mainevent_dt = 0;
    captureframes = true;
    MainEvent(0, MODE_PLAIN);
    captureframes = false;
    EXPECT_TRUE(near(shown(100, 100), BLACK)) << "plain mode clears to black";
    EXPECT_TRUE(near(shown(310, 310), WHITE, 4)) << "the GUI is drawn over the back-fade";
    const rgb box = shown(static_cast<int>(x) - 10, static_cast<int>(y) + 2);
    EXPECT_TRUE(near(box, rgb{{128, 128, 128}}, 6)) << "the notice's box over the GUI: " << box;
    resetbackfade();
    instantmsg_alpha = 0;
}

TEST_F(MainEventTest, TheInstantMessageFadesOverSeventyFiveFrames) {
    output_bool = 1;
    instantmsg(-1, "You found and killed a %s.", "troll");
    mainevent_dt = 20;
    setup2d();
    int frames = 0;
    std::vector<f32> boxalpha;
    while (instantmsg_alpha > 0 && frames < 200) {
        boxalpha.push_back(std::fmin(0.5f * instantmsg_alpha, 0.5f));
        drawinstantmsg();
        frames++;
    }
    EXPECT_NEAR(frames, 75, 1) << "1.5 s of 20 ms frames";
    EXPECT_FLOAT_EQ(boxalpha[0], 0.5f);
    EXPECT_FLOAT_EQ(boxalpha[25], 0.5f) << "alpha 1.0: the box stays at 0.5";
    output_bool = 0;
    instantmsg(-1, "ignored");
    EXPECT_LE(instantmsg_alpha, 0);
}

TEST_F(MainEventTest, LongPresses) {
    ResetGUI();
    pushmotion(400, 300);
    MainEvent(0, 0);
    // Held still for half a second.
    pushbutton(1, true, 400, 300);
    i32 moved = -1;
    EXPECT_EQ(longleftpress(&moved), 1);
    EXPECT_EQ(moved, 0);
    pushbutton(1, false, 400, 300);
    MainEvent(0, 0);

    // Moved by (30, 40) and released after about 200 ms.
    pushbutton(1, true, 400, 300);
    std::thread mover([] {
        SLEEP(100);
        pushmotion(430, 260);
        SLEEP(100);
        pushbutton(1, false, 430, 260);
    });
    const u32 t0 = Timer();
    EXPECT_EQ(longleftpress(&moved), 0);
    mover.join();
    EXPECT_LT(static_cast<i32>(Timer() - t0), 500);
    EXPECT_EQ(moved, 70);

    pushbutton(3, true, 400, 300);
    EXPECT_EQ(longrightpress(), 1);
    pushbutton(3, false, 400, 300);
    MainEvent(0, 0);
    pushbutton(3, true, 400, 300);
    pushbutton(3, false, 400, 300);
    MainEvent(0, 0);  // the press is read and gone
    EXPECT_EQ(longrightpress(), 0);
}

}  // namespace

namespace {

// Frames of mode m until ready() holds, at most n.
template <typename F>
bool framesuntil(i32 m, int n, F ready) {
    for (int i = 0; i < n && !ready(); i++) MainEvent(0, m);
    return ready();
}

TEST_F(MainEventTest, ALostContextGivesBackTheEffectsTexturesAndTheyComeBack) {
    CreateNebulas();
    AddParticle2D(100, 100, 0, 0, 0, 8, 0.001f, 1, 1, 1);
    ASSERT_TRUE(framesuntil(MODE_MENU, 300, [] { return nebtex1 != 0 && nebtex2 != 0; }));
    MainEvent(0, MODE_INTRO);
    ASSERT_TRUE(framesuntil(MODE_INTRO, 300, [] { return bglinetex != 0; }));
    AddParticle2D(100, 100, 0, 0, 0, 8, 0.001f, 1, 1, 1);
    ASSERT_TRUE(framesuntil(MODE_INTRO, 300, [] { return whiteexpl_tex != 0; }));
    ogl_flushall();
    EXPECT_EQ(nebtex1, 0);
    EXPECT_EQ(bglinetex, 0);
    EXPECT_EQ(whiteexpl_tex, 0);
    ogl_reloadall();
    EXPECT_EQ(MainEvent(1, MODE_INTRO), 0) << "the waiting call ends so that the screen rebuilds its box";
    EXPECT_TRUE(framesuntil(MODE_INTRO, 300, [] { return bglinetex != 0; }));
    EXPECT_TRUE(framesuntil(MODE_MENU, 300, [] { return nebtex1 != 0; }));
}

// The still nebula is put back from its kept picture while nothing it is drawn from changes, and
// every frame shows what drawing it would: after a change of each thing it depends on as well.
TEST_F(MainEventTest, TheStillNebulaKeptIsTheNebulaDrawn) {
    CreateNebulas();
    global_minframetime = 0;
    ASSERT_TRUE(framesuntil(MODE_NEBULA, 300, [] { return PrefetchNebula(1) == 1 && nebtex1 != 0; }));
    auto frame = [](bool keep) {
        mainevent_keepnebula = keep ? 1 : 0;
        fadeneb = 0;  // the colours stand still
        captureframes = true;
        MainEvent(0, MODE_NEBULA);
        captureframes = false;
        mainevent_keepnebula = 1;
        return capturedframe;
    };
    struct change {
        const char* what;
        void (*apply)();
    };
    const change changes[] = {
        {"nothing", [] {}},
        {"a layer's colour", [] { nebcol[1][0] = nebcol[1][0] > 0.5f ? 0.2f : 0.8f; }},
        {"a layer's alpha", [] { nebcol[0][3] *= 0.5f; }},
        {"a layer's offset", [] { nebxoffs[0] += 0.25f; }},
        {"the view's scroll", [] { bgxoffs += 3000; }},
        {"a layer's size", [] { nebheight[3] *= 1.5f; }},
    };
    for (const change& c : changes) {
        for (int i = 0; i < 3; i++) frame(true);  // drawn, kept, put back
        const i32 putback = mainevent_nebulaputback;
        const std::vector<unsigned char> before = frame(true);
        EXPECT_EQ(mainevent_nebulaputback, putback + 1) << c.what << ": a still nebula is put back";
        c.apply();
        const std::vector<unsigned char> kept = frame(true), drawn = frame(false);
        ASSERT_EQ(kept.size(), drawn.size());
        EXPECT_TRUE(kept == drawn) << "after " << c.what;
        if (std::string(c.what) != "nothing") {
            EXPECT_NE(kept == before, true) << c.what << " shows";
        }
    }
    global_minframetime = 16;
}

// While the view scrolls the still nebula moves and cannot be kept: in the map mode it is owed,
// drawn only when the map asks for it, and then on a software renderer added up in memory. Whether
// the map leaves it to the frame loop, asks for it and pays it, or takes it and lays it into the
// window as it is, the frame shows the nebula drawn: exactly, or within a level when taken.
TEST_F(MainEventTest, TheMovingNebulaOwedToTheMapIsTheNebulaDrawn) {
    CreateNebulas();
    NebulaAtHalfSize(1);
    global_minframetime = 0;
    const i32 player = activeplayer;
    activeplayer = 0;
    const auto drawmode = guihooks.drawmode;
    const auto drawmapchits = guihooks.drawmapchits;
    const auto mapsquareat = guihooks.mapsquareat;
    enum { LEAVE, PAY, TAKE };
    static int map = LEAVE;  // what the map does with an owed nebula
    guihooks.drawmode = [](i32, i32) {
        if (map == LEAVE) return;
        const u32* owed = mainevent_owednebula();
        if (map == PAY || !owed) {
            mainevent_paynebula();
            return;
        }
        EXPECT_TRUE(FramePut(FRAMECOPY_MAP, 0, 0, xres, yres, reinterpret_cast<const u8*>(owed)));
        mainevent_tooknebula();
    };
    guihooks.drawmapchits = nullptr;
    guihooks.mapsquareat = nullptr;
    ASSERT_TRUE(framesuntil(MODE_MAP, 300, [] { return PrefetchNebula(1) == 1 && nebtex1 != 0; }));
    // The frame at scroll x, after one at another scroll, so that the nebula moved into it.
    const auto frame = [](f32 x, bool owe, int how) {
        fadeneb = 0;  // the colours stand still
        bgxoffs = x + 40;
        map = LEAVE;
        MainEvent(0, MODE_MAP);
        bgxoffs = x;
        mainevent_owenebula = owe ? 1 : 0;
        map = how;
        captureframes = true;
        MainEvent(0, MODE_MAP);
        captureframes = false;
        mainevent_owenebula = 1;
        map = LEAVE;
        return capturedframe;
    };
    std::vector<unsigned char> last;
    for (const f32 x : {0.0f, 1234.5f, -20000.0f}) {
        const std::vector<unsigned char> drawn = frame(x, false, LEAVE);
        const i32 inmemory = mainevent_nebulainmemory;
        const std::vector<unsigned char> left = frame(x, true, LEAVE);
        EXPECT_EQ(mainevent_nebulainmemory, inmemory) << x << ": not asked for, not made in memory";
        const std::vector<unsigned char> paid = frame(x, true, PAY), taken = frame(x, true, TAKE);
        EXPECT_EQ(mainevent_nebulainmemory, inmemory + 2) << x << ": asked for, made in memory";
        ASSERT_EQ(drawn.size(), taken.size());
        EXPECT_TRUE(left == drawn) << x;
        EXPECT_TRUE(paid == drawn) << x;
        int worst = 0, lit = 0;
        for (size_t i = 0; i < drawn.size(); i++) {
            if (i % 4 == 3) continue;
            worst = std::max(worst, std::abs(drawn[i] - taken[i]));
            lit += drawn[i] > 40;
        }
        EXPECT_LE(worst, 1) << x << ": the largest difference of a channel";
        EXPECT_GT(lit, 20000) << x << ": the nebula shows";
        EXPECT_FALSE(taken == last) << x << ": the scroll moves it";
        last = taken;
    }
    NebulaAtHalfSize(-1);
    guihooks.drawmode = drawmode;
    guihooks.drawmapchits = drawmapchits;
    guihooks.mapsquareat = mapsquareat;
    activeplayer = player;
    bgxoffs = 0;
    global_minframetime = 16;
}

// The menus' drifting nebula is put back from its kept picture while no layer has moved or changed
// a visible step (a window pixel, a level of its tint) since it was drawn, and drawn again as
// drawing it would once one has. The layers stand still here (no drift) unless a case moves them.
TEST_F(MainEventTest, TheDriftingNebulaKeptUntilAVisibleStep) {
    CreateNebulas();
    StopIntro();
    global_minframetime = 0;
    ASSERT_TRUE(framesuntil(MODE_MENU, 300, [] { return PrefetchNebula(1) == 1 && nebtex1 != 0; }));
    f32 scale[MAXNEBULAS];
    memcpy(scale, nebscale, sizeof scale);
    auto frame = [](bool keep) {
        mainevent_keepnebula = keep ? 1 : 0;
        fadeneb = 0;
        captureframes = true;
        MainEvent(0, MODE_MENU);
        captureframes = false;
        mainevent_keepnebula = 1;
        return capturedframe;
    };
    // The largest difference of a channel between two frames.
    auto maxdiff = [](const std::vector<unsigned char>& x, const std::vector<unsigned char>& y) {
        int d = 0;
        for (size_t i = 0; i < x.size() && i < y.size(); i++) d = std::max(d, std::abs(x[i] - y[i]));
        return d;
    };
    struct change {
        const char* what;
        void (*apply)();
        bool step;  // a visible step: drawn again
    };
    const change changes[] = {
        {"nothing", [] {}, false},
        {"a tint by a tenth of a level", [] { nebcol[0][0] += 0.1f / 255 / nebcol[0][3]; }, false},
        {"a tint by two levels", [] { nebcol[1][1] += (nebcol[1][1] > 0.5f ? -2.0f : 2.0f) / 255 / nebcol[1][3]; },
         true},
        {"a layer's alpha", [] { nebcol[0][3] *= 0.5f; }, true},
        {"a layer's offset", [] { nebxoffs[0] += 0.25f; }, true},
        {"a layer's size", [] { nebheight[3] *= 1.5f; }, true},
        {"a layer gone", [] { nebcol[3][3] = 0; }, true},
    };
    for (const change& c : changes) {
        for (i32 i = 0; i <= highestneb; i++) nebscale[i] = 0;
        for (int i = 0; i < 2; i++) frame(true);  // drawn and kept
        const std::vector<unsigned char> before = frame(true);
        const i32 putback = mainevent_nebulaputback;
        c.apply();
        const std::vector<unsigned char> kept = frame(true), drawn = frame(false);
        ASSERT_EQ(kept.size(), drawn.size());
        EXPECT_EQ(mainevent_nebulaputback, putback + (c.step ? 0 : 1)) << c.what;
        if (c.step) {
            EXPECT_TRUE(kept == drawn) << c.what << " is drawn again";
            EXPECT_FALSE(kept == before) << c.what << " shows";
        } else {
            EXPECT_TRUE(kept == before) << c.what << ": the kept picture";
            EXPECT_LE(maxdiff(kept, drawn), 1) << c.what << " is within a level of drawing it";
        }
    }
    // The drift: a layer that moves a pixel in a frame is drawn in every frame; one that moves a
    // thousandth of that is put back.
    for (const bool fast : {true, false}) {
        for (i32 i = 0; i <= highestneb; i++) nebscale[i] = 0;
        nebscale[0] = fast ? 1000.0f : 1e-4f;
        for (int i = 0; i < 2; i++) frame(true);
        const i32 putback = mainevent_nebulaputback;
        for (int i = 0; i < 4; i++) {
            SLEEP(2);  // a frame time, so that the drift grows
            frame(true);
        }
        EXPECT_EQ(mainevent_nebulaputback, putback + (fast ? 0 : 4)) << (fast ? "fast" : "slow");
    }
    memcpy(nebscale, scale, sizeof scale);
    global_minframetime = 16;
}

TEST_F(MainEventTest, MissingPicturesAreSkippedNotFatal) {
    ScratchDir empty;
    char saved[sizeof filepath_data];
    memcpy(saved, filepath_data, sizeof saved);
    snprintf(filepath_data, sizeof filepath_data, "%s", empty.path.c_str());
    ogl_flushall();  // every effect looks for its pictures again, now in an empty directory
    ogl_reloadall();
    InitParticles2D(filepath_data);
    CreateNebulas();
    intro_mode = 0;
    intro_logoalpha = intro_grnalpha = 0.5f;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 20; i++) {
        AddParticle2D(100, 100, 5, i & 1, 0, 8, 1, 1, 1, 1);
        MainEvent(0, i < 10 ? MODE_INTRO : MODE_MENU);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bglinetex, 0);
    EXPECT_EQ(PrefetchNebula(1), 1) << "missing pictures count as settled";
    EXPECT_EQ(nebtex1, 0);
    for (const char* file : {"vbar.tga", "logo.tga", "grn_logo.tga", "moss.tga", "expl_white.tga"})
        EXPECT_NE(log.find(file), std::string::npos) << file;
    EXPECT_EQ(log.find("/logo.tga", log.find("/logo.tga") + 1), std::string::npos) << "each is logged once";
    memcpy(filepath_data, saved, sizeof saved);
    InitParticles2D(filepath_data);
    ogl_flushall();
    ogl_reloadall();
}

}  // namespace
