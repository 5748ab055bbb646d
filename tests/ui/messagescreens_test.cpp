// The screens of this change on a new world in a window under Xvfb, driven by synthesised input
// through the frame loop: the message list at the start of a turn (a jump to a message's square
// and the replay of an attached battle), the army view in its step mode, the transfer screen by
// mouse and keys, the square popup and the score graphs. With DVH4_SHOTS naming a directory the
// frames looked at are saved there.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/paths.h"
#include "base/platform.h"
#include "base/switches.h"
#include "battle/driver.h"
#include "capture.h"
#include "game/initvars.h"
#include "gui/frame.h"
#include "mapview/mapdraw.h"
#include "mapview/statistics.h"
#include "png.h"
#include "scenes.h"
#include "ui/armyview.h"
#include "ui/centring.h"
#include "ui/humanturn.h"
#include "ui/messages.h"
#include "ui/seams.h"
#include "ui/transfer.h"
#include "ui/uibattle.h"
#include "magic/enchant.h"
#include "magic/ritual.h"
#include "world/army.h"
#include "world/names.h"
#include "world/creation.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "gui/shotfile.h"

namespace {

bool shown(const std::string& text) {
    for (const guiarearec& g : capturedareas)
        if (g.text && std::string(g.text).find(text) != std::string::npos) return true;
    return false;
}

bool windowtitled(const char* title) {
    for (const windowrec& w : window)
        if (std::string(w.title) == title) return true;
    return false;
}

void clickid(i32 id, int button = 1) {
    float x = 0, y = 0;
    ASSERT_TRUE(waituntil([&] { return areacentre(id, &x, &y); })) << "no area " << id;
    pushmotion(x, y);
    waitinputtaken();
    pushbutton(button, true, x, y);
    waitinputtaken();
    pushbutton(button, false, x, y);
    waitinputtaken();
    waitframes(2);
}

// A point of the battle grid over unit u, found through the grid's own hit test.
bool pointover(i32 u, float* sx, float* sy) {
    f32 x, y, w, h;
    uibattle.fieldrect(&x, &y, &w, &h);
    for (float py = y; py < y + h; py += 3)
        for (float px = x; px < x + w; px += 3)
            if (uibattle.unitat(px, py) == u) {
                *sx = px, *sy = py;
                return true;
            }
    return false;
}

void clickunit(i32 u, int button = 1) {
    float sx = 0, sy = 0;
    ASSERT_TRUE(pointover(u, &sx, &sy)) << "unit " << u << " is not on the grid";
    pushmotion(sx, sy);
    waitinputtaken();
    pushbutton(button, true, sx, sy);
    waitinputtaken();
    pushbutton(button, false, sx, sy);
    waitinputtaken();
    waitframes(2);
}

void pushkeyandwait(int sym) {
    typekey(sym, sym);
    waitinputtaken();
    waitframes(2);
}

struct MessageScreensTest : FrameTest {
    i32 cnr = -1, cx = -1, cy = -1;
    std::filesystem::path temp;
    void SetUp() override {
        FrameTest::SetUp();
        scenes::newworld(40, 28, 5);
        controller[0] = CONTROLLER_HUMAN;
        activeplayer = 0;
        viewzoom = 48;
        captureframes = true;
        deletemessages(-1);
        cnr = cult[0].maincom;
        ASSERT_GE(cnr, 0);
        cx = unit[com2unit(cnr)].x, cy = unit[com2unit(cnr)].y;
        temp = std::filesystem::temp_directory_path() / ("dvh4_msgscreens_" + std::to_string(getpid()));
        std::filesystem::create_directories(temp);
        snprintf(filepath_temp, sizeof filepath_temp, "%s", temp.c_str());
    }
    void TearDown() override {
        captureframes = false;
        deletemessages(-1);
        usebattlereports = 0;
        filepath_temp[0] = 0;
        std::filesystem::remove_all(temp);
        activeplayer = mapviewplayer = -1;
        activecommander = -1;
        controller[0] = CONTROLLER_COMPUTER;
        SetMainEventMode(MODE_PLAIN);
        initvars();
        FrameTest::TearDown();
    }
};

// The list opens by itself at the start of the turn; the replay of the battle plays from it and
// the list comes back; "<goto>" of another message centres the map on its square.
TEST_F(MessageScreensTest, TheTurnOpensTheListWhichReplaysABattleAndJumpsToASquare) {
    // A battle of player 0 beside his citadel, reported with its replay.
    const i32 bx = cx + 1 < worldxsize - 1 ? cx + 1 : cx - 1, by = cy;
    for (i32 k = 0; k < 3; k++) newunit(bx, by, 0, -1, name2mnr("Archer"));
    for (i32 k = 0; k < 3; k++) newunit(bx, by, 1, -1, name2mnr("Spearman"));
    calcarmyhere(bx, by);
    usebattlereports = 1;
    doallfights();
    usebattlereports = 0;
    i32 report = -1;
    for (i32 i = 0; i <= highestmessage; i++)
        if (message[i].player == 0 && message[i].kind == MSG_BATTLE) report = i;
    ASSERT_GE(report, 0);
    ASSERT_GT(message[report].attlen, 0);
    const i32 gx = 5, gy = 7;
    const i32 news = newmessage(-1, 0, gx, gy, MSG_PLAIN, 0, "World News", "Something happened at %d, %d", gx, gy);
    ASSERT_GE(news, 0);
    bool listed = false, replayed = false, back = false;
    {
        later input(3, [&] {
            listed = waituntil([] { return windowtitled("Messages") && shown("<view>"); });
            saveshot("messages");
            pushkeyandwait('v');  // the first report's "<view>"
            replayed = waituntil([] { return oldmaineventmode == MODE_BATTLE; });
            waitframes(5);
            saveshot("messages-replay");
            while (!windowtitled("Messages") || oldmaineventmode == MODE_BATTLE) {
                pushkeyandwait('q');  // skips the rest of the battle
                if (windowtitled("Messages") && shown("<goto>")) break;
                if (!windowtitled("Messages")) pushkeyandwait(ogl_ret);
            }
            back = waituntil([] { return windowtitled("Messages"); });
            clickid(3000 + news);
            waitframes(3);
            typekey('y', 'y');
        });
        runhumanplayer(0);
    }
    EXPECT_TRUE(listed);
    EXPECT_TRUE(replayed) << "the replay was not shown";
    EXPECT_TRUE(back);
    EXPECT_NEAR(viewx, gx + 0.5f, 1.01f);
    EXPECT_NEAR(viewy, gy + 0.5f, 1.01f);
    EXPECT_FALSE(std::filesystem::exists(temp / "tmp_shom.vcr")) << "the replay file is left behind";
}

// The army view in its step mode runs one frame a call until Escape closes it; a right click on a
// unit shows its screen a frame a call too, and Escape goes back to the army.
TEST_F(MessageScreensTest, TheArmyViewStepsFrameByFrameUntilClosed) {
    calcarmyhere(cx, cy);
    ASSERT_GT(armyhere[cx][cy], 0);
    i32 calls = 0, r = 0;
    std::atomic<bool> done{false};
    std::atomic<i32> infocalls{0};
    bool infoshown = false, backtoarmy = false;
    const std::string title = fullunitname(com2unit(cnr));
    // The unit's box is laid out in this frame (the army frames lay out none).
    auto infoup = [&] {
        for (i32 w = 0; w <= highestwindow && w < MAXWINDOWS; w++)
            if (title == window[w].title) return true;
        return false;
    };
    {
        later input(3, [&] {
            waitframes(4);
            saveshot("armyview");
            const i32 u = com2unit(cnr);
            float sx, sy;
            EXPECT_TRUE(pointover(u, &sx, &sy)) << "the commander is not on the grid";
            pushmotion(sx, sy);
            waitinputtaken();
            pushbutton(3, true, sx, sy);
            waitinputtaken();
            pushbutton(3, false, sx, sy);
            infoshown = waituntil(infoup);
            const i32 c0 = infocalls;
            waitframes(4);
            EXPECT_GT(infocalls - c0, 2) << "the unit's screen runs a frame a call";
            saveshot("armyview-unit");
            typekey(ogl_esc, 27);
            backtoarmy = waituntil([&] { return !infoup(); });
            waitframes(3);
            typekey(ogl_esc, 27);  // the last frame: nothing is drawn after it
            done = true;
        });
        while ((r = viewarmy(0, cx, cy, 1)) == 0 && calls < 100000) {
            calls++;
            if (infoup()) infocalls++;
        }
    }
    EXPECT_TRUE(infoshown);
    EXPECT_TRUE(backtoarmy);
    EXPECT_EQ(r, -1);
    EXPECT_GT(calls, 3) << "each call runs one frame";
    EXPECT_EQ(std::string(getarmystr(0, cx, cy)).rfind("There ", 0), 0u);
}

// Units go from one commander to the other by clicks, the "m" key and "a".
TEST_F(MessageScreensTest, TheTransferScreenMovesUnitsBetweenTwoCommanders) {
    const i32 other = newcommander(cx, cy, 0, name2mnr("Spearman"));
    ASSERT_GE(other, 0);
    std::vector<i32> archers;
    for (i32 k = 0; k < 3; k++) archers.push_back(newunit(cx, cy, 0, other, name2mnr("Archer")));
    for (i32 u = 0; u <= highestunit; u++)
        if (unit[u].following == cnr) unit[u].following = -1;
    calcarmyhere(cx, cy);
    i32 afterclick = -2, aftera = 0;
    {
        later input(3, [&] {
            waitframes(3);
            saveshot("transfer");
            clickunit(archers[0]);  // a unit of the other commander: it follows this one now
            afterclick = unit[archers[0]].following;
            waitframes(20);       // past the double-click window
            pushkeyandwait('a');  // every unit that can be led
            aftera = 0;
            for (i32 a : archers) aftera += unit[a].following == cnr ? 1 : 0;
            saveshot("transfer-taken");
            typekey(ogl_esc, 27);
        });
        changefollowers(cnr);
    }
    EXPECT_EQ(afterclick, cnr);
    EXPECT_EQ(aftera, 3);
    EXPECT_EQ(unit[com2unit(cnr)].following, -1) << "the commander never follows";
    // From the other commander's screen, "m" over an archer takes every archer back.
    {
        later input(3, [&] {
            waitframes(3);
            float sx, sy;
            ASSERT_TRUE(pointover(archers[1], &sx, &sy));
            pushmotion(sx, sy);
            waitinputtaken();
            pushkeyandwait('m');
            typekey(ogl_esc, 27);
        });
        changefollowers(other);
    }
    for (i32 a : archers) EXPECT_EQ(unit[a].following, other);
}

// A double click takes every unit of the clicked one's name; a held press shows the unit's screen
// (its first frame was a click, which took the unit).
TEST_F(MessageScreensTest, TheTransferScreensDoubleClickAndLongPress) {
    const i32 other = newcommander(cx, cy, 0, name2mnr("Spearman"));
    ASSERT_GE(other, 0);
    std::vector<i32> archers;
    for (i32 k = 0; k < 3; k++) archers.push_back(newunit(cx, cy, 0, other, name2mnr("Archer")));
    const i32 spear = newunit(cx, cy, 0, other, name2mnr("Spearman"));
    for (i32 u = 0; u <= highestunit; u++)
        if (unit[u].following == cnr) unit[u].following = -1;
    calcarmyhere(cx, cy);
    i32 taken = 0;
    bool infoshown = false;
    i32 heldfollows = -2;
    {
        later input(3, [&] {
            waitframes(3);
            float sx = 0, sy = 0;
            ASSERT_TRUE(pointover(archers[1], &sx, &sy));
            pushmotion(sx, sy);
            waitinputtaken();
            for (int k = 0; k < 2; k++) {  // two clicks well inside the 250 ms
                pushbutton(1, true, sx, sy);
                waitinputtaken();
                pushbutton(1, false, sx, sy);
                waitinputtaken();
            }
            waitframes(2);
            for (i32 a : archers) taken += unit[a].following == cnr ? 1 : 0;
            ASSERT_TRUE(pointover(spear, &sx, &sy));
            pushmotion(sx, sy);
            waitframes(20);  // past the double-click window
            pushbutton(1, true, sx, sy);
            infoshown = waituntil([] { return windowtitled("Spearman"); });
            saveshot("transfer-longpress");
            pushbutton(1, false, sx, sy);
            waitinputtaken();
            heldfollows = unit[spear].following;
            typekey(ogl_esc, 27);
            waitframes(5);
            typekey(ogl_esc, 27);
        });
        changefollowers(cnr);
    }
    EXPECT_EQ(taken, 3) << "the double click takes every archer";
    EXPECT_TRUE(infoshown) << "the held press opens the unit's screen";
    EXPECT_EQ(heldfollows, cnr);
}

// Hovering a square of the map shows its popup: the terrain's name and the army there.
TEST_F(MessageScreensTest, HoveringASquareShowsItsPopup) {
    bool popup = false, enchlines = false;
    const std::string tname = terrdata[static_cast<size_t>(square[cx][cy].tnr)].name;
    // Two enchantments lie on the square: one laid by a ritual, which names it, one without.
    const i32 keptench = highestench;
    const enchrec kept[2] = {ench[0], ench[1]};
    ench[0] = enchrec{7, -1, 0, 1, cx, cy, 10, 0};
    ench[1] = enchrec{3, -1, 0, -1, cx, cy, 10, 0};
    highestench = keptench < 1 ? 1 : keptench;
    const std::string rname = ritualname(1);
    {
        later input(3, [&] {
            waitframes(3);
            f32 lx, ly;
            map2screencoords(cx, cy, &lx, &ly);
            pushmotion(lx + viewzoom / 2, ly + viewzoom / 2);
            waitinputtaken();
            popup = waituntil([&] { return shown(tname) && shown("There "); });
            enchlines = shown(rname) && shown("Enchantment");
            saveshot("popup");
            typekey('y', 'y');
        });
        runhumanplayer(0);
    }
    ench[0] = kept[0], ench[1] = kept[1];
    highestench = keptench;
    EXPECT_TRUE(popup) << "no popup naming " << tname;
    EXPECT_TRUE(enchlines) << "no line for each enchantment";
}

// Fifty months of statistics drawn as lines; a player button hides a line, a kind button changes
// the measure, Escape leaves.
TEST_F(MessageScreensTest, TheScoreGraphsOfFiftyMonths) {
    const i32 saved = gameturn;
    gameturn = 50;
    for (i32 t = 0; t <= 50; t++) {
        for (i32 p = 0; p < STATSLOTS; p++) {
            turnstat[t].controller[p] = controller[p];
            turnstat[t].strength[p] = statslot(p) ? 1000 + (p + 1) * t * (t % 7 + 3) : 0;
            turnstat[t].citadels[p] = static_cast<i16>(statslot(p) ? 1 + t / (p + 3) : 0);
        }
    }
    i32 r = 0;
    bool drawn = false;
    {
        later input(3, [&] {
            waitframes(3);
            drawn = waituntil([] { return areaof(200) >= 0 && areaof(10) >= 0; });
            saveshot("graphs");
            clickid(201);
            clickid(12);
            saveshot("graphs-citadels");
            typekey(ogl_esc, 27);
        });
        r = viewgraphs(0);
    }
    EXPECT_TRUE(drawn);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(graphplayeractive[1], 0) << "the player button hides the line";
    gameturn = saved;
}

}  // namespace
