// Sea and coast predicates, enclosed shallow sea and the flooding of a plane.
#include <gtest/gtest.h>

#include "world/square.h"
#include "world/worldfixture.h"
#include "worldgen/sea.h"

namespace {

struct SeaTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Orvande", 12, 12);
    }
    void put(i32 x, i32 y, i32 t) { square[x][y].tnr = static_cast<i16>(t); }
};

TEST_F(SeaTest, WaterPredicatesByTerrain) {
    struct Case {
        i32 terrain;
        u32 spec;
        i32 issea, salt, look, solid;
    } cases[] = {
        {TERR_PLAIN, 0, 0, 0, 0, 1},
        {TERR_PLAIN, SPEC_FLOODED, 1, 1, 0, 1},
        {TERR_DEEPSEA, 0, 1, 1, 1, 0},
        {TERR_LAKE, 0, 1, 0, 0, 0},
        {TERR_LAKE2, SPEC_FLOODED, 1, 1, 0, 0},
        {TERR_RIVER, 0, 1, 1, 0, 0},  // rivers carry the water flag but do not look like sea
        {TERR_FROZENRIVER, 0, 0, 0, 0, 1},
        {79, 0, 0, 0, 1, 1},  // a port looks like sea although it is land
        {82, 0, 0, 0, 1, 1},
        {96, 0, 0, 0, 1, 1},
        {98, 0, 0, 0, 1, 1},
        {TERR_VOID, 0, 0, 0, 0, 0},
        {-1, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        put(5, 5, c.terrain);
        square[5][5].spec = c.spec;
        SCOPED_TRACE(c.terrain);
        EXPECT_EQ(issea(5, 5), c.issea);
        EXPECT_EQ(issaltwatersea(5, 5), c.salt);
        EXPECT_EQ(sealook(5, 5), c.look);
        EXPECT_EQ(issolidground(5, 5), c.solid);
    }
    for (auto [x, y] : {std::pair{-1, 0}, {12, 0}, {0, 12}}) {
        EXPECT_EQ(issea(x, y), 0);
        EXPECT_EQ(issaltwatersea(x, y), 0);
        EXPECT_EQ(sealook(x, y), 1);
        EXPECT_EQ(issolidground(x, y), 0);
    }
}

TEST_F(SeaTest, CoastsAreSeaWithLandOnOneSideAndNeverOnTheBorder) {
    for (i32 y = 0; y < 12; y++)
        for (i32 x = 6; x < 12; x++) put(x, y, TERR_DEEPSEA);
    // Land west of column 6: an east coast along it.
    EXPECT_EQ(iseastcoast(6, 5), 1);
    EXPECT_EQ(iscoast(6, 5), 1);
    EXPECT_EQ(iswestcoast(6, 5), 0);
    EXPECT_EQ(iseastcoast(7, 5), 0);
    EXPECT_EQ(iseastcoast(6, 0), 0);  // border row
    EXPECT_EQ(iseastcoast(6, 11), 0);
    put(0, 4, TERR_DEEPSEA);
    EXPECT_EQ(iseastcoast(0, 4), 0);  // border column
    EXPECT_EQ(iswestcoast(0, 4), 0);
    put(5, 5, TERR_VOID);  // the Void is no land
    EXPECT_EQ(iseastcoast(6, 5), 0);
    put(5, 5, 79);  // nor a port, which looks like sea
    EXPECT_EQ(iseastcoast(6, 5), 0);
    put(5, 5, TERR_PLAIN);
    put(8, 3, TERR_PLAIN);  // an island inside the sea
    EXPECT_EQ(iswestcoast(7, 3), 1);
    EXPECT_EQ(iseastcoast(9, 3), 1);
    EXPECT_EQ(issouthcoast(8, 4), 1);
    EXPECT_EQ(isnorthcoast(8, 2), 1);
    EXPECT_EQ(iscoast(8, 8), 0);
}

TEST_F(SeaTest, SeaShareOfTheMap) {
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 12; y++) put(x, y, TERR_DEEPSEA);
    EXPECT_FLOAT_EQ(mapseapart(), 1.0f);
    for (i32 y = 0; y < 12; y++) put(0, y, TERR_PLAIN);
    EXPECT_FLOAT_EQ(mapseapart(), 132.0f / 144.0f);
    square[1][1].spec = SPEC_FLOODED;  // the older test ignores flooding
    EXPECT_FLOAT_EQ(mapseapart(), 132.0f / 144.0f);
}

TEST_F(SeaTest, EnclosedSingleShallowSeaBecomesPlain) {
    put(3, 3, TERR_SHALLOWSEA);
    put(7, 7, TERR_SHALLOWSEA);
    put(8, 7, TERR_SHALLOWSEA);  // a pair sees each other
    put(0, 5, TERR_SHALLOWSEA);  // off the map looks like sea
    put(5, 10, TERR_SHALLOWSEA);
    put(5, 11, TERR_RIVER);  // a river does not
    removesmallislands();
    EXPECT_EQ(getterrain(3, 3), TERR_PLAIN);
    EXPECT_EQ(getterrain(7, 7), TERR_SHALLOWSEA);
    EXPECT_EQ(getterrain(8, 7), TERR_SHALLOWSEA);
    EXPECT_EQ(getterrain(0, 5), TERR_SHALLOWSEA);
    EXPECT_EQ(getterrain(5, 10), TERR_PLAIN);
}

TEST_F(SeaTest, FloodingSpreadsFromSaltWaterUntilCaveWallsHoldIt) {
    // A cave of Rock Ground behind a wall of Cave Wall, with a sea at its left.
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 12; y++) put(x, y, TERR_CAVEWALL);
    for (i32 y = 0; y < 12; y++) put(0, y, TERR_DEEPSEA);
    for (i32 x = 4; x < 7; x++) put(x, 5, TERR_ROCKGROUND);
    EXPECT_EQ(floodplane(0), 0);
    put(1, 5, TERR_ROCKGROUND);  // dig through the wall
    put(2, 5, TERR_ROCKGROUND);
    put(3, 5, TERR_ROCKGROUND);
    EXPECT_EQ(floodplane(0), 6);
    for (i32 x = 1; x < 7; x++) EXPECT_TRUE(square[x][5].spec & SPEC_FLOODED) << x;
    EXPECT_FALSE(square[1][4].spec & SPEC_FLOODED);
    EXPECT_EQ(maybefloodplane(0), 0);
    put(6, 6, TERR_ROCKGROUND);
    EXPECT_EQ(maybefloodplane(0), 1);
    EXPECT_EQ(floodplane(-1), 0);
    EXPECT_EQ(floodplane(3), 0);
}

// A plane floods the squares beside it on the next plane, but only its own flooded squares flood
// on: the flood stops one square into its neighbour.
TEST_F(SeaTest, AFloodReachesOneSquareIntoTheNextPlane) {
    addtestplane("Agartha", 12, 12, TERR_ROCKGROUND);
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 12; y++) put(x, y, TERR_CAVEWALL);
    for (i32 y = 3; y < 6; y++) put(11, y, TERR_DEEPSEA);  // salt water at plane 0's right edge
    put(10, 4, TERR_ROCKGROUND);
    EXPECT_EQ(floodplane(0), 6);  // (10, 4) and five squares of the next plane's first column
    EXPECT_TRUE(square[10][4].spec & SPEC_FLOODED);
    for (i32 y = 0; y < 12; y++) EXPECT_EQ((square[12][y].spec & SPEC_FLOODED) != 0, y >= 2 && y <= 6) << y;
    for (i32 y = 0; y < 12; y++) EXPECT_FALSE(square[13][y].spec & SPEC_FLOODED) << y;
    // Flooding the next plane from its own flooded squares goes on from there.
    EXPECT_EQ(floodplane(1), 12 * 12 - 5);
}

TEST_F(SeaTest, LakesDoNotFlood) {
    put(5, 5, TERR_LAKE);
    EXPECT_EQ(floodplane(0), 0);
    put(2, 2, TERR_DEEPSEA);
    EXPECT_EQ(floodplane(0), 143);
}

}  // namespace
