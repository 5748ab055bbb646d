// Way-finding on small fixture worlds: the cheapest way, portals between planes, enemy armies too
// strong to pass, unreachable targets and the draws among equal ways.
#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "battle/strength.h"
#include "world/knownby.h"
#include "game/ai/waytogo.h"
#include "world/army.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/rulesfixture.h"
#include "worldgen/plane.h"

namespace {

struct WayTest : RulesFixture {
    i32 foot = 0;
    i32 plainroad = FIRSTTERR;  // costs 1
    i32 mud = FIRSTTERR + 1;    // costs 3
    i32 wall = FIRSTTERR + 2;   // never entered
    i32 bog = FIRSTTERR + 3;    // costs 6
    i32 marsh = FIRSTTERR + 4;  // costs 5
    void SetUp() override {
        RulesFixture::SetUp();
        foot = addtype("Footman", 10);
        testterrain(plainroad).movecost = 1;
        testterrain(mud).movecost = 3;
        testterrain(wall).movecost = 99;
        testterrain(bog).movecost = 6;
        testterrain(marsh).movecost = 5;
        fill(0, 0, 11, 9, plainroad);
        avoidplayer = avoidclass = -1;
        aiway_dontexplore = 0;
        aiway_dontmind_x = aiway_dontmind_y = -1;
        activeplayer = 0;
        controller[0] = controller[1] = CONTROLLER_COMPUTER;
        controller[2] = CONTROLLER_HUMAN;
        RANDOMIZE(7);
    }
    static void fill(i32 x0, i32 y0, i32 x1, i32 y1, i32 t) {
        for (i32 x = x0; x <= x1; x++)
            for (i32 y = y0; y <= y1; y++) square[x][y].tnr = static_cast<i16>(t);
    }
    i32 army(i32 owner, i32 x, i32 y, i32 followers = 0) {
        i32 c = addleader(foot, owner, x, y);
        for (i32 i = 0; i < followers; i++) addfollower(foot, c);
        calcarmyhere(x, y);
        return c;
    }
};

TEST_F(WayTest, StartIsTargetAndBadCoordinates) {
    i32 c = army(0, 1, 1);
    i32 dx = 7, dy = 7;
    EXPECT_EQ(waytogo(c, 1, 1, 1, 1, 0, &dx, &dy), 0);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    dx = dy = 7;
    EXPECT_EQ(waytogo(c, -5, 900, -5, 900, 0, &dx, &dy), 0);  // start equals target comes first
    dx = dy = 7;
    EXPECT_EQ(waytogo(c, 1, 1, 12, 1, 0, &dx, &dy), -1);
    EXPECT_EQ(waytogo(c, 1, -1, 3, 3, 0, &dx, &dy), -1);
    EXPECT_EQ(dx, 7);  // left as it was
}

TEST_F(WayTest, CheapestWayGoesAroundDearSquares) {
    // A band of mud across the middle with one gap of road at the bottom: going straight costs
    // 3 for the mud, going round the gap costs more steps but is cheaper in points only when the
    // detour is short. Here: from (1,1) to (9,1), mud on column 5 rows 0..8, road at (5,9).
    fill(5, 0, 5, 8, mud);
    i32 c = army(0, 1, 1);
    i32 dx = 0, dy = 0;
    // Straight: 3 road + 3 mud + 4 road... = 8 steps, one of them mud: 7 + 3 = 10.
    EXPECT_EQ(waytogo(c, 1, 1, 9, 1, WAY_NOENEMYLIMIT, &dx, &dy), 10);
    EXPECT_EQ(dx, 1);
    // A wall in place of the mud leaves only the gap: 8 steps down and across, then back up.
    fill(5, 0, 5, 8, wall);
    i32 cost = waytogo(c, 1, 1, 9, 1, WAY_NOENEMYLIMIT, &dx, &dy);
    EXPECT_EQ(cost, 16);  // (1,1) -> (5,9) is 8 diagonal-ish steps, (5,9) -> (9,1) 8 more
    EXPECT_EQ(dy, 1);     // the first step heads down towards the gap
    EXPECT_EQ(aiway_cost[5][9], 8);
    EXPECT_EQ(aiway_cost[5][4], -1);  // the wall never gets a cost
}

TEST_F(WayTest, RefusedTargetsStallsAndUnreachable) {
    i32 c = army(0, 5, 5);
    i32 dx = 3, dy = 3;
    square[6][5].tnr = static_cast<i16>(wall);
    EXPECT_EQ(waytogo(c, 5, 5, 6, 5, 0, &dx, &dy), -2);  // a wall next door
    EXPECT_EQ(dx, 3);
    // Every neighbour costs 6: levels 1..5 expand nothing and the flood stalls.
    fill(0, 0, 11, 9, bog);
    square[5][5].tnr = static_cast<i16>(plainroad);
    EXPECT_EQ(waytogo(c, 5, 5, 9, 9, 0, &dx, &dy), -3);
    // Neighbours costing 5 are still reached.
    fill(0, 0, 11, 9, marsh);
    EXPECT_EQ(waytogo(c, 5, 5, 7, 7, 0, &dx, &dy), 10);
    // A target walled in all round is never reached: the flood runs dry.
    fill(0, 0, 11, 9, plainroad);
    fill(8, 6, 10, 8, wall);
    square[9][7].tnr = static_cast<i16>(plainroad);
    EXPECT_EQ(waytogo(c, 5, 5, 9, 7, 0, &dx, &dy), -3);
}

TEST_F(WayTest, EnemyArmiesRefuseBySideAndStrength) {
    // Limits from the mover's strength 200: 200*100/200-15 = 85 against computer and special
    // players, 200*100/175-15 = 99 against humans.
    struct Case {
        const char* what;
        i32 owner;
        i32 followers;
        i32 str;
        i32 verdict;
    };
    i32 c = army(0, 1, 1);
    (void)c;
    const i32 one = manstrength(com2unit(c));
    ASSERT_GT(one, 0);
    const Case cases[] = {
        {"weak computer army passes", 1, 0, one * 200 / 100 * 100, WAY_OK},
        {"strong computer army refuses", 1, 9, 200, WAY_AITOOSTRONG},
        {"strong human army refuses", 2, 9, 200, WAY_HUMANTOOSTRONG},
        {"strong independents refuse", PLAYER_INDEPENDENTS, 9, 200, WAY_OTHERTOOSTRONG},
        {"no limit ignores armies", 1, 9, WAY_NOENEMYLIMIT, WAY_OK},
        {"the active player is never refused", 0, 9, 0, WAY_OK},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetunits();
        memset(armyhere, 0, sizeof armyhere);
        i32 mover = army(0, 1, 1);
        i32 e = army(k.owner, 3, 3, k.followers);
        square[3][3].defender = static_cast<i16>(k.owner);
        for (i32 p = 0; p < MAXPLAYERS; p++) square[3][3].knownby[p] = KNOWN_SEEN;
        if (k.owner == 0) {  // a side of the mover's own would be its team: give it another slot
            for (i32 u = 0; u <= highestunit; u++)
                if (unit[u].owner == 0 && unit[u].x == 3) unit[u].owner = 3;
            square[3][3].defender = 3;
            activeplayer = 3;
        }
        (void)e;
        i32 dx = 0, dy = 0;
        i32 r = waytogo(mover, 1, 1, 5, 5, k.str, &dx, &dy);
        EXPECT_GT(r, 0);
        EXPECT_EQ(way(mover, 3, 3), k.verdict);
        activeplayer = 0;
    }
}

TEST_F(WayTest, AvoidedPlayerAndClassAreRefusedAtAnyStrength) {
    i32 c = army(0, 1, 1);
    army(1, 3, 3);
    square[3][3].defender = 1;
    playerclass[1] = 4;
    i32 dx = 0, dy = 0;
    avoidplayer = 1;
    EXPECT_EQ(waytogo(c, 1, 1, 3, 3, WAY_NOENEMYLIMIT, &dx, &dy), -2);
    EXPECT_EQ(way(c, 3, 3), WAY_AVOIDPLAYER);
    avoidplayer = -1;
    avoidclass = 4;
    EXPECT_EQ(waytogo(c, 1, 1, 3, 3, WAY_NOENEMYLIMIT, &dx, &dy), -2);
    EXPECT_EQ(way(c, 3, 3), WAY_AVOIDCLASS);
    avoidclass = -1;
    EXPECT_EQ(waytogo(c, 1, 1, 3, 3, WAY_NOENEMYLIMIT, &dx, &dy), 2);
    // An unseen enemy army is ignored, even at strength limit 0 ...
    EXPECT_EQ(waytogo(c, 1, 1, 3, 3, 0, &dx, &dy), 2);
    // ... but once seen it refuses, except on the dontmind square.
    square[3][3].knownby[0] = KNOWN_SEEN;
    EXPECT_EQ(waytogo(c, 1, 1, 3, 3, 0, &dx, &dy), -2);
    aiway_dontmind_x = 3;
    aiway_dontmind_y = 3;
    EXPECT_EQ(waytogo(c, 1, 1, 3, 3, 0, &dx, &dy), 2);
}

TEST_F(WayTest, PortalsJoinPlanes) {
    i32 other = addtestplane("Agartha", 12, 10, plainroad);
    const i32 ox = plane[other].x;
    i32 c = army(0, 1, 1);
    i32 dx = 5, dy = 5;
    // No portal on the start's plane: -5 before any flood.
    EXPECT_EQ(waytogo(c, 1, 1, ox + 5, 5, 0, &dx, &dy), -5);
    EXPECT_EQ(dx, 5);
    // A two-way pair: (3,1) here and (ox+4, 5) there.
    square[3][1].portal = 1000;
    square[ox + 4][5].portal = 1000;
    i32 cost = waytogo(c, 1, 1, ox + 5, 5, 0, &dx, &dy);
    EXPECT_EQ(cost, 2 + 1 + 1);  // two steps, the transit, one step
    EXPECT_EQ(dx, 1);
    // Standing on the portal the first step is the jump to its exit.
    EXPECT_EQ(waytogo(c, 3, 1, ox + 5, 5, 0, &dx, &dy), 2);
    EXPECT_EQ(3 + dx, ox + 4);
    EXPECT_EQ(1 + dy, 5);
    // Unknown portals are not used when exploring is forbidden (the target itself is known).
    aiway_dontexplore = 1;
    square[ox + 5][5].knownby[0] = KNOWN_BEFORE;
    EXPECT_EQ(waytogo(c, 1, 1, ox + 5, 5, 0, &dx, &dy), -5);
    aiway_dontexplore = 0;
    // A one-way link (exit -1000) is flooded but has no way back: -4 with a zero step.
    square[ox + 4][5].portal = -1000;
    dx = dy = 9;
    EXPECT_EQ(waytogo(c, 1, 1, ox + 5, 5, 0, &dx, &dy), -4);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

TEST_F(WayTest, EqualWaysDrawTheFirstStep) {
    // Straight down two rows: three squares of row 1 are equally cheap predecessors of (x, 2) ...
    i32 c = army(0, 5, 0);
    std::set<i32> seen;
    for (i32 i = 0; i < 60; i++) {
        i32 dx = 0, dy = 0;
        ASSERT_EQ(waytogo(c, 5, 0, 5, 4, 0, &dx, &dy), 4);
        EXPECT_EQ(dy, 1);
        seen.insert(dx);
    }
    EXPECT_GT(seen.size(), 1u);  // the ties are drawn, not always the first met
    // and the same seed gives the same steps.
    auto steps = [&] {
        RANDOMIZE(99);
        std::vector<i32> out;
        for (i32 i = 0; i < 20; i++) {
            i32 dx = 0, dy = 0;
            waytogo(c, 5, 0, 5, 4, 0, &dx, &dy);
            out.push_back(dx);
        }
        return out;
    };
    EXPECT_EQ(steps(), steps());
}

TEST_F(WayTest, FastFloodMatchesBoxFlood) {
    // A maze of costs: the level queue and the box walk give the same costs and steps.
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].tnr = static_cast<i16>(FIRSTTERR + (x * 7 + y * 3) % 5);
    i32 other = addtestplane("Agartha", 12, 10, mud);
    square[2][8].portal = 1001;
    square[plane[other].x + 9][2].portal = 1001;
    i32 c = army(0, 0, 0);
    square[0][0].tnr = static_cast<i16>(plainroad);
    for (i32 tx = 0; tx < worldxsize; tx += 3)
        for (i32 ty = 0; ty < 10; ty += 2) {
            i16 fast[MAXWORLDX][10]{}, slow[MAXWORLDX][10]{};
            i32 dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
            RANDOMIZE(tx * 100 + ty);
            waytogo_boxflood = 0;
            i32 r1 = waytogo(c, 0, 0, tx, ty, 0, &dx1, &dy1);
            for (i32 x = 0; x < worldxsize; x++)
                for (i32 y = 0; y < 10; y++) fast[x][y] = aiway_cost[x][y];
            RANDOMIZE(tx * 100 + ty);
            waytogo_boxflood = 1;
            i32 r2 = waytogo(c, 0, 0, tx, ty, 0, &dx2, &dy2);
            for (i32 x = 0; x < worldxsize; x++)
                for (i32 y = 0; y < 10; y++) slow[x][y] = aiway_cost[x][y];
            waytogo_boxflood = 0;
            EXPECT_EQ(r1, r2) << tx << "," << ty;
            EXPECT_EQ(dx1, dx2);
            EXPECT_EQ(dy1, dy2);
            EXPECT_EQ(0, memcmp(fast, slow, sizeof fast)) << tx << "," << ty;
        }
}

}  // namespace
