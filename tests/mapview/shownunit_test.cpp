// The unit the map shows for a square's army (scores, sight, the cache) and the record of a shown
// step (what the destination held, which steps are dropped, when the view moves to them).
#include <gtest/gtest.h>

#include "base/switches.h"
#include "gui/gui.h"
#include "gui/view.h"
#include "mapview/shownunit.h"
#include "mapview/viewmove.h"
#include "world/army.h"
#include "world/creation.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/state.h"
#include "world/worldfixture.h"

namespace {

struct ShownUnitTest : WorldTest {
    i32 foot = -1, leader = -1;
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Test", 12, 10);
        for (int p = 0; p < 3; p++) cult[p].team = p + 1;
        foot = monname2nbr("Spearman", 0);
        leader = monname2nbr("Captain", 0);
        ASSERT_GE(foot, 0);
        ASSERT_GE(leader, 0);
        clearmiucache();
    }
    i32 comunit(i32 x, i32 y, i32 owner) {
        const i32 c = newcommander(x, y, owner, leader);
        EXPECT_GE(c, 0);
        return com[c].unr;
    }
    void see(i32 p, i32 x, i32 y) { setknownby2(x, y, p); }
};

TEST_F(ShownUnitTest, OwnUnitsThenLeadersThenCommandersComeFirst) {
    // (2, 2): player 1's commander and a lone unit of player 0.
    const i32 c1 = comunit(2, 2, 1);
    const i32 u0 = newunit(2, 2, 0, -1, foot);
    // (4, 4): player 0's commander with a follower, and a lone unit of player 0.
    const i32 c0 = comunit(4, 4, 0);
    const i32 f0 = newunit(4, 4, 0, unit2com(c0), foot);
    const i32 l0 = newunit(4, 4, 0, -1, foot);
    // (6, 6): a follower and a lone unit of player 1, no commander on the square.
    const i32 lone = newunit(6, 6, 1, -1, foot);
    const i32 follower = newunit(6, 6, 1, unit2com(c1), foot);
    recalcarmyhere();
    for (i32 x : {2, 4, 6}) see(0, x, x);
    struct Case {
        i32 p, x, y, unit, com;
    } cases[] = {
        {-1, 2, 2, c1, unit2com(c1)},  // no player's view: the commander beats the lone unit
        {0, 2, 2, u0, unit2com(c1)},   // player 0 sees its own unit first
        {0, 4, 4, c0, unit2com(c0)},   // a commander before a lone unit before a follower
        {1, 4, 4, -1, -1},             // player 1 does not know the square
        {0, 6, 6, lone, -1},           // a lone unit before a follower; no commander there
    };
    for (const Case& c : cases) {
        clearmiucache();
        i32 cnr = -9;
        EXPECT_EQ(mostimportantunit(c.p, c.x, c.y, -1, -1, &cnr), c.unit) << c.p << " at " << c.x;
        EXPECT_EQ(cnr, c.com) << c.p << " at " << c.x;
    }
    (void)f0, (void)l0, (void)follower;
    EXPECT_EQ(mostimportantcomunit(-1, unit2com(c0), -1, -1), c0);
    EXPECT_EQ(mostimportantcomunit(-1, -1, -1, -1), -1);
    EXPECT_EQ(mostimportantunit(-1, 40, 2, -1, -1, nullptr), -1) << "off the world";
}

TEST_F(ShownUnitTest, TheCachedAnswerHoldsUntilCleared) {
    const i32 a = newunit(3, 3, 0, -1, foot);
    recalcarmyhere();
    EXPECT_EQ(mostimportantunit(-1, 3, 3, -1, -1, nullptr), a);
    const i32 c = comunit(3, 3, 0);
    EXPECT_EQ(mostimportantunit(-1, 3, 3, -1, -1, nullptr), a) << "cached";
    EXPECT_EQ(mostimportantunit(-1, 3, 3, 2, 2, nullptr), c) << "a second square asks afresh";
    clearmiucache();
    EXPECT_EQ(mostimportantunit(-1, 3, 3, -1, -1, nullptr), c);
    unit[c].hp = 0;
    unit[a].hp = 0;
    clearmiucache();
    EXPECT_EQ(mostimportantunit(-1, 3, 3, -1, -1, nullptr), -1) << "the dead are not shown";
}

// After a clear no square of the world holds a shown unit: the squares the cache wrote, squares
// rewritten whole (as a reset or a battle replay's restore does), the squares a grown world adds,
// and more written squares than the clear keeps a list of.
TEST_F(ShownUnitTest, AClearForgetsEveryShownUnit) {
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) newunit(x, y, 0, -1, foot);
    recalcarmyhere();
    const auto allclear = [] {
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++)
                if (square[x][y].miu[0] != -2 || square[x][y].miu[1] != -2) return false;
        return true;
    };
    struct Case {
        const char* what;
        void (*write)();
    } cases[] = {
        {"shown units", [] { mostimportantunit(-1, 3, 4, -1, -1, nullptr); }},
        {"a rewritten square",
         [] {
             square[7][2].miu[0] = 0;
             squaresrewritten++;
         }},
        {"a grown world",
         [] {
             worldxsize = 12;
             clearmiucache();
             square[20][3].miu[0] = 5;
             worldxsize = 30;
         }},
        {"many squares",
         [] {
             // The turn starts forget the shown units square by square, without a clear.
             for (i32 k = 0; k < 5000; k++) {
                 square[k % 12][k / 12 % 10].miu[0] = -2;
                 mostimportantunit(-1, k % 12, k / 12 % 10, -1, -1, nullptr);
             }
             square[25][3].miu[0] = 0;  // on no list: only a clear of every square finds it
         }},
    };
    for (const Case& c : cases) {
        clearmiucache();
        mostimportantunit(-1, 1, 1, -1, -1, nullptr);
        c.write();
        EXPECT_FALSE(allclear()) << c.what;
        clearmiucache();
        EXPECT_TRUE(allclear()) << c.what;
    }
}

struct ViewMoveTest : ShownUnitTest {
    void SetUp() override {
        ShownUnitTest::SetUp();
        switch_textonly = 1;  // a shown step runs frames only with a window
        switch_aidelay = 700;
        switch_showindeps = 1;
        switch_showallies = 0;
        view_byplayer = 0;
    }
    void TearDown() override {
        view_byplayer = -1;
        view_destx = -1;
        switch_textonly = 0;
        switch_showindeps = 0;
    }
};

TEST_F(ViewMoveTest, TheStepRecordsWhatTheDestinationHeld) {
    const i32 mover = newunit(2, 2, 1, -1, foot);
    const i32 there = newunit(3, 2, 2, -1, foot);
    newunit(2, 4, 0, -1, foot);
    newunit(2, 4, 1, -1, foot);
    recalcarmyhere();
    ASSERT_EQ(getarmyhere(2, 4), -1) << "a battle is due there";
    struct Case {
        i32 x, y, destplayer, destunr;
    } cases[] = {{3, 2, 2, -1}, {1, 1, -1, -1}, {2, 4, -2, -1}};
    for (const Case& c : cases) {
        startviewmove(mover, c.x, c.y, 300);
        EXPECT_EQ(view_srcx, 2);
        EXPECT_EQ(view_srcy, 2);
        EXPECT_EQ(view_destx, c.x);
        EXPECT_EQ(view_destplayer, c.destplayer) << c.x << "," << c.y;
        EXPECT_EQ(view_player, 1);
        EXPECT_EQ(view_delay, 300);
    }
    see(0, 3, 2);
    clearmiucache();
    startviewmove(mover, 3, 2, 300);
    EXPECT_EQ(view_destunr, there) << "the watcher sees the square";
    startviewmove(mover, 3, 2, 0);
    EXPECT_EQ(view_destunr, there) << "no delay: nothing recorded";
    startviewmove(-1, 3, 2, 300);
    EXPECT_EQ(view_destx, -1) << "no unit: nothing to show";
}

TEST_F(ViewMoveTest, StepsTheWatcherMayNotSeeAreDropped) {
    const i32 indep = newunit(5, 5, 16, -1, foot);
    const i32 own = newunit(6, 6, 0, -1, foot);
    const i32 ally = newunit(7, 7, 1, -1, foot);
    recalcarmyhere();
    cult[1].team = cult[0].team;  // player 1 is player 0's team-mate
    struct Case {
        const char* what;
        i32 unr, result, watcher, aidelay, showindeps, kept;
    } cases[] = {
        {"a move kept for later", indep, 1, 0, 700, 1, 1}, {"a failed move", indep, -1, 0, 700, 1, 0},
        {"nobody watches", indep, 1, -1, 700, 1, 0},       {"independents hidden", indep, 1, 0, 700, 0, 0},
        {"others' moves not shown", indep, 1, 0, 0, 1, 0}, {"the watcher's own move with no delay", own, 1, 0, 0, 1, 1},
        {"a team-mate's move", ally, 1, 0, 700, 1, 0},
    };
    for (const Case& c : cases) {
        switch_aidelay = c.aidelay;
        switch_showindeps = c.showindeps;
        view_byplayer = c.watcher;
        startviewmove(c.unr, unit[c.unr].x + 1, unit[c.unr].y, 300);
        ASSERT_GE(view_destx, 0) << c.what;
        endviewmove(c.result, 0);
        EXPECT_EQ(view_destx >= 0, c.kept != 0) << c.what;
    }
    // Shown: a step the watcher knew neither end of is dropped; one it knows would run frames,
    // which a text-only game has none of.
    switch_aidelay = 700;
    view_byplayer = 0;
    startviewmove(indep, 6, 5, 300);
    endviewmove(1, 1);
    EXPECT_EQ(view_destx, -1);
}

TEST_F(ViewMoveTest, TheGlideEndsAfterItsDelay) {
    const i32 mover = newunit(2, 2, 1, -1, foot);
    startviewmove(mover, 3, 3, 100);
    advanceviewmove(60);
    EXPECT_FLOAT_EQ(view_part, 0.6f);
    EXPECT_EQ(view_destx, 3);
    advanceviewmove(40);
    EXPECT_EQ(view_destx, -1);
    EXPECT_EQ(view_unr, -1);
}

TEST_F(ViewMoveTest, ASquareOnTheBorderOfTheViewMovesIt) {
    gui_xres = 800;
    gui_yres = 600;
    viewzoom = 100;  // 4 squares each way across, 3 up and down
    // The 12 x 10 test plane; a square beyond its edge centres the view on the edge.
    struct Case {
        i32 x, y, moved, cx;
    } cases[] = {{6, 5, 0, 6}, {9, 7, 0, 6}, {10, 5, 1, 10}, {6, 8, 1, 6}, {2, 5, 1, 2}, {20, 5, 1, 11}};
    for (const Case& c : cases) {
        viewx = 6;
        viewy = 5;
        EXPECT_EQ(makeinview(c.x, c.y), c.moved) << c.x << "," << c.y;
        EXPECT_EQ(viewx, c.cx) << c.x << "," << c.y;
    }
}

}  // namespace
