// A commander's ritual power: the lowest school wins.
#include <gtest/gtest.h>

#include "magic/ritualpower.h"
#include "world/unitfixture.h"
#include "world/unitfx.h"

namespace {

// Checks that getritpow picks the lowest school number whose summed level is above 0, and reports
// level 0 when there is none.
struct RitualPowerTest : UnitFixture {};

TEST_F(RitualPowerTest, TheLowestSchoolWinsAndSimulacraHaveNone) {
    // School 520 comes first and has the higher level, yet neither outweighs the lower number 518.
    i32 t = addtype("Warlock", 10, 0, 0, {{520, 2}, {518, 1}});
    i32 u = addunit(t, 1);
    i32 c = addcommander(u);
    i32 level = -1;
    EXPECT_EQ(getritpow(c, &level), 518);
    EXPECT_EQ(level, 1);
    setufx(u, 518, -1);  // summed: the school drops to 0
    EXPECT_EQ(getritpow(c, &level), 520);
    EXPECT_EQ(level, 2);
    unit[u].ben |= BEN_SIMULACRUM;
    EXPECT_EQ(getritpow(c, &level), 0);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(getritpow(c + 1, nullptr), 0);
    i32 plain = addcommander(addunit(addtype("Soldier"), 1));
    EXPECT_EQ(getritpow(plain, nullptr), 0);
}

}  // namespace
