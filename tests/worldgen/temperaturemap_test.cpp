// Base temperatures by latitude and terrain, the temperature blob and the hot and cold terrain.
#include <gtest/gtest.h>

#include "genfixture.h"
#include "worldgen/fractal.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/plane.h"
#include "worldgen/temperaturemap.h"

namespace {

using TempTest = GenTest;

i32 temp(i32 x, i32 y) { return square[x][y].basetemp; }

// The two noise lines settemperature draws after realrandomizeseed(seed) on a plane of height h.
void noiselines(u32 seed, i32 h, i32* north, i32* south) {
    realrandomizeseed(seed);
    for (i32 i = 0; i < 500; i++) north[i] = south[i] = 0;
    fraktalisera(north, 0, 499, static_cast<float>(h / 6), 0.75f);
    fraktalisera(south, 0, 499, static_cast<float>(h / 6), 0.75f);
}

TEST_F(TempTest, MainWorldFollowsLatitudeFromTheRaggedLines) {
    const i32 w = 480, h = 36;
    addtestplane("Orvande", w, h);
    i32 north[500], south[500];
    worldnorthpart = worldsouthpart = 0;
    noiselines(5, h, north, south);
    realrandomizeseed(5);
    settemperature(0, 0, w, h);
    // A column whose lines both lie on the map's edges: the mild band rises 4 a row from 1 to a
    // plateau of 25 and falls 4 a row to 45 at the southern edge.
    i32 c = 0;
    while (c < w && (north[c] != 0 || south[c] != 0)) c++;
    ASSERT_LT(c, w) << "no column with both lines at 0";
    const i32 expect[] = {1, 5, 9, 13, 17, 21, 25, 25};
    for (i32 r = 0; r < 8; r++) EXPECT_EQ(temp(c, r), expect[r]) << r;
    EXPECT_EQ(temp(c, h / 2), 25);
    EXPECT_EQ(temp(c, h - 1), 45);
    EXPECT_EQ(temp(c, h - 2), 41);

    // With a cold north of 70 %, the north falls 4 a row beyond its line, clamped at -35.
    worldnorthpart = 70;
    noiselines(6, h, north, south);
    realrandomizeseed(6);
    settemperature(0, 0, w, h);
    c = 0;
    while (c < w && north[c] < -4) c++;
    ASSERT_LT(c, w);
    const i32 line = h * 70 / 100 + north[c];
    EXPECT_EQ(temp(c, line - 3), -11);
    EXPECT_EQ(temp(c, line - 20), -35);
    EXPECT_EQ(temp(c, line), 1);
    for (i32 x = 0; x < w; x++)
        for (i32 y = 0; y < h; y++) ASSERT_TRUE(temp(x, y) >= -35 && temp(x, y) <= 85) << x << "," << y;
}

TEST_F(TempTest, OtherPlanesAreFlatBeforeTheBends) {
    addtestplane("Orvande", 10, 10);
    i32 p = addtestplane("Agartha", 12, 12);
    const i32 x0 = plane[p].x;
    put(x0 + 2, 2, 54);           // Frozen Waste
    put(x0 + 9, 2, 117);          // Desert
    put(x0 + 2, 9, TERR_JUNGLE);  //
    put(x0 + 6, 6, TERR_MOUNTAINS);
    settemperature(x0, 0, 12, 12);
    EXPECT_EQ(temp(x0 + 2, 2), -10);
    EXPECT_EQ(temp(x0 + 9, 2), 35);
    EXPECT_EQ(temp(x0 + 2, 9), 30);
    EXPECT_EQ(temp(x0 + 6, 6), 23);
    // The mountain cooled five distinct squares by 2 each, all near it.
    i32 cooled = 0;
    for (i32 x = x0; x < x0 + 12; x++) {
        for (i32 y = 0; y < 12; y++) {
            if (temp(x, y) != 23) continue;
            cooled++;
            EXPECT_LE(IABS(x - (x0 + 6)) + IABS(y - 6), 4);
        }
    }
    EXPECT_EQ(cooled, 5);
    EXPECT_EQ(temp(0, 0), 0);  // plane 0 was not in the rectangle
    EXPECT_DEATH(settemperature(worldxsize, 0, 1, 1), "settemp: bad pn");
}

TEST_F(TempTest, BlobChangesDistinctSquaresOnTheMapOnly) {
    addtestplane("Orvande", 20, 20);
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) square[x][y].basetemp = 25;

    coldblob(10, 10, 1, 10);  // the start square alone, without a draw
    EXPECT_EQ(temp(10, 10), 35);
    EXPECT_EQ(draws(), 0);

    coldblob(5, 5, 9, -1);
    i32 changed = 0;
    for (i32 x = 0; x < 20; x++)
        for (i32 y = 0; y < 20; y++)
            if (temp(x, y) != 25 && !(x == 10 && y == 10)) {
                EXPECT_EQ(temp(x, y), 24);
                changed++;
            }
    EXPECT_EQ(changed, 9);

    // From a corner, visits off the map use up the count, and nothing beyond the map changes.
    for (i32 i = 0; i < 20; i++) coldblob(0, 0, 6, -1);
    for (i32 y = 0; y < MAXWORLDY; y++) EXPECT_EQ(temp(20, y), 25);
    for (i32 x = 0; x < MAXWORLDX; x++) EXPECT_EQ(temp(x, 20), 25);
    EXPECT_EQ(temp(0, 0), 25 - 20);  // the start square is changed by every blob
}

TEST_F(TempTest, HillsVolcanoesAndMountainsBend) {
    addtestplane("Orvande", 20, 20);
    for (i32 x = 0; x < 20; x++)
        for (i32 y = 0; y < 20; y++) square[x][y].basetemp = 25;
    put(3, 3, TERR_HILLS);
    put(3, 10, 74);  // the second Hills row is not bent
    put(15, 15, 102);
    put(10, 3, TERR_MOUNTAINS);
    adjusttemperature(0, 0, 20, 20);
    EXPECT_EQ(temp(3, 3), 23);
    EXPECT_EQ(temp(3, 10), 25);
    EXPECT_EQ(temp(15, 15), 29);
    EXPECT_EQ(temp(10, 3), 23);
    i32 warm = 0, cool = 0;
    for (i32 x = 0; x < 20; x++)
        for (i32 y = 0; y < 20; y++) {
            warm += temp(x, y) == 29;
            cool += temp(x, y) == 23;
        }
    EXPECT_EQ(warm, 9);
    EXPECT_EQ(cool, 1 + 5);
    EXPECT_DEATH(adjusttemperature(-1, 0, 1, 1), "adjtemp: bad pn");
}

TEST_F(TempTest, HotAndColdTerrain) {
    addtestplane("Orvande", 10, 1);
    struct Case {
        i32 t, basetemp, after;
    } cases[] = {
        {TERR_PLAIN, 50, 119},
        {TERR_FOREST, 60, TERR_JUNGLE},
        {4, 85, TERR_JUNGLE},
        {36, 50, 116},
        {37, 70, 116},
        {TERR_PLAIN, 25, TERR_PLAIN},
        {TERR_PLAIN, 0, 44},
        {TERR_FOREST, -20, TERR_FOREST},
        {TERR_PLAIN, 49, TERR_PLAIN},
        {TERR_PLAIN, 1, TERR_PLAIN},
    };
    for (i32 i = 0; i < 10; i++) {
        put(i, 0, cases[i].t);
        square[i][0].basetemp = static_cast<i16>(cases[i].basetemp);
    }
    worldnorthpart = worldsouthpart = 0;  // neither part in force: nothing changes
    makedesert();
    for (i32 i = 0; i < 10; i++) EXPECT_EQ(getterrain(i, 0), cases[i].t);
    worldsouthpart = 1;
    makedesert();
    for (i32 i = 0; i < 10; i++) EXPECT_EQ(getterrain(i, 0), cases[i].after) << i;
}

}  // namespace
