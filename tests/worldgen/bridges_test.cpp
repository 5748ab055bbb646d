// Bridges, villages, plane terrain counts, the nearest square of a terrain, and the river test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "genfixture.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/bridges.h"
#include "worldgen/plane.h"
#include "worldgen/sea.h"

namespace {

using BridgeTest = GenTest;

bool bridge(i32 t) { return t == 48 || t == 49 || t == 168 || t == 169; }

// A river running north to south down column 5 and a channel of shallow sea running west to east
// along row 30, each with land on both sides.
TEST_F(BridgeTest, AboutOneCrossingSquareInFiveGetsABridge) {
    addtestplane("Orvande", 40, 40);
    fill(5, 0, 1, 40, TERR_RIVER);
    fill(10, 30, 30, 1, TERR_SHALLOWSEA);
    put(20, 5, TERR_LAKE);  // a lake with land all round: its north and south are not water
    put(25, 5, 76);         // a lone Sea of the Dead square likewise
    i32 across = 0, down = 0, made = 0;
    for (u32 seed = 1; seed <= 40; seed++) {
        fill(5, 0, 1, 40, TERR_RIVER);
        fill(10, 30, 30, 1, TERR_SHALLOWSEA);
        RANDOMIZE(seed);
        made += makebridges();
        for (i32 y = 0; y < 40; y++) {
            i32 t = getterrain(5, y);
            if (!bridge(t)) continue;
            across++;
            EXPECT_TRUE(t == 49 || t == 168) << "a river crossed from west to east";
            EXPECT_TRUE(y >= 1 && y <= 38) << "never on the outermost rows";
            EXPECT_FALSE(bridge(getterrain(5, y + 1))) << "no two bridges along the river";
        }
        for (i32 x = 10; x < 40; x++) {
            i32 t = getterrain(x, 30);
            if (!bridge(t)) continue;
            down++;
            EXPECT_TRUE(t == 48 || t == 169);
            EXPECT_LE(x, 38);
            EXPECT_FALSE(bridge(getterrain(x + 1, 30)));
        }
        EXPECT_EQ(getterrain(20, 5), TERR_LAKE);
        EXPECT_EQ(getterrain(25, 5), 76);
    }
    EXPECT_EQ(made, across + down);
    // 38 river squares and 28 channel squares (the ends touch water or the border) per seed; a
    // bridge also spares its neighbour, which sees it as land, so a little under one in five.
    EXPECT_GT(across, 40 * 38 / 8);
    EXPECT_LT(across, 40 * 38 / 4);
    EXPECT_GT(down, 40 * 28 / 8);
    EXPECT_LT(down, 40 * 28 / 4);
}

TEST_F(BridgeTest, VillagesAroundATown) {
    addtestplane("Orvande", 20, 20);
    fill(0, 0, 20, 10, TERR_DEEPSEA);
    RANDOMIZE(SEED);
    EXPECT_EQ(sprinklevillages(10, 11, 0, 5), 0);  // no square other than the centre in reach
    EXPECT_EQ(draws(), 0);

    i32 farms = 0, hamlets = 0, villages = 0;
    for (i32 round = 0; round < 200; round++) {
        fill(0, 10, 20, 10, TERR_PLAIN);
        put(10, 11, 17);  // the Town, two rows from the sea
        sprinklevillages(10, 11, 2, 3);
        EXPECT_EQ(getterrain(10, 11), 17);
        for (i32 x = 0; x < 20; x++) {
            for (i32 y = 0; y < 20; y++) {
                i32 t = getterrain(x, y);
                if (t == TERR_PLAIN || t == TERR_DEEPSEA || (x == 10 && y == 11)) continue;
                EXPECT_LE(IABS(x - 10), 2);
                EXPECT_LE(IABS(y - 11), 2);
                EXPECT_GE(y, 10) << "never on the sea";
                if (t == 5 || t == 6)
                    farms++;
                else if (t == 7 || t == 8)
                    hamlets++;
                else if (t == 18)
                    villages++;
                else
                    ADD_FAILURE() << "terrain " << t;
            }
        }
    }
    const i32 all = farms + hamlets + villages;
    EXPECT_GT(farms, all * 4 / 10);
    EXPECT_LT(farms, all * 6 / 10);
    EXPECT_GT(villages, all / 6);
    EXPECT_GT(hamlets, all / 6);

    // On the map's corner the squares are clamped inside its outermost ring.
    sprinklevillages(0, 19, 1, 4);
    for (i32 y = 10; y < 20; y++) EXPECT_EQ(getterrain(0, y), TERR_PLAIN);
    for (i32 x = 0; x < 20; x++) EXPECT_EQ(getterrain(x, 19), TERR_PLAIN);
    EXPECT_NE(getterrain(1, 18), TERR_PLAIN);
}

TEST_F(BridgeTest, CountingAndReplacingTerrainOnAPlane) {
    addtestplane("Orvande", 10, 10);
    i32 p = addtestplane("Agartha", 10, 10, TERR_FOREST);
    fill(0, 0, 4, 10, TERR_FOREST);
    for (i32 y = 0; y < 10; y++) square[0][y].basetemp = 50;  // the desert part
    for (i32 y = 0; y < 10; y++) square[1][y].basetemp = 49;
    EXPECT_EQ(countplaneterr(0, TERR_FOREST), 40);
    EXPECT_EQ(countplaneterr(p, TERR_FOREST), 100);
    EXPECT_EQ(countplaneterr(-1, TERR_FOREST), 0);
    EXPECT_EQ(countplaneterr(3, TERR_FOREST), 0);

    EXPECT_EQ(changeterrains(0, TERR_FOREST, TERR_JUNGLE, 0), 30);
    for (i32 y = 0; y < 10; y++) EXPECT_EQ(getterrain(0, y), TERR_FOREST);
    EXPECT_EQ(getterrain(1, 0), TERR_JUNGLE);
    EXPECT_EQ(changeterrains(0, TERR_FOREST, TERR_JUNGLE, 1), 10);
    EXPECT_EQ(countplaneterr(p, TERR_FOREST), 100);
    EXPECT_EQ(changeterrains(-1, TERR_FOREST, TERR_JUNGLE, 1), 0);
    EXPECT_EQ(changeterrains(p, -1, TERR_JUNGLE, 1), 0);
    EXPECT_EQ(changeterrains(p, TERR_FOREST, 999, 1), 0);
    EXPECT_EQ(countplaneterr(p, TERR_FOREST), 100);
}

TEST_F(BridgeTest, ClosestTerrain) {
    addtestplane("Orvande", 20, 10);
    put(5, 5, 17);
    EXPECT_EQ(closestterr(5, 5, 17, 17, 17, 17), 99999);  // the square itself does not count
    EXPECT_EQ(ct_x, -1);
    EXPECT_EQ(ct_y, -1);
    put(8, 5, 9);
    put(5, 2, 83);  // also at distance 3, scanned first
    put(2, 9, 17);
    EXPECT_EQ(closestterr(5, 5, 17, 9, 83, -1), 3);
    EXPECT_EQ(ct_x, 5);
    EXPECT_EQ(ct_y, 2);
    EXPECT_EQ(closestterr(5, 5, 17, -1, -1, -1), 7);
    EXPECT_EQ(ct_x, 2);
    EXPECT_EQ(ct_y, 9);
    square[19][9].tnr = -1;  // a square without terrain is never what -1 asks for
    EXPECT_EQ(closestterr(19, 8, -1, -1, -1, -1), 99999);
}

// The nearest square as a scan of the whole map, rows outer, finds it: the least distance, and
// among equals the first in that order.
i32 scannedclosest(i32 x, i32 y, i32 t, i32* cx, i32* cy) {
    i32 best = 99999;
    *cx = *cy = -1;
    for (i32 j = 0; j < worldysize; j++)
        for (i32 i = 0; i < worldxsize; i++) {
            if ((i == x && j == y) || getterrain(i, j) != t) continue;
            i32 d = std::abs(i - x) + std::abs(j - y);
            if (d >= best) continue;
            best = d;
            *cx = i;
            *cy = j;
        }
    return best;
}

// Sparse and dense sites, near and far (beyond the rings searched one by one), many of them at equal
// distances, from centres on the map, on its edges and off it; terrwithin agrees at each bound.
TEST_F(BridgeTest, ClosestTerrainIsTheScansFirstNearest) {
    addtestplane("Orvande", 120, 70);
    for (i32 density : {2, 40, 3000}) {
        fill(0, 0, 120, 70, TERR_PLAIN);
        RANDOMIZE(static_cast<u32>(density));
        for (i32 n = 0; n < 8400 / density; n++) put(GFARAND(120), GFARAND(70), TERR_TOWN);
        for (i32 k = 0; k < 300; k++) {
            i32 x = GFARAND(140) - 10, y = GFARAND(90) - 10, wx, wy;
            i32 want = scannedclosest(x, y, TERR_TOWN, &wx, &wy);
            ASSERT_EQ(closestterr(x, y, TERR_TOWN, -1, -1, -1), want) << density << " from " << x << "," << y;
            ASSERT_EQ(ct_x, wx) << density << " from " << x << "," << y;
            ASSERT_EQ(ct_y, wy) << density << " from " << x << "," << y;
            // The bounded question answers the same without touching the square found.
            for (i32 maxdist : {0, 1, 2, 4, 5, 24}) {
                ct_x = ct_y = -7;
                ASSERT_EQ(terrwithin(x, y, maxdist, TERR_TOWN, -1, -1, -1), want <= maxdist ? 1 : 0)
                    << density << " from " << x << "," << y << " within " << maxdist;
                ASSERT_EQ(ct_x + ct_y, -14);
            }
        }
    }
    // Four at distance 30, past the rings: the one in the lowest row comes first.
    fill(0, 0, 120, 70, TERR_PLAIN);
    for (auto [x, y] : {std::pair{30, 35}, std::pair{90, 35}, std::pair{60, 65}, std::pair{60, 5}})
        put(x, y, TERR_TOWN);
    EXPECT_EQ(closestterr(60, 35, TERR_TOWN, -1, -1, -1), 30);
    EXPECT_EQ(ct_x, 60);
    EXPECT_EQ(ct_y, 5);
}

TEST_F(BridgeTest, RiverTest) {
    addtestplane("Orvande", 5, 1);
    struct Case {
        i32 t, want;
    } cases[] = {{TERR_RIVER, 1},      {48, 1}, {49, 1}, {168, 1}, {169, 1}, {TERR_FROZENRIVER, 0},
                 {TERR_SHALLOWSEA, 0}, {-1, 0}};
    for (const Case& c : cases) {
        put(2, 0, c.t);
        EXPECT_EQ(isriver(2, 0), c.want) << c.t;
    }
    EXPECT_EQ(isriver(7, 0), 0);
}

}  // namespace
