// Followers and command groups: freeing, counting and moving followers, the repairs after deaths
// and moves, command groups held together, and taking units off the map.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "game/unithooks.h"
#include "world/army.h"
#include "world/armymove.h"
#include "world/followers.h"
#include "world/unitfixture.h"

namespace {

// These tests build small armies and check how the rules keep the links between units and
// commanders in order. A unit names its commander in following, a commander names its own unit in
// unr, and commanders travelling together share a group number. The helpers write those links
// directly, and the tests then break them by killing a unit, moving it or clearing unr, before
// calling the repair. The long test near the end opens a followerscope and compares its index with
// a plain scan after each change, so there the links are mostly made through setfollowing.
struct FollowersTest : UnitFixture {
    i32 militia = 0, archer = 0;
    void SetUp() override {
        UnitFixture::SetUp();
        registerunithooks();
        militia = addtype("Militia");
        archer = addtype("Archer");
    }
    // Sets the link without going through setfollowing, so it suits tests that run outside a
    // followerscope.
    i32 follower(i32 type, i32 c, i32 x = 1, i32 y = 1) {
        i32 u = addunit(type, 1, x, y);
        unit[u].following = c;
        return u;
    }
    // Returns the commander's number, not the unit's; the unit is com[c].unr. That unit is a
    // Militia too, but it does not follow itself and so is not counted among the followers.
    i32 leader(i32 x = 1, i32 y = 1, i32 group = -1) {
        i32 c = addcommander(addunit(militia, 1, x, y));
        com[c].group = group;
        return c;
    }
};

TEST_F(FollowersTest, RemoveFollowersFreesTheLowestNumberedLivingOnes) {
    i32 c = leader();
    // Made first, so it has a lower number than the five living ones. A removal going by number
    // alone would free it first.
    i32 dead = follower(militia, c);
    unit[dead].hp = 0;
    std::vector<i32> m;
    for (i32 i = 0; i < 5; i++) m.push_back(follower(militia, c));
    follower(archer, c);
    follower(addtype("militia"), c);  // names are compared with case
    EXPECT_EQ(countfollowers(c, "Militia"), 5);
    // The last argument is an upper limit and the result is the number really freed: 2 of 5 here,
    // then 3 when 9 are asked for.
    EXPECT_EQ(removefollowers(c, "Militia", 2), 2);
    EXPECT_EQ(unit[m[0]].following, -1);
    EXPECT_EQ(unit[m[1]].following, -1);
    EXPECT_EQ(unit[m[2]].following, c);
    EXPECT_EQ(unit[dead].following, c);
    EXPECT_EQ(countfollowers(c, "Militia"), 3);
    EXPECT_EQ(removefollowers(c, "Militia", 9), 3);
    EXPECT_EQ(removefollowers(c, "Archer", 0), 0);
    EXPECT_EQ(removefollowers(-1, "Archer", 9), 0);
    EXPECT_EQ(countfollowers(c, "Archer"), 1);
    // Unlike the removal by name, this frees the dead follower as well, which is why the loop
    // checks every unit.
    removeallfollowers(c);
    for (i32 u = 0; u <= highestunit; u++) EXPECT_EQ(unit[u].following, -1);
}

TEST_F(FollowersTest, MoveFollowersTakesTheLivingOnTheSquare) {
    i32 c = leader();
    i32 a = follower(militia, c);
    i32 b = follower(militia, c);
    i32 away = follower(militia, c, 3, 3);
    i32 dead = follower(militia, c);
    unit[dead].hp = 0;
    // Only a and b count: one follower stands on another square and one is dead, and both stay
    // where they were.
    EXPECT_EQ(movefollowers(c, 1, 1, 5, 6), 2);
    for (i32 u : {a, b}) EXPECT_EQ(std::pair(unit[u].x, unit[u].y), std::pair(5, 6));
    EXPECT_EQ(unit[away].x, 3);
    EXPECT_EQ(unit[dead].x, 1);
    EXPECT_EQ(unit[com[c].unr].x, 1);  // the commander is the caller's
    EXPECT_EQ(movefollowers(-1, 1, 1, 5, 6), 0);
}

TEST_F(FollowersTest, BadFollowersAreThoseDeadOrElsewhere) {
    i32 c = leader(2, 2);
    i32 ok = follower(militia, c, 2, 2);
    i32 away = follower(militia, c, 3, 2);
    i32 dead = follower(militia, c, 2, 2);
    unit[dead].hp = 0;
    // A follower must be alive and on the square of the commander's unit. The one at 3,2 is a
    // single step away and is still let go.
    removebadfollowers(c);
    EXPECT_EQ(unit[ok].following, c);
    EXPECT_EQ(unit[away].following, -1);
    EXPECT_EQ(unit[dead].following, -1);
    // Without a unit the commander keeps nobody.
    com[c].unr = -1;
    removebadfollowers(c);
    EXPECT_EQ(unit[ok].following, -1);
}

TEST_F(FollowersTest, NobodyFollowsADeadCommanderWhereverTheyStand) {
    i32 alive = leader();
    i32 fallen = leader();
    i32 freed = leader();
    unit[com[fallen].unr].hp = -3;
    com[freed].unr = -1;
    i32 a = follower(militia, alive);
    // Stands far from its commander, but this repair looks at the commander and not at the
    // distance.
    i32 b = follower(militia, fallen, 6, 6);
    i32 d = follower(militia, freed);
    // Points above the highest commander in use, so the link leads to nobody and has to be cleared
    // as well.
    i32 e = follower(militia, highestcommander + 1);
    dontfollowdeadones();
    EXPECT_EQ(unit[a].following, alive);
    for (i32 u : {b, d, e}) EXPECT_EQ(unit[u].following, -1);
}

TEST_F(FollowersTest, ACommandGroupStandingApartIsSplitOneEach) {
    const i32 g = 77;
    i32 c0 = leader(1, 1, g);
    i32 c1 = leader(2, 2, g);
    i32 c2 = leader(3, 3, g);
    i32 c3 = leader(1, 1, g);
    // The first member sets the square for the group. c3 stands there with c0 and stays, while c1
    // and c2 stand elsewhere and each get a number of their own.
    enforcecomgroup(g);
    EXPECT_EQ(com[c0].group, g);
    EXPECT_EQ(com[c3].group, g);
    EXPECT_NE(com[c1].group, g);
    EXPECT_NE(com[c2].group, g);
    EXPECT_NE(com[c1].group, com[c2].group);
    std::set<i32> groups;
    for (i32 c = 0; c <= highestcommander; c++) groups.insert(com[c].group);
    // Group 77 and one new number each for c1 and c2.
    EXPECT_EQ(groups.size(), 3u);
}

TEST_F(FollowersTest, ADeadMemberLeavesAndTheNextIsTheAnchor) {
    const i32 g = 5;
    i32 c0 = leader(1, 1, g);
    i32 c1 = leader(2, 2, g);
    i32 c2 = leader(2, 2, g);
    i32 c3 = leader(1, 1, g);
    // With c0 dead, c1 becomes the anchor and the group's square moves to 2,2. c2 is there and
    // stays; c3 shares the dead one's square and is split off.
    unit[com[c0].unr].hp = 0;
    enforcecomgroup(g);
    EXPECT_EQ(com[c0].group, -1);
    EXPECT_EQ(com[c1].group, g);
    EXPECT_EQ(com[c2].group, g);
    EXPECT_NE(com[c3].group, g);
    // Only the first dead member leaves in one repair.
    unit[com[c1].unr].hp = 0;
    unit[com[c2].unr].hp = 0;
    enforcecomgroup(g);
    EXPECT_EQ(com[c1].group, -1);
    // Still in the group although its unit is dead, because c1 was the one taken out by this call.
    EXPECT_EQ(com[c2].group, g);
    // -1 marks a commander without a group, and c0 and c1 both carry it now. The call only has to
    // return.
    enforcecomgroup(-1);
}

TEST_F(FollowersTest, FreshGroupNumbersAreUnused) {
    // The number is fetched before the commander is made and is taken as soon as the leader
    // exists, so the next call must find another one.
    for (i32 c = 0; c < 50; c++) leader(1, 1, getemptycomgroup());
    std::set<i32> groups;
    for (i32 c = 0; c <= highestcommander; c++) {
        EXPECT_GE(com[c].group, 0);
        EXPECT_LT(com[c].group, MAXCOMGROUP);
        groups.insert(com[c].group);
    }
    EXPECT_EQ(groups.size(), 50u);
}

TEST_F(FollowersTest, RemoveUnitRecountsItsOldSquare) {
    i32 u = addunit(militia, 1, 4, 4);
    i32 v = addunit(militia, 1, 5, 5);
    addunit(militia, 2, 5, 5);
    recalcarmyhere();
    // An assertion, since the later zero would prove nothing if the square had not been counted
    // first.
    ASSERT_EQ(armyhere[4][4], 1);
    removeunit(u);
    // removeunit brings the square up to date itself; the test does not recalculate after it.
    EXPECT_EQ(armyhere[4][4], 0);
    EXPECT_EQ(square[4][4].defender, -1);
    EXPECT_EQ(unit[u].x, -1);
    EXPECT_EQ(unit[u].y, -1);
    removeunit(v);
    // The unit of owner 2 still stands there, so the square does not become empty.
    EXPECT_EQ(armyhere[5][5], 1);
    removeunit(-1);
}

TEST_F(FollowersTest, MonInPlayPrefersTheLiving) {
    i32 t = addtype("Once");
    i32 dead = addunit(t, 1);
    unit[dead].hp = UNIT_KILLEDHP;
    // A killed unit is the answer while its type has no living one. It has the lower number, so
    // the change after the second addunit comes from being alive and not from the order.
    EXPECT_EQ(moninplay(t), dead);
    i32 alive = addunit(t, 1);
    EXPECT_EQ(moninplay(t), alive);
    EXPECT_EQ(moninplay(addtype("Never")), -1);
}

TEST_F(FollowersTest, FollowerStrengthAndTheCache) {
    i32 c = leader();
    follower(militia, c);
    follower(militia, c);
    EXPECT_GT(followerstrength(c), 0);
    EXPECT_EQ(followerstrength(leader()), 0);
    comunitcache[3] = 8;
    comunitcache[4] = 9;
    // A commander's number clears that entry alone, and -1 clears the whole cache. An empty entry
    // holds -1.
    flushcomunitcache(3);
    EXPECT_EQ(comunitcache[3], -1);
    EXPECT_EQ(comunitcache[4], 9);
    flushcomunitcache(-1);
    for (i32 v : comunitcache) EXPECT_EQ(v, -1);
}

// Inside a followerscope the index answers as the scan does after each kind of write: units
// joining in and out of unit order, leaving, changing commander, a record emptied unannounced and
// used again, a record above those listed, and the whole table put back with the cache flushed.
TEST_F(FollowersTest, TheIndexListsTheScansUnitsThroughEveryKindOfWrite) {
    const i32 a = leader(), b = leader();
    std::vector<i32> m;
    for (i32 i = 0; i < 8; i++) m.push_back(addunit(militia, 1));
    // Lists a commander's followers through the index, or through the plain scan when
    // followers_plain is set. The callback returns false so that the walk goes on to the end, and
    // the switch is put back before returning.
    auto listed = [](i32 c, bool plain) {
        followers_plain = plain ? 1 : 0;
        std::vector<i32> got;
        forfollowers(c, [&](i32 u) {
            got.push_back(u);
            return false;
        });
        followers_plain = 0;
        return got;
    };
    // Opened before the first step and kept to the end of the test, so one index has to live
    // through all the changes.
    followerscope scope;
    std::vector<unitrec> kept;
    // The steps run in this order and build on each other: the record emptied in one is used again
    // in the next.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"join in unit order", [&] { for (i32 i : {1, 3, 5}) setfollowing(m[i], a); }},
        {"join before the listed ones", [&] { setfollowing(m[0], a); setfollowing(m[2], a); }},
        {"leave", [&] { leavearmy(m[3]); }},
        {"change commander", [&] { setfollowing(m[1], b); setfollowing(m[4], b); }},
        {"join again", [&] { setfollowing(m[3], a); setfollowing(m[3], a); }},
        {"emptied unannounced", [&] { resetunit(m[2]); }},
        {"emptied record made again", [&] { unit[m[2]].hp = 5; setfollowing(m[2], b); }},
        {"a record above the listed ones", [&] { setfollowing(addunit(archer, 1), a); }},
        {"the table put back whole", [&] {
             // Copies every record up to the last unit, including those that follow b, so the copy
             // back restores both armies.
             kept.assign(unit, unit + lastunit() + 1);
             removeallfollowers(a);
             // Asks the index while the army is gone, so that it has seen the empty state before
             // the records return. The flush is what tells it that they changed.
             EXPECT_TRUE(listed(a, false).empty());
             std::copy(kept.begin(), kept.end(), unit);  // the army is back, unannounced
             flushcomunitcache(-1);
         }},
        {"the second commander's army leaves", [&] { removeallfollowers(b); }},
    };
    i32 nonempty = 0;
    for (const auto& [what, step] : steps) {
        step();
        for (i32 c : {a, b}) {
            // Both commanders are compared after every step, as a unit changing sides must leave
            // one list and enter the other.
            EXPECT_EQ(listed(c, false), listed(c, true)) << what << ", commander " << c;
            // Counts the lists that had units in them, since two empty lists would agree without
            // proving anything. Traced through the steps it comes to 16 of 20.
            nonempty += !listed(c, false).empty();
        }
    }
    // m[1] and m[4] went to b, as did m[2] after it was emptied, and all three were then freed.
    // The archer was added last, so it is highestunit.
    EXPECT_EQ(listed(a, false), (std::vector<i32>{m[0], m[3], m[5], highestunit}));
    EXPECT_GT(nonempty, 12);
}

}  // namespace
