// Square temperature with season, special terrain, the modifier and Second Suns; and snow.
#include <gtest/gtest.h>

#include "world/state.h"
#include "magic/enchant.h"
#include "magic/ritual.h"
#include "world/temperature.h"
#include "world/worldfixture.h"

namespace {

struct TemperatureTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Orvande", 30, 30);
        addtestplane("Agartha", 30, 30);
        addtestplane("Inferno", 30, 30);
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) square[x][y].basetemp = 20;
        season = 1;  // autumn: no change by itself
        initrituals();
        for (enchrec& e : ench) e = {};
    }
    void TearDown() override { season = 0; }
};

TEST_F(TemperatureTest, SeasonsActOnTheMainWorldOnly) {
    struct Case {
        i16 season;
        i32 t;
    } cases[] = {{0, 35}, {1, 20}, {2, -29}, {3, 20}};
    for (const Case& c : cases) {
        season = c.season;
        EXPECT_EQ(gettemperature(10, 10), c.t) << c.season;
        EXPECT_EQ(gettemperature(40, 10), 20) << c.season;
    }
    EXPECT_EQ(gettemperature(-1, 0), 25);
    EXPECT_EQ(gettemperature(0, 30), 25);
    square[10][10].tempmod = -7;
    square[40][10].tempmod = 5;
    EXPECT_EQ(gettemperature(10, 10), 13);
    EXPECT_EQ(gettemperature(40, 10), 25);
}

TEST_F(TemperatureTest, AMysticalColumnSwapsTheSeasonNearby) {
    square[10][10].tnr = 89;
    season = 0;
    EXPECT_EQ(gettemperature(13, 10), 20 - 49);  // d2 = 9: summer counts as winter
    EXPECT_EQ(gettemperature(13, 11), 20 - 49);  // d2 = 10
    EXPECT_EQ(gettemperature(13, 12), 20 + 15);  // d2 = 13, inside the box but too far
    season = 3;
    EXPECT_EQ(gettemperature(11, 10), 20);  // spring counts as autumn
}

TEST_F(TemperatureTest, TheFimbulFortressCoolsItsSurroundings) {
    square[10][10].tnr = 139;
    struct Case {
        i32 x, y, drop;
    } cases[] = {{11, 10, 48}, {10, 10, 50}, {13, 14, 5}, {15, 10, 5}, {15, 11, 0}};
    for (const Case& c : cases) EXPECT_EQ(gettemperature(c.x, c.y), 20 - c.drop) << c.x << "," << c.y;
    // Not on another plane.
    square[40][10].tnr = 139;
    EXPECT_EQ(gettemperature(41, 10), 20);
}

TEST_F(TemperatureTest, ASecondSunHeatsTheSquaresWithinTen) {
    newench(-1, ENCH_SECONDSUN, 10, 10, 0, 999, 0);
    struct Case {
        i32 x, y, heat;
    } cases[] = {{10, 10, 50}, {13, 14, 41}, {20, 17, 0}, {20, 18, 0}, {22, 10, 0}, {10, 21, 0}};
    for (const Case& c : cases) EXPECT_EQ(gettemperature(c.x, c.y), 20 + c.heat) << c.x << "," << c.y;
    // (20, 17): d2 = 149, (150 - 149) / 3 = 0; (20, 18): d2 = 164, ignored; 12 away: outside the box.
}

TEST_F(TemperatureTest, TheNearestSpecialTerrainWinsAndTiesGoToTheFirstScanned) {
    square[8][10].tnr = 139;
    square[12][10].tnr = 139;
    square[10][13].tnr = 139;
    i32 ox, oy;
    ASSERT_EQ(getclosestts(TF2_COLDSOURCE, 0, 10, 10, 5, &ox, &oy), 1);
    EXPECT_EQ(ox, 8);
    EXPECT_EQ(oy, 10);
    EXPECT_EQ(getclosestts(TF2_COLDSOURCE, 0, 10, 10, 1, &ox, &oy), 0);
    EXPECT_EQ(ox, -1);
    EXPECT_EQ(oy, -1);
    // Terrain 0 never qualifies, whatever the masks.
    EXPECT_EQ(getclosestts(0, 0, 20, 20, 2, &ox, &oy), 0);
    square[21][20].tnr = 2;
    EXPECT_EQ(getclosestts(0, TF_FOREST | TF_BURNABLE, 20, 20, 2, &ox, &oy), 1);
    EXPECT_EQ(ox, 21);
}

TEST_F(TemperatureTest, Snow) {
    // Inferno: ground 0 or 6, whatever the temperature.
    putground(70, 5, 0);
    EXPECT_EQ(issnowy(70, 5), 1);
    putground(70, 5, 6);
    EXPECT_EQ(issnowy(70, 5), 1);
    putground(70, 5, 3);
    EXPECT_EQ(issnowy(70, 5), 0);
    // Agartha: only the snow ground.
    square[40][5].basetemp = -40;
    EXPECT_EQ(issnowy(40, 5), 0);
    putground(40, 5, 6);
    EXPECT_EQ(issnowy(40, 5), 1);
    // Main world: snow ground, else cold enough and neither desert nor sea.
    putground(5, 5, 6);
    EXPECT_EQ(issnowy(5, 5), 1);
    square[6][6].basetemp = 0;
    EXPECT_EQ(issnowy(6, 6), 1);
    square[6][6].basetemp = 1;
    EXPECT_EQ(issnowy(6, 6), 0);
    season = 2;
    EXPECT_EQ(issnowy(6, 6), 1);
    square[6][6].tnr = TERR_DEEPSEA;
    EXPECT_EQ(issnowy(6, 6), 0);
    square[7][7].basetemp = 60;  // desert part: even winter brings no snow
    EXPECT_EQ(issnowy(7, 7), 0);
    EXPECT_EQ(issnowy(-1, 0), 0);
    EXPECT_EQ(issnowy(0, 30), 0);
}

}  // namespace
