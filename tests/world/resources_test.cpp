// Resource stocks, the monthly trade with its rounding and over-pricing, and the purchase checks.
#include <gtest/gtest.h>

#include "base/random.h"
#include "world/resources.h"
#include "world/rulesfixture.h"
#include "world/square.h"

namespace {

struct ResTest : RulesFixture {
    // The sum of the four gem kinds, 7 to 10, added up here without the code under test.
    static i32 gems(i32 p) { return cult[p].res[7] + cult[p].res[8] + cult[p].res[9] + cult[p].res[10]; }
};

TEST_F(ResTest, StocksNeverGoBelowZero) {
    cult[0].res[0] = 30;
    // 30 - 50 stops at 0; the return value is the new stock and not the amount really taken.
    EXPECT_EQ(addresources(0, 0, -50), 0);
    EXPECT_EQ(cult[0].res[0], 0);
    EXPECT_EQ(addresources(0, 3, 12), 12);
    cult[0].res[5] = INT32_MAX - 1;
    EXPECT_EQ(addresources(0, 5, 10), INT32_MAX);  // held at the limit rather than wrapping
    // A player or kind out of range changes nothing and gives 0.
    EXPECT_EQ(addresources(21, 0, 10), 0);
    EXPECT_EQ(addresources(-1, 0, 10), 0);
    EXPECT_EQ(addresources(0, 13, 10), 0);
    for (i32 k = 0; k < 13; k++) EXPECT_GE(cult[0].res[k], 0);
    cult[0].res[7] = 1;
    cult[0].res[10] = 2;
    // Kind 14 stands for all gems together, here 1 + 2. Kind 13 has no stock, so it reads 0 and
    // can only meet a need of 0.
    EXPECT_EQ(getresources(0, 14), 3);
    EXPECT_EQ(getresources(0, 13), 0);
    EXPECT_EQ(hasresources(0, 13, 0), 1);
    EXPECT_EQ(hasresources(0, 13, 1), 0);
    EXPECT_EQ(hasresources(0, 14, 3), 1);
    EXPECT_EQ(hasresources(0, 14, 4), 0);
}

TEST_F(ResTest, GemsSpreadAtRandom) {
    RANDOMIZE(3);
    i32 pos = randtabpos;
    // For kind 14 the result is 0 whatever happens, so the gems have to be counted to see the
    // effect.
    EXPECT_EQ(addresources(0, 14, 4), 0);
    EXPECT_EQ(gems(0), 4);
    // One draw for each gem. The position wraps round in a table of 500, so 500 is added before
    // the remainder is taken to keep the difference from going negative.
    EXPECT_EQ((randtabpos - pos + 500) % 500, 4);
    // Short of gems: takes what it finds and gives up after 5,000 draws.
    for (i32 g = 7; g <= 10; g++) cult[1].res[g] = 0;
    cult[1].res[7] = 1;
    addresources(1, 14, -3);
    EXPECT_EQ(gems(1), 0);
    // Player 0 still holds the four gems added above, so two are left.
    addresources(0, 14, -2);
    EXPECT_EQ(gems(0), 2);
    pos = randtabpos;
    addresources(0, 14, 0);
    // An amount of 0 consumes no random number.
    EXPECT_EQ(randtabpos, pos);
}

// One trade order with the stocks before it and, in the fields ending in 2, after it.
struct TradeCase {
    const char* what;
    i16 order, overprice;
    i32 points, gold, stock;  // stock of the order's kind
    i32 kind;
    i32 gold2, stock2, points2;  // afterwards; -1: depends on the draw (tested apart)
};

// Points fall by the units traded, not by their price: selling hands with 9 points at 3 moves 9 /
// 3 = 3 units, so gold is 9, stock 7 and points 6. Overpricing by 2 turns 10 iron for 10 gold into
// 20 iron for 40. Short gold or stock limits the units, and the points not used stay.
TEST_F(ResTest, TradeOrders) {
    const TradeCase cases[] = {
        {"buy iron", 1, 0, 10, 100, 0, 1, 90, 10, 0},
        {"buy iron at overprice", 1, 2, 10, 100, 0, 1, 60, 20, 0},
        {"buy iron, gold short", 1, 0, 10, 4, 0, 1, 0, 4, 6},
        {"overprice never doubles a sale", 2, 2, 10, 0, 4, 1, 4, 0, 6},
        {"sell iron, stock short", 2, 0, 10, 0, 4, 1, 4, 0, 6},
        {"sell hands at 3", 6, 0, 9, 0, 10, 5, 9, 7, 6},
        {"no trade", 0, 0, 10, 50, 5, 1, 50, 5, 10},
        {"an unknown order trades nothing", 30, 0, 10, 50, 5, 1, 50, 5, 10},
        {"no points", 1, 0, 0, 50, 5, 1, 50, 5, 0},
    };
    for (const TradeCase& k : cases) {
        cultrec& c = cult[0];
        // Clears all kinds, so nothing left by the previous row can be traded.
        for (i32& r : c.res) r = 0;
        c.trade = k.order;
        c.overprice = k.overprice;
        c.res[11] = k.points;
        c.res[0] = k.gold;
        c.res[k.kind] = k.stock;
        RANDOMIZE(5);
        usetrade(0);
        EXPECT_EQ(c.res[0], k.gold2) << k.what;
        EXPECT_EQ(c.res[k.kind], k.stock2) << k.what;
        EXPECT_EQ(c.res[11], k.points2) << k.what;
    }
}

TEST_F(ResTest, TradeRoundsByADraw) {
    // 11 points at price 2: 5 units, or 6 when the draw of 0..1 is 1. Points drop by the units.
    cultrec& c = cult[0];
    i32 seen[2] = {0, 0};
    for (i32 seed = 0; seed < 40; seed++) {
        c.trade = 3;
        c.overprice = 0;
        c.res[11] = 11;
        c.res[0] = 100;
        c.res[4] = 0;
        RANDOMIZE(static_cast<u32>(seed));
        // Looks at the coming draw without using it up, so it has to stand between the seeding and
        // usetrade; that lets the test predict the rounding for each seed.
        i32 extra = peekrand(2);
        usetrade(0);
        EXPECT_EQ(c.res[4], 5 + extra);
        EXPECT_EQ(c.res[0], 100 - 2 * (5 + extra));
        EXPECT_EQ(c.res[11], 11 - (5 + extra));
        seen[extra]++;
    }
    // Both roundings have to occur, or the loop would have tested only one of them.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    // Price 1 draws nothing; no points, nothing at all.
    c.trade = 1;
    c.res[11] = 3;
    // The state of the generator is compared, since a needless draw would not show in the stocks.
    i32 pos = randtabpos;
    usetrade(0);
    EXPECT_EQ(randtabpos, pos);
    c.res[11] = 0;
    c.trade = 3;
    usetrade(0);
    EXPECT_EQ(randtabpos, pos);
}

TEST_F(ResTest, GemTrade) {
    cultrec& c = cult[0];
    c.trade = 24;
    // The five gems are taken kind by kind from 7 upward: 2, 1 and 0, then the last 2 out of the 9
    // of kind 10. Five at 2 bring 10 gold.
    c.res[11] = 10;  // 5 units at price 2
    c.res[7] = 2;
    c.res[8] = 1;
    c.res[9] = 0;
    c.res[10] = 9;
    usetrade(0);
    EXPECT_EQ(c.res[0], 10);
    EXPECT_EQ(c.res[7], 0);
    EXPECT_EQ(c.res[8], 0);
    EXPECT_EQ(c.res[10], 7);
    EXPECT_EQ(c.res[11], 5);
    // Buying gems: one kind for the whole purchase.
    c.trade = 23;
    // 6 points at price 2 buy 3 gems for 6 gold, so 94 are left.
    c.res[11] = 6;
    c.res[0] = 100;
    for (i32 g = 7; g <= 10; g++) c.res[g] = 0;
    usetrade(0);
    EXPECT_EQ(c.res[0], 94);
    EXPECT_EQ(gems(0), 3);
    i32 kinds = 0;
    // Counts the kinds with any stock; a purchase spread over several kinds would give more than
    // 1.
    for (i32 g = 7; g <= 10; g++) kinds += c.res[g] > 0;
    EXPECT_EQ(kinds, 1);
}

// Gives player 0 a neutral shop: three of each entry in stock, free of cost, without a terrain or
// a unit to convert. Each check can then be provoked by changing one field.
struct BuyTest : ResTest {
    i32 spearman = 0;
    void SetUp() override {
        ResTest::SetUp();
        addtestplane("Agartha", 12, 10, TERR_PLAIN);
        spearman = addtype("Spearman");
        cultrec& c = cult[0];
        for (i32 k = 0; k < MAXSHOP; k++) {
            c.shopnbr[k] = 3;
            for (i32& v : c.shopcost[k]) v = 0;
            c.shoploc[k] = 0;
            c.shopfrom[k][0] = 0;
        }
    }
};

TEST_F(BuyTest, ChecksInOrderAndChangesNothing) {
    cultrec& c = cult[0];
    c.res[0] = 10;
    c.res[1] = 2;
    // With the square given as -1, -1 the purchase is judged on cost and stock alone.
    EXPECT_EQ(canbuythis(0, 0, -1, -1), BUY_OK);
    c.shopcost[1][1] = 3;
    EXPECT_EQ(canbuythis(0, 1, -1, -1), BUY_CANTPAY);
    c.shopnbr[2] = 0;
    EXPECT_EQ(canbuythis(0, 2, -1, -1), BUY_SOLDOUT);
    // Entry 1 is now both too dear and sold out, which shows which of the two answers wins.
    c.shopnbr[1] = 0;
    EXPECT_EQ(canbuythis(0, 1, -1, -1), BUY_CANTPAY);  // costs come first
    EXPECT_EQ(canbuythis(-1, 0, 1, 1), BUY_BADARGS);
    EXPECT_EQ(canbuythis(0, -1, 1, 1), BUY_BADARGS);
    EXPECT_EQ(canbuythis(0, MAXSHOP, 1, 1), BUY_BADARGS);
    // Without a terrain requirement only the main world will do.
    EXPECT_EQ(canbuythis(0, 0, 1, 1), BUY_OK);
    EXPECT_EQ(canbuythis(0, 0, plane[1].x + 1, 1), BUY_NOTMAINPLANE);
    // A requirement the square meets passes on to the conversion test.
    square[plane[1].x + 2][2].tnr = TERR_FOREST;
    c.shoploc[3] = TERR_FOREST;
    EXPECT_EQ(canbuythis(0, 3, plane[1].x + 2, 2), BUY_OK);
    // The same entry on a plain square: the terrain is tested before the unit to convert is looked
    // for.
    EXPECT_EQ(canbuythis(0, 3, 1, 1), BUY_WRONGTERRAIN);
    // Written in lower case although the type is "Spearman", so the later BUY_OK also shows that
    // letter case is ignored.
    snprintf(c.shopfrom[3], sizeof c.shopfrom[3], "%s", "spearman");
    EXPECT_EQ(canbuythis(0, 3, plane[1].x + 2, 2), BUY_NOCONVERT);
    addunit(spearman, 1, plane[1].x + 2, 2);  // another player's spearman does not count
    EXPECT_EQ(canbuythis(0, 3, plane[1].x + 2, 2), BUY_NOCONVERT);
    addunit(spearman, 0, plane[1].x + 2, 2);
    EXPECT_EQ(canbuythis(0, 3, plane[1].x + 2, 2), BUY_OK);
    // The checks change nothing.
    EXPECT_EQ(c.res[0], 10);
    EXPECT_EQ(c.res[1], 2);
    EXPECT_EQ(c.shopnbr[0], 3);
}

TEST_F(BuyTest, RecruitLocationsAndCitadels) {
    // 70 owned castles on a wider world: the first 64 in row order.
    addtestplane("more", 12, 10, TERR_PLAIN);
    i32 n = 0;
    // The planes make 12 + 12 + 12 = 36 columns. Filling by rows, castle 36 is (0, 1) and castle
    // 63 is (27, 1), the last that fits the list; the other six still count in terrainsowned.
    for (i32 y = 0; y < 10 && n < 70; y++)
        for (i32 x = 0; x < 36 && n < 70; x++, n++) {
            square[x][y].tnr = 22;
            square[x][y].owner = 0;
        }
    EXPECT_EQ(getrecruitlocations(0), 64);
    EXPECT_EQ(highestrecloc, 63);
    EXPECT_EQ(recloc_x[0], 0);
    EXPECT_EQ(recloc_y[0], 0);
    EXPECT_EQ(recloc_x[36], 0);
    EXPECT_EQ(recloc_y[36], 1);
    EXPECT_EQ(recloc_x[63], 27);
    EXPECT_EQ(getrecruitlocations(1), 0);
    // -1 marks an empty list, as 0 would mean that one location is stored.
    EXPECT_EQ(highestrecloc, -1);
    EXPECT_EQ(terrainsowned(0, "castle"), 70);
    EXPECT_EQ(terrainsowned(0, "Plain"), 0);
    EXPECT_EQ(terrainsowned(1, "Castle"), 0);
    // Nearest citadel of the other players in the game.
    EXPECT_EQ(nearestcitadel(5, 5, 0), 999);
    controller[2] = CONTROLLER_COMPUTER;
    citadelx[2] = 8;
    citadely[2] = 1;
    controller[3] = CONTROLLER_OUT;  // eliminated: ignored
    citadelx[3] = 5;
    citadely[3] = 5;
    controller[4] = CONTROLLER_HUMAN;  // no citadel: ignored
    // From (5, 5) to (8, 1) the distance is 3 + 4 = 7, columns and rows added. The eliminated
    // player's citadel on the very square would otherwise give 0.
    EXPECT_EQ(nearestcitadel(5, 5, 0), 7);
    // The last argument is the player left out: for player 2 its own citadel does not count, while
    // -1 leaves out nobody.
    EXPECT_EQ(nearestcitadel(5, 5, 2), 999);
    EXPECT_EQ(nearestcitadel(5, 5, -1), 7);
}

}  // namespace
