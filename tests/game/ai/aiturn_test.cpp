// The computer player's memory of enemy strengths, its threat and danger tests, the conquest plan's
// boldness, and whole turns on a generated world.
#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "battle/strength.h"
#include "game/ai/aiarmy.h"
#include "game/ai/aiturn.h"
#include "game/ai/plans.h"
#include "game/ai/waytogo.h"
#include "magic/ritual.h"
#include "mapview/shownunit.h"
#include "world/army.h"
#include "world/fx.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/resources.h"
#include "world/square.h"
#include "world/rulesfixture.h"
#include "world/state.h"
#include "world/terrainnumbers.h"
#include "world/terrainquery.h"
#include "worldgen/newworld.h"

namespace {

struct AiTest : RulesFixture {
    i32 foot = 0;
    i32 road = FIRSTTERR, goldfield = FIRSTTERR + 1, forest = FIRSTTERR + 2;
    void SetUp() override {
        RulesFixture::SetUp();
        foot = addtype("Footman", 10);
        testterrain(road);
        testterrain(goldfield).gold = 10;
        testterrain(forest, TF_BURNABLE);
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) {
                square[x][y].tnr = static_cast<i16>(road);
                for (i32 p = 0; p < MAXPLAYERS; p++) square[x][y].oldstr[p] = -1;
            }
        for (i16& v : c_plan) v = 0;
        for (i16& v : c_destx) v = -1;
        for (i16& v : c_desty) v = -1;
        avoidplayer = avoidclass = -1;
        activeplayer = 0;
        season = 0;
        aiuse_s = aiuse_f = aiuse_h = aiuse_d = aiuse_w = aiuse_g = aiuse_i = 0;
    }
};

TEST_F(AiTest, ThreatenedLocWeighsRememberedEnemiesWithinThree) {
    struct Case {
        const char* what;
        i32 ex, defender, remembered, threatened;
    };
    const Case cases[] = {
        {"61 three squares away", 8, 1, 61, 1},         // 610 > 600
        {"60 three squares away", 8, 1, 60, 0},         // 600 is not above 600
        {"61 four squares away", 9, 1, 61, 0},          // out of reach
        {"a team-mate's army", 8, 2, 500, 0},           // same team
        {"independents are no threat", 8, 16, 500, 0},  // defenders 16 and up are not counted
    };
    cult[0].team = cult[2].team = 1;
    cult[1].team = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (i32 x = 0; x < 12; x++) square[x][5].defender = -1;
        square[k.ex][5].defender = static_cast<i16>(k.defender);
        square[k.ex][5].oldstr[0] = k.remembered;
        EXPECT_EQ(threatenedloc(0, 5, 5, 40), k.threatened);
        square[k.ex][5].oldstr[0] = -1;
    }
}

TEST_F(AiTest, RememberedStrengthLastsUntilSeenOrForgotten) {
    // Forty known squares remember 60; the army there has grown since.
    for (i32 x = 0; x < 10; x++) addunit(foot, 1, x, 0);
    const i32 present = rememberedarmystrength(-1, 3, 0);
    ASSERT_GT(present, 0);
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 4; y++) {
            square[x][y].knownby[0] = KNOWN_BEFORE;
            square[x][y].oldstr[0] = 60;
        }
    EXPECT_EQ(rememberedarmystrength(0, 3, 0), 60);  // unseen: the memory holds
    RANDOMIZE(5);
    i32 forgotten = 0;
    for (i32 round = 0; round < 5; round++) updateoldstr(0);
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 4; y++) forgotten += square[x][y].oldstr[0] == -1;
    EXPECT_GT(forgotten, 0);  // about 40 x (1 - 0.95^5) = 9
    EXPECT_LT(forgotten, 25);
    // A forgotten square learns the present strength when asked; a seen one is refreshed.
    square[3][0].oldstr[0] = -1;
    EXPECT_EQ(rememberedarmystrength(0, 3, 0), present);
    EXPECT_EQ(square[3][0].oldstr[0], present);
    square[4][0].knownby[0] = KNOWN_SEEN;
    square[4][0].oldstr[0] = 60;
    updateoldstr(0);
    EXPECT_EQ(square[4][0].oldstr[0], present);
}

// What the computer player weighs of an army: what it would see (a disguised army as its disguise,
// the walls of a fortified mine counting), and only armies that it sees at all bar its way.
TEST_F(AiTest, StrengthsAreWeighedAsThePlayerSeesThem) {
    const i32 beast = addtype("Beast in Disguise", 40, 0, 0, {{fx_disguise, 1}});
    const i32 sheep = addtype("Sheep", 3);
    const i32 miner = addtype("Fortifying Miner", 10, 0, 0, {{fx_fortifymine, 1}});
    const i32 mine = FIRSTTERR + 3;
    testterrain(mine, TF_MINE);
    const i32 b = addunit(beast, 1, 2, 2);
    recalcarmyhere();
    const i32 seen = monstrength(-1, sheep, 3);
    ASSERT_LT(seen, manstrength(b));
    EXPECT_EQ(rememberedarmystrength(-1, 2, 2), seen) << "the disguise is what others see";
    EXPECT_EQ(rememberedarmystrength(0, 2, 2), seen);
    EXPECT_EQ(square[2][2].oldstr[0], seen);

    square[6][6].tnr = static_cast<i16>(mine);
    const i32 m = addunit(miner, 1, 6, 6);
    recalcarmyhere();
    EXPECT_EQ(rememberedarmystrength(-1, 6, 6), monstrength(-1, miner, unit[m].hp) * 150 / 100)
        << "the mine's walls count";

    // The way to (2, 2) and beyond: the army there bars it only when player 0 sees one of its units.
    const i32 c = addleader(foot, 0, 1, 2);
    recalcarmyhere();
    controller[1] = CONTROLLER_COMPUTER;
    activeplayer = 5;
    for (i32 k : {KNOWN_BEFORE, KNOWN_SEEN}) {
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) square[x][y].knownby[0] = static_cast<u8>(k);
        clearmiucache();
        startwaycache(-1);
        i32 dx = 0, dy = 0;
        waytogo(c, 1, 2, 3, 2, 0, &dx, &dy);  // strength 0: every army seen above 0 refuses its square
        startwaycache(-1);
        EXPECT_EQ(way(c, 2, 2), k == KNOWN_SEEN ? WAY_AITOOSTRONG : WAY_OK) << "knowledge " << k;
    }
}

// The strongest army of the other players on the main plane: only crowded squares count, at
// least five units and at least a tenth of the largest crowd met so far in the scan (columns
// outer, rows inner), weighed by the battle's own mix of ranged and melee units, no walls.
TEST_F(AiTest, TheWorldsStrongestArmyIsTheStrongestCrowd) {
    const i32 archer = monname2nbr("Archer", 0), spearman = monname2nbr("Spearman", 0);
    const i32 dragon = monname2nbr("Dragon", 0), rabbit = monname2nbr("Rabbit", 0);
    struct crowd {
        i32 x, y, owner, type, n;
    };
    struct Case {
        const char* what;
        std::vector<crowd> crowds;
        i32 p, expect;  // index of the crowd it weighs, -1 none
    };
    const Case cases[] = {
        {"six spearmen count, four dragons do not", {{3, 3, 1, spearman, 6}, {5, 5, 1, dragon, 4}}, 0, 0},
        {"the player's own crowd does not", {{3, 3, 0, spearman, 6}}, 0, -1},
        {"the independents do not", {{3, 3, 16, spearman, 30}}, 0, -1},
        {"the stronger of two", {{3, 3, 1, spearman, 6}, {7, 2, 2, archer, 9}}, 0, 1},
        {"a large crowd met first raises the bar", {{1, 8, 2, rabbit, 80}, {3, 3, 1, dragon, 7}}, 0, 0},
        {"a large crowd met later does not", {{3, 3, 1, dragon, 7}, {9, 8, 2, rabbit, 80}}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetunits();
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) square[x][y].defender = -1;
        for (const crowd& w : k.crowds) {
            for (i32 i = 0; i < w.n; i++) addunit(w.type, w.owner, w.x, w.y);
            square[w.x][w.y].defender = static_cast<i16>(w.owner);
        }
        recalcarmyhere();
        i32 want = 0;
        if (k.expect >= 0) {
            const crowd& w = k.crowds[static_cast<size_t>(k.expect)];
            want = armystrength2(-1, w.x, w.y, 0);
            ASSERT_GT(want, 0);
        }
        EXPECT_EQ(worldsstrongestarmy(k.p), want);
    }
    // Walls are left out.
    square[4][4].tnr = terrainnumber::CITADEL;
    resetunits();
    for (i32 i = 0; i < 3; i++) addunit(archer, 1, 4, 4);
    for (i32 i = 0; i < 5; i++) addunit(spearman, 1, 4, 4);
    square[4][4].defender = 1;
    recalcarmyhere();
    EXPECT_EQ(worldsstrongestarmy(0), armystrength2(-1, 4, 4, 0));
    EXPECT_LT(worldsstrongestarmy(0), armystrength2(-1, 4, 4, 1));
}

// Gathering unled men: on the player's own known squares only, when what the commander would take
// beats the square's minimum (its army's strength, half as much again and 10 on a citadel); the
// score falls with the distance and the way's cost, and by 500 for each commander already going.
TEST_F(AiTest, ARallyGathersUnledMenOnThePlayersOwnSquares) {
    const i32 citadel = FIRSTTERR + 5;
    testterrain(citadel, TF_CITADEL);
    const i32 c = addleader(foot, 0, 1, 1);
    const i32 other = addleader(foot, 0, 1, 8);
    struct Case {
        const char* what;
        i32 owner, known, terrain, heading;
        bool found;
    };
    const Case cases[] = {
        {"own square", 0, KNOWN_BEFORE, road, 0, true},
        {"another player's square", 1, KNOWN_BEFORE, road, 0, false},
        {"an unknown square", 0, 0, road, 0, false},
        {"own citadel", 0, KNOWN_BEFORE, citadel, 0, true},
        {"a commander already going", 0, KNOWN_BEFORE, road, 1, true},
    };
    const i32 str = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetunits();
        highestcommander = -1;
        ASSERT_EQ(addleader(foot, 0, 1, 1), c);
        ASSERT_EQ(addleader(foot, 0, 1, 8), other);
        for (i32 i = 0; i < 8; i++) addunit(foot, 0, 5, 1);
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) {
                square[x][y].knownby[0] = KNOWN_BEFORE;
                putsquareowner(x, y, 0);
            }
        square[5][1].knownby[0] = static_cast<u8>(k.known);
        square[5][1].tnr = static_cast<i16>(k.terrain);
        putsquareowner(5, 1, k.owner);
        c_destx[other] = static_cast<i16>(k.heading ? 5 : -1);
        c_desty[other] = static_cast<i16>(k.heading ? 1 : -1);
        recalcarmyhere();
        i32 men = 0;
        const i32 rs = rallystrength(c, 5, 1, &men);
        ASSERT_EQ(men, 8);
        const i32 minimum = k.terrain == citadel ? str * 3 / 2 + 10 : str;
        const i32 want = (rs - minimum) * 4 + 100 - 10 * 4 - 4 - 500 * k.heading;
        i32 x = 0, y = 0;
        const i32 score = aiplan_rally(c, str, &x, &y);
        if (k.found && want > 0) {
            EXPECT_EQ(score, want);
            EXPECT_EQ(x, 5);
            EXPECT_EQ(y, 1);
        } else {
            EXPECT_EQ(score, 0);
            EXPECT_EQ(x, -1);
        }
    }
}

// A friendly move seeks the team's squares where the planned ritual is worth most: its worth less
// one, ten a square of distance and the way's cost; a square under threat is dropped, an enemy's
// square never counts.
TEST_F(AiTest, AFriendlyMoveSeeksTheTeamsSquareForThePlannedRitual) {
    initrituals();
    i32 r = -1;
    for (i32 k = 1; k <= highestritual && r < 0; k++) {
        const ritualrec& rec = ritual[k];
        // A ritual of a land terrain a footman crosses at one point a square, paid in resources.
        if (rec.treq >= 0 && validterrain(rec.treq) && terrdata[rec.treq].movecost == 1 &&
            !(terrdata[rec.treq].flags & (TF_WATER | TF_FROZENWATER)) && rec.cost[0].kind >= 0 &&
            rec.cost[0].kind <= RES_RELICS && (rec.cost[1].kind < 0 || rec.cost[1].kind <= RES_RELICS))
            r = k;
    }
    ASSERT_GT(r, 0);
    cult[0].team = cult[2].team = 1;
    cult[1].team = 2;
    struct Case {
        const char* what;
        i32 owner;
        bool threat;
        i32 score;
    };
    const i32 worth = 200 * ritual[r].level;
    const Case cases[] = {
        {"own square", 0, false, worth - 1 - 30 - 3},
        {"a team-mate's square", 2, false, worth - 1 - 30 - 3},
        {"an enemy's square", 1, false, 0},
        {"a threatened square", 0, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetunits();
        highestcommander = -1;
        const i32 c = addleader(foot, 0, 1, 1);
        com[c].airitual = static_cast<i16>(r);
        for (i32& v : cult[0].res) v = 99999;
        recalcarmyhere();
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) {
                square[x][y].knownby[0] = KNOWN_BEFORE;
                square[x][y].owner = -1;
                square[x][y].defender = -1;
            }
        square[4][1].tnr = static_cast<i16>(ritual[r].treq);
        putsquareowner(4, 1, k.owner);
        if (k.threat) {
            square[6][3].defender = 1;
            square[6][3].oldstr[0] = 1000;
        }
        i32 x = 0, y = 0;
        EXPECT_EQ(aiplan_friendly(c, 10, &x, &y), k.score);
        EXPECT_EQ(x, k.score > 0 ? 4 : -1);
        square[6][3].oldstr[0] = -1;
    }
}

TEST_F(AiTest, ConquestIsBolderAgainstHumans) {
    // Strength 140: 140*100/200-15 = 55 against a computer, 140*100/175-15 = 65 against a human.
    const i32 c = addleader(foot, 0, 1, 1);
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].knownby[0] = KNOWN_BEFORE;
    square[5][5].tnr = static_cast<i16>(goldfield);
    square[5][5].owner = 1;
    square[5][5].oldstr[0] = 60;
    for (i32 ctl : {CONTROLLER_COMPUTER, CONTROLLER_HUMAN}) {
        controller[1] = static_cast<i16>(ctl);
        i32 x = 0, y = 0;
        const i32 score = aiplan_conquer(c, 140, &x, &y);
        if (ctl == CONTROLLER_COMPUTER) {
            EXPECT_EQ(score, 0);
            EXPECT_EQ(x, -1);
        } else {
            // 75*10-1 + 10 (a human owner) - 60 remembered - 40 for the distance = 659, less twice
            // the way's 4 points.
            EXPECT_EQ(score, 659 - 8);
            EXPECT_EQ(x, 5);
            EXPECT_EQ(y, 5);
        }
    }
}

TEST_F(AiTest, DangerousStepsOntoBurnableGroundAndThinIce) {
    const i32 burner = addtype("Fire imp", 10, 0, 0, {{fx_burn, 100}});
    const i32 c = addleader(foot, 0, 1, 1);
    addfollower(burner, c);
    square[2][1].tnr = static_cast<i16>(forest);
    struct Case {
        const char* what;
        i32 apused, seas;
        i32 dx;
        i32 danger;
    };
    const Case cases[] = {
        {"fresh in summer", 0, 0, 1, 0},
        {"tired in summer", 1, 0, 1, 1},
        {"fresh in winter", 0, 2, 1, 1},
        {"not burnable", 1, 0, -1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        unit[com2unit(c)].apused = static_cast<i16>(k.apused);
        season = static_cast<i16>(k.seas);
        seasondelay = 3;
        EXPECT_EQ(dangerousmove(c, k.dx, 0), k.danger);
    }
    season = 0;
    unit[com2unit(c)].apused = 0;
    square[2][1].tnr = TERR_VOID;
    EXPECT_EQ(dangerousmove(c, 1, 0), 1);
}

TEST_F(AiTest, TiesKeepTheEarlierPlanAndExplorersKeepTheirTarget) {
    const i32 c = addleader(foot, 0, 1, 1);
    // An old exploration target still unknown is kept with score 40.
    c_plan[c] = AIPLAN_EXPLORE;
    c_destx[c] = 8;
    c_desty[c] = 8;
    i32 x = 0, y = 0;
    EXPECT_EQ(aiplan_explore(c, 10, &x, &y), 40);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(aiplan_farexplore(c, 10, &x, &y), 40);
    // Once known it is dropped; exploring near by never picks a square of the Void.
    square[8][8].knownby[0] = KNOWN_BEFORE;
    for (i32 xx = 0; xx < 12; xx++)
        for (i32 yy = 0; yy < 10; yy++) square[xx][yy].tnr = TERR_VOID;
    square[1][1].tnr = static_cast<i16>(road);
    RANDOMIZE(3);
    EXPECT_EQ(aiplan_explore(c, 10, &x, &y), 0);
}

// A commander whose step takes it onto flames dies there: its turn ends with it and the player's
// other commanders still move.
TEST_F(AiTest, ACommanderSlainByTheSquareItEntersEndsItsTurn) {
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].tnr = x < 6 ? TERR_FLAMES : static_cast<i16>(road);
    square[1][1].tnr = static_cast<i16>(road);
    controller[0] = CONTROLLER_COMPUTER;
    gameturn = -1;  // a player without a citadel stays in the game
    const i32 doomed = addleader(foot, 0, 1, 1);
    const i32 body = com[doomed].unr;
    unit[body].hp = 1;
    const i32 other = addleader(foot, 0, 9, 5);
    const i32 ox = unit[com[other].unr].x, oy = unit[com[other].unr].y;
    calcarmyhere(1, 1);
    calcarmyhere(9, 5);
    RANDOMIZE(5);
    moveallcomputercommanders(0);
    EXPECT_LT(unit[body].hp, 1) << "the flames took it";
    EXPECT_EQ(com[doomed].unr, -1);
    EXPECT_TRUE(unit[com[other].unr].x != ox || unit[com[other].unr].y != oy) << "the next commander moved";
}

// Whole turns of one computer player with several commanders on a generated world.
struct AiGameTest : ::testing::Test {
    static constexpr i32 WALKER = MAXMONSTERS - 1;
    std::vector<i32> play(u32 seed, i32 commanders, i32 months, i32* moves) {
        preparetables();
        makenewworld(50, 36, 1, seed, seed);
        memset(&mondata[WALKER], 0, sizeof mondata[WALKER]);
        snprintf(mondata[WALKER].name, sizeof mondata[WALKER].name, "Walker");
        monstertablechanged();
        mondata[WALKER].hp = 10;
        mondata[WALKER].str = 3;
        resetunits();
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            controller[p] = p == 0 ? CONTROLLER_COMPUTER : CONTROLLER_SPECIAL;
            cult[p].team = -1;
            playerclass[p] = -1;
        }
        for (i16& v : c_plan) v = 0;
        for (i16& v : c_destx) v = -1;
        for (i16& v : c_desty) v = -1;
        activeplayer = 0;
        gameturn = -1;  // the player has no citadel: it must not be eliminated
        RANDOMIZE(seed);
        for (i32 i = 0; i < commanders; i++) {
            i32 x, y;
            do {
                x = plane[0].x + GFARAND(plane[0].w);
                y = GFARAND(plane[0].h);
            } while (!validterrain(square[x][y].tnr) || issea(x, y) || mpcostquery(-1, x, y) > 5);
            unitrec& u = unit[i];
            resetunit(i);
            u.mnr = WALKER;
            u.owner = 0;
            u.hp = 10;
            u.x = x;
            u.y = y;
            u.following = -1;
            com[i].unr = i;
            com[i].reserved = -1;
            com[i].airitual = 0;
        }
        highestunit = highestcommander = commanders - 1;
        recalcarmyhere();
        updateknownby(0);
        std::vector<i32> trail;
        *moves = 0;
        for (i32 m = 0; m < months; m++) {
            for (i32 u = 0; u <= highestunit; u++) unit[u].apused = 0;
            std::vector<i32> before;
            for (i32 u = 0; u < commanders; u++) before.push_back(unit[u].x * 1000 + unit[u].y);
            runaiplayer(0);
            for (i32 u = 0; u < commanders; u++) {
                trail.push_back(unit[u].x * 1000 + unit[u].y);
                *moves += trail.back() != before[u];
            }
            updateknownby(0);
        }
        return trail;
    }
    void TearDown() override {
        resetunits();
        memset(&mondata[WALKER], 0, sizeof mondata[WALKER]);
    }
};

TEST_F(AiGameTest, CommandersMoveAndTheSameSeedGivesTheSameMoves) {
    i32 moves1 = 0, moves2 = 0;
    const std::vector<i32> a = play(17, 6, 8, &moves1);
    i32 owned = 0;
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) owned += square[x][y].owner == 0;
    const std::vector<i32> b = play(17, 6, 8, &moves2);
    EXPECT_EQ(a, b);
    // Six commanders over eight months: a third of the commander-months move (a turn that makes no
    // move fails here).
    EXPECT_GT(moves1, 8);
    EXPECT_GT(owned, 6);  // they took squares on their way
}

}  // namespace
