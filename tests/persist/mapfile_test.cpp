// Map files: the field scanners, a hand-written map with every command, a written map read and
// written again, and maps refused by the line at fault with the world left as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/paths.h"
#include "game/initvars.h"
#include "persist/mapevents.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/terrainnumbers.h"
#include "world/worldfixture.h"
#include "world/worldrec.h"
#include "worldgen/newworld.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, so two files can be compared exactly through
// their strings. A file that cannot be opened reads as an empty string.
std::string readtext(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// The stream is a temporary, closed at the end of the statement, so the whole text is on disk
// before a following loadmap opens the file. An existing file is replaced, not added to.
void writetext(const fs::path& p, const std::string& t) { std::ofstream(p, std::ios::binary) << t; }

struct MapFileTest : testing::Test {
    // Scratch folder of this process: the process number keeps test runs going on at the same time
    // out of each other's files.
    fs::path dir;
    // Runs once, before the first test of the suite. The tests use class names from classdata and
    // look up monsters and items by name.
    static void SetUpTestSuite() {
        preparetables();
        initclasses();
    }
    // The world is held in globals that outlive a test, so initvars runs before each one. The
    // text-only switch is set first, so it is already on when initvars runs, and TearDown turns it
    // off again for other suites in the same program.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("dvh4_mapfile_" + std::to_string(getpid()));
        fs::create_directories(dir);
        switch_textonly = 1;
        initvars();
    }
    void TearDown() override {
        switch_textonly = 0;
        fs::remove_all(dir);
    }
    // Each case's line, written between the good lines head and tail, refuses the map: loadmap
    // (with the events or not) fails with an error that names where (the line) and the case's
    // reason, and the world's state digest stays before.
    template <class Cases>
    void refusedbyline(const Cases& cases, const std::string& head, const std::string& tail, i32 events,
                       const char* where, u64 before) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.line);
            // Each case overwrites the same file. The name matters too: a caller may pass a where
            // that holds "bad.dvhm" along with the line number.
            const fs::path p = dir / "bad.dvhm";
            writetext(p, head + c.line + tail);
            EXPECT_EQ(loadmap(p.c_str(), events), 0);
            const std::string why = loaderror();
            EXPECT_NE(why.find(where), std::string::npos) << why;
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
            // The digest was taken by the caller before the first case, so a change let through by
            // one case also shows in the cases after it.
            EXPECT_EQ(savedstatedigest(), before) << "the world changed";
        }
    }
};

TEST(MapFields, NumbersAndStringsByPosition) {
    // Numbers count from 0, and a missing one gives -1, the same value as a written -1. A minus
    // glued to a number's end starts no new one: in "3-4 5" number 0 is 3 and number 1 is 5. A
    // minus with no digit behind it counts as a number of value 0. Digits inside quotes count as
    // well, and a value too large for i32 stops at INT32_MAX.
    const struct {
        const char* s;
        i32 n, value;
    } numbers[] = {
        {"3,4", 0, 3},
        {"3,4", 1, 4},
        {"x=3 y=4", 1, 4},
        {"3-4 5", 0, 3},
        {"3-4 5", 1, 5},
        {"- 7", 0, 0},
        {"--5 7", 0, 0},
        {"-12 9", 0, -12},
        {"1 2", 2, -1},
        {"", 0, -1},
        {"\"a9\" 5", 0, 9},
        {"\"a9\" 5", 1, 5},
        {"99999999999", 0, INT32_MAX},
    };
    for (const auto& c : numbers) EXPECT_EQ(getanumber(c.s, c.n), c.value) << c.s << " #" << c.n;

    // An empty quoted string is found and clears the destination; a missing or unended one is not
    // found and leaves the destination alone.
    const struct {
        const char* s;
        i32 n;
        bool found;
        const char* text;
    } strings[] = {
        {"1 \"one\" 2 \"two\"", 0, true, "one"},
        {"1 \"one\" 2 \"two\"", 1, true, "two"},
        {"1 \"one\" 2 \"two\"", 2, false, "kept"},
        {"\"unended", 0, false, "kept"},
        {"\"\"", 0, true, ""},
        {"\"abcdefghij\"", 0, true, "abcd"},  // cut to the destination
    };
    for (const auto& c : strings) {
        // Filled anew for each case. "kept" and its terminator take up all five bytes, so any
        // write by a failed search would show.
        char dest[5] = "kept";
        EXPECT_EQ(getastring(c.s, c.n, dest, sizeof dest), c.found ? 1 : 0) << c.s;
        EXPECT_STREQ(dest, c.text) << c.s;
    }
    char word[4];
    // The result is the word's full length in the line, 10 for "terrainrow", although the buffer
    // takes only three letters and the terminator.
    EXPECT_EQ(getfirstword("terrainrow 1 2", word, sizeof word), 10);
    EXPECT_STREQ(word, "ter");
}

// A map with every command once, its events all sound.
std::string everycommand() {
    // Event lines end in the effect number, its four parameters and the text. The first parameter
    // counts up from 0, so event e carries e there and a slip in order shows. Some lines are odd
    // on purpose and must not refuse the map: indented commands, a short terrain row, terrain 500,
    // row 10 of a map whose rows end at 9, a square name at x 40 and a name for player 21.
    return "# a test map\n"
           "\n"
           "   mapsize 12 10\n"
           "terrainrow 0 1,2,3\n"
           "\tterrainrow 1 5,5,5,5,5,5,5,5,5,5,5,500\n"
           "terrainrow 10 1,1,1\n"
           "commoncause 1\n"
           "clusteredstart 1\n"
           "scoregraphs 2\n"
           "minplayers 2\n"
           "maxplayers 6\n"
           "fixedplayer 3 4 1 1 7\n"
           "fixedstart 3 5 6\n"
           "startevent 7 0 0 0 0 \"Welcome\"\n"
           "maybestartevent 50 7 1 0 0 0 \"Maybe\"\n"
           "onechanceevent 10 7 2 0 0 0 \"Once\"\n"
           "chanceevent 20 7 3 0 0 0 \"Often\"\n"
           "chainevent 7 4 0 0 0 \"Chain\"\n"
           "maybechainevent 40 7 5 0 0 0 \"Maybe chain\"\n"
           "recurringevent 6 7 6 0 0 0 \"Recurring\"\n"
           "turnevent 12 7 7 0 0 0 \"Turn\"\n"
           "itemlocevent 1 2 3 \"Dream Crystal\" 7 8 0 0 0 \"Item\"\n"
           "ownslocevent 4 5 6 7 9 0 0 0 \"Owns\"\n"
           "ownsterrevent 1 3 2 5 7 10 0 0 0 \"Terrain\"\n"
           "ownslocterrevent 2 3 5 1 7 11 0 0 0 \"Loc terrain\"\n"
           "hasmonevent 2 9 1 \"Spearman\" 7 12 0 0 0 \"Has\"\n"
           "onflagevent 1 256 7 13 0 0 0 \"Flag\"\n"
           "comlocevent 3 4 1 2 \"Bob\" 7 14 0 0 0 \"Com\"\n"
           "classterrevent \"" +
           std::string(classdata[1].name) +
           "\" 5 30 12 7 15 0 0 0 \"Class\"\n"
           "ritualevent 17 60 7 16 0 0 0 \"Ritual\"\n"
           "squarename 2 3 \"Home\"\n"
           "squarename 40 3 \"Off the map\"\n"
           "squareflag 2 3 256\n"
           "squareflag 2 3 512\n"
           "nostartcitadels\n"
           "invisibleflags\n"
           "playername 2 \"Lord Test\"\n"
           "playername 21 \"Nobody\"\n"
           "mapdescr \"A small test map\"\n";
}

TEST_F(MapFileTest, AHandWrittenMapWithEveryCommand) {
    const i32 spear = monname2nbr("Spearman", 0);
    // A failed lookup stops the test here, since the expected parameter of the hasmonevent row
    // below is this number.
    ASSERT_GE(spear, 0);
    const std::string map = everycommand();
    const fs::path p = dir / "every.dvhm";
    writetext(p, map);
    ASSERT_EQ(loadmap(p.c_str(), 1), 1) << loaderror();
    EXPECT_EQ(worldxsize, 12);
    EXPECT_EQ(worldysize, 10);
    EXPECT_EQ(square[0][0].tnr, 1);
    // The grid is indexed x first, while the number after terrainrow is y: the third value of
    // "terrainrow 0 1,2,3" lands in square[2][0].
    EXPECT_EQ(square[2][0].tnr, 3);
    EXPECT_EQ(square[3][0].tnr, TERR_SHALLOWSEA) << "a number missing from the row";
    EXPECT_EQ(square[0][1].tnr, 5);
    EXPECT_EQ(square[11][1].tnr, TERR_SHALLOWSEA) << "a terrain outside the table";
    EXPECT_EQ(world.commoncause, 1);
    // Set by clusteredstart. This setting lives outside the world record, so mapcontents has to
    // copy it separately.
    EXPECT_EQ(worldplayerloc, 1);
    EXPECT_EQ(world.scoregraphs, 2);
    EXPECT_EQ(world.minplayers, 2);
    EXPECT_EQ(world.maxplayers, 6);
    EXPECT_EQ(world.fixedplayers, 1);
    // From "fixedplayer 3 4 1 1 7": the player, then class, team, controller and AI level.
    EXPECT_EQ(world.fixclass[3], 4);
    EXPECT_EQ(world.fixteam[3], 1);
    EXPECT_EQ(world.fixcontroller[3], 1);
    EXPECT_EQ(world.fixailevel[3], 7);
    EXPECT_EQ(world.fixstart[3].x, 5);
    EXPECT_EQ(world.fixstart[3].y, 6);

    // Expected slots in file order. Plain and "maybe" commands share a trigger and differ only in
    // t0: startevent stores 100, maybestartevent 50 stores 50, and the two chain commands work
    // alike. Names in the line are stored as numbers: the item and the monster in t3, the class in
    // t0.
    const struct {
        u16 trigger;
        i32 t0, t1, t2, t3;
        i16 effect;
        i32 e0;
        const char* text;
    } events[] = {
        {1, 100, 0, 0, 0, 7, 0, "Welcome"},
        {1, 50, 0, 0, 0, 7, 1, "Maybe"},
        {13, 10, 0, 0, 0, 7, 2, "Once"},
        {12, 20, 0, 0, 0, 7, 3, "Often"},
        {11, 100, 0, 0, 0, 7, 4, "Chain"},
        {11, 40, 0, 0, 0, 7, 5, "Maybe chain"},
        {2, 6, 0, 0, 0, 7, 6, "Recurring"},
        {3, 12, 0, 0, 0, 7, 7, "Turn"},
        {4, 1, 2, 3, itemname2nbr("Dream Crystal"), 7, 8, "Item"},
        {5, 4, 5, 6, 0, 7, 9, "Owns"},
        {6, 1, 3, 2, 5, 7, 10, "Terrain"},
        {10, 2, 3, 5, 1, 7, 11, "Loc terrain"},
        {7, 2, 9, 1, spear, 7, 12, "Has"},
        {8, 1, 256, 0, 0, 7, 13, "Flag"},
        {9, 3, 4, 1, 2, 7, 14, "Com"},
        {14, 1, 5, 30, 12, 7, 15, "Class"},
        {15, 17, 60, 0, 0, 7, 16, "Ritual"},
    };
    // An index, not a count: 17 events fill slots 0 to 16.
    EXPECT_EQ(me_highestevent, 16);
    for (i32 e = 0; e < 17; e++) {
        SCOPED_TRACE(e);
        const auto& x = events[e];
        EXPECT_EQ(world.trigger[e], x.trigger);
        EXPECT_EQ(world.tparam[e][0], x.t0);
        EXPECT_EQ(world.tparam[e][1], x.t1);
        EXPECT_EQ(world.tparam[e][2], x.t2);
        EXPECT_EQ(world.tparam[e][3], x.t3);
        EXPECT_EQ(world.effect[e], x.effect);
        EXPECT_EQ(world.eparam[e][0], x.e0);
        EXPECT_STREQ(world.etext[e], x.text);
    }
    EXPECT_EQ(world.trigger[17], 0) << "the list ends after the last event line";
    // The name in a comlocevent is kept apart from its text, under the event's own slot; this is
    // the fifteenth event, so slot 14.
    EXPECT_STREQ(world.ename[14], "Bob");
    EXPECT_STREQ(square[2][3].name, "Home");
    // Flags of repeated squareflag lines add up: 256 | 512 = 768.
    EXPECT_EQ(square[2][3].spec, 768u);
    EXPECT_EQ(world.startcitadels, 0);
    EXPECT_EQ(world.showflags, 0);
    EXPECT_STREQ(cult[2].name, "Lord Test");
    EXPECT_STREQ(world.descr, "A small test map");
}

TEST_F(MapFileTest, AWrittenMapReadsBackAndWritesTheSameFile) {
    makenewworld(30, 24, 1, 99, 99);
    // A place name, a square flag and the terrain setting are added by hand, so that the written
    // file has more to carry than the generated world.
    snprintf(square[4][5].name, sizeof square[4][5].name, "Named place");
    square[4][5].spec |= 0x100;
    me_addfancyterrain = 1;
    const fs::path first = dir / "first.dvhm", second = dir / "second.dvhm";
    ASSERT_EQ(savemap(first.c_str()), 1) << loaderror();
    const std::string text = readtext(first);
    // With a start position of 0, rfind can match only at the very beginning, so this tests what
    // the file starts with.
    EXPECT_EQ(text.rfind("#\n# Dravenholt 3 map\n#\n\nmapsize ", 0), 0u);
    EXPECT_NE(text.find("\nterrainrow 0 "), std::string::npos);
    EXPECT_NE(text.find("\nsquarename 4 5 \"Named place\"\n"), std::string::npos);
    EXPECT_NE(text.find("\naddfancyterrain\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    const i32 w = worldxsize, h = worldysize;
    // The old state and size are wiped, so that the sizes checked below can come only from the
    // file.
    initvars();
    worldxsize = worldysize = 0;
    ASSERT_EQ(loadmap(first.c_str(), 1), 1) << loaderror();
    EXPECT_EQ(worldxsize, w);
    EXPECT_EQ(worldysize, h);
    ASSERT_EQ(savemap(second.c_str()), 1);
    EXPECT_EQ(readtext(second), text);
}

// Each bad line refuses the map with the line's number and reason; the world is as it was.
TEST_F(MapFileTest, DamagedMapsAreRefusedByTheLine) {
    makenewworld(30, 24, 1, 5, 5);
    const u64 before = savedstatedigest();
    // Commands are matched by case, so "Mapsize" is unknown. Player numbers are checked at both
    // ends, and the start at x 40 is measured against the 20 by 20 map of the head lines.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"Mapsize 20 20", "unknown map command: Mapsize"},
        {"mapsize 9 20", "mapsize: bad width"},
        {"mapsize 500 20", "mapsize: bad width"},
        {"mapsize 20 160", "mapsize: bad height"},
        {"fixedplayer 21 1 1 1 1", "fixedplayer: bad player nbr"},
        {"fixedplayer -1 1 1 1 1", "fixedplayer: bad player nbr"},
        {"fixedstart 21 1 1", "fixedstart: bad player nbr"},
        {"fixedstart 2 40 1", "outside the map"},
    };
    refusedbyline(cases, "# fine\nmapsize 20 20\nterrainrow 0 1,2\n", "\nterrainrow 1 3\n", 0, "line 4: ", before);
    // The 3,001st event.
    std::string many = "mapsize 20 20\n";
    for (i32 e = 0; e < MAXEVENTS + 1; e++) many += "turnevent 1 7 0 0 0 0 \"x\"\n";
    writetext(dir / "many.dvhm", many);
    EXPECT_EQ(loadmap((dir / "many.dvhm").c_str(), 1), 0);
    EXPECT_NE(std::string(loaderror()).find("line 3002: too many events"), std::string::npos) << loaderror();
    EXPECT_EQ(savedstatedigest(), before);
    // This file was never written: a map that cannot be opened fails like a damaged one and leaves
    // the world alone.
    EXPECT_EQ(loadmap((dir / "none.dvhm").c_str(), 0), 0);
    EXPECT_EQ(savedstatedigest(), before);
}

// What a map puts into the world: the whole world record, the grid's terrain, names and flags, the
// player names and the settings outside the record.
struct mapcontents {
    // The raw bytes of world, so even a byte left behind a string's terminator counts as a
    // difference.
    std::vector<char> record;
    // Two entries for each square, terrain and then flags, column by column.
    std::vector<i32> grid;
    // Square names in the order of the grid, followed by the player names.
    std::vector<std::string> names;
    i32 w, h, loc, fancy, highest;
    static mapcontents take() {
        mapcontents m;
        m.record.assign(reinterpret_cast<const char*>(&world), reinterpret_cast<const char*>(&world) + sizeof world);
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                m.grid.push_back(square[x][y].tnr);
                m.grid.push_back(static_cast<i32>(square[x][y].spec));
                m.names.emplace_back(square[x][y].name);
            }
        for (i32 p = 0; p < MAXPLAYERS; p++) m.names.emplace_back(cult[p].name);
        m.w = worldxsize, m.h = worldysize, m.loc = worldplayerloc, m.fancy = me_addfancyterrain;
        m.highest = me_highestevent;
        return m;
    }
    bool operator==(const mapcontents&) const = default;
};

TEST_F(MapFileTest, LoadSaveLoadGivesTheSameMap) {
    // Names whose digits would shift the numbers after them if written in their own place.
    const std::string extra =
        "comlocevent 3 4 1 2 \"Agent 47\" 8 -5 -5 2 0 \"Terrain 12\"\n"
        "classterrevent \"" +
        std::string(classdata[2].name) +
        "\" 5 30 -1 21 -4 -1 -1 0 \"\"\n"
        "maybestartevent 30 5 -2 -2 1 4 \"3:Spearman\"\n"
        "hasmonevent 1 9 -1 \"Spearman\" 22 -3 -3 -1 2 \"\"\n"
        "squarename 0 0 \"Corner 0\"\n"
        "addfancyterrain\n";
    writetext(dir / "every.dvhm", everycommand() + extra);
    ASSERT_EQ(loadmap((dir / "every.dvhm").c_str(), 1), 1) << loaderror();
    // Player 7 has a start but no fixedplayer line, so the start must be saved on its own account.
    // It is set before the snapshot, which has to include it.
    world.fixstart[7] = {2, 2};
    const mapcontents first = mapcontents::take();
    ASSERT_EQ(savemap((dir / "saved.dvhm").c_str()), 1) << loaderror();
    initvars();
    ASSERT_EQ(loadmap((dir / "saved.dvhm").c_str(), 1), 1) << loaderror();
    EXPECT_TRUE(mapcontents::take() == first) << readtext(dir / "saved.dvhm");
    ASSERT_EQ(savemap((dir / "again.dvhm").c_str()), 1);
    EXPECT_EQ(readtext(dir / "again.dvhm"), readtext(dir / "saved.dvhm"));

    // A spent event keeps its place (a chain behind it stays behind it) as a turn that never comes.
    removeevent(2);
    ASSERT_EQ(savemap((dir / "spent.dvhm").c_str()), 1);
    initvars();
    ASSERT_EQ(loadmap((dir / "spent.dvhm").c_str(), 1), 1) << loaderror();
    EXPECT_EQ(world.trigger[2], 3);
    EXPECT_EQ(world.tparam[2][0], -2);
    EXPECT_EQ(world.trigger[3], 12);

    // An event left outside a map that shrank is not written into a file that could not be read.
    const std::string before = readtext(dir / "spent.dvhm");
    // With a width of 10 the last column is 9, so x 11 lies outside. The message counts events
    // from 1, hence "Event 9" for slot 8. The refused save aims at an existing good file, whose
    // text must stay as it was.
    worldxsize = 10;
    world.tparam[8][0] = 11;  // itemlocevent x
    EXPECT_EQ(savemap((dir / "spent.dvhm").c_str()), 0);
    EXPECT_NE(std::string(loaderror()).find("Event 9"), std::string::npos) << loaderror();
    EXPECT_EQ(readtext(dir / "spent.dvhm"), before);
}

// Events whose owner, class, terrain or square is out of range refuse the map by their line; the
// world stays as it was.
TEST_F(MapFileTest, EventsOutOfRangeAreRefusedByTheLine) {
    makenewworld(30, 24, 1, 5, 5);
    const u64 before = savedstatedigest();
    // The first rows test the trigger's parameters, the startevent rows those of the effect. What
    // a parameter means depends on the effect: the third is an owner for effect 2 but a terrain
    // for effect 8, and effect 22 has an owner in the fourth.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"itemlocevent 25 3 0 \"Dream Crystal\" 7 0 0 0 0 \"\"", "square 25, 3 is outside"},
        {"ownslocevent 3 -7 0 7 0 0 0 0 \"\"", "square 3, -7 is outside"},
        {"ownslocevent 3 3 21 7 0 0 0 0 \"\"", "player 21 is not"},
        {"ownslocevent -4 22 1 7 0 0 0 0 \"\"", "square -4, 22"},
        {"ownsterrevent 1 2 -3 2 7 0 0 0 0 \"\"", "player -3 is not"},
        {"ownsterrevent 1 2 0 999 7 0 0 0 0 \"\"", "terrain 999 is not"},
        {"ownslocterrevent 2 2 -1 0 7 0 0 0 0 \"\"", "terrain -1 is not"},
        {"hasmonevent 1 2 40 \"Spearman\" 7 0 0 0 0 \"\"", "player 40 is not"},
        {"onflagevent 30 256 7 0 0 0 0 \"\"", "player 30 is not"},
        {"comlocevent 3 3 -9 1 \"\" 7 0 0 0 0 \"\"", "player -9 is not"},
        {"classterrevent \"No Such Class\" 2 50 -1 7 0 0 0 0 \"\"", "names no class"},
        {"startevent 2 3 3 25 0 \"Spearman\"", "owner 25 is not"},
        {"startevent 5 30 3 0 1 \"Spearman\"", "square 30, 3 is outside"},
        {"startevent 8 3 3 500 0 \"\"", "terrain 500 is not"},
        {"startevent 22 3 3 0 21 \"\"", "owner 21 is not"},
        {"startevent 7 -3 0 0 0 \"\"", "player -3 is not"},
        {"startevent 12 99 5 0 0 \"\"", "player 99 is not"},
    };
    refusedbyline(cases, "mapsize 20 20\nstartevent 7 0 0 0 0 \"fine\"\n", "\n", 1, "bad.dvhm', line 3: ", before);
    // The position codes and the owners -1 (the trigger player) and -2 (any player, every slot) pass.
    writetext(dir / "codes.dvhm",
              "mapsize 20 20\nownslocevent -4 -1 -1 8 -5 -5 2 0 \"\"\nownsterrevent 0 0 -2 2 7 -2 0 0 0 \"\"\n"
              "chainevent 21 -3 -3 -1 0 \"\"\nchainevent 1 -2 -2 0 0 \"\"\nchainevent 9 -1 -1 0 0 \"\"\n");
    EXPECT_EQ(loadmap((dir / "codes.dvhm").c_str(), 1), 1) << loaderror();
}

TEST(MapFilePath, TypedNamesStayInTheMapFolder) {
    // Only a path is built from this folder; the test opens no file, so the folder need not exist.
    snprintf(filepath_maps, sizeof filepath_maps, "/home/u/maps");
    // Outer spaces are dropped, inner ones become underscores, and a typed ending such as ".txt"
    // or ".DVHM" gives way to ".dvhm". Slashes of both kinds, a colon, a leading dot, two dots in
    // a row and an empty name are refused.
    const struct {
        const char* typed;
        const char* path;  // nullptr: refused
    } cases[] = {
        {"my map", "/home/u/maps/my_map.dvhm"},
        {"my map.txt", "/home/u/maps/my_map.dvhm"},
        {"Big.DVHM", "/home/u/maps/Big.dvhm"},
        {"  spaced  ", "/home/u/maps/spaced.dvhm"},
        {"../escape", nullptr},
        {"/etc/passwd", nullptr},
        {"sub/dir", nullptr},
        {"back\\slash", nullptr},
        {"..", nullptr},
        {".hidden", nullptr},
        {"", nullptr},
        {"a..b", nullptr},
        {"c:name", nullptr},
    };
    for (const auto& c : cases) {
        char path[200] = "untouched";
        const i32 ok = mapfilepath(c.typed, path, sizeof path);
        EXPECT_EQ(ok, c.path ? 1 : 0) << c.typed;
        if (c.path)
            EXPECT_STREQ(path, c.path) << c.typed;
        else
            EXPECT_NE(std::string(loaderror()).find("cannot be the name of a map"), std::string::npos) << c.typed;
    }
}

}  // namespace
