// Corpses and gems of a square, and the terrain counts around it.
#include <gtest/gtest.h>

#include <array>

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

// Removing in passes, and the draws of the seeding rules in their order.
namespace {

struct SquareStockTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Orvande", 8, 8, TERR_PLAIN);
    }
    static void setdead(i32 x, i32 y, std::array<i16, 5> d) {
        for (int k = 0; k < 5; k++) square[x][y].dead[k] = d[k];
    }
    static std::array<i16, 5> dead(i32 x, i32 y) {
        std::array<i16, 5> d;
        for (int k = 0; k < 5; k++) d[k] = square[x][y].dead[k];
        return d;
    }
    static std::array<i8, 4> gems(i32 x, i32 y) {
        return {square[x][y].gems[0], square[x][y].gems[1], square[x][y].gems[2], square[x][y].gems[3]};
    }
    // Terrain t on (1, 1), seeded with the generator at seed.
    static void seedgems(i32 t, u32 seed) {
        square[1][1].tnr = static_cast<i16>(t);
        RANDOMIZE(seed);
        initgems(1, 1);
    }
};

TEST_F(SquareStockTest, ReadingCorpses) {
    setdead(2, 2, {1, 2, 3, 4, 5});
    EXPECT_EQ(getdead(2, 2, 0), 1);
    EXPECT_EQ(getdead(2, 2, 4), 5);
    EXPECT_EQ(getdead(2, 2, -1), 15);  // kind 2 counts too
    EXPECT_EQ(getdead(2, 2, 5), 0);
    EXPECT_EQ(getdead(2, 2, -2), 0);
    EXPECT_EQ(getdead(8, 2, -1), 0);
}

TEST_F(SquareStockTest, RemovingCorpsesTakesOneOfEachKindPerPass) {
    struct Case {
        std::array<i16, 5> before;
        i32 kind, n;
        i32 removed;
        std::array<i16, 5> after;
    } cases[] = {
        {{0, 5, 0, 1, 0}, -1, 3, 3, {0, 3, 0, 0, 0}},  // pass 1: kinds 1 and 3, pass 2: kind 1
        {{2, 2, 2, 2, 2}, -1, 3, 3, {1, 1, 1, 2, 2}},  // lower kinds first within a pass
        {{1, 1, 0, 0, 0}, -1, 5, 2, {0, 0, 0, 0, 0}},  // everything gone
        {{0, 5, 0, 1, 0}, 2, 10, 0, {0, 5, 0, 1, 0}}, {{0, 5, 0, 1, 0}, 1, 2, 2, {0, 3, 0, 1, 0}},
        {{0, 5, 0, 1, 0}, 1, 0, 0, {0, 5, 0, 1, 0}},  {{0, 5, 0, 1, 0}, 1, 1000000000, 5, {0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        setdead(3, 3, c.before);
        EXPECT_EQ(removedead(3, 3, c.kind, c.n), c.removed) << c.kind << " " << c.n;
        EXPECT_EQ(dead(3, 3), c.after);
    }
    EXPECT_EQ(removedead(-1, 3, 1, 3), 0);
    EXPECT_DEATH(removedead(3, 3, 7, 1), "rd: bad ct");
    EXPECT_DEATH(removedead(-50, -50, -2, 1), "rd: bad ct");  // checked before the square
}

TEST_F(SquareStockTest, CorpsesFollowTheTerrain) {
    const i32 hoburgvillage = 70, village = 18;
    ASSERT_TRUE(terrdata[hoburgvillage].flags2 & TF2_HALFLING);
    ASSERT_FALSE(terrdata[village].flags2 & TF2_HALFLING);
    i32 beasts = 0;
    for (u32 seed = 1; seed <= 400; seed++) {
        SCOPED_TRACE(seed);
        for (i32 t : {hoburgvillage, village, TERR_ANCIENTFOREST, TERR_FOREST, TERR_JUNGLE, TERR_PLAIN}) {
            square[1][1].tnr = static_cast<i16>(t);
            setdead(1, 1, {9, 9, 9, 9, 9});
            RANDOMIZE(seed);
            initdead(1, 1);
            std::array<i16, 5> d = dead(1, 1);
            i32 dicecount = terrdata[t].dead;
            i32 kind = (terrdata[t].flags2 & TF2_HALFLING) ? 0 : 1;
            EXPECT_GE(d[kind], dicecount);
            EXPECT_LE(d[kind], 6 * dicecount);
            EXPECT_EQ(d[1 - kind], 0);
            EXPECT_EQ(d[2], 0);
            if (t == TERR_ANCIENTFOREST) {
                EXPECT_GE(d[3], 1);
                EXPECT_GE(d[4], 1);
                EXPECT_LE(d[4], 3);
            } else if (t == TERR_FOREST || t == TERR_JUNGLE) {
                EXPECT_LE(d[3], 3);
                EXPECT_LE(d[4], 2);
                if (t == TERR_FOREST) beasts += d[4] > 0;
            } else {
                EXPECT_EQ(d[3] + d[4], 0);
            }
        }
    }
    EXPECT_GT(beasts, 60);  // a quarter of 400, roughly
    EXPECT_LT(beasts, 140);

    // The corpse dice come first, then the animal remains (a forest without dice: die, then the chance).
    ASSERT_EQ(terrdata[TERR_FOREST].dead, 0);
    square[1][1].tnr = TERR_FOREST;
    for (u32 seed : {3u, 30u, 300u}) {
        RANDOMIZE(seed);
        i32 animals = die(4) - 1;
        i32 chance = GFARAND(100);
        i32 beast = chance <= 24 ? die(2) : 0;
        i32 next = GFARAND(1000);
        RANDOMIZE(seed);
        initdead(1, 1);
        EXPECT_EQ(square[1][1].dead[3], animals);
        EXPECT_EQ(square[1][1].dead[4], beast);
        EXPECT_EQ(GFARAND(1000), next);
    }
    // Nothing happens off the map or on a square without terrain.
    square[2][2].tnr = -1;
    setdead(2, 2, {1, 1, 1, 1, 1});
    initdead(2, 2);
    EXPECT_EQ(dead(2, 2), (std::array<i16, 5>{1, 1, 1, 1, 1}));
    initdead(-1, 2);
}

TEST_F(SquareStockTest, GemsOfFixedTerrains) {
    struct Case {
        i32 terrain;
        std::array<i8, 4> gems;
    } cases[] = {
        {40, {1, 0, 0, 0}},  {170, {1, 0, 0, 0}}, {41, {0, 1, 0, 0}},  {171, {0, 1, 0, 0}},        {42, {0, 0, 1, 0}},
        {172, {0, 0, 1, 0}}, {43, {0, 0, 0, 1}},  {173, {0, 0, 0, 1}}, {101, {0, 0, 4, 0}},        {102, {4, 0, 0, 0}},
        {111, {0, 0, 0, 4}}, {221, {0, 4, 0, 0}}, {126, {0, 0, 2, 1}}, {TERR_PLAIN, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        square[1][1].gems[2] = 9;
        seedgems(c.terrain, 42);
        EXPECT_EQ(gems(1, 1), c.gems) << c.terrain;
    }
    seedgems(126, 1);
    EXPECT_EQ(square2gemtype(1, 1), 2);  // diamonds come before emeralds
    seedgems(TERR_PLAIN, 1);
    EXPECT_EQ(square2gemtype(1, 1), -1);
    EXPECT_EQ(square2gemtype(-1, 1), -1);
}

TEST_F(SquareStockTest, GemsOfDrawnKindsAndCounts) {
    struct Case {
        i32 terrain;
        i32 lo, hi;  // the count on kind g
    } drawn[] = {{14, 1, 2}, {15, 1, 4},  {179, 1, 4}, {33, 1, 3},  {186, 1, 3},
                 {29, 2, 2}, {156, 2, 2}, {105, 1, 1}, {160, 1, 1}, {187, 1, 1}};
    for (const Case& c : drawn)
        for (u32 seed = 0; seed < 40; seed++) {
            RANDOMIZE(seed);
            i32 g = peekrand(4);
            seedgems(c.terrain, seed);
            for (i32 k = 0; k < 4; k++) {
                if (k == g) {
                    EXPECT_GE(square[1][1].gems[k], c.lo) << c.terrain;
                    EXPECT_LE(square[1][1].gems[k], c.hi) << c.terrain;
                } else {
                    EXPECT_EQ(square[1][1].gems[k], 0) << c.terrain;
                }
            }
        }
    // The Deep Earth Gem Deposits yield 1 or 2 of their own kind.
    for (i32 k = 0; k < 4; k++) {
        seedgems(174 + k, 9);
        EXPECT_GE(square[1][1].gems[k], 1);
        EXPECT_LE(square[1][1].gems[k], 2);
        EXPECT_EQ(square2gemtype(1, 1), k);
    }
}

TEST_F(SquareStockTest, GemDrawsComeInTheirOrder) {
    // Every terrain draws the kind g first; a Plain draws nothing else.
    for (u32 seed : {5u, 50u}) {
        RANDOMIZE(seed);
        GFARAND(4);
        i32 next = GFARAND(1000);
        seedgems(TERR_PLAIN, seed);
        EXPECT_EQ(GFARAND(1000), next);
    }
    // A Gold Mine: g, then a kind and its count, twice (the second may overwrite the first).
    for (u32 seed = 0; seed < 30; seed++) {
        RANDOMIZE(seed);
        GFARAND(4);
        std::array<i8, 4> expected{};
        for (int twice = 0; twice < 2; twice++) {
            i32 kind = GFARAND(4);
            expected[kind] = static_cast<i8>(die(4));
        }
        seedgems(34, seed);
        EXPECT_EQ(gems(1, 1), expected) << seed;
    }
    // A Crater: d4 on one kind, then d2 on another; the Academy: d3 on a drawn kind.
    for (u32 seed = 0; seed < 30; seed++) {
        RANDOMIZE(seed);
        GFARAND(4);
        std::array<i8, 4> expected{};
        i32 kind = GFARAND(4);
        expected[kind] = static_cast<i8>(die(4));
        kind = GFARAND(4);
        expected[kind] = static_cast<i8>(die(2));
        seedgems(134, seed);
        EXPECT_EQ(gems(1, 1), expected) << seed;
        RANDOMIZE(seed);
        GFARAND(4);
        expected = {};
        kind = GFARAND(4);
        expected[kind] = static_cast<i8>(die(3));
        seedgems(88, seed);
        EXPECT_EQ(gems(1, 1), expected) << seed;
    }
    // A Huge Cave: one emerald, and one more gem of kind g (two emeralds when g is 3).
    for (u32 seed = 0; seed < 30; seed++) {
        RANDOMIZE(seed);
        i32 g = peekrand(4);
        std::array<i8, 4> expected{0, 0, 0, 1};
        expected[g]++;
        seedgems(121, seed);
        EXPECT_EQ(gems(1, 1), expected) << seed;
    }
    // Off the map nothing is drawn.
    RANDOMIZE(7);
    i32 next = peekrand(1000);
    initgems(-1, 0);
    EXPECT_EQ(peekrand(1000), next);
}

}  // namespace
