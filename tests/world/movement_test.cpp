// Entry rules and movement cost of an army's step, the act and move tests, and the action points
// with the two plane commands.
#include <gtest/gtest.h>

#include "base/random.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/movement.h"
#include "world/portalnr.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "worldgen/plane.h"

namespace {

struct MoveTest : RulesFixture {
    i32 foot = 0, flyer = 0, swamper = 0, mountaineer = 0, giantclimber = 0, floater = 0, amphibian = 0, fish = 0,
        snowwalker = 0, wallpasser = 0, bare = 0, rooted = 0, digger = 0;
    void SetUp() override {
        RulesFixture::SetUp();
        // Every army type but `bare` carries a harmless bit (slow) so the army scan runs.
        foot = addtype("Footman", 10, 0, MT_SLOW);
        flyer = addtype("Bat", 10, 0, MT_FLYING);
        swamper = addtype("Bogger", 10, 0, MT_SWAMP);
        mountaineer = addtype("Climber", 10, 0, MT_MOUNTAIN);
        giantclimber = addtype("Hill giant", 10, 0, MT_MOUNTAIN | MT_GIANT);
        floater = addtype("Wisp", 10, 0, MT_FLOATING);
        amphibian = addtype("Newt", 10, 0, MT_AMPHIBIOUS);
        fish = addtype("Shark", 10, 0, MT_AMPHIBIOUS | MT_AQUATIC);
        snowwalker = addtype("Yeti", 10, 0, MT_SNOWMOVE);
        wallpasser = addtype("Xorn", 10, 0, MT_PASSWALL);
        bare = addtype("Peasant", 10);
        rooted = addtype("Tree", 10, 0, MT_STATIONARY);
        digger = addtype("Mole", 10, 0, MT_TUNNELING);
    }
    i32 army(i32 leadertype, std::initializer_list<i32> followers, i32 x = 1, i32 y = 1) {
        i32 c = addleader(leadertype, 0, x, y);
        for (i32 t : followers) addfollower(t, c);
        return c;
    }
    static void snow(i32 x, i32 y) { square[x][y].ground = 6; }
};

struct CostCase {
    const char* what;
    i32 leader;  // index into the fixture's types, see typeof
    std::vector<i32> followers;
    i32 terrain;
    bool snowy;
    i32 cost;
};

enum { FOOT, FLYER, SWAMPER, MOUNTAINEER, GIANTCLIMBER, FLOATER, SNOWWALKER, BARE, WALLPASSER, GIANT, GODHUNTER };

TEST_F(MoveTest, StepCostFollowsTheNeediestUnit) {
    const i32 types[] = {foot,
                         flyer,
                         swamper,
                         mountaineer,
                         giantclimber,
                         floater,
                         snowwalker,
                         bare,
                         wallpasser,
                         addtype("Ettin", 10, 0, MT_GIANT),
                         addtype("Hunter", 10, 0, MT_NOTERRAINCOST)};
    const CostCase cases[] = {
        {"plain without snow costs 1 whatever the army", FOOT, {FOOT}, TERR_PLAIN, false, 1},
        {"flyer leading infantry into forest", FLYER, {FOOT}, TERR_FOREST, false, 2},
        {"flyers alone ignore the forest", FLYER, {FLYER}, TERR_FOREST, false, 1},
        {"the god hunters' bit ignores terrain like flying", GODHUNTER, {GODHUNTER}, TERR_MOUNTAINS, true, 1},
        {"giants pay one less in the forest", GIANT, {GIANT}, TERR_FOREST, false, 1},
        {"giants in snowy swamp", GIANT, {}, 107, true, 3},
        {"the same army into snowy forest", FLYER, {FOOT}, TERR_FOREST, true, 3},
        {"snow walkers in snowy forest", SNOWWALKER, {SNOWWALKER}, TERR_FOREST, true, 2},
        {"snowy plain costs 2 for infantry", FOOT, {}, TERR_PLAIN, true, 2},
        {"a leader without movement types: terrain price, followers unseen", BARE, {FLYER}, 107, false, 3},
        {"swamp movers on swamp", SWAMPER, {SWAMPER}, 107, false, 1},
        {"swamp movers on iron bog", SWAMPER, {}, 97, false, 1},
        {"mountain movers on mountains", MOUNTAINEER, {MOUNTAINEER}, TERR_MOUNTAINS, false, 2},
        {"mountain-moving giants on mountains", GIANTCLIMBER, {GIANTCLIMBER}, TERR_MOUNTAINS, false, 1},
        {"one plain follower sets the mountain price", MOUNTAINEER, {FOOT}, TERR_MOUNTAINS, false, 3},
        {"floaters on a mountain", FLOATER, {FLOATER}, TERR_MOUNTAINS, false, 2},
        {"floaters in a forest", FLOATER, {FLOATER}, TERR_FOREST, false, 1},
        {"wall passers through cave wall", WALLPASSER, {WALLPASSER}, TERR_CAVEWALL, false, 3},
        {"infantry may not enter cave wall", FOOT, {}, TERR_CAVEWALL, false, 99},
        {"one wall passer cannot take infantry along", WALLPASSER, {FOOT}, TERR_CAVEWALL, false, 99},
    };
    for (const CostCase& k : cases) {
        resetunits();
        square[2][1].tnr = static_cast<i16>(k.terrain);
        square[2][1].ground = k.snowy ? 6 : 0;
        i32 c = addleader(types[k.leader], 0, 1, 1);
        for (i32 f : k.followers) addfollower(types[f], c);
        EXPECT_EQ(MPCOST(c, 2, 1), k.cost) << k.what;
        EXPECT_EQ(mpcostquery(c, 2, 1), k.cost) << k.what;
        armyscope listed;  // the members listed once answer as the scan
        EXPECT_EQ(mpcostquery(c, 2, 1), k.cost) << k.what << ", inside an armyscope";
        EXPECT_EQ(mpcostquery(c, 2, 1), k.cost) << k.what << ", asked again";
    }
}

TEST_F(MoveTest, TunnellersDigThroughWallsAtSix) {
    addtestplane("Agartha", 12, 10, TERR_ROCKGROUND);
    // A tunneller on Agartha's rock beside a cave wall.
    square[13][1].tnr = TERR_CAVEWALL;
    i32 c = army(digger, {foot}, 12, 1);
    EXPECT_EQ(mayentersquare(c, 13, 1), 1);
    EXPECT_EQ(MPCOST(c, 13, 1), 6);
}

TEST_F(MoveTest, WaterAndLandEntry) {
    square[2][1].tnr = TERR_LAKE;
    square[3][1].tnr = TERR_SHALLOWSEA;
    // A non-amphibious follower keeps an amphibious leader on land.
    i32 c = army(amphibian, {foot});
    EXPECT_EQ(mayentersquare(c, 2, 1), 0);
    EXPECT_EQ(MPCOST(c, 2, 1), 99);
    i32 d = army(amphibian, {amphibian, fish});
    EXPECT_EQ(mayentersquare(d, 2, 1), 1);
    // Once in the water an aquatic follower keeps the whole army off land; water to water is open.
    for (i32 u = 0; u <= highestunit; u++)
        if (unit[u].following == d || u == com[d].unr) unit[u].x = 3;
    EXPECT_EQ(mayentersquare(d, 2, 1), 1);
    EXPECT_EQ(mayentersquare(d, 4, 1), 0);
    {
        armyscope listed;
        EXPECT_EQ(mayentersquare(c, 2, 1), 0);
        EXPECT_EQ(mayentersquare(d, 2, 1), 1);
        EXPECT_EQ(mayentersquare(d, 4, 1), 0);
    }
    // Dead followers do not count; the next scope lists the army as it is now.
    for (i32 u = 0; u <= highestunit; u++)
        if (unit[u].following == d && unit[u].mnr == fish) unit[u].hp = 0;
    EXPECT_EQ(mayentersquare(d, 4, 1), 1);
    {
        armyscope listed;
        EXPECT_EQ(mayentersquare(d, 4, 1), 1);
    }
    // Without a valid commander only land is open; off the world nothing.
    EXPECT_EQ(mayentersquare(-1, 4, 1), 1);
    EXPECT_EQ(mayentersquare(-1, 2, 1), 0);
    EXPECT_EQ(mayentersquare(d, -1, 1), 0);
    EXPECT_EQ(MPCOST(-1, 2, 1), 1);
    square[5][5].tnr = -1;
    EXPECT_EQ(mayentersquare(d, 5, 5), 0);
}

TEST_F(MoveTest, StationaryLeaderNeverMoves) {
    i32 c = army(rooted, {});
    EXPECT_EQ(MPCOST(c, 2, 1), 99);
    EXPECT_EQ(stationaryarmy(1, 1), 1);
    army(foot, {}, 1, 1);
    EXPECT_EQ(stationaryarmy(1, 1), 0);
    EXPECT_EQ(stationaryarmy(7, 7), 1);
}

TEST_F(MoveTest, HadesRebateIsDrawnOnlyByTheMove) {
    for (i32 p = 1; p <= PLANE_HADES; p++) addtestplane("plane", 12, 10, TERR_PLAIN);
    i32 hx = plane[PLANE_HADES].x + 2;
    square[hx][1].tnr = TERR_MOUNTAINS;
    i32 c = army(foot, {}, hx - 1, 1);
    unit[com[c].unr].ben |= BEN_VISITINGHADES;
    // The query takes the likeliest rebate and leaves the dice alone.
    RANDOMIZE(7);
    i32 pos = randtabpos;
    EXPECT_EQ(mpcostquery(c, hx, 1), 1);
    EXPECT_EQ(mpcostquery(c, hx - 1, 1), 0);
    EXPECT_EQ(randtabpos, pos);
    // The move draws: over many moves the costs 1, 2 and 3 on movecost 3 come up about 75, 19, 6 %.
    i32 seen[4] = {0, 0, 0, 0};
    for (i32 i = 0; i < 4000; i++) seen[MPCOST(c, hx, 1)]++;
    EXPECT_NE(randtabpos, pos);
    EXPECT_EQ(seen[0], 0);
    EXPECT_NEAR(seen[1], 3000, 200);
    EXPECT_NEAR(seen[2], 750, 150);
    EXPECT_NEAR(seen[3], 250, 100);
    // Off Hades the visitor pays the full price and nothing is drawn.
    pos = randtabpos;
    square[2][1].tnr = TERR_MOUNTAINS;
    unit[com[c].unr].x = 1;
    EXPECT_EQ(MPCOST(c, 2, 1), 3);
    EXPECT_EQ(randtabpos, pos);
}

TEST_F(MoveTest, MaySpecAndMayMove) {
    i32 c = army(foot, {foot});
    i32 b = com[c].unr;
    calcarmyhere(1, 1);
    EXPECT_EQ(mayspec(c), 1);
    EXPECT_EQ(maymove(c), 1);
    // A follower without points stops the army but not the commander's powers.
    unit[b + 1].apused = 3;
    EXPECT_EQ(mayspec(c), 1);
    EXPECT_EQ(maymove(c), 0);
    unit[b + 1].apused = 0;
    // A battle due on the square, an insane fit, no points, death: no action.
    armyhere[1][1] = ARMYHERE_BATTLE;
    EXPECT_EQ(mayspec(c), 0);
    calcarmyhere(1, 1);
    unit[b].aff |= AFF_INSANEFIT;
    EXPECT_EQ(mayspec(c), 0);
    unit[b].aff = 0;
    unit[b].apused = 3;
    EXPECT_EQ(mayspec(c), 0);
    unit[b].apused = 0;
    unit[b].hp = 0;
    EXPECT_EQ(mayspec(c), 0);
    EXPECT_EQ(mayspec(-1), 0);
    EXPECT_EQ(mayspec(highestcommander + 1), 0);
}

TEST_F(MoveTest, ActionPointArithmetic) {
    i32 fastslow = addtype("Odd", 10, 0, MT_FAST | MT_SLOW);
    i32 u = addunit(fastslow, 0);
    EXPECT_EQ(getmaxap(u), 4);
    EXPECT_EQ(getunitapleft(u), 4);
    EXPECT_EQ(getunitapleft(-1), 0);
    i32 c = army(foot, {foot, foot});
    i32 b = com[c].unr;
    unit[b + 1].apused = 3;
    EXPECT_EQ(getapleft(c), 2);  // slow: 2 points
    EXPECT_EQ(getapleftwithunits(c), -1);
    unit[b + 1].hp = 0;  // the dead are ignored
    EXPECT_EQ(getapleftwithunits(c), 2);
    usecomap(c, 1, 1);
    EXPECT_EQ(unit[b].apused, 1);
    EXPECT_EQ(unit[b + 1].apused, 4);  // the dead pay too
    EXPECT_EQ(unit[b + 2].apused, 1);
    usecomap(c, 1, -2);
    EXPECT_EQ(unit[b].apused, 0);
    EXPECT_EQ(unit[b + 1].apused, 2);
    EXPECT_EQ(unit[b + 2].apused, 0);
    usecomap(c, 0, 2);
    EXPECT_EQ(unit[b].apused, 2);
    EXPECT_EQ(unit[b + 2].apused, 0);
    usecomapmonths(c, 1, 2);
    EXPECT_EQ(unit[b + 2].apused, 4);
    // Huge charges saturate instead of wrapping round into free points.
    usecomapmonths(c, 1, 100000);
    EXPECT_EQ(unit[b + 2].apused, INT16_MAX);
    useunitap(u, 1);
    EXPECT_EQ(unit[u].apused, 1);
    useunitap(highestunit + 1, 5);
    EXPECT_DEATH(getapleft(MAXCOMMANDERS), "gapl");
    EXPECT_DEATH(getapleftwithunits(MAXCOMMANDERS), "gaplwu");
}

TEST_F(MoveTest, UseAllApEmptiesEveryoneOnTheSquare) {
    i32 a = addunit(foot, 0, 3, 3), e = addunit(foot, 5, 3, 3), far = addunit(foot, 5, 4, 3);
    unit[a].apused = 1;
    useallap(5, 3, 3);
    EXPECT_EQ(getunitapleft(a), 1);
    EXPECT_EQ(getunitapleft(e), 0);
    useallap(-1, 3, 3);
    EXPECT_EQ(getunitapleft(a), 0);
    EXPECT_EQ(getunitapleft(far), 2);
    unit[far].apused = 5;  // already over: stays
    useallap(-1, 4, 3);
    EXPECT_EQ(unit[far].apused, 5);
}

struct PlaneMoveTest : MoveTest {
    void SetUp() override {
        MoveTest::SetUp();
        // Six small planes side by side; Agartha is rock with cave walls in column 2.
        for (i32 p = 1; p < MAXPLANES; p++)
            addtestplane("plane", 12, 10, p == PLANE_AGARTHA ? TERR_ROCKGROUND : TERR_PLAIN);
        for (i32 y = 0; y < 10; y++) square[plane[PLANE_AGARTHA].x + 2][y].tnr = TERR_CAVEWALL;
    }
};

TEST_F(PlaneMoveTest, TunnelJoinsBothEndsWithOneNewNumber) {
    i32 c = army(digger, {foot}, 2, 4);
    i32 b = com[c].unr;
    // The number the tunnel would draw first is already taken by a pit pair elsewhere.
    i32 first = PORTALNR_FIRST + peekrand(PORTALNR_COUNT);
    square[8][8].portal = static_cast<i16>(first);
    square[plane[PLANE_AGARTHA].x + 8][8].portal = static_cast<i16>(-first);
    ASSERT_EQ(tunnelcom(c, -1), 1);
    i32 ax = plane[PLANE_AGARTHA].x + 2;
    EXPECT_EQ(unit[b].x, ax);
    EXPECT_EQ(unit[b + 1].x, ax);
    i32 nr = square[2][4].portal;
    EXPECT_GE(nr, PORTALNR_FIRST);
    EXPECT_LT(nr, PORTALNR_FIRST + PORTALNR_COUNT);
    EXPECT_NE(nr, first);
    EXPECT_EQ(square[ax][4].portal, nr);
    // The Pit stands at the upper end, the cave wall at the arrival is dug out.
    EXPECT_EQ(square[2][4].tnr, TERR_PIT);
    EXPECT_EQ(square[ax][4].tnr, TERR_ROCKGROUND);
    // Four months of points: a slow unit has 2 a month.
    EXPECT_EQ(unit[b + 1].apused, 8);
    // Tunnelling up from Agartha puts the Pit on the main world.
    i32 d = army(digger, {}, ax + 4, 6);
    ASSERT_EQ(tunnelcom(d, 1), 1);
    EXPECT_EQ(square[6][6].tnr, TERR_PIT);
    EXPECT_EQ(square[6][6].portal, square[ax + 4][6].portal);
    EXPECT_NE(square[6][6].portal, nr);
}

TEST_F(PlaneMoveTest, TunnelThatCannotBeMadeChangesNothing) {
    // Up from the main world there is no other plane: refused, nothing drawn, nothing paid.
    i32 c = army(digger, {}, 2, 4);
    i32 pos = randtabpos;
    EXPECT_EQ(tunnelcom(c, 1), 0);
    EXPECT_EQ(randtabpos, pos);
    EXPECT_EQ(square[2][4].portal, 0);
    EXPECT_EQ(square[2][4].tnr, TERR_PLAIN);
    EXPECT_EQ(unit[com[c].unr].apused, 0);
    EXPECT_EQ(tunnelcom(-1, -1), 0);
    // Without the plane-shifting service neither plane command does anything.
    worldhook.planeshiftcom = nullptr;
    EXPECT_EQ(tunnelcom(c, -1), 0);
    EXPECT_EQ(passwallcom(c, -1), 0);
    EXPECT_EQ(square[2][4].portal, 0);
    EXPECT_EQ(unit[com[c].unr].apused, 0);
    EXPECT_EQ(unit[com[c].unr].x, 2);
    unit[com[c].unr].x = -1;
    EXPECT_EQ(tunnelcom(c, -1), 0);
}

TEST_F(PlaneMoveTest, PassWallTargets) {
    i32 wallpassers[2] = {wallpasser, wallpasser};
    (void)wallpassers;
    // From the Inferno down leads to the Void.
    i32 c = army(wallpasser, {wallpasser, foot}, plane[PLANE_INFERNO].x + 3, 3);
    i32 b = com[c].unr;
    ASSERT_EQ(passwallcom(c, -1), 1);
    EXPECT_EQ(coord2plane(unit[b].x, unit[b].y), PLANE_VOID);
    EXPECT_EQ(coord2plane(unit[b + 1].x, unit[b + 1].y), PLANE_VOID);
    // The follower that cannot pass walls stays behind and stops following.
    EXPECT_EQ(coord2plane(unit[b + 2].x, unit[b + 2].y), PLANE_INFERNO);
    EXPECT_EQ(unit[b + 2].following, -1);
    EXPECT_EQ(unit[b].apused, 3);
    // Up from the main world stays on the main world and still costs 3.
    i32 d = army(wallpasser, {}, 3, 3);
    ASSERT_EQ(passwallcom(d, 1), 1);
    EXPECT_EQ(unit[com[d].unr].x, 3);
    EXPECT_EQ(unit[com[d].unr].apused, 3);
    EXPECT_EQ(passwallcom(-1, 1), 0);
}

}  // namespace
