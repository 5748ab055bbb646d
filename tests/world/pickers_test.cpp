// Location pickers and square queries on a small world of two planes.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "game/unithooks.h"
#include "world/army.h"
#include "world/draws.h"
#include "world/pickers.h"
#include "world/unitfixture.h"
#include "world/unithooks.h"

namespace {

using sq = std::pair<i32, i32>;

// Fixture for two planes laid side by side in one square grid: a square of the second plane is
// addressed as plane[under].x plus its column there, while `under` itself is the plane number the
// pickers take.
struct PickersTest : UnitFixture {
    i32 under = 0;  // a second plane, 8 x 6, right of the 12 x 10 main plane
    void SetUp() override {
        UnitFixture::SetUp();
        registerunithooks();
        under = addtestplane("Agartha", 8, 6, TERR_PLAIN);
        // Each player first gets a team number of its own, so nobody is allied through a shared
        // default; the numbers from 100 up cannot collide with the team 1 set next.
        for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].team = static_cast<i16>(100 + p);
        cult[1].team = cult[2].team = 1;  // 1 and 2 are allies, 3 an enemy
    }
    // Sets only terrain and owner. The default owner serves the cases where ownership plays no
    // part, such as randcloseloc.
    static void put(i32 x, i32 y, i32 t, i32 owner = 16) {
        square[x][y].tnr = static_cast<i16>(t);
        square[x][y].owner = static_cast<i8>(owner);
    }
    // Every square a picker gives over many seeds; a failure is recorded as (-1, -1).
    template <typename Pick>
    static std::set<sq> outcomes(Pick pick, i32 seeds = 60) {
        std::set<sq> seen;
        for (i32 s = 0; s < seeds; s++) {
            // Fixed seeds make the set the same on each run, so an exact comparison is possible;
            // with too few seeds a rare square could be missing from it.
            RANDOMIZE(static_cast<u32>(s * 977 + 13));
            // Starts on a real square, so a picker that fails without writing its outputs leaves
            // (5, 5) in the set instead of passing for (-1, -1).
            i32 x = 5, y = 5;
            i32 ok = pick(&x, &y);
            // The return value and the coordinates have to agree: nonzero goes with a square, 0
            // with a negative x.
            EXPECT_EQ(ok != 0, x >= 0);
            seen.insert({x, y});
        }
        return seen;
    }
};

// An enemy's empty graveyard counts as friendly and as hostile at once; only an army on it, as at
// (3, 3), takes it off the friendly list. Ownership is stricter than alliance: player 2 is not
// given (4, 4), which belongs to its ally.
TEST_F(PickersTest, HostileAndFriendlySquares) {
    put(1, 1, TERR_GRAVEYARD, 3);  // empty, an enemy's
    put(2, 2, TERR_GRAVEYARD, 2);  // occupied, an ally's
    put(3, 3, TERR_GRAVEYARD, 3);  // occupied, an enemy's
    put(4, 4, TERR_GRAVEYARD, 1);  // empty, one's own
    armyhere[2][2] = 3;
    armyhere[3][3] = 1;
    auto friendly = [](i32* x, i32* y) { return randfriendlyloc(1, 0, TERR_GRAVEYARD, x, y); };
    EXPECT_EQ(outcomes(friendly), (std::set<sq>{{1, 1}, {2, 2}, {4, 4}}));
    auto hostile = [](i32* x, i32* y) { return randhostileloc(1, 0, TERR_GRAVEYARD, x, y, 5000); };
    EXPECT_EQ(outcomes(hostile), (std::set<sq>{{1, 1}, {3, 3}}));
    auto owned = [](i32* x, i32* y) { return randownedloc(2, 0, TERR_GRAVEYARD, x, y); };
    EXPECT_EQ(outcomes(owned), (std::set<sq>{{2, 2}}));
    // Null outputs are accepted when the caller only wants to know whether a square exists.
    EXPECT_EQ(randownedloc(1, 0, TERR_GRAVEYARD, nullptr, nullptr), 1);
}

TEST_F(PickersTest, APickerThatFindsNothingSaysSo) {
    put(1, 1, TERR_GRAVEYARD, 3);
    i32 x = 5, y = 5;
    RANDOMIZE(1);
    randstate s = saverand();
    EXPECT_EQ(randownedloc(1, 0, TERR_GRAVEYARD, &x, &y), 0);
    // Player 1 owns no graveyard, so all the tries are used up, at two draws each.
    EXPECT_EQ(drawssince(s), 2 * PICKERTRIES);
    EXPECT_EQ(sq(x, y), sq(-1, -1));
    // The square of plane 0 is never found on the other plane, nor on a plane not in use.
    x = y = 5;
    // (1, 1) would do for player 1, being empty, so the plane number alone rules it out.
    EXPECT_EQ(randfriendlyloc(1, under, TERR_GRAVEYARD, &x, &y), 0);
    EXPECT_EQ(sq(x, y), sq(-1, -1));
    // One saved state serves both draw checks below: neither the unused plane nor a last argument
    // of 0 or less may consume a random number, or later results would shift.
    s = saverand();
    EXPECT_EQ(randfriendlyloc(1, 4, TERR_GRAVEYARD, &x, &y), 0);
    EXPECT_EQ(drawssince(s), 0);
    EXPECT_EQ(randhostileloc(1, 0, TERR_GRAVEYARD, &x, &y, 0), 0);
    EXPECT_EQ(randhostileloc(1, 0, TERR_GRAVEYARD, &x, &y, -4), 0);
    EXPECT_EQ(drawssince(s), 0);
    EXPECT_EQ(sq(x, y), sq(-1, -1));
}

TEST_F(PickersTest, PlanesAndTheWholeWorld) {
    i32 ux = plane[under].x;
    put(ux + 2, 3, TERR_GRAVEYARD, 1);
    put(7, 7, TERR_GRAVEYARD, 1);
    auto onunder = [this](i32* x, i32* y) { return randownedloc(1, under, TERR_GRAVEYARD, x, y); };
    EXPECT_EQ(outcomes(onunder), (std::set<sq>{{ux + 2, 3}}));
    // Plane -1 searches the whole world. Two squares now have to turn up over a wider area, hence
    // the 200 seeds.
    auto anywhere = [](i32* x, i32* y) { return randownedloc(1, -1, TERR_GRAVEYARD, x, y); };
    EXPECT_EQ(outcomes(anywhere, 200), (std::set<sq>{{ux + 2, 3}, {7, 7}}));
    // The scan goes down each column before the next.
    put(7, 2, TERR_GRAVEYARD, 1);
    put(9, 0, TERR_GRAVEYARD, 1);
    i32 x = 0, y = 0;
    // Of the four graveyards a scan by rows would meet (9, 0) first; by columns, 7 comes before 9,
    // and in column 7 row 2 before row 7.
    EXPECT_EQ(ownsloc(1, TERR_GRAVEYARD, &x, &y), 1);
    EXPECT_EQ(sq(x, y), sq(7, 2));
    EXPECT_EQ(ownsloc(1, TERR_GRAVEYARD, nullptr, nullptr), 1);
    EXPECT_EQ(ownsloc(3, TERR_GRAVEYARD, &x, &y), 0);
    EXPECT_EQ(sq(x, y), sq(-1, -1));
}

// Seen from (6, 6) the squares lie 1, 3 and 6 steps away on their longer axis, so the order of
// preference is clear.
TEST_F(PickersTest, RandCloseLocPrefersTheNearest) {
    put(0, 0, TERR_GRAVEYARD);
    put(6, 5, TERR_GRAVEYARD);
    put(9, 9, TERR_GRAVEYARD);
    std::map<sq, i32> count;
    for (i32 s = 0; s < 400; s++) {
        RANDOMIZE(static_cast<u32>(s * 31 + 7));
        i32 x = 0, y = 0;
        ASSERT_EQ(randcloseloc(0, TERR_GRAVEYARD, 6, 6, &x, &y), 1);
        count[{x, y}]++;
    }
    // Checked before the lookups below, because operator[] would quietly add a missing square with
    // a count of 0.
    ASSERT_EQ(count.size(), 3u);
    // Index 0 takes 30 percent at once and whatever the walk leaves over (0.7 x 0.7 x 0.7).
    i32 nearest = count[sq(6, 5)], middle = count[sq(9, 9)], farthest = count[sq(0, 0)];
    EXPECT_GT(nearest, middle);
    EXPECT_GT(middle, farthest);
    // The shares come to 0.3 + 0.343 = 0.643 for the nearest, 0.7 x 0.3 = 0.21 for the middle and
    // 0.49 x 0.3 = 0.147 for the farthest, about 257, 84 and 59 of 400. The bound of 180 leaves
    // wide room for chance.
    EXPECT_GT(nearest, 400 * 45 / 100);
    i32 x = 3, y = 3;
    EXPECT_EQ(randcloseloc(0, TERR_CAVEWALL, 6, 6, &x, &y), 0);
    EXPECT_EQ(sq(x, y), sq(-1, -1));
}

TEST_F(PickersTest, RandCloseLocListsOnlyTheFirstSquaresOfTheScan) {
    resetworld();
    i32 big = addtestplane("Wide", 60, 40, TERR_GRAVEYARD);  // 2,400 matching squares
    // The first 1,024 in scan order are columns 0..24 and 24 squares of column 25.
    for (i32 s = 0; s < 200; s++) {
        RANDOMIZE(static_cast<u32>(s));
        i32 x = 0, y = 0;
        // The target lies in the last column, so a list of all the squares would give picks near
        // column 59. Staying within 25 x 40 + 24 = 1,024 squares shows that the cut comes before
        // the sorting by distance.
        ASSERT_EQ(randcloseloc(big, TERR_GRAVEYARD, 59, 20, &x, &y), 1);
        EXPECT_TRUE(x < 25 || (x == 25 && y < 24)) << x << "," << y;
    }
}

TEST_F(PickersTest, SquareQueries) {
    i32 seer = addtype("Seer", 10, 0, 0, {{fx_eyes, 3}});
    i32 blind = addtype("Blind", 10);
    addunit(seer, 1, 2, 2);
    addunit(seer, 2, 2, 2);
    addunit(blind, 1, 2, 2);
    // A dead seer on the same square: if it counted, the sum below would be 9 instead of 6.
    unit[addunit(seer, 1, 2, 2)].hp = 0;
    // Owner -1 takes the units of all players. A last argument of 1 adds the values up, 3 + 3,
    // while 0 gives the highest one, 3.
    EXPECT_EQ(getsquarefx(-1, 2, 2, fx_eyes, 1), 6);
    EXPECT_EQ(getsquarefx(1, 2, 2, fx_eyes, 1), 3);
    EXPECT_EQ(getsquarefx(-1, 2, 2, fx_eyes, 0), 3);
    EXPECT_EQ(getsquarefx(-1, 3, 3, fx_eyes, 0), 0);
    EXPECT_EQ(getsquarefx(-1, -1, 2, fx_eyes, 1), 0);

    i32 far = addunit(seer, 3, 9, 9);
    i32 nearer = addunit(seer, 3, 5, 6);
    i32 tie = addunit(seer, 3, 6, 5);
    i32 other = addunit(seer, 3, plane[under].x + 1, 1);
    EXPECT_EQ(findclosestfx(0, 5, 5, fx_eyes, 1, 5), nearer);  // (5, 6) and (6, 5): the lower number
    EXPECT_EQ(findclosestfx(0, 9, 8, fx_eyes, 1, 5), far);
    // The plane limits the search: the seers at (2, 2) are much closer to (0, 0), but they stand
    // on plane 0.
    EXPECT_EQ(findclosestfx(under, 0, 0, fx_eyes, 1, 5), other);
    EXPECT_EQ(findclosestfx(-1, plane[under].x, 1, fx_eyes, 1, 5), other);
    // The fifth argument is the least value that counts; the seers have 3, so asking for 4 finds
    // nobody.
    EXPECT_EQ(findclosestfx(0, 5, 5, fx_eyes, 4, 5), -1);
    unit[nearer].hp = 0;
    EXPECT_EQ(findclosestfx(0, 5, 5, fx_eyes, 1, 5), tie);

    struct Lib {
        i32 t, level;
    } libs[] = {{0, 0}, {2, 0}, {87, 1}, {13, 2}, {65, 3}, {88, 3}};
    for (const Lib& l : libs) {
        put(3, 3, l.t);
        EXPECT_EQ(librarylevel(3, 3), l.level) << l.t;
    }
    EXPECT_EQ(librarylevel(-1, 0), 0);

    put(1, 1, TERR_GRAVEYARD);
    put(1, 2, TERR_GRAVEYARD);
    // With both masks 0 each square matches, so this is the area of the plane, 12 x 10.
    EXPECT_EQ(countterrspec(0, 0, 0), 120);
    EXPECT_EQ(countterrspec(-1, 0, 0), 20 * 10);  // the grid in use, squares off the planes too
    // A lower bound, since other terrain with the same flags may be counted beside the two
    // graveyards.
    EXPECT_EQ(countterrspec(0, terrdata[TERR_GRAVEYARD].flags2, terrdata[TERR_GRAVEYARD].flags) >= 2, true);
}

TEST_F(PickersTest, CoastsOfLakesAndRiversDoNotCount) {
    put(5, 5, TERR_LAKE);
    EXPECT_EQ(coastnearby(5, 6, 1), 0);
    put(5, 5, TERR_SHALLOWSEA);
    EXPECT_EQ(coastnearby(5, 6, 1), 1);
    // The last argument is the reach: the sea at (5, 5) is two rows from (5, 7).
    EXPECT_EQ(coastnearby(5, 7, 1), 0);
    EXPECT_EQ(coastnearby(5, 7, 2), 1);
}

TEST_F(PickersTest, LocationTextsShareOneBuffer) {
    put(2, 3, TERR_GRAVEYARD, 3);
    square[4][4].tnr = -1;
    std::string name = terrdata[TERR_GRAVEYARD].name;
    const char* a = locationstr(2, 3);
    // Has to be compared before the next call, which overwrites the text `a` points to.
    EXPECT_EQ(std::string(a), name + "[2,3]");
    const char* b = locstr(1, 2, 3);
    // Compares the pointers, not the texts; the next line then reads the second text through the
    // first pointer.
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::string(a), name + " (enemy controlled)");
    EXPECT_EQ(std::string(locstr(3, 2, 3)), name);
    EXPECT_EQ(std::string(locationstr(4, 4)), "noterr[4,4]");
    EXPECT_EQ(std::string(locstr(1, 4, 4)), "[4,4]");
}

}  // namespace
