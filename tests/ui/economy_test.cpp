// The economy's screens on a new world in a window under Xvfb, driven by synthesised input: the
// recruitment screen (a unit, a commander, a conversion), the trade administration, the misc
// menu, the overviews with a commander picked from a row, the income breakdown and the class
// description; and the breakdown's lines against the income the rules pay.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/platform.h"
#include "base/switches.h"
#include "capture.h"
#include "game/initvars.h"
#include "gui/frame.h"
#include "gui/standardevents.h"
#include "png.h"
#include "scenes.h"
#include "ui/income.h"
#include "ui/menus.h"
#include "ui/overviews.h"
#include "ui/recruit.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/income.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "gui/shotfile.h"

namespace {

bool shown(const char* text) {
    for (const guiarearec& g : capturedareas)
        if (g.text && std::string(g.text) == text) return true;
    return false;
}

// The centre of the text area that reports id (a line's sprite may reach into the next line).
bool textcentre(i32 id, float* x, float* y) {
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        if (g.id == id && g.h > 0 && g.text) {
            *x = g.x + g.w / 2;
            *y = g.y + g.h / 2;
            return true;
        }
    }
    return areacentre(id, x, y);
}

// Waits until a frame shows a button that reports id (the loop rebuilds the areas every frame),
// then clicks its text; with closes set the click ends the screen, so no frame is waited for.
bool clickid(i32 id, int button = 1, bool closes = false) {
    float x = 0, y = 0;
    bool found = false;
    for (int i = 0; i < 60 && !found; i++) {
        waitframes(1);
        found = textcentre(id, &x, &y);
    }
    if (found) {
        click(x, y, button);
        if (closes) return true;
        waitinputtaken();
        waitframes(2);
    }
    return found;
}

struct EconomyTest : FrameTest {
    i32 cx = -1, cy = -1;
    void SetUp() override {
        FrameTest::SetUp();
        scenes::newworld(40, 28, 5);
        activeplayer = 0;
        viewzoom = 48;
        captureframes = true;
        cx = citadelx[0];
        cy = citadely[0];
    }
    void TearDown() override {
        captureframes = false;
        opengl_quitrequested = 0;
        activeplayer = mapviewplayer = -1;
        activecommander = -1;
        SetMainEventMode(MODE_PLAIN);
        initvars();
        FrameTest::TearDown();
    }
    i32 unitsof(i32 mnr) const {
        i32 n = 0;
        for (i32 u = 0; u <= lastunit(); u++)
            if (unit[u].hp > 0 && unit[u].owner == 0 && unit[u].mnr == mnr && unit[u].x == cx && unit[u].y == cy) n++;
        return n;
    }
};

TEST_F(EconomyTest, AHumanRecruitsAUnitACommanderAndConvertsUnits) {
    ASSERT_GT(getrecruitlocations(0), 0);
    cx = recloc_x[0];
    cy = recloc_y[0];
    const i32 spear = monname2nbr("Spearman", 0), lord = monname2nbr("High Lord", 0);
    ASSERT_GE(spear, 0);
    ASSERT_GE(lord, 0);
    cultrec& c = cult[0];
    c.res[RES_GOLD] = 1000;
    c.res[RES_IRON] = 100;
    c.shophigh = 2;
    for (i32 k = 0; k <= 2; k++) {
        for (i32& v : c.shopcost[k]) v = 0;
        c.shopcost[k][RES_GOLD] = 50;
        c.shopcost[k][RES_IRON] = 5;
        c.shopflags[k] = SHOP_FREESLOT;
        c.shoploc[k] = 0;
        c.shopname[k][0] = c.shopfrom[k][0] = 0;
    }
    c.shopmnr[0] = spear, c.shopnbr[0] = 3;
    c.shopmnr[1] = lord, c.shopnbr[1] = 1;
    std::strcpy(c.shopname[1], "Testricus Aldwine");
    c.shopmnr[2] = lord, c.shopnbr[2] = 2;  // converts two spearmen into high lords
    std::strcpy(c.shopfrom[2], "Spearman");
    square[cx][cy].spec &= ~SPEC_RECRUITED;
    const i32 spears = unitsof(spear), lords = unitsof(lord);
    bool listed = false;
    {
        later input(3, [&] {
            waitframes(3);
            listed = shown("Recruit Location") && shown("Recruits") && shown("Treasury");
            saveshot("recruit");
            // Each purchase pays its 50 gold before the next click.
            for (i32 k = 0; k < 3; k++) {
                const i32 before = c.res[RES_GOLD];
                EXPECT_TRUE(clickid(100 + k)) << "offer " << k;
                for (int i = 0; i < 120 && c.res[RES_GOLD] == before; i++) waitframes(1);
                EXPECT_EQ(c.res[RES_GOLD], before - 50) << "offer " << k;
            }
            waitframes(3);
            saveshot("recruit-bought");
            typekey(ogl_esc, 27);
        });
        showshopscreen(0, cx, cy);
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(unitsof(spear), spears + 3 - 2);
    EXPECT_EQ(unitsof(lord), lords + 1 + 2);
    EXPECT_EQ(c.res[RES_GOLD], 1000 - 150);
    EXPECT_EQ(c.res[RES_IRON], 100 - 15);
    i32 named = 0;
    for (i32 n = 0; n <= lastcom(); n++)
        if (com[n].unr >= 0 && std::strcmp(com[n].name, "Testricus Aldwine") == 0) named++;
    EXPECT_EQ(named, 1);
    // A conversion short of its source is refused: nothing changes.
    c.shopnbr[2] = 50;
    const i32 gold = c.res[RES_GOLD];
    EXPECT_EQ(buyshopitem(0, 2, cx, cy), -1);
    EXPECT_EQ(c.res[RES_GOLD], gold);
}

// A right click on an offer shows the offered type's screen and buys nothing.
TEST_F(EconomyTest, ARightClickOnAnOfferShowsTheTypeAndBuysNothing) {
    ASSERT_GT(getrecruitlocations(0), 0);
    cx = recloc_x[0];
    cy = recloc_y[0];
    const i32 lord = monname2nbr("High Lord", 0);
    ASSERT_GE(lord, 0);
    cultrec& c = cult[0];
    c.res[RES_GOLD] = 1000;
    c.shophigh = 0;
    for (i32& v : c.shopcost[0]) v = 0;
    c.shopcost[0][RES_GOLD] = 50;
    c.shopflags[0] = SHOP_FREESLOT;
    c.shoploc[0] = 0;
    c.shopname[0][0] = c.shopfrom[0][0] = 0;
    c.shopmnr[0] = lord, c.shopnbr[0] = 2;
    square[cx][cy].spec &= ~SPEC_RECRUITED;
    const i32 lords = unitsof(lord), top = highestunit;
    bool typeshown = false;
    {
        later input(3, [&] {
            waitframes(3);
            EXPECT_TRUE(clickid(100, 3));
            for (int i = 0; i < 120 && !typeshown; i++) {
                waitframes(1);
                typeshown = shown("Hit Points") && !shown("Recruits");
            }
            saveshot("recruit-typeinfo");
            typekey(ogl_esc, 27);
            for (int i = 0; i < 120 && !shown("Recruits"); i++) waitframes(1);
            typekey(ogl_esc, 27);
        });
        showshopscreen(0, cx, cy);
    }
    EXPECT_TRUE(typeshown);
    EXPECT_EQ(c.res[RES_GOLD], 1000);
    EXPECT_EQ(unitsof(lord), lords);
    EXPECT_EQ(highestunit, top);
}

TEST_F(EconomyTest, ATradeOrderAndTheOverpriceAreSetOnTheScreen) {
    cult[0].trade = 0;
    cult[0].overprice = 1;
    {
        later input(3, [&] {
            waitframes(3);
            EXPECT_TRUE(clickid(11));  // buy iron
            EXPECT_TRUE(clickid(2));   // at overprice
            waitframes(2);
            saveshot("trade");
            typekey(ogl_esc, 27);
        });
        tradeadminscreen(0);
    }
    EXPECT_EQ(cult[0].trade, 1);
    EXPECT_EQ(cult[0].overprice, 2);
    char line[200];
    tradesummary(1, 10, 2, line, sizeof line);
    EXPECT_STREQ(line, "Buying about 240 iron per year for a cost of 480 gold.");
    tradesummary(14, 10, 2, line, sizeof line);
    EXPECT_STREQ(line, "Selling about 60 rubies per year for a profit of 120 gold.");
}

// The misc menu, its unit overview with a commander picked from his row, the player overview,
// the class description and the income breakdown.
TEST_F(EconomyTest, EachMenuAndOverviewOpensAndARowSelectsItsCommander) {
    i32 cnr = -1;
    for (i32 n = 0; n <= lastcom() && cnr < 0; n++)
        if (com[n].unr >= 0 && unit[com[n].unr].owner == 0 && unit[com[n].unr].hp > 0 &&
            unit[com[n].unr].following == -1)
            cnr = n;
    ASSERT_GE(cnr, 0);
    activecommander = -1;
    bool misc = false, units = false;
    {
        later input(3, [&] {
            waitframes(3);
            misc = shown("Unit overview") && shown("Player Overview");
            saveshot("miscmenu");
            EXPECT_TRUE(clickid(2));  // the unit overview
            waitframes(3);
            units = shown("Unit Overview");
            saveshot("unitoverview");
            EXPECT_TRUE(clickid(300000 + com[cnr].unr));
            waitframes(3);
            typekey(ogl_esc, 27);
        });
        miscmenu(0);
    }
    EXPECT_TRUE(misc);
    EXPECT_TRUE(units);
    EXPECT_EQ(activecommander, cnr);
    bool players = false;
    {
        later input(3, [&] {
            waitframes(3);
            players = shown("Player Overview") && shown("AI controlled");
            saveshot("playeroverview");
            typekey(ogl_esc, 27);
        });
        playeroverview(0);
    }
    EXPECT_TRUE(players);
    {
        later input(3, [&] {
            waitframes(3);
            saveshot("classdescr");
            typekey(ogl_esc, 27);
        });
        showclassdescr(playerclass[0] > 0 ? playerclass[0] : 1);
    }
    // The player list: every human and computer player; a row picks its player, cancel none.
    bool rows = false;
    {
        later input(3, [&] {
            waitframes(3);
            rows = shown(cult[0].name) && shown(cult[3].name);
            saveshot("chooseplayer");
            EXPECT_TRUE(clickid(102, 1, true));
        });
        EXPECT_EQ(chooseplayer("Choose a player", -1, 1), 2);
    }
    EXPECT_TRUE(rows);
    {
        later input(3, [&] { typekey(ogl_esc, 27); });
        EXPECT_EQ(chooseplayer("Choose a player", -1, 1), -1);
    }
    bool total = false;
    {
        later input(3, [&] {
            waitframes(3);
            total = shown("Total Gold Income");
            saveshot("incomedetails");
            typekey(ogl_esc, 27);
        });
        showincomedetails(0, RES_GOLD);
    }
    EXPECT_TRUE(total);
}

// The breakdown's lines are the squares that pay: for gold, iron and trade, their modified sum
// with the global bonus line is the month's income the rules pay.
TEST_F(EconomyTest, TheIncomeBreakdownSumsToTheIncome) {
    static i32 base[MAXTERRAIN], mod[MAXTERRAIN], count[MAXTERRAIN];
    for (i32 p = 0; p < 4; p++) {
        for (i32 kind : {RES_GOLD, RES_IRON, RES_TRADE}) {
            SCOPED_TRACE("player " + std::to_string(p) + " kind " + std::to_string(kind));
            incomebreakdown(p, kind, base, mod, count);
            i64 s = 0;
            i32 squares = 0;
            for (i32 t = 0; t < MAXTERRAIN; t++) s += mod[t], squares += count[t];
            i32 owned = 0;
            for (i32 x = 0; x < worldxsize; x++)
                for (i32 y = 0; y < worldysize; y++) owned += square[x][y].owner == p;
            EXPECT_EQ(squares, owned);
            const i32 bonus = kind == RES_GOLD   ? globalmoneybonus(p)
                              : kind == RES_IRON ? globalresbonus(p)
                                                 : globaltradebonus(p);
            const i64 income = (100 + bonus) * s / 100 / 100;
            clearcachedinc();
            EXPECT_EQ(cachedinc(p, kind), income);
        }
    }
}

}  // namespace
