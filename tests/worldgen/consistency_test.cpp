// Every generated world of every size passes the consistency check at its fullest level, and its
// pair portals join exactly two squares each.
#include <gtest/gtest.h>

#include <map>

#include "base/dbg.h"
#include "game/worldhooks.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/portalnr.h"
#include "world/rulehooks.h"
#include "worldgen/worldmaker.h"

namespace {

struct Size {
    i32 w, h;
};

class ConsistencyTest : public ::testing::TestWithParam<Size> {
protected:
    static madeworld m;
    void SetUp() override {
        registerworldhooks();
        makeworld(m, GetParam().w, GetParam().h, 2, 5u);
    }
    void TearDown() override { dbglevel = 0; }
};

madeworld ConsistencyTest::m;

TEST_P(ConsistencyTest, GeneratedWorldPasses) {
    dbglevel = 3;  // army counts are fatal too
    bugcheck("generated", 100);
    std::map<i32, i32> pairs;
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) {
            i32 n = std::abs(square[x][y].portal);
            if (n >= PORTALNR_FIRST) pairs[n]++;
        }
    for (auto [n, count] : pairs) EXPECT_EQ(count, 2) << "portal group " << n;
    // The check reaches the far corner of this world.
    armyhere[worldxsize - 1][worldysize - 1] = 1;
    EXPECT_DEATH(bugcheck("generated", 100), "bad armyhere");
}

INSTANTIATE_TEST_SUITE_P(EverySize, ConsistencyTest,
                         ::testing::Values(Size{40, 28}, Size{50, 36}, Size{60, 44}, Size{70, 52}, Size{79, 61},
                                           Size{94, 152}));

}  // namespace
