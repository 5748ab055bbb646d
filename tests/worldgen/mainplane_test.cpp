// The main world's shaping from a height field, its acceptance checks, the counts of its terrain
// passes, and the order of the debug lines of a whole world creation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/short.h"
#include "worldgen/genfixture.h"
#include "worldgen/mainplane.h"
#include "worldgen/temperaturemap.h"
#include "worldgen/worldmaker.h"

namespace {

// Captures the debug log (level 1) of what runs inside.
struct logcapture {
    i32 saved = dbglevel;
    logcapture() {
        dbglevel = 1;
        testing::internal::CaptureStdout();
    }
    std::string text() {
        dbglevel = saved;
        return testing::internal::GetCapturedStdout();
    }
};

struct MainPlaneTest : GenTest {
    // A 10 x 10 map over an 80 x 80 field at height 0 with the sea level at 50.
    static constexpr i32 W = 10, H = 10;
    std::vector<float> field = std::vector<float>(64 * W * H, 0.0f);
    void SetUp() override {
        GenTest::SetUp();
        addtestplane("Orvande", W, H);
    }
    void land(i32 x0, i32 y0, i32 w, i32 h) {
        for (i32 y = y0; y < y0 + h; y++)
            for (i32 x = x0; x < x0 + w; x++) field[y * 8 * W + x] = 100.0f;
    }
    i32 sample() {
        logcapture log;
        i32 r = samplemainplane(W, H, field.data(), 50.0f);
        lastlog = log.text();
        return r;
    }
    std::string lastlog;
};

TEST_F(MainPlaneTest, AFieldWithoutAWideAndHighLandBoxIsRejected) {
    struct Case {
        i32 x, y, w, h;  // land in the field, w = 0 for none
        i32 accepted;
    } cases[] = {
        {0, 0, 0, 0, 0},     // no land
        {30, 30, 1, 1, 0},   // one cell
        {30, 20, 1, 30, 0},  // one column
        {20, 30, 30, 1, 0},  // one row
        {0, 30, 80, 1, 0},   // the field's border is not looked at: one row is left
        {30, 30, 2, 2, 1},
    };
    for (const Case& c : cases) {
        std::fill(field.begin(), field.end(), 0.0f);
        land(c.x, c.y, c.w, c.h);
        EXPECT_EQ(sample(), c.accepted) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(lastlog.find("Map has no land, recreating\n") != std::string::npos, c.accepted == 0) << lastlog;
    }
}

TEST_F(MainPlaneTest, TheLandBoxIsStretchedOverTheMapWithAMargin) {
    // Land in columns 20..59 and rows 10..69: the cut-out widens the box by four map squares'
    // worth of cells (clamped to the field), 7 cells per square across and 7.9 down; each square
    // takes the cell at the middle of its share.
    land(20, 10, 40, 60);
    ASSERT_EQ(sample(), 1);
    EXPECT_NE(lastlog.find("cutout: x 4-74  z 0-79  (7.000000*7.900000)"), std::string::npos) << lastlog;
    const char* want[H] = {
        "----------", "--......--", "--......--", "--......--", "--......--",
        "--......--", "--......--", "--......--", "--......--", "----------",
    };
    for (i32 y = 0; y < H; y++)
        for (i32 x = 0; x < W; x++)
            EXPECT_EQ(square[x][y].tnr, want[y][x] == '-' ? TERR_SHALLOWSEA : TERR_PLAIN) << x << "," << y;
}

TEST_F(MainPlaneTest, TheLandBoxReachesTheFarthestLandCellOfEveryRow) {
    // Single land cells whose farthest columns lie in rows other than the first and last rows with
    // land, next to the ignored border and at the last interior row and column.
    struct Case {
        std::vector<std::pair<i32, i32>> cells;
        const char* cutout;
    } cases[] = {
        {{{30, 30}, {40, 50}}, "cutout: x 26-44  z 22-58  (1.800000*3.600000)"},
        {{{35, 30}, {35, 50}, {20, 40}, {60, 45}}, "cutout: x 4-76  z 22-58  (7.200000*3.600000)"},
        {{{10, 30}, {50, 30}, {5, 40}, {55, 40}, {30, 35}}, "cutout: x 0-75  z 26-44  (7.500000*1.800000)"},
        {{{1, 40}, {9, 42}, {0, 41}, {79, 41}}, "cutout: x 0-12  z 39-42  (1.200000*0.300000)"},
        {{{40, 1}, {42, 9}, {41, 0}, {41, 79}}, "cutout: x 39-42  z 0-12  (0.300000*1.200000)"},
        {{{78, 40}, {60, 42}, {79, 41}}, "cutout: x 52-79  z 39-42  (2.700000*0.300000)"},
        {{{40, 78}, {42, 60}, {41, 79}}, "cutout: x 39-42  z 52-79  (0.300000*2.700000)"},
    };
    for (const Case& c : cases) {
        std::fill(field.begin(), field.end(), 0.0f);
        for (auto [x, y] : c.cells) land(x, y, 1, 1);
        EXPECT_EQ(sample(), 1) << c.cutout;
        EXPECT_NE(lastlog.find(c.cutout), std::string::npos) << lastlog;
    }
}

TEST_F(MainPlaneTest, AcceptanceWantsSeaBetweenTwoFifthsAndTwoThirdsAndADryMiddle) {
    // A 20 x 20 map: the ring of two squares is 144 sea squares; blocks of sea in the north add to it.
    resetworld();
    addtestplane("Orvande", 20, 20);
    struct Case {
        i32 extrasea;  // sea squares in rows 2.. from the west, a full block so none is filled in
        i32 sx, sy;    // one more sea square, -1 none
        i32 accepted;
        const char* log;
    } cases[] = {
        {0, -1, -1, 0, "Map has a bad amount of sea (0.360000), recreating\n"},
        {16, -1, -1, 1, nullptr},   // 160 / 400 = 0.4
        {116, -1, -1, 1, nullptr},  // 0.65
        {117, -1, -1, 0, "Map has a bad amount of sea (0.652500), recreating\n"},
        {16, 7, 10, 0, "Map center is sea, recreating\n"},
        {16, 13, 10, 0, "Map center is sea, recreating\n"},
        {16, 10, 11, 1, nullptr},  // below the middle does not count
    };
    for (const Case& c : cases) {
        for (i32 x = 0; x < 20; x++)
            for (i32 y = 0; y < 20; y++) square[x][y].tnr = TERR_PLAIN;
        for (i32 i = 0; i < c.extrasea; i++) square[2 + i % 16][2 + i / 16].tnr = TERR_SHALLOWSEA;
        if (c.sx >= 0) {
            square[c.sx][c.sy].tnr = TERR_SHALLOWSEA;  // kept as sea: it touches a second sea square
            square[c.sx][c.sy + 1].tnr = TERR_SHALLOWSEA;
        }
        logcapture log;
        i32 r = acceptmainplane(20, 20);
        std::string text = log.text();
        EXPECT_EQ(r, c.accepted) << c.extrasea << " " << c.sx << "," << c.sy << "\n" << text;
        if (c.log) {
            EXPECT_NE(text.find(c.log), std::string::npos) << text;
        }
        for (i32 x = 0; x < 20; x++)
            for (i32 y = 0; y < 20; y++)
                if (x <= 1 || y <= 1 || x >= 18 || y >= 18) {
                    ASSERT_EQ(square[x][y].tnr, TERR_SHALLOWSEA) << x << "," << y;
                }
    }
}

TEST_F(MainPlaneTest, PassCountsFollowTheWarmAndColdLand) {
    // A 50 x 36 island; the counts of forests, deserts and mountain chains follow from the land
    // squares as the temperature pass leaves them (worked out beforehand from the same seeds).
    resetworld();
    const i32 w = 50, h = 36;
    addtestplane("Orvande", w, h, TERR_SHALLOWSEA);
    for (i32 x = 6; x < 44; x++)
        for (i32 y = 5; y < 31; y++) put(x, y, TERR_PLAIN);
    for (i32 south : {35, 0}) {
        worldsouthpart = south;
        RANDOMIZE(SEED);
        realrandomizeseed(5);
        settemperature(0, 0, w, h);
        i32 warm = 0, cold = 0;
        for (i32 x = 0; x < w; x++)
            for (i32 y = 0; y < h; y++)
                if (square[x][y].tnr == TERR_PLAIN) (square[x][y].basetemp >= 50 ? warm : cold)++;
        RANDOMIZE(SEED);
        realrandomizeseed(5);
        logcapture log;
        makemainterrain();
        std::string text = log.text();
        // Without a hot south the island has too little warm land for a desert.
        if (south == 0) {
            EXPECT_LT(warm, 25);
        } else {
            EXPECT_GE(warm, 25);
        }
        char want[100];
        snprintf(want, sizeof want, "  forests %d\n  deserts %d\n  mountains %d\n", (warm + cold) / 15 + 1,
                 (warm + 25) / 50, (warm + cold) / 30);
        EXPECT_NE(text.find(want), std::string::npos) << "warm " << warm << " cold " << cold << "\n" << text;
        if (warm < 25) {
            for (i32 x = 0; x < w; x++)
                for (i32 y = 0; y < h; y++) EXPECT_NE(square[x][y].tnr, 117) << "desert at " << x << "," << y;
        }
        for (i32 x = 0; x < w; x++)
            for (i32 y = 0; y < h; y++) put(x, y, x >= 6 && x < 44 && y >= 5 && y < 31 ? TERR_PLAIN : TERR_SHALLOWSEA);
    }
}

TEST(WorldCreationLog, TheStepsLogInTheirOrder) {
    static madeworld m;
    i32 saved = dbglevel;
    dbglevel = 1;
    testing::internal::CaptureStdout();
    makeworld(m, 40, 28, 3, 11);
    dbglevel = saved;
    std::string text = testing::internal::GetCapturedStdout();
    const char* steps[] = {
        "createrandommap\n",
        "CRH\n",
        "cutout: x ",
        "addwater\n",
        "removesmallislands\n",
        "  forests ",
        "  deserts ",
        "  mountains ",
        "enlargeplane 0  4x4\n",
        "enlargeplane 0  4x4\n",
        "creating agartha 48,0 48x36\n",
        "creating inferno 96,0 48x36 (cavey: 5/18/31)\n",
        "creating Hades 144,0 48x36\n",
        "creating elemental plane 192,0 64x64\n",
        "creating void 256,0 25x25\n",
        "Hades spec terr 144,0 48x36\n",
        "creating void spec terr 256,0 25x25\n",
        "voidret 223  ",
        "creating infernal spec terr 96,0 48x36\n",
        "creating agartha spec terr 48,0 48x36\n",
        "creating elemental spec terr 192,0 64x64\n",
    };
    size_t at = 0;
    for (const char* s : steps) {
        size_t found = text.find(s, at);
        ASSERT_NE(found, std::string::npos) << "\"" << s << "\" after position " << at;
        at = found + 1;
    }
    // A rejected shape starts again with its own height field.
    size_t rejected = text.find("recreating\n");
    if (rejected != std::string::npos) {
        EXPECT_NE(text.find("CRH\n", rejected), std::string::npos);
    }
}

}  // namespace
