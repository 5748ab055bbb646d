// Square temperature with season, special terrain, the modifier and Second Suns; and snow.
#include <gtest/gtest.h>

#include "world/state.h"
#include "magic/enchant.h"
#include "magic/ritual.h"
#include "world/square.h"
#include "world/temperature.h"
#include "world/terrain.h"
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

// The temperature as the box walks give it: the nearest column within the box of 3, the nearest
// fortress within the box of 5, the nearest second sun within the box of 10.
static i32 boxtemperature(i32 x, i32 y) {
    i32 t = square[x][y].basetemp, s = season, ox, oy;
    auto d2 = [&](i32 a, i32 b) { return (a - x) * (a - x) + (b - y) * (b - y); };
    if (coord2plane(x, y) == 0) {
        if (getclosestts(TF2_SEASONREVERSAL, 0, x, y, 3, &ox, &oy) && d2(ox, oy) <= 10) s = s + 2 > 3 ? s - 2 : s + 2;
        if (getclosestts(TF2_COLDSOURCE, 0, x, y, 5, &ox, &oy) && d2(ox, oy) <= 25) t -= IMAX(50 - 2 * d2(ox, oy), 5);
        if (s == 2) t -= 49;
        if (s == 0) t += 15;
    }
    t += square[x][y].tempmod;
    i32 best = -1;
    for (i32 sx = x - 10; sx <= x + 10; sx++)
        for (i32 sy = y - 10; sy <= y + 10; sy++)
            if (coord2plane(sx, sy) == coord2plane(x, y) && countsquareench(-1, ENCH_SECONDSUN, sx, sy) > 0 &&
                (best < 0 || d2(sx, sy) < best))
                best = d2(sx, sy);
    if (best >= 0 && 150 - best >= -2) t += (150 - best) / 3;
    return t;
}

// Sources and suns scattered over both sides of a plane border, every season: each square's
// temperature is the one the box walks give, so the nearer-first searches find the same source.
TEST_F(TemperatureTest, EverySquareAgreesWithTheWalkOverTheWholeBox) {
    u32 lcg = 99;
    auto pick = [&](u32 n) {
        lcg = lcg * 1103515245u + 12345u;
        return static_cast<i32>((lcg >> 16) % n);
    };
    for (i32 k = 0; k < 14; k++) square[pick(60)][pick(30)].tnr = k % 2 ? 89 : 139;
    for (i32 k = 0; k < 6; k++) newench(-1, ENCH_SECONDSUN, pick(60), pick(30), 0, 999, 0);
    newench(-1, ENCH_SECONDSUN + 1, 12, 12, 0, 999, 0);  // another kind heats nothing
    for (i32 x = 0; x < worldxsize; x += 3)
        for (i32 y = 0; y < 30; y++) square[x][y].tempmod = static_cast<i16>(pick(7) - 3);
    i32 changed = 0;
    for (i16 s = 0; s < 4; s++) {
        season = s;
        for (i32 x = 0; x < 62; x++)
            for (i32 y = 0; y < 30; y++) {
                ASSERT_EQ(gettemperature(x, y), boxtemperature(x, y)) << x << "," << y << " season " << s;
                changed += gettemperature(x, y) != square[x][y].basetemp + square[x][y].tempmod;
            }
    }
    EXPECT_GT(changed, 1000);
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

// Inside a cache scope the kept sources follow the terrain written with putterrain, and the season
// and the modifier still act at once; a terrain write the cache was not told of is caught in the
// checking builds.
TEST_F(TemperatureTest, TheKeptSourcesFollowTheTerrain) {
    u32 lcg = 7;
    auto pick = [&](u32 n) {
        lcg = lcg * 1103515245u + 12345u;
        return static_cast<i32>((lcg >> 16) % n);
    };
    temperaturecachescope scope;
    i32 changed = 0;
    for (i32 round = 0; round < 8; round++) {
        static constexpr i32 terrains[] = {89, 139, TERR_PLAIN};
        for (i32 k = 0; k < 5; k++) putterrain(pick(30), pick(30), terrains[pick(3)]);
        season = static_cast<i16>(round % 4);
        square[pick(30)][pick(30)].tempmod = static_cast<i16>(pick(9) - 4);
        for (i32 x = 0; x < 30; x++)
            for (i32 y = 0; y < 30; y++) {
                ASSERT_EQ(gettemperature(x, y), boxtemperature(x, y)) << x << "," << y << " round " << round;
                changed += gettemperature(x, y) != square[x][y].basetemp + square[x][y].tempmod;
            }
    }
    EXPECT_GT(changed, 500);
#ifndef NDEBUG
    for (i32 x = 0; x < 30; x++) square[x][5].tnr = TERR_PLAIN;
    putterrain(3, 5, TERR_PLAIN);
    EXPECT_EQ(gettemperature(4, 5), boxtemperature(4, 5));
    square[3][5].tnr = 139;  // not told
    EXPECT_DEATH(gettemperature(4, 5), "the kept temperature sources of 4,5 are stale");
    square[3][5].tnr = TERR_PLAIN;
    square[20][20].tnr = 139;  // not told: the scope's map of source squares misses it
    EXPECT_DEATH(gettemperature(21, 20), "the temperature source map is stale at 21,20");
    square[20][20].tnr = TERR_PLAIN;
#endif
}
