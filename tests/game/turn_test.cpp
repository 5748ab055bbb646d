// The turn driver on a small fixture game of two computer players: the slots by
// their controller codes, the month's end with its game log, the autorun end and its report.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/dbg.h"
#include "base/scratch.h"
#include "base/switches.h"
#include "battle/strength.h"
#include "game/ai/aiturn.h"
#include "game/initvars.h"
#include "game/turn.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/elimination.h"
#include "world/income.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/worldswitches.h"
#include "textgame.h"

namespace fs = std::filesystem;

namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" in "aaa"
// gives 2. Text without a match gives 0.
i32 count(const std::string& text, const std::string& what) {
    i32 n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// Scans upward and returns the lowest terrain number flagged TF_CITADEL, or -1 when the table has
// none; SetUp asserts on that before it stores the number in a square.
i32 citadelterrain() {
    for (i32 t = 0; t <= highestterr; t++)
        if (terrdata[t].flags & TF_CITADEL) return t;
    return -1;
}

// Puts n units of type mnr for p on (x, y); the first one is p's main commander.
void army(i32 p, i32 n, i32 mnr, i32 x, i32 y) {
    for (i32 k = 0; k < n; k++) {
        // Units are appended past the current end and nothing here updates the army cache, so
        // callers run recalcarmyhere() once they have placed their armies.
        i32 u = ++highestunit;
        resetunit(u);
        unit[u].mnr = static_cast<i16>(mnr);
        unit[u].owner = static_cast<i16>(p);
        // A type without hit points gets 5, since a unit at 0 hp would be left out of the living
        // units the tests count.
        unit[u].hp = static_cast<i16>(mondata[mnr].hp > 0 ? mondata[mnr].hp : 5);
        unit[u].x = x;
        unit[u].y = y;
        // The leader has to come first, because the later units read cult[p].maincom to follow it.
        // With n = 10 this makes one commander and nine followers; a second call for the same
        // player would replace the main commander.
        if (k == 0) {
            i32 c = ++highestcommander;
            com[c].unr = u;
            snprintf(com[c].name, sizeof com[c].name, "Leader%d", p);
            cult[p].maincom = c;
        } else {
            unit[u].following = cult[p].maincom;
        }
    }
}

struct TurnTest : ::testing::Test {
    ScratchDir scratch;
    std::string cwd, log;
    textgame::savedswitches saved;  // the program's, put back after the test
    void SetUp() override {
        saved = textgame::begin();
        // The classes of a fresh program: a fixture run before this one in the same process may
        // have left slots without one.
        for (i16& c : playerclass) c = 0;
        worldxsize = 30;
        worldysize = 20;
        const i32 cit = citadelterrain();
        // A fatal failure here ends SetUp and GoogleTest then skips the test body, so no game is
        // played with -1 as a terrain number.
        ASSERT_GE(cit, 0);
        const i32 mnr = monname2nbr("Spearman", 0) >= 0 ? monname2nbr("Spearman", 0) : 1;
        for (i32 p = 0; p < 2; p++) {
            controller[p] = CONTROLLER_COMPUTER;
            // Player p has class 1 + p, which is why the tests look up player 0's class as
            // classdata[1] and player 1's as classdata[2]. The citadels stand at x 5 and 15, and
            // the gold starts at 100 and 101.
            playerclass[p] = static_cast<i16>(1 + p);
            snprintf(cult[p].name, sizeof cult[p].name, "Warlord%d", p);
            cult[p].res[0] = 100 + p;
            cult[p].res[6] = 7;
            citadelx[p] = static_cast<i16>(5 + 10 * p);
            citadely[p] = 5;
            square[citadelx[p]][5].tnr = static_cast<i16>(cit);
            square[citadelx[p]][5].owner = static_cast<i8>(p);
            // Ten units against one: this gap in strength is what makes player 0 the winner when
            // the autorun ends.
            army(p, p == 0 ? 10 : 1, mnr, citadelx[p], 5);
        }
        recalcarmyhere();
        // The old directory is noted before the switch so that TearDown can return to it. The
        // scratch member is destroyed after TearDown, when the process has already left its
        // directory.
        cwd = fs::current_path().string();
        fs::current_path(scratch.path);  // "autostats.txt" goes to the working directory
        log = scratch / "game.log";
        snprintf(switch_gamelog, sizeof switch_gamelog, "%s", log.c_str());
        switch_autorun = 1;
        laddat_global = 1;  // the fixture stands in for a loaded game: no new-game set-up
        gameturn = 0;
        activeplayer = 0;
    }
    void TearDown() override {
        fs::current_path(cwd);
        switch_gamelog[0] = 0;
        switch_autorun = 0;
        usebattlereports = 0;
        dbglevel = 0;
        // The globals are reset before the saved switches go back, so the program's own values are
        // the last ones written.
        initvars();
        saved.restore();
    }
};

TEST_F(TurnTest, AnAutorunGamePlaysMonthAfterMonthToItsEnd) {
    // The expected winner rests on these two conditions, so the long game is not started unless
    // both players have strength and player 0 has more.
    ASSERT_GT(playerstrength(1), 0);
    ASSERT_GT(playerstrength(0), playerstrength(1));
    testing::internal::CaptureStdout();
    EXPECT_EQ(start(0), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gameturn, 200);
    EXPECT_EQ(gamewinner, 0);
    EXPECT_EQ(activeplayer, 1) << "the game ends after the first slot of the deciding month";

    const std::string text = slurp(log);
    EXPECT_EQ(count(text, "turn: "), 200);
    // A find result of 0 means the log begins with this line, so nothing is written ahead of the
    // first month's header.
    EXPECT_EQ(text.find("turn: 1, season 0\n"), 0u);
    // 199 month ends of three-month seasons: 66 changes, Winter.
    EXPECT_NE(text.find("turn: 200, season 2\n"), std::string::npos);
    EXPECT_EQ(count(text, "Player 0, Name Warlord0, AI, "), 200);
    EXPECT_EQ(count(text, "Player 1, Name Warlord1, AI, "), 200);
    EXPECT_EQ(count(text, "Player 16"), 0) << "special slots are not logged";
    // The last month's line of player 1 tells the state the game ended in: its units, commanders
    // and treasury as the records hold them (the computer players buy and trade as they go).
    const std::string head = "Player 1, Name Warlord1, AI, Class " + std::string(classdata[2].name) + ", ";
    // The newline in front ties the match to the start of a line, and rfind picks the last month.
    // Scanning then starts at last + 1 + head.size(), just past that newline and the head.
    const size_t last = text.rfind("\n" + head);
    ASSERT_NE(last, std::string::npos) << text.substr(0, 600);
    i32 f[17];
    // sscanf returns the number of fields it converted and stops at the first label that differs,
    // so 17 proves both the wording and the order. f[0] to f[3] are counts, f[4] to f[13]
    // resources, f[14] to f[16] incomes and trade.
    ASSERT_EQ(sscanf(text.c_str() + last + 1 + head.size(),
                     "Units %d, Army strength %d, Citadels %d, Commanders %d, Gold %d, Iron %d, Herbs %d, Weed %d, "
                     "Sacrifices %d, Hands %d, Rubies %d, Sapphires %d, Diamonds %d, Emeralds %d, Gold inc %d, "
                     "Iron inc %d, Trade %d",
                     &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8], &f[9], &f[10], &f[11], &f[12],
                     &f[13], &f[14], &f[15], &f[16]),
              17);
    i32 living = 0, commanders = 0;
    for (i32 u = 0; u <= highestunit; u++)
        if (unit[u].owner == 1 && unit[u].hp > 0) living++;
    // The unit number is checked against 0 and highestunit before it is used as an index, as a
    // commander record may hold no valid unit.
    for (i32 c = 0; c <= highestcommander; c++)
        if (com[c].unr >= 0 && com[c].unr <= highestunit && unit[com[c].unr].owner == 1) commanders++;
    EXPECT_EQ(f[0], living);
    EXPECT_GT(f[1], 0) << "player 1 still fields an army";
    EXPECT_EQ(f[2], 1) << "player 1 keeps its citadel";
    EXPECT_EQ(f[3], commanders);
    // Position k of the log is compared with res[resorder[k]]. For k = 3 the field f[7], printed
    // as Weed, must equal res[6]; res[3] does not appear in the line at all.
    const i32 resorder[10] = {0, 1, 2, 6, 4, 5, 7, 8, 9, 10};  // the log's order of the resources
    for (i32 k = 0; k < 10; k++) EXPECT_EQ(f[4 + k], cult[1].res[resorder[k]]) << "resource " << resorder[k];
    EXPECT_GT(f[14], 0) << "the citadel pays gold";

    // Progress is printed in every tenth month, 10 to 200; the check on month 11 shows that a
    // month in between stays silent.
    for (int t = 10; t <= 200; t += 10)
        EXPECT_NE(out.find("turn: " + std::to_string(t) + " ("), std::string::npos) << t;
    EXPECT_EQ(out.find("turn: 11 ("), std::string::npos);
    EXPECT_NE(out.find("winner: " + std::string(classdata[1].name) + "\n"), std::string::npos) << out;
    EXPECT_GT(cult[0].res[0], 100) << "the month's income is paid at each turn start";
    char buf[600];
    snprintf(buf, sizeof buf, "gold %d, iron %d, herbs %d, fungus %d, sacr %d, hands %d\n", cult[0].res[0],
             cult[0].res[1], cult[0].res[2], cult[0].res[3], cult[0].res[4], cult[0].res[5]);
    EXPECT_NE(out.find(buf), std::string::npos);
    EXPECT_NE(out.find("ailevel 2, maincom '"), std::string::npos);
    EXPECT_NE(out.find("aiplan no planned ritual\n"), std::string::npos);
    snprintf(buf, sizeof buf, "highestunit %d (90000), highestcom %d (5000)\n", highestunit, highestcommander);
    EXPECT_NE(out.find(buf), std::string::npos);
    const i32 leadertype = unit[com2unit(cult[0].maincom)].mnr;
    i32 ofleadertype = 0;
    for (i32 u = 0; u <= highestunit; u++)
        if (unit[u].owner == 0 && unit[u].hp > 0 && unit[u].mnr == leadertype) ofleadertype++;
    snprintf(buf, sizeof buf, "%5d %s\n", ofleadertype, mondata[leadertype].name);
    EXPECT_NE(out.find(buf), std::string::npos) << "the winner's units by type";
    // The relative name works because SetUp moved into the scratch directory. The whole file is
    // compared, so an extra line or a second record would fail too.
    EXPECT_EQ(slurp("autostats.txt"), "# " + std::string(classdata[1].name) + "\n200 1\n");
}

TEST_F(TurnTest, SlotsPlayByTheirControllerCodes) {
    gameturn = 199;  // one month to the autorun's end
    controller[2] = CONTROLLER_EMPTY;
    controller[3] = CONTROLLER_NOTURN;
    controller[4] = CONTROLLER_BEATEN;
    controller[5] = CONTROLLER_OUT;
    controller[6] = CONTROLLER_SLEEPING;
    // A sleeping player with a citadel and a commander stays in the game.
    citadelx[6] = 25;
    citadely[6] = 15;
    square[25][15].tnr = static_cast<i16>(citadelterrain());
    square[25][15].owner = 6;
    army(6, 1, monname2nbr("Spearman", 0), 25, 15);
    // SetUp counted the armies before this one existed, so the cache is built again before the
    // game starts.
    recalcarmyhere();
    controller[7] = CONTROLLER_OPEN;
    playerclass[4] = 1;
    dbglevel = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(start(0), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    dbglevel = 0;
    // Slots 3, 4 and 6 are still visited although they play no ordinary turn, and 16 to 20 are the
    // special slots. The slots in the next loop must leave no trace line.
    for (int p : {0, 1, 3, 4, 6, 16, 17, 18, 19, 20})
        EXPECT_NE(out.find("--- gameturn 199, player " + std::to_string(p) + ", cont "), std::string::npos) << p;
    for (int p : {2, 5, 7, 8, 15})
        EXPECT_EQ(out.find("player " + std::to_string(p) + ", cont"), std::string::npos) << p;
    EXPECT_NE(out.find("Moving AI 1 (Warlord1)"), std::string::npos);
    EXPECT_NE(out.find("Moving 16 (Independents)"), std::string::npos);
    EXPECT_NE(out.find("Moving 20 (Inferno)"), std::string::npos);
    EXPECT_EQ(out.find("Moving AI 6"), std::string::npos) << "a sleeping computer player gets no turn";
    EXPECT_NE(out.find("cont -3 -> -4 for p 4\n"), std::string::npos);
    // The beaten slot moves from -3 to -4 when it is visited, so it is logged as dead once and
    // then counts as out.
    EXPECT_EQ(controller[4], CONTROLLER_OUT);
    EXPECT_EQ(count(out, "--- gameturn 200, player "), 1) << "the game ends after the first slot of month 200";
    EXPECT_NE(out.find("***** start exit: net 0, gamewinner 0, ubr 0, dw 0\n"), std::string::npos);
    EXPECT_NE(slurp(log).find("Player 4, Name , Dead, "), std::string::npos);
}

TEST_F(TurnTest, WithBattleReportsTheGameGoesOnForTheReports) {
    gameturn = 199;
    usebattlereports = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(start(0), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gamewinner, 0);
    EXPECT_EQ(gameturn, 201) << "the month of the win and the whole next month are played";
    EXPECT_EQ(activeplayer, 1) << "then the first slot of the month after";
    // Starting from 199, the log gets headers for months 200 and 201; the month in which the game
    // stops adds none.
    EXPECT_EQ(count(slurp(log), "turn: "), 2);
}

TEST(Controllers, FirstAndSingle) {
    initvars();
    EXPECT_EQ(firstcontroller(CONTROLLER_SPECIAL), 16);
    EXPECT_EQ(singlecontroller(CONTROLLER_SPECIAL), -1);
    EXPECT_EQ(firstcontroller(CONTROLLER_HUMAN), -1);
    // Slot 9 is set before slot 3, so the later result of 3 shows that the lowest slot wins, not
    // the first one assigned. With two matches singlecontroller gives -1, the same answer as for
    // none.
    controller[9] = CONTROLLER_HUMAN;
    EXPECT_EQ(singlecontroller(CONTROLLER_HUMAN), 9);
    controller[3] = CONTROLLER_HUMAN;
    EXPECT_EQ(firstcontroller(CONTROLLER_HUMAN), 3);
    EXPECT_EQ(singlecontroller(CONTROLLER_HUMAN), -1);
    // This test has no fixture to tidy up after it, so it clears the controllers itself for
    // whichever test runs next.
    initvars();
}

}  // namespace
