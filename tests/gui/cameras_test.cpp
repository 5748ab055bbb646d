// The map and battle cameras without a display: zoom by keys and wheel with its inertia and
// limits, grab-and-pull drags, keys and screen edges, the plane keys, the centre kept on the plane
// shown, the per-plane view memory, and the battlefield's offset limits.
#include <cstring>

#include "gui/battleview.h"
#include "world/state.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/mainevent.h"
#include "gui/view.h"
#include "guitest.h"
#include "worldgen/plane.h"
#include "worldgen/planeknown.h"

namespace {

// Sets up a known world and view for both cameras. The tests change the input globals directly and
// then step a camera by hand, so time passes only through the dt they give and distances can be
// worked out exactly.
struct CameraTest : GuiTest {
    void SetUp() override {
        GuiTest::SetUp();
        // Two planes side by side: 0 at columns 0..99 (80 rows), 1 at 100..149 (40 rows).
        memset(plane, 0, sizeof plane);
        // The numbers are the first column, first row, width and height, in squares of the map
        // that both planes share.
        plane[0] = {"Orvande", 0, 0, 100, 80};
        plane[1] = {"Agartha", 100, 0, 50, 40};
        highestplane = 1;
        memset(pkbdata, 0, sizeof pkbdata);
        // The second index is the plane: player 0 knows both, which the map's plane keys depend
        // on.
        pkbdata[0][0] = pkbdata[0][1] = 1;
        activeplayer = 0;
        opengl_fullscreen = 0;
        switch_padmode = 0;
        switch_edgescroll = 1;
        gui_scrollbarinuse = 0;
        // The mouse rests in the middle of the screen, away from the edges that would scroll the
        // view.
        mousesx = 400, mousesy = 300, mousesz = 0, mousekey = 0;
        viewplane = 0;
        viewx = 50, viewy = 40, viewzoom = 50;
        bgxoffs = bgyoffs = 0;
        // The reset comes after the inputs are set, and the zero-length frames after the reset, so
        // each camera has run once from this state without moving.
        ResetCameras();
        DvhCamera(0);
        FightCamera(0);
    }
    // Pad mode changes the zoom limits and what the left button does, so it must not leak into
    // other tests.
    void TearDown() override { switch_padmode = 0; }
    void frames(int n, f32 dt = 0.02f) {
        for (int i = 0; i < n; i++) DvhCamera(dt);
    }
};

TEST_F(CameraTest, PageUpZoomsToTheLimitAndCoastsAfterRelease) {
    key[ogl_pgup] = 1;
    frames(1);
    EXPECT_NEAR(viewzoom, 51, 1e-4) << "50 a second";
    frames(10);
    EXPECT_NEAR(viewzoom, 61, 1e-3);
    key[ogl_pgup] = 0;
    frames(1);
    // On release the zoom coasts: the speed of 50 drops by a tenth to 45, which adds 0.9 in 20 ms.
    // The next frame runs at 45 * 0.9 = 40.5.
    EXPECT_NEAR(viewzoom, 61 + 0.02 * 45, 1e-3) << "the speed lost 10 % in the last 20 ms";
    frames(1);
    EXPECT_NEAR(viewzoom, 61 + 0.02 * (45 + 40.5), 1e-3);
    key[ogl_pgup] = 1;
    // 200 frames are 4 s, enough for 200 units of zoom at 50 a second, so the value ends on the
    // limit. Pad mode then moves that limit without a new key press.
    frames(200);
    EXPECT_FLOAT_EQ(viewzoom, MAXZOOM);
    switch_padmode = 1;
    frames(200);
    EXPECT_FLOAT_EQ(viewzoom, PADMAXZOOM);
    key[ogl_pgup] = 0;
    key[ogl_pgdwn] = 1;
    frames(400);
    EXPECT_FLOAT_EQ(viewzoom, PADMINZOOM);
}

TEST_F(CameraTest, WheelNotchesAddSpeedAtMostFiveAFrame) {
    viewzoom = 40;
    // The camera works with the change of mousesz since the frame before, so one frame has to run
    // before the wheel is turned.
    DvhCamera(0.01f);  // the wheel's position is read
    mousesz = 1;
    DvhCamera(0.01f);
    EXPECT_NEAR(viewzoom, 40 + 0.01 * 20, 1e-4) << "one notch at zoom 40 adds 20 to the speed";
    // The reset drops the speed left by the last notch, which would otherwise add to the next
    // result.
    ResetCameras();
    viewzoom = 40;
    DvhCamera(0.01f);
    mousesz += 6;
    DvhCamera(0.01f);
    // Five notches of 20 make a speed of 100, which moves the zoom by 1 in 10 ms; six would have
    // moved it by 1.2.
    EXPECT_NEAR(viewzoom, 40 + 0.01 * 100, 1e-4) << "six notches count as five";
    ResetCameras();
    viewzoom = 40;
    DvhCamera(0.01f);
    gui_scrollbarinuse = 1;
    mousesz += 3;
    DvhCamera(0.01f);
    EXPECT_FLOAT_EQ(viewzoom, 40) << "the wheel belongs to the scrollbar in use";
}

TEST_F(CameraTest, MiddleDragPullsTheMap) {
    mousekey = 4;
    frames(1);  // the drag starts
    EXPECT_FLOAT_EQ(viewx, 50);
    mousesx += 50;
    mousesy -= 100;
    frames(1);
    // At zoom 50 a square is 50 pixels wide, so 50 pixels pull the view by one square and 100 by
    // two. Both coordinates fall although the mouse moved in opposite directions, because mousesy
    // grows upwards and viewy downwards.
    EXPECT_FLOAT_EQ(viewx, 49) << "the map follows the mouse";
    EXPECT_FLOAT_EQ(viewy, 38);
    EXPECT_FLOAT_EQ(bgxoffs, 50) << "the backdrop moves with the scroll";
    EXPECT_FLOAT_EQ(bgyoffs, -100);
    mousekey = 1;
    mousesx += 50;
    frames(2);
    EXPECT_FLOAT_EQ(viewx, 49) << "the left button drags only in pad mode";
}

TEST_F(CameraTest, EdgeScrollingOnlyInFullScreenAndNotWithTheMiddleButton) {
    struct cas {
        const char* what;
        i32 fullscreen, edgescroll, buttons;
        bool moves;
    };
    // Scrolling at the edge needs full screen and the switch together. The middle button blocks
    // it, since that button drags the map; the left button does not.
    const cas cases[] = {
        {"window", 0, 1, 0, false},       {"full screen", 1, 1, 0, true},
        {"switched off", 1, 0, 0, false}, {"middle button alone", 1, 1, 4, false},
        {"left button", 1, 1, 1, true},
    };
    for (const cas& c : cases) {
        SCOPED_TRACE(c.what);
        viewx = 50;
        opengl_fullscreen = c.fullscreen;
        switch_edgescroll = c.edgescroll;
        mousekey = c.buttons;
        // Column 0 is the left edge of the screen, so a scroll can only make viewx smaller.
        mousesx = 0;
        DvhCamera(0.2f);
        EXPECT_EQ(viewx < 50, c.moves);
        DvhCamera(0);
    }
}

TEST_F(CameraTest, ScrollingStopsExactlyOnThePlaneEdge) {
    viewx = 0.3f;
    key[ogl_left] = 1;
    // The keys scroll 250 pixels a second and a square is viewzoom pixels wide, so this dt gives
    // exactly one square. From 0.3 the step would end at -0.7 and is held at 0.
    DvhCamera(viewzoom / 250);  // a step of one square
    EXPECT_FLOAT_EQ(viewx, 0);
    DvhCamera(viewzoom / 250);
    EXPECT_FLOAT_EQ(viewx, 0);
    key[ogl_left] = 0;
    key[ogl_down] = 1;
    viewy = 79.5f;
    DvhCamera(viewzoom / 250);
    // 79.5 + 1 would be 80.5. The limit is 80, the plane's full height and not its last row, 79.
    EXPECT_FLOAT_EQ(viewy, 80);
}

TEST_F(CameraTest, PlaneKeysSwitchOncePerPressToAKnownPlane) {
    key[KEY_PLANEUP] = 1;
    frames(1);
    EXPECT_EQ(viewplane, 0) << "a key held from the start needs a release first";
    key[KEY_PLANEUP] = 0;
    frames(1);
    key[KEY_PLANEUP] = 1;
    frames(5);
    EXPECT_EQ(viewplane, 1);
    // Plane 1 starts at column 100 and is 50 wide and 40 high, so its centre is 100 + 25 = 125 and
    // 0 + 20 = 20.
    EXPECT_FLOAT_EQ(viewx, 125) << "a plane first shown is centred";
    EXPECT_FLOAT_EQ(viewy, 20);
    // One key is released and the other pressed between two frames, so no frame sees both up and
    // the new press does not count.
    key[KEY_PLANEUP] = 0;
    key[KEY_PLANEDOWN] = 1;
    frames(5);
    EXPECT_EQ(viewplane, 1) << "a key held into the next press needs a release";
    key[KEY_PLANEDOWN] = 0;
    // This frame with neither key down is what lets the next press count.
    frames(1);
    key[KEY_PLANEDOWN] = 1;
    frames(5);
    EXPECT_EQ(viewplane, 0);
    EXPECT_FLOAT_EQ(viewx, 50) << "the centre left on the plane comes back";
    key[KEY_PLANEDOWN] = 0;
    frames(1);
    key[KEY_PLANEDOWN] = 1;
    key[ogl_lshift] = 1;
    frames(1);
    EXPECT_EQ(viewplane, 1) << "with left shift the plane-down key goes up";
    key[ogl_lshift] = 0;
    key[KEY_PLANEDOWN] = 0;
    frames(1);
    pkbdata[0][0] = 0;  // plane 0 unknown: nothing below plane 1
    key[KEY_PLANEDOWN] = 1;
    frames(1);
    EXPECT_EQ(viewplane, 1);
}

TEST_F(CameraTest, SetViewplaneClampsToThePlanesInUse) {
    // highestplane is 1, so 4 is held at 1 and -3 at 0.
    SetViewplane(4);
    EXPECT_EQ(viewplane, 1);
    SetViewplane(-3);
    EXPECT_EQ(viewplane, 0);
}

// Reuses the map camera's set-up for the battlefield. Its own frames() hides the inherited one, so
// the same calls here step FightCamera.
struct FightCameraTest : CameraTest {
    void SetUp() override {
        CameraTest::SetUp();
        // 10 squares of 32 pixels make a field of 320 by 320, smaller than the screen in both
        // directions.
        fightscale = 32;
        bgwidth = 10;
        bgheight = 10;
        fight_xoffs = fight_yoffs = 0;
    }
    void frames(int n, f32 dt = 0.02f) {
        for (int i = 0; i < n; i++) FightCamera(dt);
    }
};

TEST_F(FightCameraTest, ANarrowFieldPullsOneWidthEachWayAndALowOneStaysAtTheTop) {
    mousekey = 4;
    frames(1);
    mousesx += 200;
    mousesy -= 100;
    frames(1);
    EXPECT_FLOAT_EQ(fight_xoffs, 200) << "the battlefield follows the mouse";
    EXPECT_FLOAT_EQ(fight_yoffs, 0) << "a field lower than the screen is pinned to the top";
    // The offset would reach 200 + 500 = 700 and is held at 320, one field width; the pull back
    // below ends at -320 in the same way.
    mousesx += 500;
    frames(1);
    EXPECT_FLOAT_EQ(fight_xoffs, 320);
    mousesx -= 2000;
    frames(1);
    EXPECT_FLOAT_EQ(fight_xoffs, -320);

    bgheight = 40;  // 1280 pixels high: its top may go 680 pixels above the screen's
    mousesy -= 1000;
    frames(1);
    // The offset is minus the 1280 - 600 = 680 pixels that do not fit on the screen, so the
    // field's bottom edge meets the screen's.
    EXPECT_FLOAT_EQ(fight_yoffs, -680);
}

TEST_F(FightCameraTest, KeysScrollAndPlaneKeysNeedNoKnowledge) {
    key[ogl_right] = 1;
    frames(1, 0.1f);
    // The right key moves the view to the right and so the field to the left: 0.1 s at 250 pixels
    // a second gives -25.
    EXPECT_FLOAT_EQ(fight_xoffs, -25) << "250 pixels a second";
    key[ogl_right] = 0;
    // Plane 1 is now unknown to the player. The map's plane keys would refuse it, but the battle
    // camera still goes there.
    pkbdata[0][1] = 0;
    key[KEY_PLANEUP] = 1;
    frames(3);
    EXPECT_EQ(viewplane, 1);
    key[KEY_PLANEUP] = 0;
    // The frame without a key is needed before the plane-down key can count as a new press.
    frames(1);
    SetViewplane(0);
    key[KEY_PLANEDOWN] = 1;
    frames(1);
    EXPECT_EQ(viewplane, 0) << "plane -1 is held at 0";
}

}  // namespace
