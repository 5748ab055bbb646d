// Scripted map events on small hand-written maps: every trigger over the start pass and six months
// (fired when, spent or kept, chains), every effect, the position codes and the draws each pass
// takes from the table generator.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "game/initvars.h"
#include "persist/mapevents.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/creation.h"
#include "world/draws.h"
#include "world/equip.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrainnumbers.h"
#include "world/unit.h"
#include "world/worldfixture.h"
#include "world/worldrec.h"

namespace fs = std::filesystem;

namespace {

// One message as the hook receives it. The strings are copies of the texts passed in, so they can
// be compared after the pass is over.
struct posted {
    i32 to;
    std::string title, text;
};
std::vector<posted> messages;
// Stands in for the game's message hook. It keeps the recipient, title and text in order of
// arrival and drops the other numbers. The list is cleared only in SetUp, not by initvars.
void recordmessage(i32, i32 to, i32, i32, i32, i32, const char* title, const char* text) {
    messages.push_back({to, title, text});
}

i32 spearman() { return monname2nbr("Spearman", 0); }

// The content tables are prepared once for the suite, while the world, the message list and the
// random seed are set up before each test. Tests that play several maps call initvars and
// loadlines again themselves.
struct MapEventsTest : testing::Test {
    fs::path dir;
    static void SetUpTestSuite() {
        preparetables();
        initclasses();
    }
    void SetUp() override {
        // The process number in the name keeps test processes running at the same time out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("dvh4_mapevents_" + std::to_string(getpid()));
        fs::create_directories(dir);
        switch_textonly = 1;
        initvars();
        messages.clear();
        // The hook is a global that has to outlast the initvars calls inside the tests: the
        // message checks run after several of them. TearDown takes it out again.
        worldhook.newmessage = recordmessage;
        // The last position is what the code (-1, -1) refers to, so one left by an earlier test
        // must not be picked up here.
        ev_lastx = ev_lasty = -1;
        RANDOMIZE(4711);
    }
    void TearDown() override {
        worldhook.newmessage = nullptr;
        switch_textonly = 0;
        fs::remove_all(dir);
    }
    // A 12 x 10 map of Plain with the given lines after its terrain.
    void loadlines(const std::string& lines) {
        // Terrain 0 is Plain, twelve of them to a row. An event line is the trigger word with its
        // own parameters, then the effect number, four effect parameters and a quoted text:
        // "turnevent 2 10 0 1 0 0" is month 2, effect 10, player 0, amount 1.
        std::string map = "mapsize 12 10\n";
        for (i32 y = 0; y < 10; y++) map += "terrainrow " + std::to_string(y) + " 0,0,0,0,0,0,0,0,0,0,0,0\n";
        map += lines;
        const fs::path p = dir / "m.dvhm";
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before loadmap opens it.
        std::ofstream(p, std::ios::binary) << map;
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a bad load still run and may fail as well.
        ASSERT_EQ(loadmap(p.c_str(), 1), 1) << loaderror();
    }
};

// Gold of player 0 (each firing below adds 1) after the start pass and after months 1 to 6.
std::vector<i32> playpasses() {
    std::vector<i32> gold;
    // A gameturn of -1 makes this the start pass, the one in which start events fire. The months
    // then count from 1.
    gameturn = -1;
    runallevents();
    // The total is recorded, not the gain. {0, 0, 0, 1, 1, 1, 2} therefore means one firing in
    // month 3 and one in month 6.
    gold.push_back(cult[0].res[0]);
    for (i32 m = 1; m <= 6; m++) {
        gameturn = m;
        runallevents();
        gold.push_back(cult[0].res[0]);
    }
    return gold;
}

void own(i32 x, i32 y, i32 p) { square[x][y].owner = static_cast<i8>(p); }
// Without a monster number the unit is a Spearman. calcarmyhere comes after newunit so that it
// works on a square already holding the new unit.
i32 unitat(i32 x, i32 y, i32 p, i32 mnr = -1) {
    const i32 u = newunit(x, y, p, -1, mnr >= 0 ? mnr : spearman());
    calcarmyhere(x, y);
    return u;
}

// Each case plays seven passes on a fresh map and compares two things: the running gold total,
// which shows when and how often the events fired, and the trigger numbers left at the end. A
// trigger that can no longer fire reads TRIGGER_SPENT; one that is kept still holds the number of
// its kind, such as 2 for recurring or 11 for a chain.
TEST_F(MapEventsTest, EveryTriggerFiresWhenItsRuleSaysAndIsSpentOrKept) {
    // The leading space parts this tail from the trigger's parameters, and the newline ends the
    // event, so that several events can be strung together in one case.
    const std::string gold = " 10 0 1 0 0 \"\"\n";  // effect: 1 gold to player 0
    // Checked before the table is used, because the item cases would prove nothing if the name
    // were not in the item table.
    const i32 dream = itemname2nbr("Dream Crystal");
    ASSERT_GE(dream, 0);
    const struct Case {
        const char* name;
        std::string lines;
        // A plain function pointer takes only lambdas without captures, which is why the setups
        // look the item up again instead of using dream.
        void (*setup)();
        std::vector<i32> gold;   // after the start pass and months 1..6
        std::vector<u16> after;  // the triggers at the end
    } cases[] = {
        {"start", "startevent" + gold, nullptr, {1, 1, 1, 1, 1, 1, 1}, {TRIGGER_SPENT}},
        {"maybe start 0", "maybestartevent 0" + gold, nullptr, {0, 0, 0, 0, 0, 0, 0}, {TRIGGER_SPENT}},
        {"recurring 3", "recurringevent 3" + gold, nullptr, {0, 0, 0, 1, 1, 1, 2}, {2}},
        {"recurring 0", "recurringevent 0" + gold, nullptr, {0, 0, 0, 0, 0, 0, 0}, {2}},
        {"recurring -1", "recurringevent -1" + gold, nullptr, {0, 1, 2, 3, 4, 5, 6}, {2}},
        {"turn 2", "turnevent 2" + gold, nullptr, {0, 0, 1, 1, 1, 1, 1}, {TRIGGER_SPENT}},
        {"turn -1", "turnevent -1" + gold, nullptr, {1, 1, 1, 1, 1, 1, 1}, {TRIGGER_SPENT}},
        {"turn 9 waits", "turnevent 9" + gold, nullptr, {0, 0, 0, 0, 0, 0, 0}, {3}},
        {"item carried",
         "itemlocevent 3 3 0 \"Dream Crystal\"" + gold,
         [] { giveitem2(unitat(3, 3, 0), itemname2nbr("Dream Crystal"), 1); },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"item of another owner",
         "itemlocevent 3 3 0 \"Dream Crystal\"" + gold,
         [] { giveitem2(unitat(3, 3, 1), itemname2nbr("Dream Crystal"), 1); },
         {0, 0, 0, 0, 0, 0, 0},
         {4}},
        {"item of any owner",
         "itemlocevent 3 3 -1 \"Dream Crystal\"" + gold,
         [] { giveitem2(unitat(3, 3, 1), itemname2nbr("Dream Crystal"), 1); },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"unknown item never",
         "itemlocevent 3 3 -1 \"No such thing\"" + gold,
         [] { unitat(3, 3, 1); },
         {0, 0, 0, 0, 0, 0, 0},
         {4}},
        {"owns square", "ownslocevent 2 2 0" + gold, [] { own(2, 2, 0); }, {0, 1, 1, 1, 1, 1, 1}, {TRIGGER_SPENT}},
        {"square of Horrors counts for -1",
         "ownslocevent 2 2 -1" + gold,
         [] { own(2, 2, 18); },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"unowned square not for -1", "ownslocevent 2 2 -1" + gold, nullptr, {0, 0, 0, 0, 0, 0, 0}, {5}},
        {"owns 2 forests",
         "ownsterrevent 1 5 0 2" + gold,
         [] {
             // The trigger asks for 1 to 5 squares of terrain 2 owned by player 0, and two are
             // found. Like the other triggers that look at the world's state here, it is not met
             // in the start pass but in month 1.
             square[1][1].tnr = square[1][2].tnr = TERR_FOREST;
             own(1, 1, 0), own(1, 2, 0);
         },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"owns too few",
         "ownsterrevent 3 5 0 2" + gold,
         [] {
             // One forest is below the minimum of 3, so the event never fires and keeps its
             // trigger number 6.
             square[1][1].tnr = TERR_FOREST;
             own(1, 1, 0);
         },
         {0, 0, 0, 0, 0, 0, 0},
         {6}},
        {"owns none of 0..0", "ownsterrevent 0 0 0 2" + gold, nullptr, {0, 1, 1, 1, 1, 1, 1}, {TRIGGER_SPENT}},
        {"has 2 spearmen",
         "hasmonevent 1 3 0 \"Spearman\"" + gold,
         [] {
             // The two units stand on different squares and are still counted together, which puts
             // 2 within the range 1 to 3.
             unitat(4, 4, 0);
             unitat(5, 4, 0);
         },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"has too few", "hasmonevent 5 9 0 \"Spearman\"" + gold, [] { unitat(4, 4, 0); }, {0, 0, 0, 0, 0, 0, 0}, {7}},
        {"flagged square",
         "onflagevent 0 256" + gold,
         [] {
             // 0x300 holds the wanted flag 256 (0x100) and one more, so a square with extra flags
             // still matches. The second unit stands on a square without flags.
             square[6][6].spec = 0x300;
             unitat(6, 6, 0);
             unitat(2, 2, 0);
         },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"flag without a unit",
         "onflagevent 0 256" + gold,
         [] {
             // The flag and the unit are both there but on different squares, which is not enough.
             square[6][6].spec = 0x100;
             unitat(2, 2, 0);
         },
         {0, 0, 0, 0, 0, 0, 0},
         {8}},
        {"flags 0: any unit",
         "onflagevent 0 0" + gold,
         [] { unitat(2, 2, 0); },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"named commander near",
         "comlocevent 5 5 0 1 \"Bob\"" + gold,
         [] {
             // From (5, 5) to (6, 6) is one step both ways, and the diagonal still counts as
             // within distance 1.
             const i32 c = newcommander(6, 6, 0, spearman());
             snprintf(com[c].name, sizeof com[c].name, "Bob");
         },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"commander too far",
         "comlocevent 5 5 0 0 \"Bob\"" + gold,
         [] {
             // The same commander as in the case before, but distance 0 accepts only the square
             // (5, 5) itself.
             const i32 c = newcommander(6, 6, 0, spearman());
             snprintf(com[c].name, sizeof com[c].name, "Bob");
         },
         {0, 0, 0, 0, 0, 0, 0},
         {9}},
        {"commander of another name",
         "comlocevent 5 5 0 1 \"Al\"" + gold,
         [] {
             const i32 c = newcommander(6, 6, 0, spearman());
             snprintf(com[c].name, sizeof com[c].name, "Bob");
         },
         {0, 0, 0, 0, 0, 0, 0},
         {9}},
        {"any commander",
         "comlocevent 5 5 -1 1 \"\"" + gold,
         [] { newcommander(5, 5, 1, spearman()); },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"owns square of terrain",
         "ownslocterrevent 2 2 2 0" + gold,
         [] {
             // Owner and terrain must both match. The next case sets only the owner, leaves the
             // square Plain and never fires.
             square[2][2].tnr = TERR_FOREST;
             own(2, 2, 0);
         },
         {0, 1, 1, 1, 1, 1, 1},
         {TRIGGER_SPENT}},
        {"owns square of other terrain",
         "ownslocterrevent 2 2 2 0" + gold,
         [] { own(2, 2, 0); },
         {0, 0, 0, 0, 0, 0, 0},
         {10}},
        {"chance 100", "chanceevent 100" + gold, nullptr, {1, 1, 1, 1, 1, 1, 1}, {TRIGGER_SPENT}},
        {"chance 0", "chanceevent 0" + gold, nullptr, {0, 0, 0, 0, 0, 0, 0}, {12}},
        {"one chance 100", "onechanceevent 100" + gold, nullptr, {1, 1, 1, 1, 1, 1, 1}, {TRIGGER_SPENT}},
        {"one chance 0", "onechanceevent 0" + gold, nullptr, {0, 0, 0, 0, 0, 0, 0}, {TRIGGER_SPENT}},
        {"class on its terrain, every month, every square",
         "classterrevent \"" + std::string(classdata[1].name) + "\" 2 100 -1" + gold,
         [] {
             // Two squares match and the chance is 100 for each, so every month adds 2 and six
             // months make 12. The trigger is not spent by firing.
             playerclass[0] = 1;
             square[1][1].tnr = square[7][3].tnr = TERR_FOREST;
             own(1, 1, 0), own(7, 3, 0);
         },
         {0, 2, 4, 6, 8, 10, 12},
         {14}},
        {"class in month 3 only",
         "classterrevent \"" + std::string(classdata[1].name) + "\" 2 100 3" + gold,
         [] {
             // The last parameter names the month, so the total rises once, in month 3. The
             // trigger is kept even though that month has passed.
             playerclass[0] = 1;
             square[1][1].tnr = TERR_FOREST;
             own(1, 1, 0);
         },
         {0, 0, 0, 1, 1, 1, 1},
         {14}},
        {"ritual waits for a cast", "ritualevent 5 100" + gold, nullptr, {0, 0, 0, 0, 0, 0, 0}, {15}},
        {"chain after a start",
         "startevent" + gold + "chainevent" + gold,
         nullptr,
         {2, 2, 2, 2, 2, 2, 2},
         {TRIGGER_SPENT, 11}},
        {"chain of chains",
         "turnevent 2" + gold + "chainevent" + gold + "maybechainevent 0" + gold + "chainevent" + gold,
         nullptr,
         {0, 0, 2, 2, 2, 2, 2},
         {TRIGGER_SPENT, 11, 11, 11}},
        {"chain after a spent event",
         "maybestartevent 0" + gold + "chainevent" + gold,
         nullptr,
         {0, 0, 0, 0, 0, 0, 0},
         {TRIGGER_SPENT, 11}},
        {"chain first in the list", "chainevent" + gold, nullptr, {0, 0, 0, 0, 0, 0, 0}, {11}},
        {"chain after each recurring",
         "recurringevent 2" + gold + "chainevent" + gold,
         nullptr,
         {0, 0, 2, 2, 4, 4, 6},
         {2, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case has to reset the global world itself.
        initvars();
        loadlines(c.lines);
        // The setup has to follow the load, which lays out the terrain that several setups then
        // change.
        if (c.setup) c.setup();
        EXPECT_EQ(playpasses(), c.gold);
        // Events are numbered from 0 in the order of their lines, so a chain case lists its first
        // event, then each chain behind it.
        for (size_t e = 0; e < c.after.size(); e++) EXPECT_EQ(world.trigger[e], c.after[e]) << "event " << e;
    }
}

// The trigger player and square a chain sees, from the event that set it off.
TEST_F(MapEventsTest, AChainActsForTheTriggerPlayerAndSquare) {
    // The item event fires for the carrier's owner, player 2, at (3, 4). The second chain follows
    // another chain and must still see that player, so the trigger data has to last through the
    // whole row of chains.
    loadlines(
        "itemlocevent 3 4 -1 \"Dream Crystal\" 10 0 1 0 0 \"\"\n"
        "chainevent 8 -5 -5 2 0 \"\"\n"
        "chainevent 11 -1 7 0 0 \"\"\n");
    giveitem2(unitat(3, 4, 2), itemname2nbr("Dream Crystal"), 1);
    // A month is needed, because the item trigger does not fire in the start pass.
    gameturn = 1;
    runallevents();
    EXPECT_EQ(square[3][4].tnr, TERR_FOREST) << "the chain's (-5, -5) is the item's square";
    EXPECT_EQ(cult[2].res[1], 7) << "the chain's player -1 is the item carrier's owner";
    EXPECT_EQ(triggerplayer, 2);
    // An ownsterrevent that counted nothing: trigger player -1, square (-1, -1), effects there do nothing.
    initvars();
    // Player 3 owns no forest, and 0 lies within 0 to 0, so the event does fire, but without any
    // square to act on.
    loadlines("ownsterrevent 0 0 3 2 8 -5 -5 2 0 \"\"\n");
    gameturn = 1;
    runallevents();
    EXPECT_EQ(triggerplayer, -1);
    EXPECT_EQ(triggerx, -1);
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) ASSERT_EQ(square[x][y].tnr, TERR_PLAIN);
}

// Each section resets the world, loads its events, runs a pass and looks at the result. Sections
// that do not set gameturn rely on it still meaning the start pass after initvars.
TEST_F(MapEventsTest, EveryEffectChangesTheWorldAsItsRuleSays) {
    const i32 spear = spearman();
    // 1: everything on the square dies.
    loadlines("startevent 1 3 3 0 0 \"\"\n");
    // Two owners share the target square, to show that the effect ignores ownership, and the unit
    // next to it shows that it stays on that square. The dead are recognised by hp of 0 or less,
    // since their records can still be read.
    const i32 a = unitat(3, 3, 0), b = unitat(3, 3, 1), c = unitat(4, 3, 1);
    gameturn = -1;
    runallevents();
    EXPECT_LE(unit[a].hp, 0);
    EXPECT_LE(unit[b].hp, 0);
    EXPECT_GT(unit[c].hp, 0);

    // 2, 3, 4, 23: a commander, renamed, equipped and re-schooled by the chain.
    initvars();
    // Only the first event names a square. The chains carry zeros and act on the commander made
    // last, so the creating event has to come first.
    loadlines(
        "startevent 2 5 6 1 0 \"Spearman\"\n"
        "chainevent 3 0 0 0 0 \"Lord Event\"\n"
        "chainevent 4 0 0 0 0 \"Dream Crystal\"\n"
        "chainevent 23 0 0 0 0 \"\"\n");
    runallevents();
    // An ASSERT, because the number is used as an array index right below.
    ASSERT_GE(me_latestcom, 0);
    EXPECT_STREQ(com[me_latestcom].name, "Lord Event");
    EXPECT_EQ(me_latestunit, com2unit(me_latestcom));
    EXPECT_EQ(unit[me_latestunit].owner, 1);
    EXPECT_EQ(unit[me_latestunit].x, 5);
    EXPECT_EQ(unit[me_latestunit].y, 6);
    EXPECT_TRUE(unithasitem(me_latestunit, itemname2nbr("Dream Crystal")));
    EXPECT_EQ(unit[me_latestunit].spells[0], -1) << "a Spearman has no start spells";
    // The test itself never calls calcarmyhere for this square, so the army found here has to come
    // from the pass.
    EXPECT_GT(getarmyhere(5, 6), 0);

    // 5: new units (count held to 1,000); the rename after them does nothing.
    initvars();
    // The parameters of effect 5 are x, y, owner and count. The three turn events wait for month
    // 1, which leaves the start pass to the first two lines.
    loadlines(
        "startevent 5 2 2 0 3 \"Spearman\"\n"
        "chainevent 3 0 0 0 0 \"Nobody\"\n"
        "turnevent 1 5 4 4 3 2000 \"Spearman\"\n"
        "turnevent 1 5 -5 -5 3 5 \"Spearman\"\n"
        "turnevent 1 5 4 5 3 5 \"No such monster\"\n");
    runallevents();
    EXPECT_EQ(countarmy(0, 2, 2, spear, 0), 3);
    // Effect 5 makes units without a commander, so the rename has nobody to act on.
    EXPECT_EQ(me_latestcom, -1);
    gameturn = 1;
    runallevents();
    EXPECT_EQ(countarmy(3, 4, 4, spear, 0), 1000);
    // Counts player 3's units on any square and of any type. If either of the last two events had
    // made its 5 units, the total would be above 1,000.
    EXPECT_EQ(countarmy(3, -1, -1, -1, 0), 1000) << "nothing off the map, nothing of no type";

    // 6, 8, 10-20, 22, 21.
    initvars();
    // These eight lines become events 0 to 7. Effect 99 is not a known one; the events behind it
    // must still be carried out, as the resource checks show.
    loadlines(
        "startevent 6 1 0 0 0 \"\"\n"
        "startevent 8 4 4 2 0 \"\"\n"
        "startevent 8 -5 -5 2 0 \"\"\n"
        "startevent 22 7 7 2 0 \"\"\n"
        "startevent 21 8 8 0 0 \"\"\n"
        "startevent 21 9 9 0 0 \"\"\n"
        "startevent 21 2 8 0 0 \"\"\n"
        "startevent 99 0 0 0 0 \"\"\n");
    // Each of the effects 6 and 22 gets a pair of units, one of the owner named and one of another
    // owner who must be left alone.
    const i32 one = unitat(1, 1, 1), zero = unitat(1, 2, 0);
    const i32 moved = unitat(7, 7, 2), stays = unitat(7, 7, 3);
    unitat(2, 8, 4);
    square[8][8].tnr = TERR_GOLDMINE;
    own(2, 8, 4);
    // Effects 10 to 20 are written straight into the event arrays behind the loaded ones: effect
    // 10 becomes event 8 and effect 20 becomes event 18. Each gives player 5 an amount equal to
    // its own number, so a mix-up of two resources would show.
    for (i32 k = 10; k <= 20; k++) {
        world.trigger[8 + k - 10] = TRIG_START;
        world.tparam[8 + k - 10][0] = 100;
        world.effect[8 + k - 10] = static_cast<i16>(k);
        world.eparam[8 + k - 10][0] = 5;
        world.eparam[8 + k - 10][1] = k;
    }
    gameturn = -1;
    runallevents();
    EXPECT_LE(unit[one].hp, 0);
    EXPECT_GT(unit[zero].hp, 0);
    EXPECT_EQ(square[4][4].tnr, TERR_FOREST);
    EXPECT_EQ(unit[moved].owner, 0);
    EXPECT_EQ(unit[stays].owner, 3) << "only the units of the owner named change";
    EXPECT_EQ(square[8][8].owner, 0) << "a gold mine is worth owning";
    EXPECT_EQ(square[9][9].owner, 16) << "a plain is not";
    EXPECT_EQ(square[2][8].owner, 4) << "a square with a unit on it is not taken";
    // The resource each effect adds to, in order of effect number. It is not a plain count
    // upwards: effect 12 goes to resource 4 and effect 14 to resource 2.
    const i32 kinds[] = {0, 1, 4, 3, 2, 5, 6, 7, 8, 9, 10};
    for (i32 k = 10; k <= 20; k++) EXPECT_EQ(cult[5].res[kinds[k - 10]], k) << "effect " << k;

    // 7: messages to a player, the trigger player and every slot.
    initvars();
    loadlines(
        "startevent 7 3 0 0 0 \"Hello\"\n"
        "startevent 7 -1 0 0 0 \"You\"\n"
        "startevent 7 -2 0 0 0 \"All\"\n");
    runallevents();
    // One message for player 3, one for the trigger player and one for each slot. The list still
    // spans the whole test, so this also requires that no earlier section posted anything.
    ASSERT_EQ(messages.size(), 2u + MAXPLAYERS);
    EXPECT_EQ(messages[0].to, 3);
    EXPECT_EQ(messages[0].title, "Event");
    EXPECT_EQ(messages[0].text, "Hello");
    EXPECT_EQ(messages[1].to, 16) << "nobody set the event off";
    for (i32 q = 0; q < MAXPLAYERS; q++) EXPECT_EQ(messages[2 + q].to, q) << "every slot";

    // 9: an item found on a square goes to the commander there; lost on an empty square.
    initvars();
    loadlines("startevent 9 6 6 0 0 \"Dream Crystal\"\n");
    // The commander has to stand on the square before the pass runs, as the item goes to whoever
    // is there at that moment.
    const i32 cnr = newcommander(6, 6, 0, spear);
    runallevents();
    EXPECT_TRUE(unithasitem(com2unit(cnr), itemname2nbr("Dream Crystal")));
}

// The cases run in a fixed order, because each one leaves the last position that a later (-1, -1)
// reads.
TEST_F(MapEventsTest, PositionCodesResolveAndBecomeTheLastPosition) {
    loadlines("");
    citadelx[3] = 7, citadely[3] = 2;
    // No event runs in this test, so the trigger player and square are set by hand.
    triggerplayer = 3, triggerx = 4, triggery = 5;
    const struct {
        i32 x, y, rx, ry;
    } cases[] = {
        {6, 1, 6, 1},   {-1, -1, 6, 1},   {-4, 3, 7, 2},    {-4, -1, 7, 2},   {-5, -5, 4, 5},
        {-2, 5, -2, 5}, {-4, 21, -4, 21}, {-4, -2, -4, -2}, {-1, -1, -4, -2},
    };
    // Codes count only as the pairs that are defined. (-4, 3) is player 3's citadel, but (-2, 5),
    // (-4, 21) and (-4, -2) fit no rule and pass through unchanged. They still become the last
    // position, which is why the final (-1, -1) gives (-4, -2).
    for (const auto& c : cases) {
        i32 x = c.x, y = c.y;
        fixeventpos(&x, &y);
        EXPECT_EQ(x, c.rx) << c.x << "," << c.y;
        EXPECT_EQ(y, c.ry) << c.x << "," << c.y;
        EXPECT_EQ(ev_lastx, x);
    }
    // With a trigger player who has no citadel, the code must come out as -1.
    triggerplayer = 16;
    citadelx[16] = citadely[16] = -1;
    i32 x = -4, y = -1;
    fixeventpos(&x, &y);
    EXPECT_EQ(x, -1);
    // (-2, -2): x then y, one draw each.
    RANDOMIZE(99);
    // Two separate declarations fix the order of the draws, the width of 12 first and then the
    // height of 10. The same seed is then set again so that fixeventpos meets the same numbers.
    const i32 wx = GFARAND(12), wy = GFARAND(10);
    RANDOMIZE(99);
    x = y = -2;
    fixeventpos(&x, &y);
    EXPECT_EQ(x, wx);
    EXPECT_EQ(y, wy);
    // (-3, -3) on land, and on a grid all sea: 50,000 tries, then (-1, -1).
    for (i32 i = 0; i < 12; i++)
        for (i32 j = 0; j < 10; j++) square[i][j].tnr = TERR_SHALLOWSEA;
    // One land square among 120: with 50,000 tries a miss is practically impossible, so the result
    // can be checked exactly.
    square[5][5].tnr = TERR_PLAIN;
    x = y = -3;
    fixeventpos(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    square[5][5].tnr = TERR_SHALLOWSEA;
    const randstate s = saverand();
    x = y = -3;
    fixeventpos(&x, &y);
    // Each try draws an x and a y, so 50,000 tries cost 100,000 draws.
    EXPECT_EQ(drawssince(s), 100000);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(ev_lasty, -1);
}

// The draws of a pass: each chance once per test, a chain only after its predecessor fired, the
// class trigger once per matching square, and nothing for the events not tested this pass.
TEST_F(MapEventsTest, EachPassDrawsOnlyWhereTheRulesRoll) {
    // The counts do not depend on how the 50 percent rolls come out, because no chain stands
    // directly behind either of those events.
    loadlines(
        "maybestartevent 100 10 0 1 0 0 \"\"\n"  // start pass: 1
        "maybechainevent 50 10 0 1 0 0 \"\"\n"   // start pass: 1 (its predecessor fired)
        "recurringevent 1 10 0 1 0 0 \"\"\n"     // months: 0
        "chanceevent 0 10 0 1 0 0 \"\"\n"        // every pass: 1
        "onechanceevent 0 10 0 1 0 0 \"\"\n"     // first pass: 1
        "chainevent 10 0 1 0 0 \"\"\n"           // never: its predecessor did not fire
        "classterrevent \"" +
        std::string(classdata[2].name) +
        "\" 2 50 -1 10 0 1 0 0 \"\"\n"  // months: one a matching square
        "ritualevent 3 100 10 0 1 0 0 \"\"\n"
        "chainevent 10 0 1 0 0 \"\"\n");
    // Player 1 has the class asked for and owns two of the three forests. The third belongs to
    // player 0 and must not cause a roll.
    playerclass[1] = 2;
    square[1][1].tnr = square[2][2].tnr = square[3][3].tnr = TERR_FOREST;
    own(1, 1, 1), own(2, 2, 1), own(3, 3, 0);
    randstate s = saverand();
    gameturn = -1;
    runallevents();
    // One draw each for the maybe-start, the maybe-chain, the chance and the one-chance event.
    EXPECT_EQ(drawssince(s), 4);
    s = saverand();
    gameturn = 1;
    runallevents();
    // One for the chance event, which is tested again, and one for each of player 1's two forests.
    // The one-chance event was spent in the start pass and no longer rolls.
    EXPECT_EQ(drawssince(s), 1 + 2);
    // After a cast: the ritual's roll and the chain behind it.
    const i32 u = unitat(4, 4, 2);
    // Saved only after the unit exists, so that draws made in creating it are not counted.
    const randstate afterunit = saverand();
    runritualevents(u, 3);
    // A plain chain rolls as well once its predecessor has fired, which makes the second draw.
    EXPECT_EQ(drawssince(afterunit), 1 + 1);
    // The trigger player and square come from the casting unit: its owner 2 and its place (4, 4).
    EXPECT_EQ(triggerplayer, 2);
    EXPECT_EQ(triggerx, 4);
    EXPECT_EQ(world.trigger[7], TRIG_RITUAL) << "ritual events are never spent";
    const randstate other = saverand();
    runritualevents(u, 4);
    EXPECT_EQ(drawssince(other), 0) << "another ritual rolls nothing";
}

}  // namespace
