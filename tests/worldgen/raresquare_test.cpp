// Rare places: drawn from the table's rare terrains, and never an endless draw when a changed
// table has none that the draw can reach.
#include <gtest/gtest.h>

#include <array>

#include "base/random.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/worldfixture.h"
#include "worldgen/raresquare.h"

namespace {

// Keeps the terrain table's flags and puts them back, whatever a case does to them.
struct RareSquareTest : WorldTest {
    std::array<u32, MAXTERRAIN> savedflags{};
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Orvande", 10, 10, TERR_PLAIN);
        for (int t = 0; t < MAXTERRAIN; t++) savedflags[t] = terrdata[t].flags;
    }
    void TearDown() override {
        for (int t = 0; t < MAXTERRAIN; t++) terrdata[t].flags = savedflags[t];
    }
    void onlyrare(std::initializer_list<i32> rare) {
        for (int t = 0; t < MAXTERRAIN; t++) terrdata[t].flags &= ~TF_RARE;
        for (i32 t : rare) terrdata[t].flags |= TF_RARE;
    }
};

TEST_F(RareSquareTest, TheShippedTableGivesARarePlace) {
    for (u32 seed : {1u, 2u, 3u, 77u}) {
        RANDOMIZE(seed);
        EXPECT_EQ(putraresquare(4, 5), 1) << seed;
        i32 t = getterrain(4, 5);
        ASSERT_TRUE(validterrain(t));
        EXPECT_TRUE(terrdata[t].flags & TF_RARE) << t;
    }
}

TEST_F(RareSquareTest, OneReachableRareTerrainIsFound) {
    onlyrare({TERR_VOLCANO});
    RANDOMIZE(5);
    EXPECT_EQ(putraresquare(2, 2), 1);
    EXPECT_EQ(getterrain(2, 2), TERR_VOLCANO);
}

TEST_F(RareSquareTest, NoReachableRareTerrainPlacesNothingAndDrawsNothing) {
    struct Case {
        const char* what;
        std::initializer_list<i32> rare;
    } cases[] = {
        {"no rare terrain at all", {}},
        // GFARAND(highestterr) never gives the last row.
        {"only the last row is rare", {NUMTERRAINS - 1}},
    };
    for (const Case& c : cases) {
        onlyrare(c.rare);
        putterrain(3, 3, TERR_FOREST);
        RANDOMIZE(9);
        const i32 pos = randtabpos;
        EXPECT_EQ(putraresquare(3, 3), 0) << c.what;
        EXPECT_EQ(getterrain(3, 3), TERR_FOREST) << c.what;
        EXPECT_EQ(randtabpos, pos) << c.what << ": a draw was made";
    }
}

}  // namespace
