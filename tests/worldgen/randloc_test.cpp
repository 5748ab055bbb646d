// Random squares, terrain blobs, clearing an area and spreading a terrain.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "genfixture.h"
#include "world/armyquery.h"
#include "world/deadgems.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/bridges.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"

namespace {

using RandLocTest = GenTest;

// One square is rewritten for each case and asked again, so the terrain is the only thing that
// differs. A terrain of -1 gives 0 like any fixed terrain, with no abort.
TEST_F(RandLocTest, ChangeableSquares) {
    addtestplane("Orvande", 5, 5);
    struct Case {
        i32 t, want;
    } cases[] = {{TERR_PLAIN, 1},   {TERR_FOREST, 1},   {48, 0},        {169, 0}, {TERR_RIVER, 0}, {79, 0}, {82, 0},
                 {TERR_DEEPSEA, 0}, {TERR_CAVEWALL, 0}, {TERR_LAKE, 0}, {-1, 0}};
    for (const Case& c : cases) {
        put(2, 2, c.t);
        EXPECT_EQ(changeablesquare(2, 2), c.want) << c.t;
    }
    // The plane is 5 wide, so x runs from 0 to 4. Columns -1 and 5 are the nearest ones outside,
    // and both answer 0.
    EXPECT_EQ(changeablesquare(-1, 2), 0);
    EXPECT_EQ(changeablesquare(5, 2), 0);
}

// On a map of Deep Sea holding one square that passes, the picker finds exactly that square.
TEST_F(RandLocTest, RandomLocationTests) {
    addtestplane("Orvande", 10, 10);
    addtestplane("Agartha", 10, 10);
    // As the cases show, pl -1 accepts either plane, land 1 wants dry land, land 2 takes any
    // passable square and land 0 asks nothing about land. With t1 set, a square matching t1 or t2
    // passes; with t1 at -1 both are ignored. Changeable 4 asks for a whole 2 x 2 block reaching
    // from the square towards higher x and y. When all four squares are Plain, only (3, 4) has
    // such a block, so the expected answer stays (3, 4).
    struct Case {
        const char* what;
        i32 terrain;  // of the one candidate square (3, 4) of plane 0
        i32 army;     // army cache value there
        i32 pl, land, noarmy, changeable, t1, t2;
        i32 right;  // terrain of (4, 4), (3, 5) and (4, 5)
        bool found;
        // The filler must fail the case's own test, or some other square could be returned. That
        // is why the two cases with land 2 use Void instead of Deep Sea.
        i32 filler = TERR_DEEPSEA;  // every other square
    } cases[] = {
        {"dry land", TERR_PLAIN, 0, -1, 1, 0, 0, -1, -1, TERR_DEEPSEA, true},
        {"the Void is no land", TERR_VOID, 0, -1, 1, 0, 0, -1, -1, TERR_DEEPSEA, false},
        {"a wall is no land", TERR_CAVEWALL, 0, -1, 2, 0, 0, -1, -1, TERR_VOID, false, TERR_VOID},
        {"a port looks like sea", 79, 0, -1, 1, 0, 0, -1, -1, TERR_DEEPSEA, false},
        {"any passable square", 79, 0, -1, 2, 0, 0, -1, -1, TERR_VOID, true, TERR_VOID},
        {"an army stands there", TERR_PLAIN, 3, -1, 1, 1, 0, -1, -1, TERR_DEEPSEA, false},
        {"a battle is due there", TERR_PLAIN, ARMYHERE_BATTLE, -1, 1, 1, 0, -1, -1, TERR_DEEPSEA, false},
        {"the army is ignored", TERR_PLAIN, 3, -1, 1, 0, 0, -1, -1, TERR_DEEPSEA, true},
        {"other plane", TERR_PLAIN, 0, 1, 1, 0, 0, -1, -1, TERR_DEEPSEA, false},
        {"terrain t2", TERR_FOREST, 0, 0, 1, 0, 0, TERR_PLAIN, TERR_FOREST, TERR_DEEPSEA, true},
        {"t2 ignored without t1", TERR_FOREST, 0, 0, 1, 0, 0, -1, TERR_PLAIN, TERR_DEEPSEA, true},
        {"changeable", TERR_PLAIN, 0, -1, 0, 0, 1, -1, -1, TERR_DEEPSEA, true},
        {"no free 2 x 2 block", TERR_PLAIN, 0, -1, 0, 0, 4, -1, -1, TERR_DEEPSEA, false},
        {"a free 2 x 2 block", TERR_PLAIN, 0, -1, 0, 0, 4, -1, -1, TERR_PLAIN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(0, 0, worldxsize, worldysize, c.filler);
        put(3, 4, c.terrain);
        put(4, 4, c.right);
        put(3, 5, c.right);
        put(4, 5, c.right);
        armyhere[3][4] = static_cast<u16>(c.army);
        // Starting from 0 shows that a failed search really writes -1 to both outputs and does not
        // leave them as they were.
        i32 x = 0, y = 0;
        i32 got = randomlocation2(c.pl, c.land, c.noarmy, c.changeable, c.t1, c.t2, &x, &y);
        EXPECT_EQ(got, c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(x, 3);
            EXPECT_EQ(y, 4);
        }
        if (!c.found) {
            EXPECT_EQ(x, -1);
            EXPECT_EQ(y, -1);
        }
        armyhere[3][4] = 0;
    }
}

// On an 8 x 6 plane the inner squares are x 1 to 6 and y 1 to 4, so 6 * 4 = 24 of them. With 500
// picks each is expected about 20 times, which makes a missing square a sign of a skewed range and
// not of bad luck.
TEST_F(RandLocTest, RandomLocationNeverOnTheBorderAndGivesUpAfterItsTries) {
    addtestplane("Orvande", 8, 6);
    std::set<std::pair<i32, i32>> seen;
    for (i32 i = 0; i < 500; i++) {
        i32 x, y;
        ASSERT_EQ(randomlocation(1, 0, -1, -1, &x, &y), 1);
        EXPECT_TRUE(x >= 1 && x <= 6 && y >= 1 && y <= 4) << x << "," << y;
        seen.insert({x, y});
    }
    EXPECT_EQ(seen.size(), 24u);  // every inner square comes up

    fill(0, 0, 8, 6, TERR_DEEPSEA);
    // Reseeding starts the draw count again, so the 500 picks above are not part of the total
    // checked below.
    RANDOMIZE(SEED);
    i32 x = 0, y = 0;
    EXPECT_EQ(randomlocation(1, 0, -1, -1, &x, &y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    // Each try draws one x and one y, so 200002 draws mean 100001 tries before the search gives
    // up.
    EXPECT_EQ(draws(), 2 * 100001);

    // With every other square Deep Sea the search cannot succeed first, so it is bound to meet the
    // bad terrain on this inner square. EXPECT_DEATH runs the call in a child process, so this
    // process carries on after the abort.
    square[3][3].tnr = -1;
    EXPECT_DEATH(randomlocation(1, 0, -1, -1, &x, &y), "rl2, bad t");
}

TEST_F(RandLocTest, ClusterAndMainWorldSquares) {
    addtestplane("Orvande", 12, 12);
    i32 p = addtestplane("Agartha", 12, 12, TERR_CAVEWALL);
    // Planes lie side by side along x, so squares of the second plane are addressed from its own
    // left edge.
    const i32 x0 = plane[p].x;
    fill(x0 + 3, 3, 3, 3, TERR_ROCKGROUND);  // a hole in the rock
    for (i32 i = 0; i < 200; i++) {
        i32 x, y;
        ASSERT_EQ(randomclusterloc(p, TERR_CAVEWALL, 9, &x, &y), 1);
        // The count includes the square itself, so 9 means the full 3 x 3 block. A pick therefore
        // keeps clear of the hole and of the ring of squares around it.
        EXPECT_EQ(nearbyterr(x, y, TERR_CAVEWALL), 9);
        EXPECT_TRUE(x > x0 && x < x0 + 11 && y > 0 && y < 11) << x << "," << y;
    }
    i32 x = 0, y = 0;
    // The hole covers x0 + 3 to x0 + 5 and rows 3 to 5. Only its centre (x0 + 4, 4) has nine Rock
    // Ground squares, so one call is enough to know the answer.
    EXPECT_EQ(randomclusterloc(p, TERR_ROCKGROUND, 9, &x, &y), 1);
    EXPECT_EQ(x, x0 + 4);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(randomclusterloc(p, TERR_FOREST, 1, &x, &y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(randomclusterloc(7, TERR_FOREST, 1, &x, &y), 0);

    // Plane 0: warm and cold land, never Void or sea.
    fill(0, 0, 12, 12, TERR_DEEPSEA);
    put(2, 2, TERR_PLAIN);
    square[2][2].basetemp = 60;
    put(8, 8, TERR_PLAIN);
    square[8][8].basetemp = 10;
    put(5, 5, TERR_VOID);
    square[5][5].basetemp = 60;
    // Kind 0 takes any land, kind 1 only the cold square and kind 2 only the warm one. The Void
    // square is as warm as (2, 2) and must still never come up, nor may the Rock Ground of the
    // second plane.
    for (i32 kind = 0; kind < 3; kind++) {
        for (i32 i = 0; i < 50; i++) {
            ASSERT_EQ(randommaploc(kind, &x, &y), 1);
            if (kind == 1) {
                EXPECT_EQ(std::make_pair(x, y), std::make_pair(8, 8));
            }
            if (kind == 2) {
                EXPECT_EQ(std::make_pair(x, y), std::make_pair(2, 2));
            }
            if (kind == 0) {
                EXPECT_TRUE((x == 2 && y == 2) || (x == 8 && y == 8));
            }
        }
    }
}

// Without any land the main-world picker reports failure instead of searching for ever.
TEST_F(RandLocTest, MainWorldPickerGivesUpOnAWorldOfSea) {
    addtestplane("Orvande", 12, 12, TERR_DEEPSEA);
    put(4, 4, TERR_PLAIN);  // cold land only
    square[4][4].basetemp = 10;
    i32 x = 0, y = 0;
    RANDOMIZE(SEED);
    EXPECT_EQ(randommaploc(2, &x, &y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(draws(), 2 * 100001);
    // Square (4, 4) would satisfy kind 0, so the 0 here comes from there being no plane to search.
    highestplane = -1;
    EXPECT_EQ(randommaploc(0, &x, &y), 0);
}

TEST_F(RandLocTest, TerrainRequirementPickers) {
    for (const char* name : {"Orvande", "Agartha", "Inferno", "Hades"}) addtestplane(name, 10, 10);
    addtestplane("Elemental Planes", 20, 20);
    i32 v = addtestplane("Void", 25, 25, TERR_VOID);
    for (i32 i = 0; i < 300; i++) {
        i32 x, y;
        // A terrain of -1 makes no demand on the square, so what is tested is that picks stay
        // inside the asked plane while five others share the map.
        ASSERT_EQ(randloc(v, -1, &x, &y), 1);
        EXPECT_EQ(coord2plane(x, y), v);
    }
    // A whole block of forest, itself included.
    fill(3, 3, 3, 3, TERR_FOREST);
    put(8, 8, TERR_FOREST);
    for (i32 i = 0; i < 100; i++) {
        i32 x, y;
        // The last two arguments bound how many squares of the 3 x 3 block match, the middle one
        // included. Exactly 9 leaves only (4, 4). Exactly 1 leaves (8, 8), since a corner of the
        // forest block counts 4 and an edge 6. Plain squares such as (2, 2) also see a single
        // forest square, so the pick itself has to match too.
        ASSERT_EQ(randlocnear(0, -6, -6, 9, 9, &x, &y), 1);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(4, 4));
        ASSERT_EQ(randlocnear(-1, -6, -6, 1, 1, &x, &y), 1);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(8, 8)) << "the forest square alone in its block";
    }
    i32 x = 0, y = 0;
    RANDOMIZE(SEED);
    EXPECT_EQ(randloc(0, TERR_MOUNTAINS, &x, &y), 0);
    EXPECT_EQ(x, -1);
    // Two draws a try give 500000 tries, a larger budget than the 100001 of the other pickers.
    EXPECT_EQ(draws(), 2 * 500000);
    EXPECT_EQ(randloc(9, -1, &x, &y), 0);
}

TEST_F(RandLocTest, FindLandWalksOverShallowSea) {
    addtestplane("Orvande", 10, 3);
    fill(0, 1, 6, 1, TERR_SHALLOWSEA);
    put(6, 1, TERR_FOREST);
    i32 x = 1, y = 1;
    // The coordinates are both start and result: the walk adds the step until the square is no
    // longer Shallow Sea, here from column 1 to column 6. A zero step would never leave the sea,
    // so it has to return at once.
    EXPECT_EQ(findland(&x, &y, 1, 0), TERR_FOREST);
    EXPECT_EQ(x, 6);
    x = 3;
    EXPECT_EQ(findland(&x, &y, -1, 0), -1);  // walked off the map
    EXPECT_EQ(x, -1);
    x = 3;
    EXPECT_EQ(findland(&x, &y, 0, 0), TERR_SHALLOWSEA);  // a zero step stays put
    EXPECT_EQ(x, 3);
}

TEST_F(RandLocTest, TerrainBlobs) {
    addtestplane("Orvande", 20, 20);
    // A size of 0 and a start off the map both return before the first draw, so they leave the
    // random sequence untouched.
    specblob2(5, 5, 50, 50, 0, TERR_FOREST, TERR_FOREST, 0, 0, 0);
    EXPECT_EQ(draws(), 0);
    specblob2(-1, 5, 50, 50, 9, TERR_FOREST, TERR_FOREST, 0, 0, 0);
    EXPECT_EQ(draws(), 0);

    // From a corner: the blob stays on the map, grows by its size, marks its squares and seeds them.
    for (i32 x = 0; x < 20; x++) square[x][0].tnr = TERR_RIVER;                          // may not be changed
    // The arrays reach past the 20 x 20 plane, so a write one square too far would go unnoticed.
    // This Deep Sea strip makes it visible in the check at the end.
    for (i32 i = 0; i <= 20; i++) square[20][i].tnr = square[i][20].tnr = TERR_DEEPSEA;  // beyond the map
    // The start square is itself a river that may not be changed, yet the walk goes on from it.
    // Fixed squares do not use up the size: all 12 squares get made, shared between the two
    // terrains.
    specblob2(0, 0, 999, 999, 12, TERR_FOREST, 4, 0x1000, 0, 0);
    i32 forest = 0, ancient = 0;
    for (i32 x = 0; x < 20; x++) {
        for (i32 y = 0; y < 20; y++) {
            i32 t = getterrain(x, y);
            if (t != TERR_FOREST && t != 4) {
                EXPECT_EQ(square[x][y].spec, 0u);
                continue;
            }
            (t == TERR_FOREST ? forest : ancient)++;
            EXPECT_EQ(square[x][y].spec, 0x1000u);
            if (t == 4) {
                EXPECT_GE(square[x][y].dead[DEAD_BEAST], 1);  // seeded as Ancient Forest
            }
        }
    }
    EXPECT_EQ(forest + ancient, 12);
    EXPECT_GT(forest, 0);
    EXPECT_GT(ancient, 0);
    for (i32 x = 0; x < 20; x++) EXPECT_EQ(getterrain(x, 0), TERR_RIVER);
    for (i32 i = 0; i <= 20; i++) {
        EXPECT_EQ(square[20][i].tnr, TERR_DEEPSEA);
        EXPECT_EQ(square[i][20].tnr, TERR_DEEPSEA);
    }

    // An axis with no chance never moves: a chain along one row.
    fill(0, 0, 20, 20, TERR_PLAIN);
    specblob2(10, 10, 100, 0, 5, TERR_MOUNTAINS, TERR_MOUNTAINS, 0, 0, 0);
    for (i32 x = 0; x < 20; x++)
        for (i32 y = 0; y < 20; y++)
            if (getterrain(x, y) == TERR_MOUNTAINS) {
                EXPECT_EQ(y, 10);
            }
    EXPECT_EQ(countplaneterr(0, TERR_MOUNTAINS), 5);

    // Only warm squares change, but cold ones use up the size.
    fill(0, 0, 20, 20, TERR_PLAIN);
    for (i32 x = 0; x < 20; x++)
        for (i32 y = 0; y < 20; y++) square[x][y].basetemp = static_cast<i16>(x < 10 ? 25 : 60);
    // The start lies in the first warm column, so the walk soon strays into the cold half. Each
    // cold square spent there is missing from the 30, hence more than 0 but fewer than 30.
    specblob2(10, 10, 999, 999, 30, 117, 117, 0, 0, 1);
    i32 desert = countplaneterr(0, 117);
    EXPECT_GT(desert, 0);
    EXPECT_LT(desert, 30);
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 20; y++) EXPECT_NE(getterrain(x, y), 117);
}

TEST_F(RandLocTest, TrappedBlobGivesUpAfterItsSteps) {
    // A walk along x only, and walkers that never move (no chance in either direction): each step
    // draws its chances (and a move where one comes up) over the whole budget; the one square made
    // draws its pick and its gems (mountains have no corpse dice).
    struct Case {
        i32 xch, ych;
        i64 draws;
    } cases[] = {{100, 0, 3 * 50000 + 2}, {0, 0, 2 * 50000 + 2}, {-80, -35, 2 * 50000 + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xch);
        resetworld();
        addtestplane("Orvande", 10, 10, TERR_RIVER);
        put(5, 5, TERR_PLAIN);
        put(0, 0, TERR_PLAIN);  // out of reach of a walk along x only
        RANDOMIZE(SEED);
        // Size 3 cannot be reached, because (5, 5) is the only changeable square on the row. Only
        // the step budget ends the walk.
        specblob2(5, 5, c.xch, c.ych, 3, TERR_MOUNTAINS, TERR_MOUNTAINS, 0, 0, 0);
        EXPECT_EQ(getterrain(5, 5), TERR_MOUNTAINS);
        EXPECT_EQ(getterrain(0, 0), TERR_PLAIN);
        EXPECT_EQ(draws(), c.draws);
    }
}

TEST_F(RandLocTest, ClearingAnAreaToOpenLand) {
    // The ground value picks the open land left behind: 0 gives Plain, 2 gives 119, 3 gives 117
    // and 6 gives 44. Jungle first becomes Forest and goes on to open land only with clearforest
    // set; 71 likewise stops at Mountains without clearmount. Hills are levelled with neither
    // flag.
    struct Case {
        const char* what;
        i32 t, ground, clearforest, clearmount, after;
    } cases[] = {
        {"jungle cleared in two treatments", TERR_JUNGLE, 0, 1, 0, TERR_PLAIN},
        {"jungle kept as forest", TERR_JUNGLE, 0, 0, 0, TERR_FOREST},
        {"ancient forest may not be changed", 4, 0, 1, 1, 4},
        {"impassable mountains to mountains", 71, 0, 0, 0, TERR_MOUNTAINS},
        {"impassable mountains cleared", 71, 6, 0, 1, 44},
        {"mountains cleared on sand", TERR_MOUNTAINS, 3, 1, 1, 117},
        {"hills on grass", TERR_HILLS, 0, 0, 0, TERR_PLAIN},
        {"hills on snow", TERR_HILLS, 6, 0, 0, 44},
        {"hills on savanna ground", TERR_HILLS, 2, 0, 0, 119},
        {"rock ground stays", TERR_ROCKGROUND, 3, 1, 1, TERR_ROCKGROUND},
        {"a bridge may not be changed", 48, 0, 1, 1, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetworld();
        addtestplane("Orvande", 4, 4, c.t);
        for (i32 x = 0; x < 4; x++)
            for (i32 y = 0; y < 4; y++) square[x][y].ground = static_cast<i16>(c.ground);
        // Sixteen squares are the whole 4 x 4 plane, so every square must show the final terrain,
        // wherever the walk went.
        cleararea(1, 1, 16, c.clearforest, c.clearmount);
        for (i32 x = 0; x < 4; x++)
            for (i32 y = 0; y < 4; y++) EXPECT_EQ(getterrain(x, y), c.after) << x << "," << y;
    }
    resetworld();
    addtestplane("Orvande", 4, 4, 4);
    RANDOMIZE(SEED);
    cleararea(-1, 1, 16, 1, 1);
    EXPECT_EQ(draws(), 0);
    // More squares than the map holds: the walks give up after their budget.
    cleararea(1, 1, 17, 1, 1);
    EXPECT_GE(draws(), 2 * 50000);
}

TEST_F(RandLocTest, SpreadingATerrain) {
    addtestplane("Orvande", 10, 10);
    put(5, 5, 194);  // Clouds
    EXPECT_EQ(spreadterrain(5, 5, 3, TERR_FOREST), 0);
    // Three tries cost two draws each even though nothing is placed.
    EXPECT_EQ(draws(), 6);
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 10; y++)
            if (x != 5 || y != 5) {
                EXPECT_EQ(getterrain(x, y), TERR_PLAIN);
            }

    // From the corner the neighbours off the map are clamped onto its first row and column.
    put(0, 0, TERR_MOUNTAINS);
    // Only the three neighbours inside the map can be reached, yet the result is 80, so it counts
    // tries that land on a square already turned to Mountains as well. Clamping works per axis: a
    // step of (-1, 1) from the corner lands on (0, 1).
    EXPECT_EQ(spreadterrain(0, 0, 80, -1), 80);
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 10; y++)
            if (getterrain(x, y) == TERR_MOUNTAINS) {
                EXPECT_TRUE(x <= 1 && y <= 1);
            }
    EXPECT_EQ(getterrain(1, 1), TERR_MOUNTAINS);
    EXPECT_EQ(getterrain(0, 1), TERR_MOUNTAINS);
    EXPECT_EQ(getterrain(1, 0), TERR_MOUNTAINS);
}

}  // namespace
