// Commander look-ups by square and player, taking units into an army, army strength and size.
#include <gtest/gtest.h>

#include "world/commanders.h"
#include "world/unitfixture.h"

namespace {

// Builds small armies on one map square and checks which commander record each query picks, which
// units a leader may take over, and how strength, head count and square ownership add up.
// Commanders and units are separate records: a commander reaches its body through unr, and a
// follower names its commander's record in following. The tests write those fields and hp directly
// to reach dead, bodiless or led states. Ownership also depends on a per-square cache, so
// calcarmyhere must run before getarmyowner can see the units.
struct CommandersTest : UnitFixture {
    i32 knight = 0;
    void SetUp() override {
        UnitFixture::SetUp();
        knight = addtype("Knight");
    }
    // Returns the commander's record number, not the unit's, so the tests go through com[...].unr
    // to change the body.
    i32 newcom(i32 owner, i32 x = 2, i32 y = 2) { return addcommander(addunit(knight, owner, x, y)); }
};

TEST_F(CommandersTest, GetcommanderSkipsWhatItIsNotAskedFor) {
    i32 follower = newcom(1);
    i32 dead = newcom(1);
    i32 grouped = newcom(1);
    i32 stupid = newcom(1);
    i32 ritual = newcom(1);
    i32 other = newcom(2);
    unit[com[follower].unr].following = other;  // a commander following another is no leader
    unit[com[dead].unr].hp = 0;
    com[grouped].group = -2;
    // The Knight type is not stupid itself; the carried item makes this one so.
    giveitem(com[stupid].unr, 0, additem({}, 0, 0, 0, MT_STUPID));
    com[ritual].repritual = 5;
    struct {
        i32 player, anygroup, stupidok, ritualok, expected;
    } cases[] = {
        {1, 0, 0, 0, -1},      {1, 1, 0, 0, grouped}, {1, 0, 1, 0, stupid}, {1, 0, 0, 1, ritual},
        {1, 1, 1, 1, grouped}, {-1, 0, 0, 0, other},  {2, 1, 1, 1, other},  {3, 1, 1, 1, -1},
    };
    // With all three flags set, grouped, stupid and ritual all qualify for player 1, and the one
    // added first wins.
    for (auto c : cases)
        EXPECT_EQ(getcommander(c.player, 2, 2, c.anygroup, c.stupidok, c.ritualok), c.expected)
            << c.player << c.anygroup << c.stupidok << c.ritualok;
    EXPECT_EQ(getcommander(-1, -1, 2, 1, 1, 1), -1);
    EXPECT_EQ(getcommander(-1, 3, 2, 1, 1, 1), -1);
}

TEST_F(CommandersTest, RandomAndPlayersCommanders) {
    i32 a = newcom(1);
    i32 b = newcom(2);
    i32 elsewhere = newcom(3, 5, 5);
    i32 c = newcom(4);
    unit[com[b].unr].hp = 0;
    const i32 living[] = {a, c};
    for (u32 seed : {4u, 8u, 15u}) {
        RANDOMIZE(seed);
        // Peeking does not use up the draw, so k predicts the pick. The candidates count in record
        // order without the dead b: 0 gives a, 1 gives c.
        i32 k = peekrand(2);
        EXPECT_EQ(getrandomcommander(2, 2), living[k]);
    }
    RANDOMIZE(16);
    i32 before = peekrand(1000);
    EXPECT_EQ(getrandomcommander(5, 5), elsewhere);  // one candidate: no draw
    EXPECT_EQ(getrandomcommander(7, 7), -1);
    EXPECT_EQ(peekrand(1000), before);

    EXPECT_EQ(playerscommander(2, 2, 2), b);  // hit points are not looked at
    EXPECT_EQ(playerscommander(2, 2, 3), -1);
    EXPECT_EQ(nbrofcommanders2(2, 0), 1);
    // Following another commander drops c from the count only when the second argument is 1.
    unit[com[c].unr].following = a;
    EXPECT_EQ(nbrofcommanders2(4, 0), 1);
    EXPECT_EQ(nbrofcommanders2(4, 1), 0);
    com[c].unr = -1;
    EXPECT_EQ(nbrofcommanders2(4, 0), 0);
}

TEST_F(CommandersTest, NextCommanderWrapsAroundTheRecords) {
    i32 a = newcom(1);
    i32 foreign = newcom(2);
    i32 b = newcom(1);
    i32 gone = newcom(1, 4, 4);
    i32 c = newcom(1);
    EXPECT_EQ(getnextcommander(2, 2, a), b);
    EXPECT_EQ(getnextcommander(2, 2, b), c);
    // The search passes the end and starts again at the first record, skipping the other owner's
    // commander and the one at (4, 4).
    EXPECT_EQ(getnextcommander(2, 2, c), a);
    EXPECT_EQ(getnextcommander(2, 2, foreign), foreign);  // the only one of its owner
    EXPECT_EQ(getnextcommander(4, 4, gone), gone);
    // A living commander alone on its square is its own successor; a dead one has none.
    unit[com[gone].unr].hp = 0;
    EXPECT_EQ(getnextcommander(4, 4, gone), -1);
    EXPECT_EQ(getnextcommander(2, 2, -1), -1);
    EXPECT_EQ(getnextcommander(2, 2, c + 1), -1);
}

TEST_F(CommandersTest, WhoMayTakeAUnitIntoItsArmy) {
    i32 lord = newcom(1);
    i32 wanderer = addcommander(addunit(addtype("Wanderer", 10, 0, 0, {{fx_wanderer, 1}}), 1));
    i32 deadlord = newcom(1);
    unit[com[deadlord].unr].hp = 0;
    i32 freecom = newcom(1);
    com[freecom].unr = -1;
    i32 stupidtype = addtype("Ogre", 10, 0, MT_STUPID);
    i32 tower = addtype("Tower", 10, 0, MT_STATIONARY);
    struct Case {
        const char* what;
        i32 type, owner, following, cnr;
        i32 expected;
    } cases[] = {
        {"a free unit", knight, 1, -1, lord, 1},
        {"another player's unit", knight, 2, -1, lord, 0},
        {"a stationary unit never", tower, 1, -1, lord, 0},
        {"a stupid unit without leader", stupidtype, 1, -1, lord, 1},
        {"a stupid unit led by another", stupidtype, 1, lord, wanderer, 0},
        {"a unit whose leader died, stupid or not", stupidtype, 1, deadlord, lord, 1},
        {"a unit whose leader has no body", stupidtype, 1, freecom, lord, 1},
        {"a wanderer keeps its followers", knight, 1, wanderer, lord, 0},
        {"a plain unit changes leaders", knight, 1, lord, wanderer, 1},
        {"no commander", knight, 1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        i32 u = addunit(c.type, c.owner);
        unit[u].following = c.following;
        EXPECT_EQ(canleadunit(c.cnr, u), c.expected);
        // Commander -1 is left out here because the two calls differ on it: canleadunit refuses
        // it, while changeleader takes it as a release and succeeds.
        if (c.cnr >= 0) {
            EXPECT_EQ(changeleader(u, c.cnr), c.expected);
            EXPECT_EQ(unit[u].following, c.expected ? c.cnr : c.following);
        }
        // Release works for the stationary unit and the wanderer's follower too, though neither
        // could be taken by lord.
        EXPECT_EQ(changeleader(u, -1), 1);
        EXPECT_EQ(unit[u].following, -1);
    }
    EXPECT_EQ(canleadunit(lord, -1), 0);
    EXPECT_EQ(changeleader(-1, -1), 0);
}

TEST_F(CommandersTest, ArmyStrengthSizeAndOwner) {
    i32 c = newcom(1);  // strength 10: hit points without armour or attacks
    i32 bird = addtype("Bird", 6, 0, MT_FLYING);
    i32 f1 = addunit(knight, 1, 8, 8);  // followers count wherever they are
    i32 f2 = addunit(bird, 1, 2, 2);
    i32 f3 = addunit(bird, 1, 2, 2);
    for (i32 f : {f1, f2, f3}) unit[f].following = c;
    unit[f3].hp = 0;  // counted, at its strength of 0
    // Commander 10, knight 10, living bird 6 and dead bird 0 make 26.
    EXPECT_EQ(comstrength(c), 26);
    // The mask drops the knight at (8, 8) but keeps the commander, who does not fly either: 10 + 6
    // + 0 = 16.
    EXPECT_EQ(comstrength2(c, static_cast<i32>(loword(MT_FLYING))), 16);
    EXPECT_EQ(comstrength(-1), 0);

    i32 big = addtype("Ogre", 10, RES_SIZE2);
    addunit(big, 2, 2, 2);
    i32 deadbig = addunit(big, 2, 2, 2);
    unit[deadbig].hp = 0;
    // The commander and the living bird count one each; the dead bird and the knight at (8, 8) do
    // not count.
    EXPECT_EQ(getarmysize(1, 2, 2), 2);
    // One living ogre of this size counts as 4, and the dead one adds nothing.
    EXPECT_EQ(getarmysize(2, 2, 2), 4);
    EXPECT_EQ(getarmysize(-1, 2, 2), 6);
    // Asking for one player also counts team-mates on the square: 2 + 4 = 6.
    cult[1].team = cult[2].team = 3;
    EXPECT_EQ(getarmysize(1, 2, 2), 6);

    EXPECT_EQ(getarmyowner(2, 2), -1);  // the cache says nobody is here
    calcarmyhere(2, 2);
    EXPECT_EQ(getarmyowner(2, 2), 1);  // 16 hit points of fighters against 10
    cult[2].team = 4;
    calcarmyhere(2, 2);
    // The split teams turn the square into a pending battle, marked -1, and the owner is then read
    // from the defender instead of compared by strength.
    ASSERT_EQ(getarmyhere(2, 2), -1);
    EXPECT_EQ(getarmyowner(2, 2), square[2][2].defender);
    EXPECT_EQ(getarmyowner(-1, 2), -1);
    EXPECT_EQ(getarmyowner(40, 2), -1);
}

}  // namespace
