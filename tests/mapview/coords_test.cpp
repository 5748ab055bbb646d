// The conversions between squares and GUI pixels: inverse over every pixel of the view at several
// zooms and centres, with the fixed points of the square geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/gui.h"
#include "gui/view.h"
#include "mapview/mapdraw.h"
#include "world/squares.h"

namespace {

struct CoordsTest : ::testing::Test {
    i32 oldx = 0, oldy = 0, oldw = 0, oldh = 0;
    void SetUp() override {
        oldx = gui_xres, oldy = gui_yres, oldw = worldxsize, oldh = worldysize;
        gui_xres = 800;
        gui_yres = 600;
        worldxsize = 200;
        worldysize = 150;
    }
    void TearDown() override {
        gui_xres = oldx, gui_yres = oldy, worldxsize = oldw, worldysize = oldh;
        viewx = viewy = 0;
        viewzoom = 48;
    }
};

// Every GUI pixel of the view lies in the square it maps to: x from the square's left edge up to
// (not including) its right edge, y above its lower edge up to its upper edge. Every square in
// view maps back from a pixel inside it.
TEST_F(CoordsTest, TheConversionsAreInverseOverTheWholeView) {
    struct view {
        f32 x, y, zoom;
    } views[] = {{10, 10, 48}, {3.25f, 7.6f, 16}, {40.5f, 30.1f, 100}, {0.3f, 0.2f, 23.7f}, {60, 20, 144}};
    for (const view& v : views) {
        viewx = v.x, viewy = v.y, viewzoom = v.zoom;
        i32 outside = 0, inside = 0;
        for (i32 py = 0; py < gui_yres; py++)
            for (i32 px = 0; px < gui_xres; px++) {
                i32 x, y;
                screen2mapcoords(px, py, &x, &y);
                if (x < 0) {
                    ASSERT_EQ(y, -1);
                    outside++;
                    continue;
                }
                f32 sx, sy;
                map2screencoords(x, y, &sx, &sy);
                const f32 fx = static_cast<f32>(px), fy = static_cast<f32>(py), e = 1e-3f * v.zoom;
                // Up to a square beyond the left and upper edges the truncation gives column and
                // row 0 (below).
                if ((x == 0 && fx < sx - e) || (y == 0 && fy > sy + v.zoom + e)) continue;
                inside++;
                ASSERT_TRUE(fx >= sx - e && fx < sx + v.zoom + e && fy > sy - e && fy <= sy + v.zoom + e)
                    << "pixel " << px << "," << py << " -> square " << x << "," << y << " at " << sx << "," << sy
                    << " zoom " << v.zoom;
            }
        EXPECT_GT(inside, 0) << v.zoom;
        for (i32 y = 0; y < worldysize; y++)
            for (i32 x = 0; x < worldxsize; x++) {
                f32 sx, sy;
                map2screencoords(x, y, &sx, &sy);
                const i32 px = static_cast<i32>(std::floor(sx + 0.5f * v.zoom)),
                          py = static_cast<i32>(std::floor(sy + 0.5f * v.zoom));
                if (px < 0 || py < 0 || px >= gui_xres || py >= gui_yres) continue;
                i32 bx, by;
                screen2mapcoords(px, py, &bx, &by);
                ASSERT_EQ(bx, x) << "zoom " << v.zoom;
                ASSERT_EQ(by, y) << "zoom " << v.zoom;
            }
        if (v.x < 1) {
            EXPECT_GT(outside, 0) << "the view reaches past the world's corner";
        }
    }
}

TEST_F(CoordsTest, TheSquareGeometryHasItsFixedPoints) {
    viewx = viewy = 10;
    viewzoom = 48;
    f32 sx, sy;
    map2screencoords(5, 7, &sx, &sy);
    EXPECT_EQ(sx, 160);
    EXPECT_EQ(sy, 444);
    struct Case {
        i32 px, py, x, y;
    } cases[] = {
        {161, 445, 5, 7},  // inside the square
        {160, 444, 5, 8},  // its lower-left corner belongs to the square below
        {-200, 444, -1, -1},
    };
    for (const Case& c : cases) {
        i32 x, y;
        screen2mapcoords(c.px, c.py, &x, &y);
        EXPECT_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(y, c.y) << c.px << "," << c.py;
    }
    // Up to one square left of column 0 (and above row 0) still counts as column (row) 0: the
    // conversion truncates toward zero; further out is off the world.
    viewx = viewy = 0;
    const struct {
        i32 px, py, x, y;
    } edges[] = {{400 - 30, 320, 0, 0}, {400 - 60, 320, -1, -1}, {410, 348 + 30, 0, 0}, {410, 348 + 60, -1, -1}};
    for (const auto& c : edges) {
        i32 x, y;
        screen2mapcoords(c.px, c.py, &x, &y);
        EXPECT_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(y, c.y) << c.px << "," << c.py;
    }
    gui_xres = 801;  // the centre is the truncated half
    map2screencoords(0, 0, &sx, &sy);
    EXPECT_EQ(sx, 400);
}

}  // namespace
