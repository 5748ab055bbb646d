// Reserved unit and commander records: the stock of each played slot, its top-up, records that come
// back to it, and a full unit table.
#include <gtest/gtest.h>

#include "base/dbg.h"
#include "net/reserve.h"
#include "world/creation.h"
#include "world/unitfixture.h"

namespace {

struct Reserve : UnitFixture {
    i32 saveddbg = 0;
    void SetUp() override {
        UnitFixture::SetUp();
        saveddbg = dbglevel;
        for (i32 c = 0; c < MAXCOMMANDERS; c++) com[c].unr = -1, com[c].reserved = -1;
        highestcommander = -1;
    }
    void TearDown() override {
        dbglevel = saveddbg;
        for (i32 c = 0; c < MAXCOMMANDERS; c++) com[c].unr = -1, com[c].reserved = -1;
        highestcommander = -1;
        UnitFixture::TearDown();
    }
};

// Which controllers get a stock: human and computer slots only, 300 and 20 each.
TEST_F(Reserve, OnlyHumanAndComputerSlotsGetAStock) {
    const struct {
        i32 ctrl, units, coms;
    } rows[] = {
        {CONTROLLER_HUMAN, 300, 20}, {CONTROLLER_COMPUTER, 300, 20}, {CONTROLLER_SPECIAL, 0, 0},
        {CONTROLLER_NOTURN, 0, 0},   {CONTROLLER_SLEEPING, 0, 0},    {CONTROLLER_CLIENT, 0, 0},
        {CONTROLLER_CLIENT2, 0, 0},  {CONTROLLER_EMPTY, 0, 0},       {CONTROLLER_OPEN, 0, 0},
        {CONTROLLER_BEATEN, 0, 0},
    };
    i32 p = 0;
    for (const auto& r : rows) controller[p++] = static_cast<i16>(r.ctrl);
    reserveunitsforall();
    p = 0;
    for (const auto& r : rows) {
        EXPECT_EQ(countreservedunits(p), r.units) << "controller " << r.ctrl;
        EXPECT_EQ(countreservedcoms(p), r.coms) << "controller " << r.ctrl;
        p++;
    }
    for (; p < MAXPLAYERS; p++) EXPECT_EQ(countreservedunits(p) + countreservedcoms(p), 0) << p;
}

TEST_F(Reserve, FourPlayersGetTheirStocksOnceAndTheLowNumbers) {
    for (i32 p : {0, 3, 7, 16}) controller[p] = p == 0 ? CONTROLLER_HUMAN : CONTROLLER_COMPUTER;
    reserveunitsforall();
    i32 deadunits = 0, freecoms = 0;
    for (i32 u = 0; u <= highestunit; u++) deadunits += unit[u].hp < 1 && unit[u].x < 0;
    for (i32 c = 0; c <= highestcommander; c++) freecoms += com[c].unr < 0 && com[c].reserved >= 0;
    EXPECT_EQ(deadunits, 1200);
    EXPECT_EQ(freecoms, 80);
    EXPECT_EQ(highestunit, 1199);
    EXPECT_EQ(highestcommander, 79);
    for (i32 p : {0, 3, 7, 16}) {
        EXPECT_EQ(countreservedunits(p), 300);
        EXPECT_EQ(countreservedcoms(p), 20);
    }
    reserveunitsforall();  // a second top-up makes nothing
    EXPECT_EQ(highestunit, 1199);
    EXPECT_EQ(highestcommander, 79);
}

// Units made from the stock are replaced at the next top-up; a death gives a record back, unless
// the type is unique.
TEST_F(Reserve, TheStockRefillsWhatWasTakenAndTakesBackTheDead) {
    controller[2] = CONTROLLER_COMPUTER;
    const i32 plain = addtype("Spearman");
    const i32 uniq = addtype("The One", 10, 0, 0, {{fx_unique, 1}});
    reserveunitsforall();
    const i32 top = highestunit;
    i32 made[5];
    for (i32& u : made) {
        u = newunit(1, 1, 2, -1, plain);
        ASSERT_GE(u, 0);
        EXPECT_LE(u, top) << "a new unit of player 2 takes one of its reserved records";
    }
    EXPECT_EQ(countreservedunits(2), 295);
    const i32 one = newunit(2, 2, 2, -1, uniq);
    ASSERT_GE(one, 0);
    reserveunits(2, RESERVE_UNITS);
    EXPECT_EQ(countreservedunits(2), 300);
    EXPECT_EQ(highestunit, top + 6) << "six records were taken, six made";

    killunit(made[0]);
    killunit(one);  // a unique type's record never counts as reserved
    EXPECT_EQ(countreservedunits(2), 301);
    unit[made[1]].hp = 0;
    EXPECT_EQ(countreservedunits(2), 302);
    const i32 before = highestunit;
    reserveunits(2, RESERVE_UNITS);
    EXPECT_EQ(highestunit, before) << "enough records are reserved: nothing is made";
}

TEST_F(Reserve, CommandersComeFromTheStockAndAreToppedUp) {
    controller[5] = CONTROLLER_HUMAN;
    reservecoms(5, RESERVE_COMS);
    EXPECT_EQ(getreservedcom(5), 0);
    const i32 c = freecommander(5);
    EXPECT_EQ(c, 0);
    com[c].unr = 3;  // it comes to life
    EXPECT_EQ(countreservedcoms(5), 19);
    reservecoms(5, RESERVE_COMS);
    EXPECT_EQ(countreservedcoms(5), 20);
    EXPECT_EQ(highestcommander, 20);
    EXPECT_EQ(getreservedunit(-1), -1);
    EXPECT_EQ(getreservedcom(-1), -1);
    EXPECT_EQ(countreservedunits(-1), 0);
}

// A full unit table leaves the stock short; at debug level 1 that is a fatal error.
TEST_F(Reserve, AFullUnitTableLeavesTheStockShort) {
    const i32 plain = addtype("Spearman");
    for (i32 u = 0; u < MAXUNITS; u++) {
        unit[u].hp = 5;
        unit[u].owner = 0;
        unit[u].mnr = static_cast<i16>(plain);
    }
    highestunit = MAXUNITS - 1;
    for (i32 u = 0; u < 10; u++) unit[u].hp = 0, unit[u].owner = 4;  // ten already reserved for 4
    dbglevel = 0;
    reserveunits(4, RESERVE_UNITS);
    EXPECT_EQ(countreservedunits(4), 10);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            dbglevel = 1;
            reserveunits(4, RESERVE_UNITS);
        },
        "reserveunits failed 10/300");
    EXPECT_DEATH(
        {
            dbglevel = 1;
            for (i32 c = 0; c < MAXCOMMANDERS; c++) com[c].unr = 1;
            highestcommander = MAXCOMMANDERS - 1;
            reservecoms(4, RESERVE_COMS);
        },
        "reservecoms failed 0/20");
}

}  // namespace
