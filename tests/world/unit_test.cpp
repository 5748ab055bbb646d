// Unit and commander records: the accessors' answers inside and outside their ranges, and the resets.
#include <gtest/gtest.h>

#include <cstring>

#include "world/unit.h"
#include "world/worldfixture.h"

namespace {

struct UnitTest : WorldTest {
    // Units 0..2 in use; unit 3 holds data beyond highestunit.
    void SetUp() override {
        WorldTest::SetUp();
        for (i32 u = 0; u < 4; u++) {
            unit[u].owner = static_cast<i16>(u + 1);
            unit[u].mnr = static_cast<i16>(10 + u);
            unit[u].hp = static_cast<i16>(5 + u);
            unit[u].x = 20 + u;
            unit[u].y = 30 + u;
            unit[u].following = -1;
        }
        highestunit = 2;
    }
};

TEST_F(UnitTest, UnitAccessorsAnswerBadNumbersWithTheirFixedValues) {
    struct Case {
        i32 unr;
        i32 owner, type, mnr, mtype, hp, x, y;
    } cases[] = {
        {1, 2, 11, 11, 11, 6, 21, 31},
        {3, -1, -1, 13, 13, 8, 23, 33},  // above highestunit: only the unchecked
                                         // readers see it
        {-1, -1, -1, -1, 0, 0, -1, -1},
        {MAXUNITS, -1, -1, -1, 0, 0, -1, -1},
        {1 << 30, -1, -1, -1, 0, 0, -1, -1},
        {-123456, -1, -1, -1, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unr);
        EXPECT_EQ(unitowner(c.unr), c.owner);
        EXPECT_EQ(unittype(c.unr), c.type);
        EXPECT_EQ(getmnr(c.unr), c.mnr);
        EXPECT_EQ(getmtype(c.unr), c.mtype);
        EXPECT_EQ(gethp(c.unr), c.hp);
        i32 x = 0, y = 0;
        getpos(c.unr, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(getxpos(c.unr), c.x);
        EXPECT_EQ(getypos(c.unr), c.y);
        EXPECT_EQ(getfollowing(c.unr), -1);
    }
}

TEST_F(UnitTest, AKilledUnitKeepsItsOwner) {
    unit[1].hp = UNIT_KILLEDHP;
    unit[1].x = UNITX_NOWHERE;
    EXPECT_EQ(unitowner(1), 2);
    EXPECT_EQ(gethp(1), UNIT_KILLEDHP);
}

TEST_F(UnitTest, AFollowingBeyondTheCommanderArrayIsFatal) {
    unit[1].following = 4999;
    EXPECT_EQ(getfollowing(1), 4999);
    unit[1].following = 5000;
    EXPECT_DEATH(getfollowing(1), "gfol");
}

TEST_F(UnitTest, CommanderAccessors) {
    com[0].unr = 1;
    com[1].unr = -1;  // free
    com[2].unr = 2;
    com[3].unr = 1;  // beyond highestcommander
    highestcommander = 2;
    unit[2].hp = 0;  // a dead commander still counts
    unit[0].owner = 3;
    struct Case {
        i32 cnr, unr, owner;
    } cases[] = {{0, 1, 2}, {1, -1, -1}, {2, 2, 3}, {3, -1, -1}, {-1, -1, -1}, {MAXCOMMANDERS, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cnr);
        EXPECT_EQ(com2unit(c.cnr), c.unr);
        EXPECT_EQ(comowner(c.cnr), c.owner);
    }
    EXPECT_EQ(unit2com(1), 0);
    EXPECT_EQ(unit2com(2), 2);
    EXPECT_EQ(unit2com(0), -1);
    EXPECT_EQ(unit2com(-1), -1);
    EXPECT_EQ(nbrofcommanders(2), 1);
    EXPECT_EQ(nbrofcommanders(3), 1);  // commander 2's unit is dead but still counts
    com[1].unr = 0;
    EXPECT_EQ(nbrofcommanders(3), 2);
    EXPECT_EQ(nbrofcommanders(-1), 0);
}

// Inside a comunitscope unit2com answers from the index as the scan of the records does: the first
// of two commanders claiming one unit, nothing for records above the highest commander, and what
// the records say again once the outermost scope has ended.
TEST_F(UnitTest, TheCommanderIndexAnswersAsTheRecords) {
    highestunit = 9;
    com[0].unr = 4;
    com[1].unr = -1;  // free
    com[2].unr = 7;
    com[3].unr = 4;  // the same unit as commander 0
    com[4].unr = 9;
    com[5].unr = 6;  // beyond highestcommander
    highestcommander = 4;
    struct Case {
        i32 unr, cnr;
    };
    const Case cases[] = {{4, 0}, {7, 2}, {9, 4}, {6, -1}, {0, -1}, {-1, -1}, {MAXUNITS, -1}, {MAXUNITS + 3, -1}};
    auto check = [&](const char* where) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << where << " unit " << c.unr);
            EXPECT_EQ(unit2com(c.unr), c.cnr);
        }
    };
    check("outside");
    {
        comunitscope outer;
        check("inside");
        {
            comunitscope inner;
            check("nested");
        }
        check("inside after the nested scope");
    }
    com[2].unr = -1;
    com[1].unr = 7;
    highestcommander = 5;
    comunitscope again;
    EXPECT_EQ(unit2com(7), 1);
    EXPECT_EQ(unit2com(6), 5);
    EXPECT_EQ(unit2com(4), 0);
#ifndef NDEBUG
    com[0].unr = 8;  // a change inside the scope
    EXPECT_DEATH(unit2com(8), "commander index");
    com[0].unr = 4;
#endif
}

TEST_F(UnitTest, ResetsEmptyEveryRecordAndKeepCommanderNames) {
    snprintf(com[4].name, sizeof com[4].name, "Aldric");
    com[4].unr = 2;
    com[4].insanity = 7;
    highestcommander = 4;
    unit[2].items[3] = 17;
    unit[2].aff = 5;
    unit[2].battletarget = 9;
    resetunits();
    EXPECT_EQ(highestunit, -1);
    EXPECT_EQ(highestcommander, -1);
    EXPECT_EQ(com[4].unr, -1);
    EXPECT_STREQ(com[4].name, "Aldric");
    EXPECT_EQ(com[4].insanity, 7);
    unitrec empty;
    memset(&empty, 0, sizeof empty);
    empty.owner = -1;
    empty.following = -1;
    empty.x = -1;
    for (i16& it : empty.items) it = -1;
    empty.imageof = -1;
    empty.lastbx = empty.lastby = -1;
    for (i32 u : {0, 2, MAXUNITS - 1}) EXPECT_EQ(memcmp(&unit[u], &empty, sizeof empty), 0) << u;
    EXPECT_EQ(com2unit(4), -1);
}

TEST_F(UnitTest, UnequipAllEmptiesTheSlots) {
    for (i16& it : unit[1].items) it = 3;
    unequipall(1);
    for (i16 it : unit[1].items) EXPECT_EQ(it, -1);
    unequipall(-1);
    unequipall(MAXUNITS);
    resetunit(MAXUNITS);  // out of range: nothing
}

}  // namespace
