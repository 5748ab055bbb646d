// A shown step in a window: the frames run until the glide is over and the pause after it is
// done, and the view moves to the step.
#include <gtest/gtest.h>

#include "base/switches.h"
#include "gui/frame.h"
#include "gui/view.h"
#include "mapview/viewmove.h"
#include "world/army.h"
#include "world/creation.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/state.h"
#include "world/worldfixture.h"

namespace {

struct ShownStepTest : FrameTest {
    void TearDown() override {
        view_byplayer = -1;
        view_destx = -1;
        switch_showindeps = 0;
        FrameTest::TearDown();
    }
};

// With nobody's map in view the shown step moves the glide itself; with a map in view the frame's
// top layer moves it, and the glide still takes its whole time (it is not moved twice a frame).
TEST_F(ShownStepTest, FramesRunThroughTheGlideAndThePause) {
    for (const i32 viewer : {-1, 0}) {
        SCOPED_TRACE(viewer);
        preparetables();
        resetworld();
        addtestplane("Test", 40, 30);
        const i32 mover = newunit(30, 20, 16, -1, monname2nbr("Spearman", 0));
        ASSERT_GE(mover, 0);
        recalcarmyhere();
        setknownby2(31, 20, 0);
        view_byplayer = 0;
        activeplayer = viewer;
        mapviewplayer = viewer;
        switch_showindeps = 1;
        switch_aidelay = 500;  // a pause of 50 ms after the glide
        viewzoom = 48;
        viewx = 2;
        viewy = 2;
        // The glide counts frame times from the last frame before it, in the frame mode it runs in;
        // the first map frame, which paints the ground picture, is over before it starts. The clock
        // starts before that last frame, so a slow frame on a loaded machine is inside the time
        // measured as it is inside the glide's.
        for (i32 k = 0; k < 2; k++) MainEvent(0, 1);
        const u32 t0 = Timer();
        MainEvent(0, 1);
        startviewmove(mover, 31, 20, 1000);
        ASSERT_EQ(view_destx, 31);
        const i32 f0 = framesnow();
        endviewmove(1, 1);
        EXPECT_EQ(view_destx, -1) << "the glide is over";
        // A frame counts at most a second: the glide of a second takes more than one frame unless a
        // frame stalls, and the time since the frame before it counts too.
        EXPECT_GE(framesnow() - f0, 2) << "a glide and a pause of frames";
        EXPECT_GE(static_cast<i32>(Timer() - t0) + 100, 1000) << "the frame times add up to the glide";
        EXPECT_EQ(viewx, 31) << "the view went to the step";
        EXPECT_EQ(viewy, 20);
    }
    activeplayer = mapviewplayer = -1;
}

}  // namespace
