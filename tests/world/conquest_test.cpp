// Conquest of squares and the elimination of players on fixture worlds: who takes a square, the
// items found there, digging, the elimination texts, common cause, the winner, and the chain in
// which a conquest ends a player whose land is handed on and conquered in turn.
#include <gtest/gtest.h>

#include "world/army.h"
#include "world/conquest.h"
#include "world/creation.h"
#include "world/elimination.h"
#include "world/item.h"
#include "world/knownby.h"
#include "world/names.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "world/state.h"
#include "world/team.h"
#include "worldgen/plane.h"

namespace {

struct ConqTest : RulesFixture {
    i32 soldier = 0, giant = 0;
    i32 fightwinner = -1;
    static inline ConqTest* self = nullptr;
    void SetUp() override {
        RulesFixture::SetUp();
        self = this;
        soldier = addtype("Soldier", 10);
        giant = addtype("Giant", 50);
        for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].team = static_cast<i16>(100 + p);
        for (citadelloss& l : lastcitadelloss) l = citadelloss{};
        // The battle's winner as the battle would leave it.
        worldhook.battlewinner = [] { return self->fightwinner; };
        worldhook.clearbattlewinner = [] { self->fightwinner = -1; };
        // Messages, not dialogs.
        usebattlereports = 1;
    }
    i32 place(i32 type, i32 owner, i32 x, i32 y) {
        i32 u = addunit(type, owner, x, y);
        calcarmyhere(x, y);
        return u;
    }
    // A player in the game with a castle and a commander on it.
    i32 player(i32 p, i32 x, i32 y, i16 ctl = CONTROLLER_COMPUTER) {
        controller[p] = ctl;
        square[x][y].tnr = 22;
        square[x][y].owner = static_cast<i8>(p);
        citadelx[p] = static_cast<i16>(x);
        citadely[p] = static_cast<i16>(y);
        snprintf(cult[p].name, sizeof cult[p].name, "Lord%d", p);
        playerclass[p] = 1;
        i32 u = place(soldier, p, x, y);
        return addcommander(u);
    }
    static std::vector<std::string> titles() {
        std::vector<std::string> t;
        for (const messagecall& m : messages) t.push_back(m.title + ": " + m.text);
        return t;
    }
};

TEST_F(ConqTest, WhoTakesTheSquare) {
    gameturn = -1;  // no eliminations in this test
    struct {
        const char* what;
        i32 terrain, owner;
        std::vector<std::pair<i32, i32>> units;  // (owner, 0 soldier / 1 giant)
        std::vector<std::pair<i32, i32>> teams;
        i32 taken, newowner;
    } const cases[] = {
        {"an empty square", 22, 3, {}, {}, 0, 3},
        {"a lone hostile army takes an owned castle", 22, 3, {{1, 0}}, {}, 1, 1},
        {"the owner's fighter keeps it from a stronger ally", 22, 3, {{3, 0}, {1, 1}}, {{1, 5}, {3, 5}}, 0, 3},
        {"an ally alone takes it over", 22, 3, {{1, 0}}, {{1, 5}, {3, 5}}, 1, 1},
        {"a conqueror that gains nothing leaves it to nobody", TERR_PLAIN, 3, {{1, 0}}, {}, 1, 16},
        {"an ally that gains nothing leaves the owner", TERR_PLAIN, 3, {{1, 0}}, {{1, 5}, {3, 5}}, 1, 3},
        {"the owner's own army", 22, 3, {{3, 0}}, {}, 0, 3},
    };
    for (const auto& k : cases) {
        resetunits();
        memset(armyhere, 0, sizeof armyhere);
        for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].team = static_cast<i16>(100 + p);
        for (auto [p, t] : k.teams) cult[p].team = static_cast<i16>(t);
        square[4][4].tnr = static_cast<i16>(k.terrain);
        square[4][4].owner = static_cast<i8>(k.owner);
        square[4][4].defender = -1;
        square[4][4].spec = 0;
        for (auto [p, g] : k.units) place(g ? giant : soldier, p, 4, 4);
        EXPECT_EQ(maybeconqsquare(4, 4), k.taken) << k.what;
        EXPECT_EQ(square[4][4].owner, k.newowner) << k.what;
        if (k.taken) {
            EXPECT_TRUE(square[4][4].spec & SPEC_ALTERED) << k.what;
            EXPECT_EQ(square[4][4].knownby[square[4][4].defender], KNOWN_SEEN) << k.what;
        }
    }
    // A battle due: nobody takes it.
    place(soldier, 1, 5, 5);
    place(soldier, 2, 5, 5);
    EXPECT_EQ(maybeconqsquare(5, 5), 0);
    EXPECT_EQ(maybeconqsquare(-1, 5), 0);
}

TEST_F(ConqTest, ConquestDetails) {
    gameturn = -1;
    // A sleeping computer player wakes when a player takes its square; not for an independent.
    controller[5] = CONTROLLER_SLEEPING;
    square[2][2].tnr = square[3][3].tnr = 22;
    square[2][2].owner = square[3][3].owner = 5;
    conqueredsquare(2, 2, 16);
    EXPECT_EQ(controller[5], CONTROLLER_SLEEPING);
    conqueredsquare(3, 3, 1);
    EXPECT_EQ(controller[5], CONTROLLER_COMPUTER);
    EXPECT_EQ(square[3][3].owner, 1);
    EXPECT_EQ(square[3][3].defender, 1);
    // The income caches go stale.
    cult[1].inccache[0] = 42;
    conqueredsquare(3, 3, -1);
    EXPECT_EQ(cult[1].inccache[0], -1);
    EXPECT_EQ(square[3][3].owner, 16);
    EXPECT_EQ(square[3][3].defender, -1);
    conqueredsquare(-1, 3, 1);
}

// The first n items of a type, in table order.
std::vector<i32> itemsoftype(i32 type, size_t n) {
    std::vector<i32> out;
    for (i32 it = 0; it <= highestitem && out.size() < n; it++)
        if (item[it].type == type) out.push_back(it);
    return out;
}

bool carries(i32 unr, i32 it) {
    for (i16 s : unit[unr].items)
        if (s == it) return true;
    return false;
}

TEST_F(ConqTest, ItemsGoToTheConqueror) {
    gameturn = -1;
    square[6][6].tnr = 22;
    // A soldier has two slots for miscellaneous items: of three found, the third is lost.
    const std::vector<i32> misc = itemsoftype(ITEM_MISC, 4);
    ASSERT_EQ(misc.size(), 4u);
    i16* list = itemhere[6][6];
    for (i32 i = 0; i < 3; i++) list[i] = static_cast<i16>(misc[i]);
    list[3] = -1;
    i32 u = place(soldier, 2, 6, 6);
    EXPECT_EQ(maybeconqsquare(6, 6), 1);
    EXPECT_TRUE(carries(u, misc[0]));
    EXPECT_TRUE(carries(u, misc[1]));
    EXPECT_FALSE(carries(u, misc[2]));
    EXPECT_EQ(list[0], -1);
    EXPECT_NE(square[6][6].spec & SPEC_ALTERED, 0u);
    // A special player picks up nothing.
    for (i16& s : unit[u].items) s = -1;
    list[0] = static_cast<i16>(misc[3]);
    list[1] = -1;
    conqueredsquare(6, 6, 17);
    EXPECT_EQ(list[0], misc[3]);
    EXPECT_FALSE(carries(u, misc[3]));
    // The list ends at the first -1.
    list[2] = static_cast<i16>(misc[0]);
    finditems(2, 6, 6);
    EXPECT_TRUE(carries(u, misc[3]));
    EXPECT_FALSE(carries(u, misc[0]));
    EXPECT_EQ(list[0], -1);
}

TEST_F(ConqTest, DiggingFloodsAgartha) {
    addtestplane("Agartha", 12, 10, TERR_CAVEWALL);
    i32 ax = plane[PLANE_AGARTHA].x;
    // A salt sea in Agartha's first column, a row of open rock from it to a wall at column 6.
    for (i32 y = 0; y < 10; y++) square[ax][y].tnr = TERR_SHALLOWSEA;
    for (i32 x = ax + 1; x < ax + 6; x++) square[x][4].tnr = TERR_ROCKGROUND;
    square[ax + 9][8].tnr = TERR_ROCKGROUND;  // cut off: stays dry
    square[2][2].tnr = TERR_CAVEWALL;
    EXPECT_EQ(digsquare(0, 2, 2), 1);
    EXPECT_EQ(square[2][2].tnr, TERR_ROCKGROUND);
    EXPECT_EQ(square[2][2].ground, 13);
    EXPECT_FALSE(square[2][2].spec & SPEC_FLOODED);
    EXPECT_EQ(digsquare(0, ax + 6, 4), 1);
    for (i32 x = ax + 1; x <= ax + 6; x++) EXPECT_TRUE(square[x][4].spec & SPEC_FLOODED) << x;
    EXPECT_FALSE(square[ax + 9][8].spec & SPEC_FLOODED);
    EXPECT_EQ(digsquare(0, 3, 3), 0);  // plain: nothing to dig
}

TEST_F(ConqTest, EliminationTexts) {
    // winner: the last battle's winner anywhere; taker: who took the last citadel (-1 nobody);
    // slayer: who slew a commander of player 1 (-1 unknown), and how many months ago.
    struct {
        const char* what;
        i32 winner, taker;
        bool inbattle, citadel, commander;
        i32 slayer, monthsago;
        const char* text;
    } const cases[] = {
        {"citadel conquered in battle", 3, 3, true, false, true, -1, 0,
         "Lord1 the Baron has been eliminated.\n\nThe last citadel was conquered by Lord3 the Baron."},
        {"citadel walked into, a battle won elsewhere by another", 4, 3, false, false, true, -1, 0,
         "Lord1 the Baron has been eliminated.\n\nThe last citadel was left undefended and taken by Lord3 the "
         "Baron."},
        {"citadel lost to nobody after a battle elsewhere", 3, -1, false, false, true, -1, 0,
         "Lord1 the Baron has been eliminated due to no citadel"},
        {"commander slain in battle", 3, -1, false, true, false, 3, 0,
         "Lord1 the Baron has been eliminated.\n\nThe last commander was slain by Lord3 the Baron."},
        {"commander slain by one, a battle won elsewhere by another", 4, -1, false, true, false, 3, 0,
         "Lord1 the Baron has been eliminated.\n\nThe last commander was slain by Lord3 the Baron."},
        {"commander put to death by a rule after a battle won elsewhere", 3, -1, false, true, false, -1, 0,
         "Lord1 the Baron has been eliminated due to no commander left"},
        {"a commander slain months ago does not name the last one's killer", 3, -1, false, true, false, 3, 2,
         "Lord1 the Baron has been eliminated due to no commander left"},
        {"commander slain by a team-mate", 3, -1, false, true, false, 2, 0,
         "Lord1 the Baron has been eliminated due to no commander left"},
        {"both held, battle won", 3, -1, false, true, true, -1, 0,
         "Lord1 the Baron has been eliminated due to unknown reasons"},
        {"citadel lost without battle", -1, -1, false, false, true, -1, 0,
         "Lord1 the Baron has been eliminated due to no citadel"},
        {"commander lost without battle", -1, -1, false, true, false, -1, 0,
         "Lord1 the Baron has been eliminated due to no commander left"},
        {"a team-mate's conquest counts as none", 2, 2, true, false, true, -1, 0,
         "Lord1 the Baron has been eliminated due to no citadel"},
    };
    for (const auto& k : cases) {
        resetunits();
        resetterrain();
        messages.clear();
        gameturn = 7;
        cult[2].team = cult[1].team = 9;
        i32 c = player(1, 2, 2);
        player(3, 8, 8);
        player(4, 9, 8);
        if (!k.citadel) square[2][2].owner = 16;
        lastcommanderloss[1] = commanderloss{};
        if (!k.commander) {
            killunit(com[c].unr);  // a death by a rule leaves the killer unknown
            if (k.slayer >= 0) lastcommanderloss[1] = {k.slayer, 1, gameturn - k.monthsago};
        }
        fightwinner = k.winner;
        lastcitadelloss[1] = {k.taker, k.inbattle ? 1 : 0};
        draw_playerout(1);
        ASSERT_EQ(messages.size(), 1u) << k.what;
        EXPECT_EQ(messages[0].title, "World News") << k.what;
        EXPECT_EQ(messages[0].to, -2) << k.what;
        EXPECT_EQ(messages[0].text, k.text) << k.what;
        EXPECT_EQ(fightwinner, -1) << k.what;
        EXPECT_EQ(lastcitadelloss[1].taker, -1) << k.what;
        EXPECT_EQ(lastcommanderloss[1].killer, -1) << k.what;
    }
}

TEST_F(ConqTest, TheEliminationNamesWhoTookTheCitadel) {
    // Player 1's only citadel stands empty; player 3 walks in, or takes it in a battle there, while
    // the last battle fought anywhere was won by player 4 far away.
    for (i32 inbattle : {0, 1}) {
        resetunits();
        resetterrain();
        messages.clear();
        i32 c = player(1, 2, 2);
        unit[com[c].unr].x = 5;  // the commander is away from its citadel
        calcarmyhere(2, 2);
        player(3, 8, 8);
        player(4, 9, 8);
        fightwinner = 4;
        place(soldier, 3, 2, 2);
        conquestinbattle = inbattle;
        EXPECT_EQ(maybeconqsquare(2, 2), 1);
        conquestinbattle = 0;
        EXPECT_EQ(controller[1], CONTROLLER_OUT);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0].text, inbattle ? "Lord1 the Baron has been eliminated.\n\nThe last citadel was "
                                               "conquered by Lord3 the Baron."
                                             : "Lord1 the Baron has been eliminated.\n\nThe last citadel was left "
                                               "undefended and taken by Lord3 the Baron.");
    }
}

TEST_F(ConqTest, LastPlayerWins) {
    player(0, 1, 1, CONTROLLER_HUMAN);
    i32 c1 = player(1, 8, 8);
    removedeadplayers();
    EXPECT_EQ(gamewinner, GAMEWINNER_NONE);
    // Player 1 loses its only commander: out, its units dead, its land handed on.
    unit[com[c1].unr].hp = 0;
    i32 extra = place(soldier, 1, 9, 7);
    square[9][7].owner = 1;
    square[10][9].tnr = 22;
    square[10][9].owner = 1;
    place(soldier, 0, 10, 9);
    removedeadplayers();
    EXPECT_EQ(controller[1], CONTROLLER_OUT);
    EXPECT_LT(unit[extra].hp, 1);
    EXPECT_EQ(armyhere[9][7], 0);
    EXPECT_EQ(square[9][7].owner, 16);
    EXPECT_EQ(square[10][9].owner, 0);  // player 0's army there took the castle
    EXPECT_EQ(gamewinner, 0);
    EXPECT_EQ(getgamewinner(), 0);
    std::vector<std::string> want = {"World News: Lord1 the Baron has been eliminated due to no commander left",
                                     "Winner: Lord0 has won the game"};
    EXPECT_EQ(titles(), want);
}

TEST_F(ConqTest, TeamsAndCommonCause) {
    player(0, 1, 1, CONTROLLER_HUMAN);
    i32 c1 = player(1, 5, 5);
    player(2, 9, 9);
    cult[1].team = cult[2].team = 4;
    // Player 1 loses its citadel; common cause keeps it while player 2 holds one.
    square[5][5].owner = 16;
    world.commoncause = 1;
    removedeadplayers();
    EXPECT_EQ(controller[1], CONTROLLER_COMPUTER);
    EXPECT_EQ(gamewinner, GAMEWINNER_NONE);
    // Without common cause it is out.
    world.commoncause = 0;
    removedeadplayers();
    EXPECT_EQ(controller[1], CONTROLLER_OUT);
    (void)c1;
    // The human falls: two computer players of two teams are left and no human.
    player(3, 1, 8);
    unit[com[0].unr].hp = 0;
    messages.clear();
    removedeadplayers();
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"World News: Lord0 the Baron has been eliminated due to no commander left",
                                        "Game Over: Everyone was defeated"}));
    // With battle reports the beaten human keeps a last turn and is still counted in this pass;
    // once it is out the game has ended without a winner.
    EXPECT_EQ(controller[0], CONTROLLER_BEATEN);
    EXPECT_EQ(gamewinner, GAMEWINNER_NONE);
    controller[0] = CONTROLLER_OUT;
    removedeadplayers();
    EXPECT_EQ(gamewinner, GAMEWINNER_NOBODY);
}

TEST_F(ConqTest, TeamWinsAndUnattendedGamesPlayOn) {
    player(0, 1, 1);
    player(1, 5, 5);
    player(3, 9, 9);
    cult[0].team = cult[1].team = 6;
    // Only computer players: an ordinary game ends with nobody winning; an unattended one goes on.
    worldhook.autorun = [] { return 1; };
    removedeadplayers();
    EXPECT_EQ(gamewinner, GAMEWINNER_NONE);
    EXPECT_EQ(getgamewinner(), GAMEWINNER_NONE);
    // Player 3 falls: the last two are team-mates, the later slot is the winner.
    square[9][9].owner = 16;
    removedeadplayers();
    EXPECT_EQ(gamewinner, 1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"World News: Lord3 the Baron has been eliminated due to no citadel",
                                                  "Winner: Team 6 has won the game"}));
    EXPECT_EQ(freeplayer(), 2);
    for (i32 p = 0; p < MAXPLAYERS; p++) controller[p] = CONTROLLER_OUT;
    EXPECT_EQ(freeplayer(), -1);
}

TEST_F(ConqTest, BeatenNetworkHumanStillCounts) {
    player(0, 1, 1, CONTROLLER_HUMAN);
    player(1, 5, 5, CONTROLLER_HUMAN);
    player(2, 9, 9);
    square[5][5].owner = 16;
    removedeadplayers();
    // Battle reports on: the beaten human keeps one more turn and counts as a human in this pass.
    EXPECT_EQ(controller[1], CONTROLLER_BEATEN);
    EXPECT_EQ(gamewinner, GAMEWINNER_NONE);
    // Player 0 falls too: only the computer and the beaten human are left.
    square[1][1].owner = 16;
    removedeadplayers();
    EXPECT_EQ(gamewinner, GAMEWINNER_NONE);  // the beaten human is still counted as a human
    EXPECT_EQ(getgamewinner(), 2);           // but not by getgamewinner
}

// Player 0 takes player 1's last citadel, which ends player 1 inside that conquest. Player 1's farm,
// handed on to nobody, is taken by player 2's army standing there; that nested conquest runs the
// elimination again, which ends player 3 (no commander) and decides the game for the team of
// players 0 and 2. Back in player 1's elimination the winner is not announced a second time.
TEST_F(ConqTest, EliminationInsideAConquest) {
    player(0, 1, 1, CONTROLLER_HUMAN);
    i32 c1 = player(1, 5, 5);
    i32 u1 = com[c1].unr;
    player(2, 9, 9);
    i32 c3 = player(3, 9, 1);
    cult[2].team = cult[0].team = 8;
    // Player 1's commander waits away from its castle; its farm has player 2's army on it.
    unit[com[c1].unr].x = 3;
    unit[com[c1].unr].y = 8;
    calcarmyhere(5, 5);
    calcarmyhere(3, 8);
    square[7][7].tnr = 5;
    square[7][7].owner = 1;
    place(soldier, 2, 7, 7);
    unit[com[c3].unr].hp = 0;
    calcarmyhere(9, 1);
    place(giant, 0, 5, 5);
    ASSERT_EQ(maybeconqsquare(5, 5), 1);
    EXPECT_EQ(square[5][5].owner, 0);
    EXPECT_EQ(controller[1], CONTROLLER_OUT);
    EXPECT_EQ(controller[3], CONTROLLER_OUT);
    EXPECT_EQ(square[7][7].owner, 2);
    EXPECT_EQ(square[9][1].owner, 16);
    EXPECT_LT(unit[u1].hp, 1);
    EXPECT_EQ(gamewinner, 2);
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"World News: Lord1 the Baron has been eliminated.\n\nThe last citadel was left "
                                        "undefended and taken by Lord0 the Baron.",
                                        "World News: Lord3 the Baron has been eliminated due to no commander left",
                                        "Winner: Team 8 has won the game"}));
}

}  // namespace
