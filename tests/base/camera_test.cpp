// The free camera: positioning, walking and strafing along the heading with the lower bounds of x
// and z, the heading kept in -180 .. 180, and the mouse turning with its momentum.
#include <gtest/gtest.h>

#include <cstring>

#include "base/camera.h"
#include "base/platform.h"

namespace {

struct CameraTest : ::testing::Test {
    void SetUp() override {
        // key and the ogl_ symbols are globals, so a key left held by one test would move the
        // camera in the next.
        memset(key, 0, sizeof key);
        ogl_left = 276, ogl_right = 275, ogl_up = 273, ogl_down = 274, ogl_ins = 277, ogl_del = 127;
        ogl_home = 278, ogl_pgup = 280;
        camera = camerarec{};
        // The expectations below rest on these numbers: 10 and 20 are the dy and dz that
        // PositionCamera restores, 25 is the walking speed per second.
        InitCamera(10, 20, 25, 0);
        MouseCamera(0, 0, 0, 0, 0);  // no button: the anchor is forgotten
    }
};

TEST_F(CameraTest, PositionKeepsOrSetsTheHeading) {
    camera.heading = 33;
    camera.pitch = 12;
    // Cleared so that the 10 and 20 checked below can only come from PositionCamera, which
    // restores them even when -9999 keeps heading and pitch.
    camera.dy = camera.dz = 0;
    PositionCamera(1, 2, 3, -9999);
    EXPECT_FLOAT_EQ(camera.heading, 33);
    EXPECT_FLOAT_EQ(camera.pitch, 12);
    EXPECT_FLOAT_EQ(camera.dy, 10);
    EXPECT_FLOAT_EQ(camera.dz, 20);
    EXPECT_FLOAT_EQ(camera.z, 3);
    PositionCamera(1, 2, 3, 45);
    EXPECT_FLOAT_EQ(camera.heading, 45);
    EXPECT_FLOAT_EQ(camera.pitch, 0);
}

TEST_F(CameraTest, KeysMoveAlongTheHeading) {
    struct step {
        const char* what;
        i32 letters;
        i32 sym;
        f32 heading, x0, z0;
        f32 x, z, heading1;
    };
    const step steps[] = {
        {"w at heading 90 walks along +x", 1, 'w', 90, 0, 0, 25, 0, 90},
        {"up arrow at heading 0 walks along -z, held at -2", 0, 273, 0, 0, 0, 0, -2, 0},
        {"s at heading 0 walks back along +z", 1, 's', 0, 0, 0, 0, 25, 0},
        {"strafing left from x -1 stops at -2", 1, 'a', 0, -1, 5, -2, 5, 0},
        {"right arrow at heading 0 strafes along +x", 0, 275, 0, 0, 5, 25, 5, 0},
        {"Page Up turns by 50 degrees a second", 0, 280, 170, 0, 5, 0, 5, -140},
        {"Home turns the other way", 0, 278, -170, 0, 5, 0, 5, 140},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        memset(key, 0, sizeof key);
        camera = camerarec{};
        camera.heading = s.heading;
        camera.x = s.x0;
        camera.z = s.z0;
        key[s.sym] = 1;
        // One full second: a free walk covers 25 units, and Page Up takes 170 to 220, which wraps
        // to -140. Strafing left from -1 would reach -26 without the bound.
        KeyboardCamera(s.letters, 1.0f);
        EXPECT_NEAR(camera.x, s.x, 1e-3);
        EXPECT_NEAR(camera.z, s.z, 1e-3);
        EXPECT_NEAR(camera.heading, s.heading1, 1e-3);
    }
}

TEST_F(CameraTest, RaisingAndLoweringTheEye) {
    camera.dy = 10;
    key[static_cast<int>('+')] = 1;
    KeyboardCamera(1, 0.5f);
    // The eye moves at half the walking speed, so half a second adds 6.25, and the ogl_del key
    // takes the same amount off again.
    EXPECT_FLOAT_EQ(camera.dy, 10 + 0.5f * 12.5f);
    key[static_cast<int>('+')] = 0;
    key[127] = 1;
    KeyboardCamera(0, 0.5f);
    EXPECT_FLOAT_EQ(camera.dy, 10);
}

TEST_F(CameraTest, NormalizeWrapsTheHeading) {
    // 540 must come out as 180, not -180.
    for (auto [in, out] : {std::pair{190.0f, -170.0f}, {-190.0f, 170.0f}, {540.0f, 180.0f}, {45.0f, 45.0f}}) {
        camera.heading = in;
        NormalizeCamera();
        EXPECT_FLOAT_EQ(camera.heading, out) << in;
    }
}

TEST_F(CameraTest, LookDirection) {
    camera.heading = 90;
    camera.pitch = 30;
    // x stays sin 90 = 1 although the pitch is 30, so pitch does not shorten the horizontal part;
    // y is -sin 30.
    EXPECT_NEAR(CameraLook(0), 1, 1e-6);
    EXPECT_NEAR(CameraLook(1), -0.5, 1e-6);
    EXPECT_NEAR(CameraLook(2), 0, 1e-6);
}

TEST_F(CameraTest, RightDragTurnsAtTheDisplacementAndCoastsAfterRelease) {
    MouseCamera(0, 100, 100, 2, 0.1f);  // the button goes down: the anchor
    EXPECT_NEAR(camera.heading, 0, 1e-6);
    // Each pixel from the anchor turns one degree per second, so each call adds 30 * 0.1 = 3
    // degrees.
    for (int i = 0; i < 10; i++) MouseCamera(0, 130, 100, 2, 0.1f);  // held 30 pixels right for a second
    EXPECT_NEAR(camera.heading, 30, 1e-3);
    MouseCamera(0, 130, 100, 0, 0.1f);  // released: the momentum decays by division
    // The speed of 30 drops to 20 on release, which adds 2 degrees in 0.1 s.
    EXPECT_NEAR(camera.heading, 30 + 0.1 * 30 / 1.5, 1e-3);
}

TEST_F(CameraTest, MiddleDragTiltsAndRaises) {
    MouseCamera(0, 100, 100, 4, 0.5f);
    const f32 dy = MouseCamera(0, 100, 120, 4, 0.5f);  // 20 pixels down
    // Tilt is -0.5; the height drops by 10, from 10 to 0.
    EXPECT_NEAR(camera.pitch, -0.05 * 0.5 * 20, 1e-4);
    EXPECT_NEAR(dy, 10 - 0.04 * 0.5 * 20 * 25, 1e-3);
}

}  // namespace
