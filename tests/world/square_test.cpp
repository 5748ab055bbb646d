// Square accessors: their answers off the map and the stores they refuse.
#include <gtest/gtest.h>

#include "world/hasowned.h"
#include "world/square.h"
#include "world/terrainchange.h"
#include "world/worldfixture.h"

namespace {

// The plane of 100 by 60 forest squares makes x 0..99 and y 0..59 the world in use, so column 100
// and row 60 are the first squares outside it. The tests rely on those limits and on the forest,
// which is burnable and no sea.
struct SquareTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Orvande", 100, 60, TERR_FOREST);
    }
};

TEST_F(SquareTest, EveryAccessorGivesItsFixedAnswerOffTheMap) {
    // Squares beyond the world in use still hold data that must never be read.
    square[100][0].tnr = 27;
    // 70 would count as desert if it were read, so the fixed answers below also show that the
    // climate look-ups leave this data alone.
    square[100][0].basetemp = 70;
    square[0][60].owner = 3;
    // (100, 0) and (0, 60) lie just past the edges and hold the planted data; 1 << 30 is a
    // positive number that a test for negative coordinates alone would let through.
    const std::pair<i32, i32> off[] = {{-1, 0}, {0, -1}, {100, 0}, {0, 60}, {-1, -1}, {500, 0}, {0, 160}, {1 << 30, 5}};
    for (auto [x, y] : off) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(getterrain(x, y), -1);
        EXPECT_EQ(getsquareowner(x, y), -1);
        EXPECT_EQ(getsquarespec(x, y), 0u);
        EXPECT_EQ(getknownby(0, x, y), -1);
        // 25 lies between the climate bands, hence neither desert nor arctic in the next lines.
        EXPECT_EQ(getbasetemp(x, y), 25);
        EXPECT_EQ(indesertpart(x, y), 0);
        EXPECT_EQ(inarcticpart(x, y), 0);
        EXPECT_EQ(innorth(x, y), 0);
        EXPECT_EQ(insouth(x, y), 0);
        EXPECT_EQ(sea(x, y), 1);
        EXPECT_EQ(isburnable(x, y), 0);
        // Stores are ignored.
        putterrain(x, y, 3);
        putsquareowner(x, y, 2);
        putsquarespec(x, y, 0xff);
        addsquarespec(x, y, 0xff);
        alterterrain(x, y, 3);
    }
    // A store that got through would have left terrain 3 here, and owner 2 on (0, 60).
    EXPECT_EQ(square[100][0].tnr, 27);
    EXPECT_EQ(square[0][60].owner, 3);
    EXPECT_EQ(square[100][0].spec, 0u);
}

TEST_F(SquareTest, StoresCheckTheirValues) {
    putterrain(5, 5, highestterr);
    EXPECT_EQ(getterrain(5, 5), highestterr);
    // Both neighbours of the valid range are refused, and a refused store keeps the old terrain
    // instead of clamping to the nearest valid one.
    putterrain(5, 5, highestterr + 1);
    putterrain(5, 5, -1);
    EXPECT_EQ(getterrain(5, 5), highestterr);

    putsquareowner(5, 5, 20);
    EXPECT_EQ(getsquareowner(5, 5), 20);
    putsquareowner(5, 5, 21);
    EXPECT_EQ(getsquareowner(5, 5), 20);
    // -1 means no owner, so it is the one negative value that must be accepted.
    putsquareowner(5, 5, -1);
    EXPECT_EQ(getsquareowner(5, 5), -1);
    putsquareowner(5, 5, -1000);  // would wrap into a slot number
    EXPECT_EQ(getsquareowner(5, 5), -1);

    square[5][5].knownby[20] = 3;
    EXPECT_EQ(getknownby(20, 5, 5), 3);
    // The square is on the map here, so the -1 comes from the slot number: 0..20 are slots, 21 is
    // the first past them.
    EXPECT_EQ(getknownby(-1, 5, 5), -1);
    EXPECT_EQ(getknownby(21, 5, 5), -1);

    putsquarespec(5, 5, SPEC_AMBUSH);
    addsquarespec(5, 5, SPEC_USED);
    EXPECT_EQ(getsquarespec(5, 5), SPEC_AMBUSH | SPEC_USED);
}

TEST_F(SquareTest, ClearAlteredSquaresTouchesOnlyTheWorldInUse) {
    // The second bit shows that only SPEC_ALTERED is taken away, not the whole word.
    square[3][4].spec = SPEC_ALTERED | SPEC_USED;
    square[99][59].spec = SPEC_ALTERED;
    square[100][0].spec = SPEC_ALTERED;
    square[0][60].spec = SPEC_ALTERED;
    clearalteredsquares();
    EXPECT_EQ(square[3][4].spec, SPEC_USED);
    EXPECT_EQ(square[99][59].spec, 0u);
    EXPECT_EQ(square[100][0].spec, SPEC_ALTERED);
    EXPECT_EQ(square[0][60].spec, SPEC_ALTERED);
}

TEST_F(SquareTest, ClimateBandsAndSea) {
    // The values sit on both sides of each limit: desert starts at 50 and arctic at 0 and below,
    // so 49 and 1 belong to neither.
    struct Case {
        i16 basetemp;
        i32 desert, arctic;
    } cases[] = {{49, 0, 0}, {50, 1, 0}, {1, 0, 0}, {0, 0, 1}, {-20, 0, 1}};
    for (const Case& c : cases) {
        square[2][2].basetemp = c.basetemp;
        EXPECT_EQ(indesertpart(2, 2), c.desert) << c.basetemp;
        EXPECT_EQ(insouth(2, 2), c.desert);
        EXPECT_EQ(inarcticpart(2, 2), c.arctic) << c.basetemp;
        EXPECT_EQ(innorth(2, 2), c.arctic);
    }
    EXPECT_EQ(sea(2, 2), 0);
    EXPECT_EQ(isburnable(2, 2), 1);
    square[2][2].tnr = TERR_DEEPSEA;
    EXPECT_EQ(sea(2, 2), 1);
    EXPECT_EQ(isburnable(2, 2), 0);
    // A square without terrain answers like one off the map: sea, and not burnable.
    square[2][2].tnr = -1;
    EXPECT_EQ(sea(2, 2), 1);
    EXPECT_EQ(isburnable(2, 2), 0);
}

TEST_F(SquareTest, WorldclipClampsIntoTheWorld) {
    // Each coordinate is clamped by itself: (-3, 500) becomes (0, 59), while (7, 8) stays as it
    // is.
    struct Case {
        i32 x, y, wx, wy;
    } cases[] = {{-3, 500, 0, 59}, {150, -2, 99, 0}, {7, 8, 7, 8}, {100, 60, 99, 59}};
    for (const Case& c : cases) {
        i32 x = c.x, y = c.y;
        worldclip(&x, &y);
        EXPECT_EQ(x, c.wx);
        EXPECT_EQ(y, c.wy);
    }
}

TEST_F(SquareTest, AlterterrainMarksTheSquareAndDropsABlessingTheNewTerrainCannotHold) {
    square[4][4].spec = SPEC_BLESSED;
    alterterrain(4, 4, 9);  // City keeps it
    EXPECT_EQ(getterrain(4, 4), 9);
    EXPECT_EQ(square[4][4].spec, SPEC_BLESSED | SPEC_ALTERED);
    alterterrain(4, 4, 12);
    EXPECT_EQ(square[4][4].spec, SPEC_ALTERED);
    // Cleared first, so that a refused change which still set SPEC_ALTERED would show.
    square[4][4].spec = 0;
    alterterrain(4, 4, highestterr + 1);
    EXPECT_EQ(getterrain(4, 4), 12);
    EXPECT_EQ(square[4][4].spec, 0u);
}

// The turn end's hasowned counts come from lists of the squares each slot may change; they must
// equal the whole grid's rule through owner changes of every kind: the setter, a whole record
// written back (a battle's restore), a load, and counts cleared by new sight.
TEST_F(SquareTest, HasownedCountsOnAsTheWholeGridRuleThroughOwnerChanges) {
    constexpr i32 W = 100, H = 60, SLOTS = 3;
    static u8 model[W][H][MAXPLAYERS];
    for (auto& column : model)
        for (auto& sq : column)
            for (u8& h : sq) h = 255;
    // The reference rule: a count rises by one a turn up to 100 and is 0 while the slot owns the
    // square. 255 is not below 100, so it stays until the slot first owns the square.
    auto turn = [&](i32 p) {
        hasownedturn(p);
        for (i32 x = 0; x < W; x++)
            for (i32 y = 0; y < H; y++) {
                u8& h = model[x][y][p];
                if (h < 100) h++;
                if (square[x][y].owner == p) h = 0;
            }
    };
    auto same = [&](i32 month) {
        for (i32 x = 0; x < W; x++)
            for (i32 y = 0; y < H; y++)
                for (i32 p : {0, 1, 2, 16})
                    if (square[x][y].hasowned[p] != model[x][y][p]) {
                        ADD_FAILURE() << "month " << month << ", slot " << p << " at " << x << "," << y << ": "
                                      << i32{square[x][y].hasowned[p]} << " instead of " << i32{model[x][y][p]};
                        // Stops at the first difference, since one wrong count would otherwise be
                        // reported again in every later month.
                        return false;
                    }
        return true;
    };
    u32 draw = 12345;
    auto next = [&draw](u32 n) {
        // A fixed seed repeats the same changes on each run; the low 8 bits are dropped because
        // they repeat quickly in such a generator.
        draw = draw * 1103515245u + 12345u;
        return (draw >> 8) % n;
    };
    // The 120 months after the busy start are enough for a count to climb from 0 to its cap of 100
    // and stay there.
    for (i32 month = 0; month < 140; month++) {
        // Early on owners change everywhere; later a few squares only, so that lists also drain.
        const i32 changes = month < 20 ? 200 : 3;
        for (i32 k = 0; k < changes; k++) {
            const i32 x = static_cast<i32>(next(W)), y = static_cast<i32>(next(H)), r = static_cast<i32>(next(5));
            putsquareowner(x, y, r < SLOTS ? r : 16);
        }
        if (month == 30) {
            // A square written back whole, as a battle's restore does.
            squarerec s = square[7][8];
            s.owner = 2;
            square[7][8] = s;
            // The copy goes round putsquareowner, so this counter is what tells the lists that an
            // owner may have changed.
            squaresrewritten++;
        }
        if (month == 60) {
            // A load: counts and owners read from a file.
            for (i32 x = 10; x < 20; x++) {
                square[x][5].hasowned[1] = model[x][5][1] = 40;
                square[x][6].owner = 1;
            }
            hasownedforget();
        }
        if (month == 90)
            for (i32 x = 0; x < W; x++) square[x][9].hasowned[0] = model[x][9][0] = 255;  // new sight
        for (i32 p : {0, 1, 2, 16}) turn(p);
        if (!same(month)) return;
    }
}

}  // namespace
