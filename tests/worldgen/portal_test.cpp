// Portal groups: drawing an end, counting entrances, knowledge along portals, destroying gateways.
#include <gtest/gtest.h>

#include <set>

#include "world/square.h"
#include "world/worldfixture.h"
#include "worldgen/portal.h"

namespace {

struct PortalTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Orvande", 20, 20);
        addtestplane("Agartha", 20, 20);
        addtestplane("Void", 10, 10, TERR_VOID);
    }
    void portal(i32 x, i32 y, i32 nr, i32 terrain = -1) {
        square[x][y].portal = static_cast<i16>(nr);
        if (terrain >= 0) square[x][y].tnr = static_cast<i16>(terrain);
    }
};

TEST_F(PortalTest, FindportalDrawsAnotherEndOfTheGroup) {
    portal(3, 3, 1500);
    portal(25, 3, -1500);
    portal(8, 8, 1501);
    i32 x, y;
    for (int i = 0; i < 20; i++) {
        ASSERT_EQ(findportal(1500, &x, &y, 3, 3), 1);
        EXPECT_EQ(x, 25);
        EXPECT_EQ(y, 3);
    }
    std::set<i32> seen;
    RANDOMIZE(5);
    for (int i = 0; i < 40; i++) {
        findportal(1500, &x, &y, 0, 0);
        seen.insert(x);
    }
    EXPECT_EQ(seen, (std::set<i32>{3, 25}));
    EXPECT_EQ(findportal(1502, &x, &y, -1, -1), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(findportal(1501, &x, &y, 8, 8), 0);
}

TEST_F(PortalTest, OnlyTheFirstHundredSquaresOfAGroupCanBeDrawn) {
    // 120 squares in column order: columns 0..5 of 20 rows each.
    for (i32 x = 0; x < 6; x++)
        for (i32 y = 0; y < 20; y++) portal(x, y, 1600);
    RANDOMIZE(9);
    std::set<i32> seen;
    for (int i = 0; i < 2000; i++) {
        i32 x, y;
        findportal(1600, &x, &y, -1, -1);
        seen.insert(x * 20 + y);
    }
    EXPECT_EQ(*seen.rbegin(), 99);  // square 100 onwards (column 5) is never drawn
    EXPECT_GT(seen.size(), 90u);
}

TEST_F(PortalTest, CountingEntrances) {
    portal(5, 5, -PORTAL_VOID, 89);  // a main-plane site: exit only
    portal(43, 2, PORTAL_VOID);      // its Void end
    portal(30, 4, 1234);
    portal(6, 6, 1234);
    square[6][6].owner = 3;
    EXPECT_EQ(countportals(-1), 3);
    EXPECT_EQ(countportals(0), 1);
    EXPECT_EQ(countportals(2), 1);
    EXPECT_EQ(countportals2(-1, -1, PORTAL_VOID), 1);
    EXPECT_EQ(countportals2(-1, -1, -PORTAL_VOID), 0);
    EXPECT_EQ(countportals2(3, -1, 0), 1);
    EXPECT_EQ(countportals2(3, 1, 0), 0);
    square[30][4].knownby[2] = 1;
    square[43][2].knownby[2] = 3;
    square[5][5].knownby[2] = 2;  // an exit never counts
    EXPECT_EQ(portalsknown(2, -1), 2);
    EXPECT_EQ(portalsknown(2, 1), 1);
    EXPECT_EQ(portalsknown(2, 0), 0);
    EXPECT_EQ(portalsknown(-1, -1), 3);
    EXPECT_EQ(portalsknown(2, 7), 0);
    // Whether any is known agrees with the count, for every player and plane asked.
    for (i32 player : {-1, 0, 2, 3, 15, 16, 40})
        for (i32 pl : {-1, 0, 1, 2, 3, 7})
            EXPECT_EQ(anyportalknown(player, pl), portalsknown(player, pl) > 0 ? 1 : 0) << player << " " << pl;
    // Entrances on the edges of each plane's part of the world count for that plane alone.
    portal(19, 0, 77);
    portal(20, 19, 78);
    portal(49, 9, 79);
    EXPECT_EQ(countportals(0), 2);
    EXPECT_EQ(countportals(1), 2);
    EXPECT_EQ(countportals(2), 2);
    EXPECT_EQ(countportals(3), 0);
    EXPECT_EQ(countportals(-1), 6);
}

TEST_F(PortalTest, SeeingAnEntranceRevealsTheOtherEnds) {
    portal(5, 5, -PORTAL_VOID, 89);
    portal(9, 2, -PORTAL_VOID, 90);
    portal(43, 2, PORTAL_VOID);
    portal(12, 12, 1700);
    portal(33, 12, 1700);
    // Seeing an exit teaches nothing.
    square[5][5].knownby[1] = 2;
    EXPECT_EQ(senseportals(1), 0);
    EXPECT_EQ(square[9][2].knownby[1], 0);
    // Seeing the Void entrance makes every site known; squares already known stay as they are.
    square[43][2].knownby[1] = 2;
    EXPECT_EQ(senseportals(1), 1);
    EXPECT_EQ(square[9][2].knownby[1], 1);
    EXPECT_EQ(square[5][5].knownby[1], 2);
    EXPECT_EQ(square[43][2].knownby[1], 2);
    // Knowing an entrance from before is not seeing it.
    square[12][12].knownby[1] = 1;
    EXPECT_EQ(senseportals(1), 0);
    EXPECT_EQ(senseportals(-1), 0);
    EXPECT_EQ(senseportalnbr(1, 1700), 1);
    EXPECT_EQ(square[33][12].knownby[1], 1);
    EXPECT_EQ(senseportalnbr(-1, 1700), 0);
    EXPECT_EQ(senseportalnbr(21, 1700), 0);
}

TEST_F(PortalTest, DestroyingAGatewayGroup) {
    portal(4, 4, 5, TERR_GATEWAY);
    portal(44, 5, 5, TERR_GATEWAY);
    portal(30, 5, -5, TERR_ROCKGROUND);
    portal(10, 10, 6, TERR_GATEWAY);
    EXPECT_EQ(candestroyportal(4, 4), 1);
    EXPECT_EQ(candestroyportal(30, 5), 0);
    EXPECT_EQ(destroyportal(0, 4, 4, 1), 1);
    for (auto [x, y] : {std::pair{4, 4}, {44, 5}}) {
        EXPECT_EQ(getterrain(x, y), TERR_DESTROYEDGATEWAY);
        EXPECT_EQ(square[x][y].portal, 0);
    }
    EXPECT_EQ(getterrain(30, 5), TERR_ROCKGROUND);  // an exit loses its number, not its terrain
    EXPECT_EQ(square[30][5].portal, 0);
    EXPECT_EQ(square[10][10].portal, 6);
    EXPECT_EQ(destroyportal(0, 15, 15, 1), 0);  // no gateway, no number
    EXPECT_EQ(destroyportal(0, -1, 4, 1), 0);
    EXPECT_EQ(destroyportal(0, 60, 4, 1), 0);
    // One end only, and the sign matters for destroyportals.
    portal(1, 1, 7, TERR_GATEWAY);
    portal(2, 1, -7, TERR_GATEWAY);
    EXPECT_EQ(destroyportals(0, 7), 1);
    EXPECT_EQ(square[2][1].portal, -7);
    EXPECT_EQ(getterrain(2, 1), TERR_GATEWAY);
    EXPECT_EQ(destroyportals(0, 0), 0);
}

TEST_F(PortalTest, ClosestEntranceOnTheCommandersPlane) {
    highestunit = 0;
    highestcommander = 0;
    resetunit(0);
    unit[0].x = 10;
    unit[0].y = 10;
    unit[0].hp = 5;
    com[0].unr = 0;
    i32 x, y;
    portal(30, 10, 1800);  // Agartha: another plane
    EXPECT_EQ(closestportal(0, &x, &y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    portal(15, 10, 1800);
    portal(4, 10, 1801);
    portal(16, 3, -1802);  // exits are no way out
    EXPECT_EQ(closestportal(0, &x, &y), 1);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 10);
    portal(10, 10, 1803);  // standing on one
    EXPECT_EQ(closestportal(0, &x, &y), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(closestportal(-1, &x, &y), 0);
    EXPECT_EQ(closestportal(1, &x, &y), 0);
}

}  // namespace
