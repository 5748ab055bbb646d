// The ground tiles in a window under Xvfb: each is made as large as the zoom needs and made again
// larger when the zoom comes closer; tiles not drawn lately go once the tiles pass their budget,
// never those of the frame just drawn; showing another plane lets the first one's tiles go.
#include <gtest/gtest.h>

#include "base/platform.h"
#include "base/switches.h"
#include "gui/frame.h"
#include "gui/gui.h"
#include "mapview/groundpages.h"
#include "mapview/groundpic.h"
#include "world/planes.h"
#include "world/squares.h"
#include "world/worldfixture.h"

namespace {

struct GroundTilesTest : FrameTest {
    i64 budget = 0;
    i32 textonly = 0;
    void SetUp() override {
        FrameTest::SetUp();
        budget = bgtilebudget;
        textonly = switch_textonly;
        switch_textonly = 0;
        preparetables();
        resetworld();
        addtestplane("Tiles", 12, 8);
        addtestplane("Other", 4, 4);
        for (i32 x = 0; x < 16; x++)
            for (i32 y = 0; y < 8; y++) square[x][y].ground = static_cast<i16>((x / 3 + y / 2) % 4 == 0 ? 7 : 0);
        clearbackground();
        initbackground();
    }
    void TearDown() override {
        clearbackground();
        initbackground();
        bgtilebudget = budget;
        switch_textonly = textonly;
        FrameTest::TearDown();
    }
    // One frame's tiles: square (col, row) of plane 0 at size GUI pixels.
    static void frame(const std::vector<std::pair<i32, i32>>& squares, f32 size) {
        maybeupdatebg(0);
        for (auto [c, r] : squares) drawbgpart(0, c, r, 0, 0, size);
    }
    static i64 heldbytes() {
        i64 n = 0;
        for (i32 x = 0; x < MAXWORLDX; x++)
            for (i32 y = 0; y < MAXWORLDY; y++)
                if (bgtiletex[x][y]) n += tilebytes(bgtileedge[x][y]);
        return n;
    }
};

TEST_F(GroundTilesTest, TilesFollowTheZoomAndTheBudget) {
    const f32 perpixel = static_cast<f32>(gui_xres) / static_cast<f32>(xres);  // GUI pixels a window pixel
    struct Case {
        f32 windowpixels;
        i32 edge;
    } cases[] = {{100, 64}, {64, 64}, {33, 64}, {32, 32}, {17, 32}, {16, 16}, {5, 16}};
    for (const Case& c : cases) {
        FlushBackground(-1);
        frame({{3, 2}}, c.windowpixels * perpixel);
        EXPECT_EQ(bgtileedge[3][2], c.edge) << c.windowpixels << " window pixels";
    }
    FlushBackground(-1);
    frame({{3, 2}}, 16 * perpixel);
    EXPECT_EQ(bgtilebytes, tilebytes(16));
    frame({{3, 2}}, 48 * perpixel);
    EXPECT_EQ(bgtileedge[3][2], 64) << "made again for the closer zoom";
    const u32 large = bgtiletex[3][2];
    EXPECT_EQ(bgtilebytes, tilebytes(64)) << "the small tile given back";
    frame({{3, 2}}, 40 * perpixel);
    EXPECT_EQ(bgtiletex[3][2], large) << "a larger tile serves a farther zoom";
    // Farther than half its edge the renderer would read a third level, which a shared page does
    // not hold: the tile is made again at the edge of that zoom.
    frame({{3, 2}}, 16 * perpixel);
    EXPECT_EQ(bgtileedge[3][2], 16);
    EXPECT_EQ(bgtilebytes, heldbytes());

    // A budget of ten large tiles: 40 drawn in one frame all stay while in view; two frames
    // later, with only 4 others drawn, the 40 go and the 4 stay.
    bgtilebudget = 10 * tilebytes(64);
    FlushBackground(-1);
    std::vector<std::pair<i32, i32>> many, few = {{0, 7}, {1, 7}, {2, 7}, {3, 7}};
    for (i32 c = 0; c < 8; c++)
        for (i32 r = 0; r < 5; r++) many.push_back({c, r});
    frame(many, 48 * perpixel);
    std::vector<u32> made;
    for (auto [c, r] : many) made.push_back(bgtiletex[c][r]);
    frame(many, 48 * perpixel);
    for (size_t i = 0; i < many.size(); i++)
        ASSERT_EQ(bgtiletex[many[i].first][many[i].second], made[i]) << "in view: kept over the budget";
    frame(few, 48 * perpixel);
    frame(few, 48 * perpixel);
    for (auto [c, r] : many) EXPECT_EQ(bgtiletex[c][r], 0u) << c << "," << r;
    for (auto [c, r] : few) EXPECT_NE(bgtiletex[c][r], 0u) << c << "," << r;
    EXPECT_EQ(bgtilebytes, heldbytes());
    EXPECT_EQ(bgtilebytes, 4 * tilebytes(64));

    maybeupdatebg(1);
    for (auto [c, r] : few) EXPECT_EQ(bgtiletex[c][r], 0u) << "the plane out of view lets its tiles go";
    EXPECT_EQ(bgpiccreated[0], 0);
    EXPECT_EQ(bgtilebytes, 0);
    EXPECT_EQ(groundpagecount(), 0) << "the emptied pages are given back";
}

}  // namespace
