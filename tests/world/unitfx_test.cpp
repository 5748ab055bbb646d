// fx pairs of units: how getunitfx folds type, items, blessing and own pairs, the unit pairs, and the
// army combiners with the unit they name.
#include <gtest/gtest.h>

#include "world/unitfixture.h"
#include "world/unitfx.h"
#include "worldgen/plane.h"

namespace {

constexpr i32 CODE = 40;  // any code; the combiners do not care which

struct UnitFxTest : UnitFixture {};

TEST_F(UnitFxTest, GetunitfxCombinesTypeItemsBlessingAndOwnPairs) {
    struct Case {
        const char* what;
        i32 type, item1, item2;  // 0: no pair
        bool blessed;            // benefit blessing on the unit
        i32 bless;               // owner's bless value, 0 none
        i32 own;                 // own pair value, 0 none
        i32 sum;
        i32 expected;
    } cases[] = {
        {"a higher item beats a negative type", -50, 30, 0, false, 0, 0, 0, 30},
        {"an item of value 0 leaves the type", -50, 0, 0, false, 0, 0, 0, -50},
        {"summed, type and item add", -50, 30, 0, false, 0, 0, 1, -20},
        {"the larger of two items", 0, 4, 6, false, 0, 0, 0, 6},
        {"two items summed", 0, 4, 6, false, 0, 0, 1, 10},
        {"a lower item does not lower", 5, 3, 0, false, 0, 0, 0, 5},
        {"a bless gift adds even in max mode", 2, 0, 0, true, 1, 0, 0, 3},
        {"a bless gift adds in sum mode", 2, 1, 0, true, 1, 0, 1, 4},
        {"no gift for an unblessed unit", 2, 0, 0, false, 1, 0, 0, 2},
        {"a higher own pair wins", 5, 0, 0, false, 0, 7, 0, 7},
        {"a lower own pair does not lower", 5, 0, 0, false, 0, 3, 0, 5},
        {"an own pair adds in sum mode", 5, 0, 0, false, 0, 3, 1, 8},
        {"a negative own pair lowers only in sum mode", 5, 0, 0, false, 0, -2, 1, 3},
        {"max of everything", 1, 2, 3, true, 10, 4, 0, 13},
        {"sum of everything", 1, 2, 3, true, 10, 4, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        nexttype = FIRSTTYPE;
        nextitem = FIRSTITEM;
        i32 t = c.type ? addtype("T", 10, 0, 0, {{CODE, c.type}}) : addtype("T");
        i32 u = addunit(t, 3);
        if (c.item1) giveitem(u, 0, additem({{CODE, c.item1}}));
        if (c.item2) giveitem(u, 5, additem({{CODE, c.item2}}));
        if (c.blessed) unit[u].ben |= BEN_BLESSING;
        bless(3, {{CODE, c.bless}});
        if (c.own) setufx(u, CODE, c.own);
        EXPECT_EQ(getunitfx(u, CODE, c.sum), c.expected);
    }
}

TEST_F(UnitFxTest, SacredTypesAndHolyItemsReceiveTheBlessingButOwnerlessRecordsDoNot) {
    i32 sacred = addtype("Saint", 10, RES_SACRED, 0, {{CODE, 2}});
    i32 plain = addtype("Pilgrim", 10, 0, 0, {{CODE, 2}});
    bless(1, {{7, 9}, {CODE, 5}});
    i32 a = addunit(sacred, 1);
    i32 b = addunit(plain, 1);
    giveitem(b, 2, additem({}, RES_SACRED));
    i32 c = addunit(plain, 1);
    i32 d = addunit(sacred, -1);  // an empty or reserve record has no owner to bless it
    EXPECT_EQ(getunitfx(a, CODE, 0), 7);
    EXPECT_EQ(getunitfx(b, CODE, 0), 7);
    EXPECT_EQ(getunitfx(c, CODE, 0), 2);
    EXPECT_EQ(getunitfx(d, CODE, 0), 2);
    EXPECT_EQ(getblessfx(1, CODE), 5);
    EXPECT_EQ(getblessfx(1, 8), 0);
    EXPECT_EQ(getblessfx(-1, CODE), 0);
    EXPECT_EQ(getblessfx(21, CODE), 0);
}

TEST_F(UnitFxTest, TheMemoAnswersAsGetunitfxWhileTheUnitChanges) {
    // CODE + 256 folds onto CODE's bit: a code held only through such a neighbour still answers 0.
    const i32 codes[] = {CODE, CODE + 256, 7, 9, 11, 300, 555, -1, 0};
    const i32 t = addtype("T", 10, RES_SACRED, 0, {{CODE + 256, 3}, {7, 2}});
    const i32 t2 = addtype("T2", 10, 0, 0, {{9, 4}});
    const i32 it = additem({{11, 5}, {CODE, 1}});
    const i32 u = addunit(t, 3);
    bless(3, {{300, 6}});
    bless(4, {{555, 8}});
    unitfxmemo memo(u);
    const struct Step {
        const char* what;
        void (*change)(i32 u, i32 t2, i32 it);
    } steps[] = {
        {"as made", [](i32, i32, i32) {}},
        {"an item put on", [](i32 u, i32, i32 it) { giveitem(u, 4, it); }},
        {"an own pair set", [](i32 u, i32, i32) { setufx(u, 555, 2); }},
        {"the owner blessed anew", [](i32, i32, i32) { bless(3, {{300, 6}, {9, 1}}); }},
        {"the type changed", [](i32 u, i32 t2, i32) { unit[u].mnr = static_cast<i16>(t2); }},
        {"the item taken off", [](i32 u, i32, i32) { giveitem(u, 4, -1); }},
        {"another owner", [](i32 u, i32, i32) { unit[u].owner = 4; }},
        {"the own pair cleared", [](i32 u, i32, i32) { unit[u].ufx[0] = 0; }},
        {"killed", [](i32 u, i32, i32) { unit[u].hp = 0; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(u, t2, it);
        for (i32 code : codes)
            for (i32 sum : {0, 1}) EXPECT_EQ(memo.get(code, sum), getunitfx(u, code, sum)) << "code " << code;
    }
    // A unit outside the table, asked through a memo, answers 0 as getunitfx does.
    unitfxmemo beyond(highestunit + 1);
    EXPECT_EQ(beyond.get(CODE, 1), 0);
}

TEST_F(UnitFxTest, GetunitfxAnswersZeroForBadUnits) {
    i32 t = addtype("T", 10, 0, 0, {{CODE, 4}});
    i32 u = addunit(t, 0);
    unit[u + 1] = unit[u];  // data beyond highestunit
    EXPECT_EQ(getunitfx(u, CODE, 0), 4);
    EXPECT_EQ(getunitfx(u + 1, CODE, 0), 0);
    EXPECT_EQ(getunitfx(-1, CODE, 0), 0);
    unit[u].mnr = -1;
    EXPECT_EQ(getunitfx(u, CODE, 0), 0);
    EXPECT_EQ(getcomfx(0, CODE, 0), 0);  // no commander in use
}

TEST_F(UnitFxTest, UnitPairsFillFourSlotsAndKeepTheirOrder) {
    i32 u = addunit(addtype("T"), 0);
    EXPECT_EQ(setufx(u, 10, 1), 1);
    EXPECT_EQ(setufx(u, 11, 2), 1);
    EXPECT_EQ(setufx(u, 10, 0), 1);  // a value of 0 is stored like any other
    EXPECT_EQ(unit[u].ufx[0], 10);
    EXPECT_EQ(unit[u].ufxval[0], 0);
    EXPECT_EQ(unit[u].ufx[2], 0);  // the pair behind the last one marks the end
    unit[u].ufx[3] = 99;           // stale data behind the end is never read
    unit[u].ufxval[3] = 5;
    EXPECT_EQ(getufx(u, 99), 0);
    EXPECT_EQ(setufx(u, 12, 3), 1);
    EXPECT_EQ(unit[u].ufx[3], 0);
    EXPECT_EQ(setufx(u, 13, 4), 1);
    EXPECT_EQ(setufx(u, 14, 5), 0);  // four other codes: nothing stored
    EXPECT_EQ(getufx(u, 11), 2);
    EXPECT_EQ(getufx(u, 13), 4);
    EXPECT_EQ(getufx(u, 14), 0);
    EXPECT_EQ(setufx(u, 0, 1), 0);
    EXPECT_EQ(setufx(-1, 10, 1), 0);
    EXPECT_EQ(getufx(-1, 10), 0);
}

TEST_F(UnitFxTest, ArmyCombinersAddOrTakeTheLargestAndNameTheUnit) {
    i32 t = addtype("T");
    i32 vals[] = {2, 0, 3};
    i32 units[3];
    for (int i = 0; i < 3; i++) {
        units[i] = addunit(t, 2, 4, 4);
        if (vals[i]) setufx(units[i], CODE, vals[i]);
    }
    i32 elsewhere = addunit(t, 2, 5, 4);
    setufx(elsewhere, CODE, 50);
    i32 dead = addunit(t, 2, 4, 4);
    setufx(dead, CODE, 60);
    unit[dead].hp = 0;
    i32 other = addunit(t, 7, 4, 4);
    setufx(other, CODE, 4);

    EXPECT_EQ(getarmyfx(2, 4, 4, CODE, 1, 0), 5);
    EXPECT_EQ(armyfxunit, units[2]);
    EXPECT_EQ(getarmyfx(2, 4, 4, CODE, 0, 0), 3);
    EXPECT_EQ(armyfxunit, units[2]);
    EXPECT_EQ(getarmyfx(-1, 4, 4, CODE, 1, 0), 9);
    EXPECT_EQ(armyfxunit, other);
    EXPECT_EQ(getarmyfx(2, -1, 4, CODE, 1, 0), 0);
    EXPECT_EQ(armyfxunit, -1);

    // In the largest-value mode negative values never count.
    i32 n = addunit(t, 9, 6, 6);
    setufx(n, CODE, -4);
    EXPECT_EQ(getarmyfx(9, 6, 6, CODE, 0, 0), 0);
    EXPECT_EQ(armyfxunit, -1);
    EXPECT_EQ(getarmyfx(9, 6, 6, CODE, 1, 1), -4);

    cult[2].team = 5;
    cult[7].team = 5;
    EXPECT_EQ(getalliedarmyfx(2, 4, 4, CODE, 1, 0), 9);
    cult[7].team = 6;
    EXPECT_EQ(getalliedarmyfx(2, 4, 4, CODE, 1, 0), 5);
    EXPECT_EQ(getalliedarmyfx(-1, 4, 4, CODE, 0, 0), 4);
    EXPECT_EQ(armyfxunit, other);
}

TEST_F(UnitFxTest, CommanderArmyCombinerCoversTheBodyAndItsLivingFollowersAnywhere) {
    i32 t = addtype("T");
    i32 body = addunit(t, 1, 2, 2);
    i32 c = addcommander(body);
    setufx(body, CODE, 1);
    i32 f1 = addunit(t, 1, 2, 2);
    i32 f2 = addunit(t, 1, 8, 8);  // followers count wherever they stand
    i32 f3 = addunit(t, 1, 2, 2);
    for (i32 f : {f1, f2, f3}) unit[f].following = c;
    setufx(f1, CODE, 2);
    setufx(f2, CODE, 6);
    setufx(f3, CODE, 40);
    unit[f3].hp = 0;
    i32 stranger = addunit(t, 1, 2, 2);
    setufx(stranger, CODE, 30);
    EXPECT_EQ(getcomarmyfx(c, CODE, 1, 0), 9);
    EXPECT_EQ(armyfxunit, f2);
    EXPECT_EQ(getcomarmyfx(c, CODE, 0, 0), 6);
    EXPECT_EQ(getcomfx(c, CODE, 0), 1);
    EXPECT_EQ(getcomarmyfx(c + 1, CODE, 1, 0), 0);
    EXPECT_EQ(armyfxunit, -1);
}

TEST_F(UnitFxTest, GetunitwithfxDrawsAmongTheUnitsInRange) {
    i32 t = addtype("T");
    i32 a = addunit(t, 1, 3, 3);  // no pair: value 0
    i32 b = addunit(t, 1, 3, 3);
    setufx(b, CODE, 5);
    i32 c = addunit(t, 2, 3, 3);
    setufx(c, CODE, 7);
    i32 d = addunit(t, 1, 9, 9);
    setufx(d, CODE, 5);

    // One candidate: no draw.
    RANDOMIZE(77);
    i32 before = peekrand(1000);
    EXPECT_EQ(getunitwithfx(1, 3, 3, CODE, 1, 10), b);
    EXPECT_EQ(peekrand(1000), before);
    // Several: candidate GFARAND(count) in unit order.
    const i32 withzero[] = {a, b};
    for (u32 seed : {1u, 2u, 3u, 99u}) {
        RANDOMIZE(seed);
        i32 k = peekrand(2);
        EXPECT_EQ(getunitwithfx(1, 3, 3, CODE, 0, 5), withzero[k]);
    }
    const i32 anywhere[] = {b, d};
    RANDOMIZE(5);
    const i32 drawn = anywhere[peekrand(2)];  // before the call: argument order is unspecified
    EXPECT_EQ(getunitwithfx(1, -1, -1, CODE, 5, 5), drawn);
    EXPECT_EQ(getunitwithfx(-1, 3, 3, CODE, 6, 9), c);
    EXPECT_EQ(getunitwithfx(1, 3, 3, CODE, 8, 9), -1);
}

TEST_F(UnitFxTest, PlaneAndSquareCombiners) {
    addtestplane("Agartha", 6, 6);
    i32 t = addtype("T");
    i32 a = addunit(t, 1, 1, 1);
    i32 b = addunit(t, 2, 13, 1);  // on Agartha
    i32 c = addunit(t, 3, 2, 2);
    setufx(a, CODE, -3);
    setufx(b, CODE, 4);
    setufx(c, CODE, -1);
    EXPECT_EQ(getplanefx(0, CODE, 0), 0);  // only negative values on plane 0
    EXPECT_EQ(getplanefx(0, CODE, 1), -4);
    EXPECT_EQ(getplanefx(1, CODE, 0), 4);
    EXPECT_EQ(getplanefx(-1, CODE, 1), 0);
    EXPECT_DEATH(getplanefx(6, CODE, 0), "gplafx");

    i32 d = addunit(t, 1, 1, 1);
    setufx(d, CODE, 2);
    RANDOMIZE(11);
    const i32 both[] = {a, d};
    const i32 drawn = both[peekrand(2)];  // before the call: argument order is unspecified
    EXPECT_EQ(getrandomunit(1, 1), drawn);
    EXPECT_EQ(getrandomunit2(1, 1, CODE, 1, 5), d);
    EXPECT_EQ(getrandomunit2(1, 1, CODE, 3, 5), -1);
    EXPECT_EQ(getrandomunit(-1, 1), -1);
}

TEST_F(UnitFxTest, FindunitfxLooksForAnExactValue) {
    i32 t = addtype("T", 10, 0, 0, {{CODE, 3}});
    i32 u = addunit(t, 0);
    giveitem(u, 4, additem({{CODE, 8}}));
    struct Case {
        i32 own;  // 0: no own pair
        i32 value;
        i32 expected;
    } cases[] = {
        {0, 3, 1},  // the type's value
        {0, 8, 1},  // an item's pair
        {0, 0, 1},  // no own pair: 1 exactly for the value 0
        {5, 5, 1},  // the own pair
        {5, 4, 0},  // an own pair of another value decides
        {5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        unit[u].ufx[0] = 0;
        if (c.own) setufx(u, CODE, c.own);
        EXPECT_EQ(findunitfx(u, CODE, c.value), c.expected);
    }
    i32 bare = addunit(addtype("Bare"), 0);
    EXPECT_EQ(findunitfx(bare, CODE, 0), 1);  // no ability at all is the value 0
    EXPECT_EQ(findunitfx(bare, CODE, 1), 0);
    EXPECT_EQ(findunitfx(-1, CODE, 0), 0);
}

}  // namespace
