// One step of an army through every check of move and groupmove on a tiny world: the result codes
// in their order, portals and the Void, the price, the followers, conquest and spies, battle marks,
// fire and sight.
#include <gtest/gtest.h>

#include <vector>

#include "world/armymove.h"
#include "world/draws.h"
#include "world/fires.h"
#include "world/followers.h"
#include "world/knownby.h"
#include "world/movement.h"
#include "world/rulesfixture.h"
#include "world/square.h"

namespace {

// Gives the tests one ordinary type of unit and a helper that builds whole armies from it.
struct ArmyMoveTest : RulesFixture {
    i32 foot = 0;
    void SetUp() override {
        RulesFixture::SetUp();
        foot = addtype("Footman");
    }
    // Adds the leader first and his followers straight after, so tests reach the followers as
    // com[c].unr + 1 and up. The cache is recounted last because a step reads it; a test that adds
    // or moves units on its own afterwards has to recount too.
    i32 army(i32 owner, i32 x, i32 y, i32 followers = 1, i32 type = -1) {
        i32 c = addleader(type < 0 ? foot : type, owner, x, y);
        for (i32 i = 0; i < followers; i++) addfollower(foot, c);
        // A different group number for each commander keeps separately built armies from being
        // taken for one group.
        com[c].group = 100 + c;
        calcarmyhere(x, y);
        return c;
    }
};

TEST_F(ArmyMoveTest, ChecksRunInTheirOrder) {
    struct Case {
        // The set function changes the army or the world after the army has been built, so each
        // case differs from a legal step in what it sets or in its target square.
        const char* what;
        std::function<void(i32 c)> set;
        i32 tx, ty;
        i32 expected;
    };
    const i32 rooted = addtype("Tree", 10, 0, MT_STATIONARY);
    // Some cases break two rules at once to show which is tested first. The square (30,5) is off
    // every plane and also not adjacent, and the answer is MOVE_NOPLANE.
    const Case cases[] = {
        {"onto its own square, before the plane test", [](i32) {}, 5, 5, MOVE_SAMESQUARE},
        {"off every plane", [](i32) {}, 30, 5, MOVE_NOPLANE},
        {"two squares away without a portal", [](i32) {}, 7, 5, MOVE_NOTADJACENT},
        {"a follower without points", [](i32 c) { unit[com[c].unr + 1].apused = 3; }, 6, 5, MOVE_NOPOINTS},
        {"an insane fit", [](i32 c) { unit[com[c].unr].aff |= AFF_INSANEFIT; }, 6, 5, MOVE_INSANEFIT},
        {"a battle due on its square", [](i32) { armyhere[5][5] = ARMYHERE_BATTLE; }, 6, 5, MOVE_MAYNOTMOVE},
        {"into the sea", [](i32) { square[6][5].tnr = TERR_SEA; }, 6, 5, MOVE_MAYNOTENTER},
        {"a stationary leader", [&](i32 c) { unit[com[c].unr].mnr = static_cast<i16>(rooted); }, 6, 5, MOVE_STATIONARY},
        {"a plain step", [](i32) {}, 6, 6, MOVE_OK},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetunits();
        // Earlier cases turned this square into sea and wrote a battle mark; left in place, either
        // would make later steps fail for the wrong reason.
        square[6][5].tnr = TERR_PLAIN;
        memset(armyhere, 0, sizeof armyhere);
        i32 c = army(0, 5, 5);
        k.set(c);
        // The random state is kept so that the test can count draws. A check, or a refused step,
        // that used up random numbers would change what happens later in the game.
        randstate s = saverand();
        EXPECT_EQ(movecheck(c, k.tx, k.ty), k.expected) << "the check alone gives move's answer";
        EXPECT_EQ(drawssince(s), 0);
        EXPECT_EQ(move(c, k.tx, k.ty), k.expected);
        i32 u = com[c].unr;
        if (k.expected != MOVE_OK) {
            EXPECT_EQ(unit[u].x, 5) << "a refused step changes nothing";
            EXPECT_EQ(drawssince(s), 0);
        } else {
            EXPECT_EQ(unit[u].x, 6);
            EXPECT_EQ(unit[u + 1].x, 6) << "the follower comes along";
        }
    }
    // A commander number below 0 or above the highest one must be turned down before it is used as
    // an index.
    EXPECT_EQ(move(-1, 1, 1), MOVE_NOCOMMANDER);
    EXPECT_EQ(move(highestcommander + 1, 1, 1), MOVE_NOCOMMANDER);
    EXPECT_EQ(moverefusal(MOVE_OK), nullptr);
    EXPECT_STREQ(moverefusal(MOVE_INSANEFIT), "The commander is insane and doesn't want to move");
    EXPECT_STREQ(moverefusal(MOVE_MAYNOTENTER), "Not possible right now");
}

TEST_F(ArmyMoveTest, UnitsJoinOnlyAnArmyOfTheirOwnerOnTheirSquare) {
    struct Case {
        const char* what;
        i32 owner, x, y, hp;
        bool body;  // the commander's own unit
        bool joins;
    } cases[] = {
        {"a unit of the owner beside him", 0, 5, 5, 10, false, true},
        {"another player's unit", 1, 5, 5, 10, false, false},
        {"a unit on the next square", 0, 6, 5, 10, false, false},
        {"a dead unit", 0, 5, 5, 0, false, false},
        {"the commander himself", 0, 5, 5, 10, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetunits();
        const i32 c = army(0, 5, 5, 0);
        const i32 u = k.body ? com[c].unr : addunit(foot, k.owner, k.x, k.y);
        unit[u].hp = static_cast<i16>(k.hp);
        // joincheck answers with null when the unit may join and with something else when it may
        // not, and joinarmy must come to the same decision.
        EXPECT_EQ(joincheck(c, u) == nullptr, k.joins);
        EXPECT_EQ(joinarmy(c, u), k.joins ? 1 : 0);
        EXPECT_EQ(unit[u].following, k.joins ? c : -1);
        EXPECT_EQ(countcomunits(c), k.joins ? 1 : 0) << "the follower count follows";
        // This also runs for units that were refused, so leaving an army must do no harm to a unit
        // that follows nobody.
        leavearmy(u);
        EXPECT_EQ(unit[u].following, -1);
        EXPECT_EQ(countcomunits(c), 0);
    }
}

TEST_F(ArmyMoveTest, StepsAreChargedAndPortalsLeadOneWay) {
    square[6][5].tnr = TERR_FOREST;
    i32 c = army(0, 5, 5);
    i32 u = com[c].unr;
    ASSERT_EQ(move(c, 6, 5), MOVE_OK);
    // The price is asked for after the step, when the army already stands on the forest square,
    // and must still equal what was charged.
    EXPECT_EQ(unit[u].apused, mpcostquery(c, 6, 5));
    EXPECT_EQ(unit[u + 1].apused, unit[u].apused) << "followers pay the same";
    // The step has to recount both squares: the two units appear in the new count and disappear
    // from the old one.
    EXPECT_EQ(getarmyhere(6, 5), 2);
    EXPECT_EQ(getarmyhere(5, 5), 0);

    resetunits();
    // Two squares belong together by the size of their number. The positive one is an entrance,
    // the negative one an exit.
    square[2][2].portal = 4;
    square[9][8].portal = -4;
    c = army(0, 2, 2);
    u = com[c].unr;
    EXPECT_EQ(move(c, 9, 8), MOVE_NOTADJACENT) << "the exit must be known";
    square[9][8].knownby[0] = KNOWN_BEFORE;
    ASSERT_EQ(move(c, 9, 8), MOVE_OK);
    EXPECT_EQ(unit[u].x, 9);
    EXPECT_EQ(unit[u].apused, 1) << "a portal step costs 1";
    // The way back is made known first, so the refusal that follows can come only from the
    // negative number and not from missing knowledge.
    square[2][2].knownby[0] = KNOWN_BEFORE;
    EXPECT_EQ(move(c, 2, 2), MOVE_NOTADJACENT) << "a negative number is an exit only";
    square[9][8].portal = 4;
    EXPECT_EQ(move(c, 2, 2), MOVE_OK) << "a tunnel carries the same number at both ends";
}

TEST_F(ArmyMoveTest, TheVoidOfAnotherPlaneThrowsTheArmyIntoTheVoidPlane) {
    // The Void is recognised by its place in the plane table, so four planes are added before it;
    // the assertion below stops the test if its number is not PLANE_VOID.
    for (const char* n : {"Agartha", "Inferno", "Hades", "Elemental Planes"}) addtestplane(n, 4, 4);
    i32 v = addtestplane("Void", 16, 8, TERR_VOID);
    ASSERT_EQ(v, PLANE_VOID);
    square[6][5].tnr = TERR_VOID;
    i32 c = army(0, 5, 5);
    i32 u = com[c].unr;
    randstate s = saverand();
    ASSERT_EQ(move(c, 6, 5), MOVE_OK);
    const planerec& p = plane[PLANE_VOID];
    // On this plane of 16 by 8 the landing place lies in the middle half: x from 4 to 11 within
    // the plane and y from 2 to 5.
    EXPECT_GE(unit[u].x, p.x + 4);
    EXPECT_LT(unit[u].x, p.x + 12);
    EXPECT_GE(unit[u].y, 2);
    EXPECT_LT(unit[u].y, 6);
    // The follower lands on the leader's column, so the place is drawn for the army and not for
    // each unit.
    EXPECT_EQ(unit[u + 1].x, unit[u].x);
    EXPECT_GE(drawssince(s), 2);
}

TEST_F(ArmyMoveTest, FollowersAwayOrDeadAreDropped) {
    i32 c = army(0, 5, 5, 3);
    i32 u = com[c].unr;
    // The unit is moved by hand and still follows the commander. The step must cut that link and
    // must not pull the unit along.
    unit[u + 2].x = 1;  // alive elsewhere
    unit[u + 3].hp = 0;
    ASSERT_EQ(move(c, 6, 6), MOVE_OK);
    EXPECT_EQ(unit[u + 1].x, 6);
    EXPECT_EQ(unit[u + 2].x, 1);
    EXPECT_EQ(unit[u + 2].following, -1);
    EXPECT_EQ(unit[u + 3].following, -1);
    EXPECT_EQ(unit[u + 3].x, 5);
}

// The new square's hazards strike the army that stepped there, in unit order (a follower below the
// commander's record first), and nobody else: not the player's other units there, not the
// followers dropped on the way, not a follower already waiting on the square.
TEST_F(ArmyMoveTest, TheNewSquaresHazardsStrikeTheArmyThatSteppedThere) {
    // The hook is a lambda without captures, so it can reach the list only because the list is
    // static. A static list also outlives the test, hence the clear before use.
    static std::vector<i32> struck;
    struck.clear();
    worldhook.weaponhit = [](i32, i32 target, i32, i64) { struck.push_back(target); };
    square[6][6].tnr = TERR_FLAMES;
    // Added before the army, this unit has a lower record number than the leader, which is what
    // makes the order of the strikes visible.
    const i32 low = addunit(foot, 0, 5, 5);
    const i32 waiting = addunit(foot, 0, 6, 6);
    const i32 c = army(0, 5, 5, 3);
    const i32 u = com[c].unr;
    const i32 bystander = addunit(foot, 0, 6, 6);
    const i32 enemy = addunit(foot, 1, 6, 6);
    unit[low].following = c;
    // A follower who already stands on the target square did not take part in the step, so it is
    // released and not struck.
    unit[waiting].following = c;
    unit[u + 2].x = 1;  // alive elsewhere: dropped
    unit[u + 3].hp = 0;
    calcarmyhere(5, 5);
    calcarmyhere(6, 6);
    ASSERT_EQ(move(c, 6, 6), MOVE_OK);
    // Of the units that follow the commander, u + 2 is elsewhere, u + 3 is dead and one already
    // waits on the target. That leaves the low follower, the leader and u + 1.
    EXPECT_EQ(struck, (std::vector<i32>{low, u, u + 1}));
    EXPECT_EQ(unit[waiting].following, -1);
    (void)bystander;
    (void)enemy;
}

TEST_F(ArmyMoveTest, AnEmptyEnemySquareIsTakenAndItsSpiesAreKilled) {
    square[6][5].tnr = TERR_FARM;
    square[6][5].owner = 1;
    i32 scout = addtype("Scout", 5, RES_NONCOMBATANT);
    i32 c = army(0, 5, 5);
    // The scout cannot fight, so its presence neither stops the step nor starts a battle, and the
    // square can still change hands.
    i32 spy = addunit(scout, 1, 6, 5);
    calcarmyhere(6, 5);
    square[6][5].knownby[0] = KNOWN_SEEN;
    ASSERT_EQ(move(c, 6, 5), MOVE_OK);
    EXPECT_NE(getarmyhere(6, 5), -1) << "no battle with a scout";
    EXPECT_EQ(getsquareowner(6, 5), 0);
    EXPECT_LE(unit[spy].hp, 0);
    ASSERT_FALSE(messages.empty());
    // The message goes to the spy's owner, not to the player who moved.
    EXPECT_EQ(messages.back().to, 1);
    EXPECT_EQ(messages.back().title, "Unit killed");
    EXPECT_EQ(messages.back().text, "A Scout on scouting mission was found and killed.");
    EXPECT_GE(getknownby(0, 6, 5), KNOWN_SEEN);
    EXPECT_GE(getknownby(0, 7, 6), KNOWN_SEEN) << "sight from the new square";
}

TEST_F(ArmyMoveTest, EnteringAHostileArmyMarksTheBattle) {
    i32 c = army(0, 5, 5);
    i32 u = com[c].unr;
    army(1, 6, 5, 0);
    ASSERT_EQ(move(c, 6, 5), MOVE_OK);
    EXPECT_EQ(armyhere[6][5], ARMYHERE_BATTLE);
    EXPECT_EQ(square[6][5].attacker, 0);
    // Spending the points keeps an army that has started a battle from walking out of it in the
    // same turn.
    EXPECT_EQ(getunitapleft(u), 0) << "the attacker's units there lose their points";
    EXPECT_EQ(getunitapleft(u + 1), 0);
    // Two reasons apply here, a battle due on the square and no points left. The points are tested
    // first, so theirs is the answer.
    EXPECT_EQ(move(c, 5, 5), MOVE_NOPOINTS);

    // A second attacker joins a battle already marked: the first stays the attacker.
    i32 d = army(2, 7, 5, 0);
    // Player 2 comes in from the other side. The recount after his step must not choose the
    // attacker anew.
    ASSERT_EQ(move(d, 6, 5), MOVE_OK);
    EXPECT_EQ(armyhere[6][5], ARMYHERE_BATTLE);
    EXPECT_EQ(square[6][5].attacker, 0);
}

TEST_F(ArmyMoveTest, BurningArmiesSetForestsAlightExceptInWinter) {
    i32 firebird = addtype("Firebird", 10, 0, 0, {{fx_burn, 100}});
    // The same step is made twice and only the season differs; in season 2 the forest must not
    // catch fire.
    for (i16 s : {0, 2}) {
        resetunits();
        season = s;
        square[6][5].tnr = TERR_FOREST;
        square[6][5].burn = 0;
        i32 c = army(0, 5, 5, 0, firebird);
        ASSERT_EQ(move(c, 6, 5), MOVE_OK);
        EXPECT_EQ(square[6][5].burn, s == 2 ? 0 : BURN_BURNING) << s;
    }
    // The season is a global, so it is put back for the tests that follow.
    season = 0;
}

TEST_F(ArmyMoveTest, AGroupMovesTogetherOrNotAtAll) {
    i32 a = army(0, 5, 5, 0);
    i32 b = army(0, 5, 5, 0);
    com[b].group = com[a].group;
    com[a].repritual = 7;
    unit[com[b].unr].apused = 3;
    // The target is adjacent and what stops the group is b's spent points, yet a group of several
    // reports MOVE_NOTADJACENT whatever the cause. The leader a, who could have gone alone, must
    // stay.
    EXPECT_EQ(groupmove(com[a].group, 6, 5), MOVE_NOTADJACENT);
    EXPECT_EQ(unit[com[a].unr].x, 5);
    EXPECT_EQ(com[a].repritual, 7) << "a refused group keeps its rituals";
    unit[com[b].unr].apused = 0;
    EXPECT_EQ(groupmove(com[a].group, 6, 5), MOVE_OK);
    EXPECT_EQ(unit[com[a].unr].x, 6);
    EXPECT_EQ(unit[com[b].unr].x, 6);
    // The repeated ritual is dropped once the group has really moved, not when the move is merely
    // tried.
    EXPECT_EQ(com[a].repritual, 0);

    // Giving b a group of his own leaves one member in it, and then the exact reason comes
    // through.
    com[b].group = 999;
    unit[com[b].unr].apused = 3;
    EXPECT_EQ(groupmove(999, 7, 5), MOVE_NOPOINTS) << "a group of one gives move's code";
    EXPECT_EQ(groupmove(-1, 7, 5), MOVE_NOCOMMANDER);
    EXPECT_EQ(groupmove(12345, 7, 5), MOVE_NOCOMMANDER);
}

TEST_F(ArmyMoveTest, PickingUpACommanderBringsItsMobileFollowers) {
    i32 rooted = addtype("Tree", 10, 0, MT_STATIONARY);
    i32 a = army(0, 5, 5, 0);
    i32 b = army(0, 5, 5, 2);
    i32 tree = addfollower(rooted, b);
    i32 foreign = addunit(foot, 1, 5, 5);
    unit[foreign].following = b;
    EXPECT_EQ(countcomunits(a), 0);
    // Three units change over: commander b's own unit and his two footmen. The stationary tree and
    // the other player's unit go on following b.
    EXPECT_EQ(pickupunit(a, com[b].unr), 3);
    EXPECT_EQ(unit[tree].following, b);
    EXPECT_EQ(unit[foreign].following, b);
    EXPECT_EQ(countcomunits(a), 3);
    EXPECT_EQ(pickupunit(-1, 0), 0);
    EXPECT_EQ(countcomunits(-1), 0);
}

// Cave Wall: an army with a tunneller digs its way in and leaves rock ground; one that passes
// through walls walks in and leaves the wall; any other stays out.
TEST_F(ArmyMoveTest, TunnellersDigThroughCaveWall) {
    const i32 digger = addtype("Digger", 10, 0, MT_TUNNELING);
    const i32 ghost = addtype("Ghost", 10, 0, MT_PASSWALL);
    // One tunneller is enough for the whole army, but passing through walls is no help to a
    // companion: a ghost leading a footman is refused.
    struct Case {
        const char* what;
        i32 leader, follower;
        i32 result, terrain;
    } cases[] = {
        {"a tunnelling leader digs", digger, foot, MOVE_OK, TERR_ROCKGROUND},
        {"a tunnelling follower digs for the army", foot, digger, MOVE_OK, TERR_ROCKGROUND},
        {"walls are no wall to spirits", ghost, ghost, MOVE_OK, TERR_CAVEWALL},
        {"a spirit with a walker in tow stays out", ghost, foot, MOVE_MAYNOTENTER, TERR_CAVEWALL},
        {"walkers stay out", foot, foot, MOVE_MAYNOTENTER, TERR_CAVEWALL},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetunits();
        // An earlier case has dug the wall away, so it is built again each time.
        square[6][5].tnr = TERR_CAVEWALL;
        // The army helper adds footmen as followers, so the army is put together by hand, and the
        // recount the helper would do has to be done here.
        i32 c = addleader(k.leader, 0, 5, 5);
        addfollower(k.follower, c);
        calcarmyhere(5, 5);
        EXPECT_EQ(move(c, 6, 5), k.result);
        EXPECT_EQ(getterrain(6, 5), k.terrain);
        EXPECT_EQ(unit[com[c].unr].x, k.result == MOVE_OK ? 6 : 5);
    }
}

TEST_F(ArmyMoveTest, ASentryOrderTakesOnlyThePlayersGroup) {
    const i32 a = army(0, 5, 5, 0), b = army(0, 5, 5, 0), other = army(1, 5, 5, 0), apart = army(0, 2, 2, 0);
    // Two players use the same group number, so the order has to look at the owner as well as the
    // group.
    com[a].group = com[b].group = com[other].group = 5;
    com[apart].group = 6;
    setsentry(0, -1);
    EXPECT_EQ(com[a].group, 5) << "no group, no sentry";
    setsentry(0, 5);
    // A group of -2 marks a commander on sentry, so the old group number is lost when the order is
    // given.
    EXPECT_EQ(com[a].group, -2);
    EXPECT_EQ(com[b].group, -2);
    EXPECT_EQ(com[other].group, 5) << "another player's commander is not ordered";
    EXPECT_EQ(com[apart].group, 6);
}

}  // namespace
