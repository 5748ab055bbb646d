// Teams: alliances between slots, team counts, and the two sides of a contested square.
#include <gtest/gtest.h>

#include "world/team.h"
#include "world/worldfixture.h"

namespace {

struct TeamTest : WorldTest {};

TEST_F(TeamTest, SameTeam) {
    cult[3].team = -1;
    cult[4].team = 0;
    cult[5].team = 0;
    cult[6].team = 7;
    cult[7].team = 7;
    struct Case {
        i32 a, b, same;
    } cases[] = {{3, 3, 1},   {4, 5, 0},   {6, 7, 1},  {3, 4, 0}, {6, 5, 0},
                 {-1, -1, 0}, {21, 21, 0}, {6, 21, 0}, {-1, 6, 0}};
    for (const Case& c : cases) EXPECT_EQ(sameteam(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST_F(TeamTest, FixteamsGivesEverySlotWithoutATeamOneOfItsOwn) {
    cult[2].team = 3;
    cult[9].team = 3;
    cult[4].team = 0;  // 0 is no team for alliances but is not replaced
    fixteams();
    EXPECT_EQ(cult[0].team, 100);
    EXPECT_EQ(cult[20].team, 120);
    EXPECT_EQ(cult[2].team, 3);
    EXPECT_EQ(cult[4].team, 0);
    for (i32 a = 0; a < MAXPLAYERS; a++)
        for (i32 b = a + 1; b < MAXPLAYERS; b++) EXPECT_EQ(sameteam(a, b), (a == 2 && b == 9) ? 1 : 0) << a << " " << b;
}

TEST_F(TeamTest, TeamMembersCountOnlyPlayingSlots) {
    const i16 controllers[] = {0, 1, 5, -1, -3, -4, 2, 4, 3};
    for (int p = 0; p < 9; p++) {
        controller[p] = controllers[p];
        cult[p].team = 6;
    }
    EXPECT_EQ(teammembers(6), 3);
    EXPECT_EQ(teammembers(7), 0);
    EXPECT_EQ(teamactive(6), 1);
    for (int p = 0; p < 16; p++) controller[p] = -1;
    controller[16] = 2;
    cult[16].team = 6;
    EXPECT_EQ(teamactive(6), 0);  // only slots 0..15 count
    controller[15] = -4;
    cult[15].team = 6;
    EXPECT_EQ(teamactive(6), 1);
}

TEST_F(TeamTest, SidesOfAContestedSquare) {
    addtestplane("Orvande", 10, 10);
    highestunit = 3;
    const i16 owners[] = {1, 2, 3, -1};
    for (i32 u = 0; u < 4; u++) {
        unit[u].owner = owners[u];
        unit[u].x = 4;
        unit[u].y = 4;
        unit[u].hp = 0;  // hit points are not looked at
    }
    cult[1].team = 100 + 1;
    cult[2].team = 9;
    cult[3].team = 9;
    squarerec& s = square[4][4];
    s.defender = -1;
    s.attacker = -1;
    for (i32 u = 0; u < 3; u++) {
        EXPECT_EQ(unitisdefender(u, 4, 4), 1);
        EXPECT_EQ(unitisattacker(u, 4, 4), 0);
    }
    s.defender = 1;
    s.attacker = 2;
    EXPECT_EQ(unitisdefender(0, 4, 4), 1);
    EXPECT_EQ(unitisattacker(0, 4, 4), 0);
    EXPECT_EQ(unitisattacker(1, 4, 4), 1);
    EXPECT_EQ(unitisattacker(2, 4, 4), 1);  // same team number as the attacker
    EXPECT_EQ(unitisdefender(2, 4, 4), 0);
    // No owner, another square, bad numbers.
    EXPECT_EQ(unitisdefender(3, 4, 4), 0);
    EXPECT_EQ(unitisdefender(0, 4, 5), 0);
    EXPECT_EQ(unitisdefender(-1, 4, 4), 0);
    EXPECT_EQ(unitisattacker(0, -1, 4), 0);
    EXPECT_EQ(unitisdefender(MAXUNITS, 4, 4), 0);
    s.defender = 99;  // a corrupt defender is no side of any unit
    EXPECT_EQ(unitisdefender(0, 4, 4), 0);
}

}  // namespace
