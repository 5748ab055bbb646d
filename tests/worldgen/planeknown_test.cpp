// The cache of the planes each player knows.
#include <gtest/gtest.h>

#include "world/worldfixture.h"
#include "worldgen/planeknown.h"

namespace {

// Checks that knowledge of a plane is worked out from the knownby values of its squares and then
// kept until the player is marked stale. Setup marks all players stale with -1, so the first
// question in a test reads the squares as the test has set them.
struct PlaneKnownTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Orvande", 10, 10);
        addtestplane("Agartha", 10, 10);
        updateplanesknownby(-1);
    }
};

TEST_F(PlaneKnownTest, TheCacheChangesOnlyWhenMarkedStale) {
    square[3][3].knownby[4] = 1;
    EXPECT_EQ(planeknownby(4, 0), 1);
    EXPECT_EQ(planeknownby(4, 1), 0);
    // Column 15 is on Agartha, which spans 10 to 19. The level 2 stored here still counts as a
    // plain 1 once the cache is refreshed.
    square[15][2].knownby[4] = 2;
    EXPECT_EQ(planeknownby(4, 1), 0);  // cached
    // Marking player 5 must leave player 4's stored answer alone.
    updateplanesknownby(5);
    EXPECT_EQ(planeknownby(4, 1), 0);
    updateplanesknownby(4);
    EXPECT_EQ(planeknownby(4, 1), 1);
    EXPECT_EQ(knownplanes(4), 2);
    square[15][2].knownby[4] = 0;
    updateplanesknownby(-1);
    EXPECT_EQ(knownplanes(4), 1);
    // Player 21 and plane 6 are one past the end; such numbers answer 0.
    for (auto [p, pl] : {std::pair{-1, 0}, {21, 0}, {4, -1}, {4, 6}}) EXPECT_EQ(planeknownby(p, pl), 0);
    EXPECT_EQ(pkbdata[4][5], 0);  // planes not in use work out as unknown
    EXPECT_EQ(knownplanes(-1), 0);
}

}  // namespace
