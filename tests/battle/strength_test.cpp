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

// The threat counters, over one square: each foreign unit counts its shield and, once, an attack of
// the kind; the viewer's own units and the dead are not counted.
TEST_F(StrengthTest, ThreatsOfAKindOnASquare) {
    const i32 flame = testweapon(1, 4, dt_fire);
    const i32 venom = testweapon(1, 2, dt_poison);
    const i32 frost = testweapon(1, 2, dt_cold);
    const i32 sting = testweapon(1, 2);
    weapon[sting].next = venom;  // a hit goes on with poison
    const i32 chill = testweapon(1, 2);
    weapon[chill].next = -frost;  // a cold follow-up does not count as cold
    const i32 arrow = testweapon(20, 2);
    weapon[arrow].flags = wf_airshield;
    const i32 salamander = addtype("Salamander", 10, 0, 0, {{fx_fireshield, 3}});
    setattacks(salamander, {{1, static_cast<i16>(flame), 0}, {1, static_cast<i16>(flame), 0}});
    const i32 wasp = addtype("Wasp", 10);
    setattacks(wasp, {{1, static_cast<i16>(sting), 0}});
    const i32 wizard = addtype("Wizard", 10);
    setattacks(wizard, {{1, static_cast<i16>(chill), 0}, {3, 29, 2}});  // Wizardry: fire and shock
    const i32 archer = addtype("Bowman", 10);
    setattacks(archer, {{2, static_cast<i16>(arrow), 0}});
    const i32 lancer = addtype("Lancer", 10);  // a spell path number in a weapon slot is a weapon
    setattacks(lancer, {{1, static_cast<i16>(sting), 0}, {0, 29, 0}, {3, 29, 2}});
    for (i32 t : {salamander, wasp, wizard, archer, lancer}) addunit(t, 1, 3, 3);
    addunit(salamander, 0, 3, 3);  // the viewer's own
    unit[addunit(wizard, 1, 3, 3)].hp = 0;
    calcarmyhere(3, 3);
    const struct {
        const char* kind;
        i32 (*count)(i32, i32, i32);
        i32 expected;
    } cases[] = {
        {"fire", hasfireattacks, 2 + 1},      // the salamander's shield and flames; the wizard's path
        {"cold", hascoldattacks, 0},          // the chill's cold follow-up does not count
        {"poison", haspoisonattacks, 1 + 1},  // the wasp's and the lancer's sting go on with venom
        {"shock", hasshockattacks, 1},        // the wizard; the lancer's list ends before its spell
        {"arrow", hasarrowattacks, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.count(0, 3, 3), c.expected) << c.kind;
        EXPECT_EQ(c.count(0, 4, 4), 0) << c.kind;
        EXPECT_EQ(c.count(0, -1, 3), 0) << c.kind;
    }
    EXPECT_EQ(hasfireattacks(1, 3, 3), 2);  // seen by player 1: only player 0's salamander
    EXPECT_EQ(perceivedmanstrength(1, 0), perceivedmanstrength2(1, 0));
}

}  // namespace
