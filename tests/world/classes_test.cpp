// The built-in classes, class effects, player effect totals, class citadels and resource users.
#include <gtest/gtest.h>

#include "world/classes.h"
#include "world/unitfixture.h"
#include "world/unitfx.h"

namespace {

struct ClassesTest : UnitFixture {};

TEST_F(ClassesTest, TheTableEndsAfterTheMarkgrafAndLooksUpEffects) {
    EXPECT_EQ(highestclass, 23);
    EXPECT_STREQ(classdata[0].name, "nil");
    EXPECT_STREQ(classdata[1].name, "Baron");
    EXPECT_STREQ(classdata[23].name, "Markgraf");
    EXPECT_STREQ(classdata[9].leader, "King of the Deep");
    EXPECT_EQ(getclassfx(1, fx_ownterrain), 4);
    EXPECT_EQ(getclassfx(14, 212), -50);
    EXPECT_EQ(getclassfx(9, 200), 0);
    EXPECT_EQ(getclassfx(24, 213), 0);
    EXPECT_EQ(getclassfx(-1, 213), 0);
}

TEST_F(ClassesTest, PlayerEffectsAddTheClassAndTheLivingUnits) {
    playerclass[4] = 8;  // Senator: 200:50
    i32 t = addtype("Tax Collector", 10, 0, 0, {{200, 30}});
    addunit(t, 4);
    addunit(t, 4);
    i32 dead = addunit(t, 4);
    unit[dead].hp = 0;
    addunit(t, 5);
    EXPECT_EQ(getplayerfx(4, 200, 1), 110);
    EXPECT_EQ(getplayerfx(4, 200, 0), 50);
    EXPECT_EQ(getplayerfx(5, 200, 0), 30);
    EXPECT_EQ(getplayerfx(-1, 200, 1), 0);
    EXPECT_DEATH(getplayerfx(21, 200, 1), "gpfx: bad p 21");
}

TEST_F(ClassesTest, CitadelsOfAClass) {
    struct {
        u32 flags;
        i32 cls;
        i32 expected;
    } cases[] = {
        {TF_CITADEL, -1, 1}, {TF_CITADEL214, 8, 1},          {TF_CITADEL214, 1, 0},         {TF_CITADEL215, 14, 1},
        {TF_MINE, 20, 0},    {TF_MINE | TF_MOUNTAIN, 20, 1}, {TF_MINE | TF_MOUNTAIN, 1, 0}, {0, 8, 0},
    };
    terrrec saved = terrdata[104];
    square[2][2].tnr = 104;
    for (auto c : cases) {
        terrdata[104].flags = c.flags;
        playerclass[3] = static_cast<i16>(c.cls);
        EXPECT_EQ(isacitadel(3, 2, 2), c.expected) << std::hex << c.flags << " " << c.cls;
    }
    terrdata[104] = saved;
    square[2][3].tnr = -1;
    EXPECT_EQ(isacitadel(3, 2, 3), 0);
    EXPECT_EQ(isacitadel(3, -1, 3), 0);
}

TEST_F(ClassesTest, ResourceUsersAreCommandersWithTheirSchools) {
    using usesfn = i32 (*)(i32);
    struct {
        usesfn fn;
        i32 code;
    } cases[] = {{usesweed, 808}, {usesherbs, 513},   {useshands, 539}, {usesfungus, 522},
                 {usessacr, 535}, {usesanygems, 526}, {usesgems, 541},  {usesrelics, 810}};
    for (auto c : cases) {
        resetunits();
        nexttype = FIRSTTYPE;
        i32 u = addunit(addtype("Sage", 10, 0, 0, {{c.code, 1}}), 6);
        EXPECT_EQ(c.fn(6), 0) << c.code;  // no commander yet
        addcommander(u);
        EXPECT_EQ(c.fn(6), 1) << c.code;
        EXPECT_EQ(c.fn(7), 0) << c.code;
        setufx(u, c.code, -1);  // summed to 0
        EXPECT_EQ(c.fn(6), 0) << c.code;
    }
    EXPECT_EQ(usesherbs(-1), 0);
}

}  // namespace
