// Strength of units and bare types.
#include <gtest/gtest.h>

#include "battle/strength.h"
#include "world/unitfixture.h"

namespace {

struct StrengthTest : UnitFixture {};

TEST_F(StrengthTest, HitPointsArmourDefencesAndAttacks) {
    i32 sword = testweapon(1, 4);  // base min(bonus, 50), plus 1 x damage
    i32 t = addtype("Knight", 20);
    mondata[t].armor = 2;
    i32 u = addunit(t, 0);
    EXPECT_EQ(monstrength(u, -1, 20), 32);  // 20 x (2 x 30 + 100) / 100
    EXPECT_EQ(monstrength(-1, t, 20), 20);  // a bare type has no armour
    EXPECT_EQ(manstrength(u), 32);
    setattacks(t, {{1, sword, 3}, {8, sword, 3}, {3, 7, 2}});
    EXPECT_EQ(monstrength(-1, t, 20), 20 + 7 + 40);  // a lance adds nothing, a level 2 spell 40
    unit[u].ben = BEN_INVULNERABLE;
    EXPECT_EQ(manstrength(u), 32 + 7 + 40 + 150);
    mondata[t].res[1] = loword(RES_ETHEREAL);
    EXPECT_EQ(monstrength(-1, t, 20), 201);
    EXPECT_EQ(monstrength(-1, t, 400), 1000);  // clamped
    mondata[t].res[0] = hiword(RES_CLUMSY);
    EXPECT_EQ(monstrength(-1, t, 20), 201 * 60 / 100);
    EXPECT_EQ(monstrength(-1, t, 0), 0);
    EXPECT_EQ(manstrength(-1), 0);
    unit[u].hp = 0;
    EXPECT_EQ(manstrength(u), 0);
}

}  // namespace
