// Strength of units and bare types.
#include <gtest/gtest.h>

#include "battle/strength.h"
#include "world/army.h"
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

TEST_F(StrengthTest, ArmiesByTheirMixOfRangedAndMelee) {
    i32 bow = testweapon(20, 1);
    weapon[bow].mode = 2;
    i32 man = addtype("Footman", 10);    // strength 10
    i32 archer = addtype("Bowman", 10);  // 10 + min(0, 50) + 1 x 1 = 11
    setattacks(archer, {{2, static_cast<i16>(bow), 0}});
    struct {
        i32 melee, ranged, percent;
    } cases[] = {{10, 1, 60}, {11, 1, 40}, {5, 1, 80}, {0, 3, 80}};
    for (auto c : cases) {
        resetunits();
        for (i32 i = 0; i < c.melee; i++) addunit(man, 0, 3, 3);
        for (i32 i = 0; i < c.ranged; i++) addunit(archer, 0, 3, 3);
        calcarmyhere(3, 3);
        i32 s = c.melee * 10 + c.ranged * 11;
        EXPECT_EQ(armystrength2(-1, 3, 3, 0), s * c.percent / 100) << c.melee << "+" << c.ranged;
        // In the open the fortification adds 10 per ranged unit.
        EXPECT_EQ(armystrength(3, 3), (s + 10 * c.ranged) * c.percent / 100) << c.melee << "+" << c.ranged;
    }
    EXPECT_EQ(armystrength(5, 5), 0);
}

TEST_F(StrengthTest, ForeignUnitsAreSeenAsTheirDisguise) {
    i32 small = addtype("Peasant", 5);
    i32 big = addtype("Dragon In Disguise", 50, 0, 0, {{fx_disguise, -1}});
    mondata[big].armor = 3;
    ASSERT_EQ(big, small + 1);
    i32 u = addunit(big, 0);
    EXPECT_EQ(perceivedmanstrength2(0, u), manstrength(u));  // the owner knows
    EXPECT_EQ(perceivedmanstrength2(1, u), 5);               // others see a peasant at its 5 hit points
    EXPECT_EQ(perceivedmanstrength2(1, highestunit + 1), 0);
}

}  // namespace
