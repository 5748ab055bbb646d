// Scrying and the other commander powers: eating settlements, burning forests, libraries, slave
// hunts and the tainted ritual, on a small fixture world.
#include <gtest/gtest.h>

#include "base/random.h"
#include "base/switches.h"
#include "magic/powers.h"
#include "magic/scry.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "world/army.h"
#include "world/knownby.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/terrainnumbers.h"
#include "world/unitfixture.h"
#include "world/fortify.h"
#include "world/unitfx.h"
#include "world/worldevents.h"

namespace {

// Gives every test four computer players with empty stocks, so a test that spends gold states the
// exact amount it starts from.
struct PowersTest : UnitFixture {
    void SetUp() override {
        UnitFixture::SetUp();
        for (i32 p = 0; p < 4; p++) {
            controller[p] = CONTROLLER_COMPUTER;
            for (i32& r : cult[p].res) r = 0;
        }
        output_bool = 0;
        // With the taint on, performedritual may mark its caster, so it starts off here and the
        // one test that needs it turns it on.
        event_taint = 0;
    }
    // Returns the commander number, not the unit number; tests reach the unit through com[c].unr.
    // The unit has to exist before it can be made a commander, and the army is recalculated last
    // so that the newcomer is on the square by then.
    i32 commander(i32 type, i32 p = 0, i32 x = 3, i32 y = 3) {
        i32 u = addunit(type, p, x, y);
        i32 c = addcommander(u);
        calcarmyhere(x, y);
        return c;
    }
    // Scans the 12 by 10 squares and counts those at exactly KNOWN_SCRIED; a square that is merely
    // seen does not add to the sum.
    static i32 scried(i32 p) {
        i32 n = 0;
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) n += square[x][y].knownby[p] == KNOWN_SCRIED;
        return n;
    }
};

TEST_F(PowersTest, ScryingADisc) {
    // Radius 0.5 covers the centre alone. 1.5 also reaches the diagonal neighbours at about 1.41,
    // which gives 3 x 3 = 9. 2.5 covers a 5 x 5 block without its corners at about 2.83, so 25 - 4
    // = 21. In a map corner the 3 x 3 block is cut to 2 x 2 = 4.
    struct {
        i32 x, y;
        f32 radius;
        i32 squares;
    } cases[] = {{5, 5, 0.5f, 1}, {5, 5, 1.5f, 9}, {5, 5, 2.5f, 21}, {0, 0, 1.5f, 4}, {11, 9, 1.5f, 4}};
    for (auto c : cases) {
        // Knowledge stays on the squares between cases, so it is wiped first; otherwise the
        // previous disc would be counted again.
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++)
                for (i32 p = 0; p < 3; p++) square[x][y].knownby[p] = 0;
        cult[0].team = cult[1].team = 2;
        cult[2].team = 3;
        doscry(0, c.x, c.y, 0, 1, c.radius);
        EXPECT_EQ(scried(0), c.squares) << c.x << "," << c.y << " r " << c.radius;
        EXPECT_EQ(scried(1), 0);
        EXPECT_EQ(square[c.x][c.y].knownby[1], KNOWN_SEEN);  // the ally sees it, not scried
        EXPECT_EQ(square[c.x][c.y].knownby[2], KNOWN_NONE);
    }
}

TEST_F(PowersTest, ScatterScrying) {
    RANDOMIZE(4);
    // Peeking does not use up the draw, so finding the same value after the call shows that a
    // scatter of 0 took nothing from the generator.
    i32 before = peekrand(1000);
    doscatterscry(0, 5, 5, 0, 3);
    EXPECT_EQ(scried(0), 1);
    EXPECT_EQ(square[5][5].knownby[0], KNOWN_SCRIED);
    EXPECT_EQ(peekrand(1000), before);
    doscatterscry(0, 5, 5, 6, 2);
    EXPECT_GT(scried(0), 1);
    // Seven is the centre plus six scattered squares. It is an upper bound, as scattered squares
    // may coincide. The centre was already scried by the first call, so the count needs no reset
    // in between.
    EXPECT_LE(scried(0), 7);
}

TEST_F(PowersTest, PaidScryingOfACommander) {
    i32 augur = monname2nbr("Augur", 0);
    ASSERT_GE(augur, 0);
    i32 c = commander(augur);
    i32 u = com[c].unr;
    EXPECT_EQ(getunitfx(u, fx_scry, 0), 15);
    EXPECT_EQ(getunitfx(u, fx_scrycost, 0), 3);
    // One short of the cost of 3: the order must do nothing and use no action points. With 5 gold
    // it goes through and leaves 5 - 3 = 2.
    cult[0].res[RES_GOLD] = 2;
    sum_scry(c, 6, 6);  // too poor
    EXPECT_EQ(scried(0), 0);
    EXPECT_EQ(unit[u].apused, 0);
    cult[0].res[RES_GOLD] = 5;
    sum_scry(c, 6, 6);
    EXPECT_EQ(scried(0), 9);  // radius 1.5
    EXPECT_EQ(getresources(0, RES_GOLD), 2);
    EXPECT_EQ(unit[u].apused, 3);
    // This type has no scry effect. Its target (1, 1) lies well outside the disc around (6, 6), so
    // the earlier scrying cannot have marked it.
    i32 plain = commander(addtype("Fixture Clerk"));
    sum_scry(plain, 1, 1);
    EXPECT_EQ(square[1][1].knownby[0] == KNOWN_SCRIED, false);
}

TEST_F(PowersTest, RevealingSquares) {
    cult[0].team = cult[1].team = 2;
    revealsquares(0, 4, 4, 0, 1, 1.5f);
    EXPECT_EQ(square[4][4].knownby[1], 1);
    EXPECT_EQ(square[5][5].knownby[0], 1);
    // From (4, 4) the square (5, 5) is about 1.41 away and inside the radius of 1.5, while (6, 6)
    // is about 2.83 away and outside.
    EXPECT_EQ(square[6][6].knownby[0], 0);
    EXPECT_EQ(square[4][4].knownby[2], 0);
    // Player -1 reveals the square to all player slots.
    revealsquares(-1, 8, 8, 0, 1, 0.5f);
    for (i32 p = 0; p < MAXPLAYERS; p++) EXPECT_EQ(square[8][8].knownby[p], 1) << p;
}

TEST_F(PowersTest, EatingSettlements) {
    i32 eater = addtype("Fixture Ghoul King", 10, 0, 0, {{fx_eatvillage, 3}});
    struct {
        i32 terrain, result;
        const char* after;
    } cases[] = {{TERR_HAMLET, 1, "Farm"}, {TERR_CITY, -2, "City"}, {TERR_FOREST, -2, "Forest"}};
    for (auto k : cases) {
        // Clears away the previous case's eater, which would otherwise still stand on the same
        // square.
        resetunits();
        square[3][3].tnr = static_cast<i16>(k.terrain);
        i32 c = commander(eater);
        // Starts above 0 so that the reset by a successful meal can be seen; a refused one must
        // leave the 40 and the action points untouched.
        com[c].insanity = 40;
        EXPECT_EQ(eatvillage(c), k.result) << k.after;
        EXPECT_STREQ(terrdata[square[3][3].tnr].name, k.after);
        EXPECT_EQ(com[c].insanity, k.result == 1 ? 0 : 40);
        EXPECT_EQ(unit[com[c].unr].apused, k.result == 1 ? 1 : 0);
    }
    i32 c = commander(addtype("Fixture Clerk"), 0, 5, 5);
    // A commander without the eating effect gets -1, which keeps it apart from the -2 for terrain
    // that cannot be eaten.
    EXPECT_EQ(eatvillage(c), -1);
}

TEST_F(PowersTest, BurningForests) {
    i32 clerk = addtype("Fixture Clerk");
    i32 c = commander(clerk);
    EXPECT_EQ(comcanburnforest(c), 0);
    i32 f = addunit(clerk, 0, 3, 3);
    // Followers count through this field, which holds the commander's number. The spell known by
    // this follower raises the result from 0 to 1.
    unit[f].following = c;
    addknownspell(f, spellname2nbr("Falling Flames"));
    EXPECT_EQ(comcanburnforest(c), 1);
    i32 g = addunit(addtype("Fixture Firebrand", 10, 0, 0, {{fx_burn, 100}}), 0, 3, 3);
    unit[g].following = c;
    // The result is 100 and not 101, so the follower's spell is not added to the burn effect.
    EXPECT_EQ(comcanburnforest(c), 100);
    square[3][3].tnr = TERR_PLAIN;
    sum_burn(1, c);
    EXPECT_LT(square[3][3].burn, 100);
    square[3][3].tnr = TERR_FOREST;
    sum_burn(1, c);
    // A burn value of 100 or more marks a burning square; on the plain it had to stay below that.
    EXPECT_GE(square[3][3].burn, 100);
    EXPECT_EQ(unit[com[c].unr].apused, 1);
    sum_burn(1, c);  // already burning
    EXPECT_EQ(unit[com[c].unr].apused, 1);
}

TEST_F(PowersTest, StudyingInALibrary) {
    RANDOMIZE(6);
    i32 mage = addtype("Fixture Pyromancer", 10);
    // Path 3 at level 2. The path is what the study calls below ask for, and the level enters the
    // action point cost.
    setattacks(mage, {{ATTACK_SPELL, 3, 2}});
    i32 c = commander(mage);
    i32 u = com[c].unr;
    square[3][3].tnr = TERR_PLAIN;
    uselibrary(u, 3, 1);  // no library here
    EXPECT_EQ(nofknownspells(u, -1, -1), 0);
    square[3][3].tnr = TERR_MAGICLIBRARY;
    // Stops the test if the square offers no library value, since the study results below would
    // then mean nothing.
    ASSERT_GE(getlibvalue(3, 3), 1);
    uselibrary(u, 3, 1);
    EXPECT_EQ(nofknownspells(u, 3, 1), 1);
    // Here 1 is the level studied and 2 the caster's own level, so the cost is 2. The max keeps
    // the cost at 1 or more for casters of higher level.
    EXPECT_EQ(unit[u].apused, 2);  // max(1, 1 - 2 + 3)
    uselibrary(u, -1, -1);         // its own path, a random level the library allows
    EXPECT_EQ(nofknownspells(u, 3, -1), 2);
    // The terrain is still a library, but this bit closes it, so the third study teaches nothing.
    square[3][3].spec |= SPEC_NOLIBRARY;
    uselibrary(u, 3, 1);
    EXPECT_EQ(nofknownspells(u, 3, -1), 2);
    EXPECT_EQ(librarystudycost(1), 50);
    EXPECT_EQ(librarystudycost(2), 125);
    EXPECT_EQ(librarystudycost(3), 500);
    EXPECT_EQ(libmasterycost(u), 75);
}

TEST_F(PowersTest, LibraryOrdersArePaidAndRefusedWithTheirSentence) {
    RANDOMIZE(6);
    i32 mage = addtype("Fixture Pyromancer", 10);
    setattacks(mage, {{ATTACK_SPELL, 3, 2}});
    i32 u = com[commander(mage)].unr;
    square[3][3].tnr = TERR_MAGICLIBRARY;
    // One gold below the 50 that a level 1 study costs. The refusal must leave both the gold and
    // the spell list as they were.
    cult[0].res[RES_GOLD] = 49;
    EXPECT_STREQ(librarycheck(u, 1), "Not enough gold");
    EXPECT_EQ(librarystudy(u, 3, 1), 0);
    EXPECT_EQ(cult[0].res[RES_GOLD], 49);
    EXPECT_EQ(nofknownspells(u, -1, -1), 0) << "a refused study teaches nothing";
    cult[0].res[RES_GOLD] = 60;
    // A null result means the order is allowed; otherwise the check returns the sentence for the
    // player. With 60 gold the study leaves 60 - 50 = 10.
    EXPECT_EQ(librarycheck(u, 1), nullptr);
    EXPECT_EQ(librarystudy(u, 3, 1), 1);
    EXPECT_EQ(cult[0].res[RES_GOLD], 10);
    EXPECT_EQ(nofknownspells(u, 3, 1), 1);
    // Level 0 asks about mastery instead of a study.
    EXPECT_STREQ(librarycheck(u, 0), "Not enough gold") << "mastery costs 75";
    EXPECT_EQ(librarymastery(u), 0);
    EXPECT_EQ(cult[0].res[RES_GOLD], 10);
    EXPECT_STREQ(librarycheck(-1, 1), "Not possible right now");
}

TEST_F(PowersTest, SlaveHuntsNeedPeople) {
    i32 hunter = addtype("Fixture Slaver", 10, 0, 0, {{fx_slavehunter, 5}});
    i32 c = commander(hunter);
    // Too few people for a hunt, so no action points are used. The village that replaces it has
    // enough, and the hunt there takes 3.
    square[3][3].tnr = TERR_FARM;  // congregation 5
    sum_slavehunt(c);
    EXPECT_EQ(unit[com[c].unr].apused, 0);
    square[3][3].tnr = TERR_VILLAGE;
    sum_slavehunt(c);
    EXPECT_EQ(unit[com[c].unr].apused, 3);
    // Stands on the same village, so the missing slave hunter effect is the reason nothing
    // happens.
    i32 d = commander(addtype("Fixture Clerk"), 0, 3, 3);
    sum_slavehunt(d);
    EXPECT_EQ(unit[com[d].unr].apused, 0);
}

TEST_F(PowersTest, TaintedRitualsMarkTheCaster) {
    i32 c = commander(addtype("Fixture Mage"));
    RANDOMIZE(1);
    i32 before = peekrand(1000);
    performedritual(c);
    EXPECT_EQ(peekrand(1000), before);  // untainted: no draw
    event_taint = 1;
    i32 marked = 0;
    for (i32 k = 0; k < 40; k++) {
        // Clears the mark before each round; one left over from an earlier round would be counted
        // again.
        unit[com[c].unr].aff = 0;
        performedritual(c);
        marked += (unit[com[c].unr].aff & LO(14)) != 0;
    }
    // The marking is a matter of chance, so over 40 rounds the count has to lie from 6 to 34. The
    // wide bounds rule out "never" and "always" without fixing the odds.
    EXPECT_GT(marked, 5);
    EXPECT_LT(marked, 35);
    // A global, so it is put back for whatever test runs next.
    event_taint = 0;
}

}  // namespace
