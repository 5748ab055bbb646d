// The built-in classes, class effects, player effect totals, class citadels and resource users.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "world/classes.h"
#include "world/creation.h"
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

// The kept totals, and the per-player unit lists behind them, answer as the full scan while units
// are born, moved, killed and change sides, each change told as the rules tell it. Every answer is
// asked before the next change, so a list or total kept past a change shows.
TEST_F(ClassesTest, KeptPlayerEffectsFollowAChangingWorld) {
    playerfxcaching = 1;
    const i32 a = addtype("Tax Collector", 10, 0, 0, {{200, 30}, {201, 4}});
    const i32 b = addtype("Smith", 10, 0, 0, {{201, 7}});
    std::vector<i32> made;
    auto born = [&](i32 type, i32 owner) { made.push_back(newunit(1 + owner, 2, owner, -1, type)); };
    const std::function<void()> steps[] = {
        [&] { born(a, 0); },
        [&] { born(b, 0); },
        [&] { born(a, 1); },
        [&] { born(b, 2); },
        [&] { born(a, 0); },
        [&] {  // a move changes no total
            unit[made[0]].x = 5;
            unit[made[0]].y = 3;
        },
        [&] { killunit(made[1]); },
        [&] {  // won over in a battle: the side is told when the battle's units come back
            unit[made[2]].owner = 0;
            playerfxchanged();
        },
        [&] {
            unit[made[0]].owner = 2;
            playerfxchanged();
        },
        [&] { killunit(made[4]); },
        [&] { born(b, 1); },
    };
    i32 step = 0;
    for (const auto& change : steps) {
        change();
        step++;
        for (i32 p = 0; p < 4; p++)
            for (i32 code : {200, 201})
                for (i32 sum : {0, 1})
                    EXPECT_EQ(getplayerfx(p, code, sum), getplayerfxscan(p, code, sum))
                        << "after step " << step << ", player " << p << ", code " << code << ", sum " << sum;
    }
    EXPECT_EQ(getplayerfx(2, 201, 1), 11);  // the smith and the collector won over
    playerfxcaching = 0;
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
