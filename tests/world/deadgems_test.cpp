// Corpses and gems of a square, and the terrain counts around it.
#include <gtest/gtest.h>

#include "world/deadgems.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/worldfixture.h"

namespace {

struct DeadGemsTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Orvande", 6, 6);
        RANDOMIZE(77);
    }
    static void setdead(i32 x, i32 y, std::initializer_list<i16> v) {
        i32 k = 0;
        for (i16 d : v) square[x][y].dead[k++] = d;
    }
};

TEST_F(DeadGemsTest, CountingAndRemovingCorpses) {
    setdead(2, 2, {0, 5, 0, 1, 0});
    EXPECT_EQ(getdead(2, 2, 1), 5);
    EXPECT_EQ(getdead(2, 2, 5), 0);
    EXPECT_EQ(getdead(-1, 2, 1), 0);
    square[2][2].dead[2] = 4;
    EXPECT_EQ(getdead(2, 2, -1), 10);
    square[2][2].dead[2] = 0;
    // One of each non-empty kind per pass, the lower kinds first.
    EXPECT_EQ(removedead(2, 2, -1, 3), 3);
    EXPECT_EQ(getdead(2, 2, 1), 3);
    EXPECT_EQ(getdead(2, 2, 3), 0);
    EXPECT_EQ(removedead(2, 2, 2, 10), 0);
    EXPECT_EQ(removedead(2, 2, 1, 10), 3);
    EXPECT_EQ(removedead(2, 2, 1, 0), 0);
    EXPECT_EQ(removedead(9, 9, 1, 1), 0);
    EXPECT_DEATH(removedead(-5, -5, 7, 1), "rd: bad ct");
}

TEST_F(DeadGemsTest, SeedingCorpsesFromTheTerrain) {
    for (int i = 0; i < 50; i++) {
        square[1][1].tnr = 70;  // Hoburg Village: small humanoids
        initdead(1, 1);
        EXPECT_EQ(getdead(1, 1, -1), getdead(1, 1, DEAD_SMALL));
        EXPECT_GE(getdead(1, 1, DEAD_SMALL), 2);
        square[1][1].tnr = 18;  // Village: humans, three dice
        initdead(1, 1);
        EXPECT_EQ(getdead(1, 1, -1), getdead(1, 1, DEAD_HUMAN));
        EXPECT_TRUE(getdead(1, 1, DEAD_HUMAN) >= 3 && getdead(1, 1, DEAD_HUMAN) <= 18);
        square[1][1].tnr = 4;  // Ancient Forest
        initdead(1, 1);
        EXPECT_TRUE(getdead(1, 1, DEAD_BEAST) >= 1 && getdead(1, 1, DEAD_BEAST) <= 3);
        EXPECT_GE(getdead(1, 1, DEAD_ANIMAL), 1);
        square[1][1].tnr = TERR_FOREST;
        initdead(1, 1);
        EXPECT_LE(getdead(1, 1, DEAD_ANIMAL), 3);
        EXPECT_LE(getdead(1, 1, DEAD_BEAST), 2);
        EXPECT_EQ(getdead(1, 1, DEAD_HUMAN), 0);
    }
    // A plain draws nothing and clears what was there.
    setdead(1, 1, {1, 1, 1, 1, 1});
    square[1][1].tnr = TERR_PLAIN;
    i32 pos = randtabpos;
    initdead(1, 1);
    EXPECT_EQ(randtabpos, pos);
    EXPECT_EQ(getdead(1, 1, -1), 0);
}

TEST_F(DeadGemsTest, SeedingGemsFromTheTerrain) {
    struct Case {
        i32 t;
        i32 total_lo, total_hi;
        i32 fixedkind, fixedvalue;  // -1 when the kind is drawn
    } cases[] = {
        {TERR_PLAIN, 0, 0, -1, 0}, {14, 1, 2, -1, 0}, {34, 1, 8, -1, 0}, {42, 1, 1, 2, 1},
        {172, 1, 1, 2, 1},         {101, 4, 4, 2, 4}, {102, 4, 4, 0, 4}, {111, 4, 4, 3, 4},
        {121, 2, 2, -1, 0},        {126, 3, 3, 2, 2}, {221, 4, 4, 1, 4}, {176, 1, 2, 2, -1},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 20; i++) {
            square[3][3].tnr = static_cast<i16>(c.t);
            i32 pos = randtabpos;
            initgems(3, 3);
            if (c.t == TERR_PLAIN) {
                EXPECT_EQ((randtabpos - pos + 500) % 500, 1) << "one draw even on a plain";
            }
            const i8* g = square[3][3].gems;
            i32 total = g[0] + g[1] + g[2] + g[3];
            EXPECT_TRUE(total >= c.total_lo && total <= c.total_hi) << c.t << ": " << total;
            if (c.fixedkind >= 0 && c.fixedvalue >= 0) {
                EXPECT_EQ(g[c.fixedkind], c.fixedvalue) << c.t;
            }
        }
    }
    square[3][3].tnr = 126;  // Dwarven City: diamonds come first
    initgems(3, 3);
    EXPECT_EQ(square2gemtype(3, 3), 2);
    square[3][3].tnr = TERR_PLAIN;
    initgems(3, 3);
    EXPECT_EQ(square2gemtype(3, 3), -1);
    EXPECT_EQ(square2gemtype(-1, 0), -1);
}

TEST_F(DeadGemsTest, TerrainCountsAround) {
    square[0][0].tnr = TERR_DEEPSEA;
    square[1][1].tnr = TERR_DEEPSEA;
    EXPECT_EQ(waternearby(0, 0, 1), 2);  // a corner box holds four squares
    EXPECT_EQ(landnearby(0, 0, 1), 2);
    EXPECT_EQ(waternearby(0, 0, 0), 1);
    EXPECT_EQ(landnearby(0, 0, 0), 0);
    EXPECT_EQ(waternearby(-3, -3, 1), 0);
    EXPECT_EQ(landnearby(-3, -3, 1), 0);
    EXPECT_EQ(terrnearby(0, 0, 1, -1), 5);  // the five box squares off the map
    EXPECT_EQ(nearbyterr(1, 1, TERR_DEEPSEA), 2);
    EXPECT_EQ(nearbyterr(1, 1, TERR_PLAIN), 7);
    EXPECT_EQ(terrnearby(3, 3, 2, TERR_PLAIN), 24);
}

}  // namespace
