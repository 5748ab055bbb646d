// The saved game: a game written and read back is the same game; damaged files are refused with
// their reason and leave the game in progress as it was; a save that fails leaves the old file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/encode.h"
#include "base/heap.h"
#include "mapview/statistics.h"
#include "ui/messages.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "game/initvars.h"
#include "game/savedstate.h"
#include "magic/enchant.h"
#include "persist/savegame.h"
#include "world/classes.h"
#include "world/players.h"
#include "world/recordio.h"
#include "world/terrain.h"
#include "world/worldfixture.h"
#include "worldgen/newworld.h"
#include "worldgen/populate.h"

namespace fs = std::filesystem;

namespace {

using bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector, not an error.
bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}
// Any earlier content is cut off first, so a shorter version leaves no old tail behind. The stream
// closes on return, and load() can then read the file.
void writefile(const fs::path& p, const bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// Stores the low n bytes of v, lowest byte first: 3000 with n = 2 becomes B8 0B, and -5 with n = 4
// becomes FB FF FF FF. The bytes are overwritten in place, so at + n must not exceed the size of
// b.
void putle(bytes& b, size_t at, i32 v, int n = 4) {
    for (int k = 0; k < n; k++) b[at + k] = static_cast<unsigned char>(static_cast<u32>(v) >> (8 * k));
}
// The offset of the first copy of pattern at or after from; npos none.
size_t find(const bytes& b, const bytes& pattern, size_t from = 0) {
    // The search begins at from, which must not be beyond the end of b. Callers check for npos
    // before they use the result as an offset.
    auto it = std::search(b.begin() + static_cast<long>(from), b.end(), pattern.begin(), pattern.end());
    return it == b.end() ? std::string::npos : static_cast<size_t>(it - b.begin());
}
// What a record writer writes, as bytes.
bytes written(const std::function<void(FILE*)>& put) {
    char* buf = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&buf, &len);
    put(f);
    // The buffer and length of open_memstream are brought up to date by a flush or close, so the
    // stream is closed before they are read. The buffer then belongs to the caller and is released
    // with free().
    fclose(f);
    bytes b(buf, buf + len);
    free(buf);
    return b;
}

// SetUp builds a small game, saves it to file and keeps its digest. The tests then change the game
// or the file, call load() or save(), and compare digests to see whether the state was brought
// back or left alone.
struct SaveGameTest : testing::Test {
    fs::path dir, file;
    u64 saved = 0;  // the digest of the game as the fixture saved it

    static void SetUpTestSuite() {
        preparetables();
        initclasses();
    }
    // Two players' armies on a small generated world, an item on a square, a map event and an
    // enchantment: every section holds something.
    void SetUp() override {
        // The process number keeps test programs running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("dvh4_savegame_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "game";
        switch_textonly = 1;
        initvars();
        makenewworld(30, 24, 1, 777, 777);
        // Commander and citadel of a player share a square, at x 3 for player 0 and x 8 for player
        // 1. Class and res[0] differ as well, so data read into the wrong player's slot would
        // show.
        for (i32 p = 0; p < 2; p++) {
            controller[p] = CONTROLLER_COMPUTER;
            playerclass[p] = static_cast<i16>(1 + p);
            snprintf(cult[p].name, sizeof cult[p].name, "Player %d", p);
            cult[p].maincom = popcom("Spearman", p, 3 + 5 * p, 4, "");
            popfollowers(-2, "Archer", 3);
            citadelx[p] = static_cast<i16>(3 + 5 * p);
            citadely[p] = 4;
            cult[p].res[0] = 1000 + p;
        }
        // Square 5,6 holds items 3 and 7. The damage test searches the file for this very run of
        // numbers, so the two have to be changed together.
        itemhere[5][6][0] = 3;
        itemhere[5][6][1] = 7;
        world.trigger[0] = 1;
        world.tparam[0][0] = 12;
        snprintf(world.etext[0], sizeof world.etext[0], "An event");
        newench(unit[0].hp > 0 ? 0 : -1, ENCH_SECONDSUN, 3, 4, 0, 5, 1);
        gameturn = 12;
        ASSERT_EQ(save(file.c_str(), "fixture"), 1) << loaderror();
        // The digest is taken after save(), so anything that saving itself changed in the state
        // would be included.
        saved = savedstatedigest();
    }
    void TearDown() override {
        switch_textonly = 0;
        fs::remove_all(dir);
    }
};

TEST_F(SaveGameTest, LoadsBackToTheSameGameOverAnother) {
    // The counts are read now because the second world overwrites them.
    const i32 units = highestunit, coms = highestcommander;
    // Another game in its place.
    initvars();
    // The other world has a different size and seeds, and the check that follows makes sure the
    // digest can tell the two games apart.
    makenewworld(40, 30, 2, 5, 5);
    ASSERT_NE(savedstatedigest(), saved);
    ASSERT_EQ(load(file.c_str(), 0), 1) << loaderror();
    EXPECT_EQ(savedstatedigest(), saved);
    EXPECT_EQ(highestunit, units);
    EXPECT_EQ(highestcommander, coms);
    EXPECT_EQ(itemhere[5][6][0], 3);
    EXPECT_EQ(itemhere[5][6][1], 7);
    EXPECT_EQ(itemhere[5][6][2], -1);
    EXPECT_EQ(std::string(world.etext[0]), "An event");
    EXPECT_EQ(gameturn, 12);
    EXPECT_EQ(std::string(ls_loadedgame), file.string());
    // Written again, the file is the same byte for byte.
    const fs::path again = dir / "again";
    // The name is stored in the file, so it has to be "fixture" again for the bytes to match. The
    // comparison also covers what is in the file but not in the digest.
    ASSERT_EQ(save(again.c_str(), "fixture"), 1);
    EXPECT_EQ(readfile(again), readfile(file));
}

// 40000 is above 32767, the most a signed 16-bit number holds, and 70000 is above even the
// unsigned limit of 65535; stored in 16 bits it would come back as 4464.
TEST_F(SaveGameTest, ValuesBeyondSixteenBitsComeBackWhole) {
    world.tparam[0][1] = 40000;
    world.eparam[0][2] = 70000;
    world.scoregraphs = 40000;
    ASSERT_EQ(save(file.c_str(), "wide"), 1);
    // The fields are cleared so that the right values can only come from the file.
    world.tparam[0][1] = world.eparam[0][2] = world.scoregraphs = 0;
    ASSERT_EQ(load(file.c_str(), 0), 1) << loaderror();
    EXPECT_EQ(world.tparam[0][1], 40000);
    EXPECT_EQ(world.eparam[0][2], 70000);
    EXPECT_EQ(world.scoregraphs, 40000);
}

// With keepctrl set, the local client stays only where the file has a special controller; a
// computer or an empty slot in the file still replaces it. With keepctrl 0 the file's value is
// taken.
TEST_F(SaveGameTest, KeepingTheLocalControllers) {
    // The file holds 1 (computer) for slot 0, -1 (empty) for slot 2 and 2 (special) for slot 16.
    const struct {
        i32 keepctrl, slot, expect;
    } cases[] = {
        {1, 0, CONTROLLER_COMPUTER},
        {1, 2, CONTROLLER_EMPTY},
        {1, 16, CONTROLLER_CLIENT},
        {0, 16, CONTROLLER_SPECIAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "keepctrl " << c.keepctrl << ", slot " << c.slot);
        // Each load overwrites the controllers, so the local value is set anew for every case.
        controller[c.slot] = CONTROLLER_CLIENT;
        ASSERT_EQ(load(file.c_str(), c.keepctrl), 1) << loaderror();
        EXPECT_EQ(controller[c.slot], c.expect);
    }
}

// Each damaged file is refused with its reason, and the game in progress is as it was.
TEST_F(SaveGameTest, DamagedFilesAreRefusedAndTheGameIsUntouched) {
    const bytes good = readfile(file);
    // With the name "fixture" the offsets are 8 + 7 + 1 = 16 for afterhead, 16 + 9 = 25 for header
    // and 25 + 42 = 67 for world. A change to the file's head or to the name moves them all.
    const size_t afterhead = 8 + strlen("fixture") + 1;  // magic, version, the name
    const size_t header = afterhead + 4 + 4 + 1;         // marker, mod mark, the empty mod list
    // In this test the name world is an offset and hides the global of that name.
    const size_t world = header + 8 * 4 + 2 + 4 + 4;     // the eight ints, a short, an int, a marker
    // The records as their writers write them, found in the file.
    const bytes u0 = written([](FILE* f) { putunit(0, f); });
    // Three arrays of 21 two-byte entries, 42 bytes each. The controllers therefore start at 84,
    // and the block ends at 126, where the classes follow; 126 + 4 is the class of slot 2.
    const bytes ctrl = written([](FILE* f) {
        putmany(citadelx, 2, MAXPLAYERS, f);
        putmany(citadely, 2, MAXPLAYERS, f);
        putmany(controller, 2, MAXPLAYERS, f);
    });
    // The square's x and y, its two items and the -1 that ends the list, each two bytes. The first
    // item is thus at offset 4 of the record.
    const bytes items = written([](FILE* f) {
        for (i32 v : {5, 6, 3, 7, -1}) putshort(v, f);
    });
    // Searching for the records spares the test from knowing the sizes of the sections before
    // them. Offsets inside a record, such as unitat + 192, still depend on its layout.
    const size_t unitat = find(good, u0), ctrlat = find(good, ctrl), itemat = find(good, items);
    ASSERT_NE(unitat, std::string::npos);
    ASSERT_NE(ctrlat, std::string::npos);
    ASSERT_NE(itemat, std::string::npos);

    // Each case spoils one thing in a fresh copy of the good file. The reason is a part of the
    // expected message, so a refusal for another cause fails the test.
    const struct {
        const char* what;
        std::function<void(bytes&)> damage;
        const char* reason;
    } cases[] = {
        {"an empty file", [](bytes& b) { b.clear(); }, "is not a saved game"},
        {"another magic", [](bytes& b) { putle(b, 0, 453478); }, "is not a saved game"},
        {"version 166", [](bytes& b) { putle(b, 4, 166); }, "Save file too old"},
        {"the marker after the name", [&](bytes& b) { putle(b, afterhead, 112); }, "loading failed 0"},
        {"the mods' mark", [&](bytes& b) { putle(b, afterhead + 4, 8749); }, "gem: bm"},
        {"a mod not installed",
         [&](bytes& b) {
             // The name goes in after the mods' mark and before the byte that ends the list, which
             // turns the empty list into a list of one.
             const bytes name = written([](FILE* f) { putstring("nosuch.d3m", f); });
             b.insert(b.begin() + static_cast<long>(afterhead + 8), name.begin(), name.end());
         },
         "Unable to find mod 'nosuch.d3m'"},
        {"a world too wide", [&](bytes& b) { putle(b, header, 501); }, "too large"},
        {"units beyond the table", [&](bytes& b) { putle(b, header + 8, 90000); }, "too many units"},
        {"a season of 4", [&](bytes& b) { putle(b, header + 16, 4); }, "season"},
        {"the marker after the header", [&](bytes& b) { putle(b, world - 4, 0); }, "loading failed 1"},
        {"event 3000", [&](bytes& b) { putle(b, world, 3000, 2); }, "map event numbered 3000"},
        {"an item off the map", [&](bytes& b) { putle(b, itemat, 30000, 2); }, "outside the world"},
        {"item 250", [&](bytes& b) { putle(b, itemat + 4, 250, 2); }, "item numbered 250"},
        {"a unit of type 30000", [&](bytes& b) { putle(b, unitat + 192, 30000, 2); }, "Unit 0 of the saved game"},
        {"a unit off the grid", [&](bytes& b) { putle(b, unitat + 20, 600); }, "Unit 0 of the saved game"},
        {"a unit numbered 90000", [&](bytes& b) { putle(b, unitat - 4, 90000); }, "unit numbered 90000"},
        {"controller 7", [&](bytes& b) { putle(b, ctrlat + 84, 7, 2); }, "controller 7"},
        {"a citadel off the map", [&](bytes& b) { putle(b, ctrlat, 400, 2); }, "citadel outside"},
        {"class 999", [&](bytes& b) { putle(b, ctrlat + 126 + 4, 999, 2); }, "class 999"},
        {"the closing marker", [](bytes& b) { putle(b, b.size() - 4, 108); }, "107"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bytes b = good;
        c.damage(b);
        const fs::path bad = dir / "bad";
        writefile(bad, b);
        EXPECT_EQ(load(bad.c_str(), 0), 0);
        EXPECT_NE(std::string(loaderror()).find(c.reason), std::string::npos) << loaderror();
        // Checked after every refusal, because one load that changed the game would otherwise
        // spoil the cases after it unnoticed.
        EXPECT_EQ(savedstatedigest(), saved) << "the game in progress changed";
    }

    // A directory, a missing file, and the file cut short anywhere.
    EXPECT_EQ(load(dir.c_str(), 0), 0);
    // A directory gets the same message as a file of another kind, whereas a missing file is
    // reported as one that cannot be opened.
    EXPECT_NE(std::string(loaderror()).find("is not a saved game"), std::string::npos) << loaderror();
    EXPECT_EQ(load((dir / "none").c_str(), 0), 0);
    EXPECT_NE(std::string(loaderror()).find("Cannot open"), std::string::npos) << loaderror();
    // About 150 cuts are spread over the file, and the + 1 keeps the step from being 0 for a small
    // one. A file of 30000 bytes gives a step of 201.
    const size_t step = good.size() / 150 + 1;
    // The first 64 lengths are tried one by one, as the small fields of the head lie there. The
    // condition keeps each cut shorter than the whole file, which would load.
    for (size_t len = 0; len + 1 < good.size(); len += (len < 64 ? 1 : step)) {
        SCOPED_TRACE(testing::Message() << "cut at " << len << " of " << good.size());
        writefile(dir / "cut", bytes(good.begin(), good.begin() + static_cast<long>(len)));
        // ASSERT ends the test at the first bad cut, since a game that was replaced once would
        // make the later cuts fail too.
        ASSERT_EQ(load((dir / "cut").c_str(), 0), 0);
        EXPECT_STRNE(loaderror(), "");
        ASSERT_EQ(savedstatedigest(), saved) << "the game in progress changed";
    }
}

// A save that cannot be written whole (the file size limit stands for a full disk) reports the
// failure and leaves the previous save as it was; it still loads.
TEST_F(SaveGameTest, AFailedSaveKeepsThePreviousOne) {
    const bytes before = readfile(file);
    // The size limit, the ignored signal and the changed turn stay in the child, so the parent's
    // game and its ability to write files are unaffected.
    pid_t pid = fork();
    if (pid == 0) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write returns an error instead, and save() gets to handle it.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is 4096 bytes, so the test depends on the saved game being larger than that.
        rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        gameturn = 13;
        const i32 r = save(file.c_str(), "too big");
        // _exit skips the exit handlers and buffered output inherited from the parent. Status 0
        // means that save() returned 0 and left a message containing "failed".
        _exit(r == 0 && strstr(loaderror(), "failed") ? 0 : 1);
    }
    int status = 0;
    // The parent waits for the child to end before it looks at the files.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was not reported";
    EXPECT_EQ(readfile(file), before);
    // No partly written file may stay beside the save under this name.
    EXPECT_FALSE(fs::exists(dir / "game.new"));
    EXPECT_EQ(load(file.c_str(), 0), 1) << loaderror();
    // A folder that does not exist.
    EXPECT_EQ(save((dir / "no" / "game").c_str(), "x"), 0);
    EXPECT_NE(std::string(loaderror()).find("Cannot write"), std::string::npos) << loaderror();
}

// The saved-game list: only saved games of a version this program reads, at most 512.
TEST_F(SaveGameTest, ListsTheSavedGames) {
    // The savegame path is global and outlives the fixture, so it is copied here and put back at
    // the end of the test.
    char old[sizeof filepath_savegames];
    memcpy(old, filepath_savegames, sizeof old);
    const fs::path games = dir / "saves";
    fs::create_directories(games / "a folder");
    snprintf(filepath_savegames, sizeof filepath_savegames, "%s", games.c_str());
    // Magic and version alone make up these files, so the list has to accept or refuse a file from
    // its first eight bytes and its name.
    auto header = [](i32 magic, i32 version) {
        bytes b(8);
        putle(b, 0, magic);
        putle(b, 4, version);
        return b;
    };
    // This file and the hidden one carry a valid header, so only their names can keep them out of
    // the list. The next two have ordinary names and fail by version or by magic.
    writefile(games / "dvh3config", header(SAVE_MAGIC, SAVE_VERSION));
    writefile(games / ".hidden", header(SAVE_MAGIC, SAVE_VERSION));
    writefile(games / "old", header(SAVE_MAGIC, 166));
    writefile(games / "foreign", header(12345, SAVE_VERSION));
    EXPECT_EQ(countsavedgames(), 0);
    // sg_highest is the index of the last entry, hence -1 for an empty list.
    EXPECT_EQ(sg_highest, -1);
    fs::copy_file(file, games / "my game");
    EXPECT_EQ(countsavedgames(), 1);
    EXPECT_STREQ(sg_filename[0], "my game");
    // Together with "my game" this makes six files more than the list holds, so the count has to
    // stop at MAXSAVEDGAMES.
    for (i32 k = 0; k < MAXSAVEDGAMES + 5; k++) writefile(games / ("g" + std::to_string(k)), header(SAVE_MAGIC, 200));
    EXPECT_EQ(countsavedgames(), MAXSAVEDGAMES);
    // Seen from the saves folder, this path leads to the fixture's own file, which exists. The 0
    // therefore means that the name was refused, not that there was nothing to delete.
    EXPECT_EQ(deletesavedgame("../game"), 0);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(deletesavedgame("my game"), 1);
    EXPECT_FALSE(fs::exists(games / "my game"));
    memcpy(filepath_savegames, old, sizeof old);
}

TEST(SavedStateTable, RowsAreWholeAndNamedOnce) {
    ASSERT_EQ(statetable, savedstate.data()) << "connectlayers sets the table";
    for (size_t k = 0; k < savedstate.size(); k++) {
        const staterow& r = savedstate[k];
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(r.elemsize == 1 || r.elemsize == 2 || r.elemsize == 4 || r.elemsize == 8);
        // A row has to consist of whole elements, with no part of one left over at the end.
        EXPECT_EQ(r.bytes % r.elemsize, 0u);
        // The lookup returns one row for a name. If two rows shared it, the row that is not
        // returned would fail here.
        EXPECT_EQ(findstaterow(r.name), &r) << "two rows of one name";
    }
}

// The globals the tests' world and new-game digests read are rows of the table.
TEST(SavedStateTable, CoversTheDigestsGlobals) {
    // Each global is looked up by address and full size, so renaming a row does not matter, but
    // the lookup must find a row for the whole variable.
    const struct {
        const char* name;
        const void* p;
        u32 n;
    } globals[] = {
        {"worldxsize", &worldxsize, sizeof worldxsize},
        {"worldysize", &worldysize, sizeof worldysize},
        {"square", &square, sizeof square},
        {"highestplane", &highestplane, sizeof highestplane},
        {"plane", &plane, sizeof plane},
        {"highestunit", &highestunit, sizeof highestunit},
        {"unit", &unit, sizeof unit},
        {"highestcommander", &highestcommander, sizeof highestcommander},
        {"com", &com, sizeof com},
        {"cult", &cult, sizeof cult},
        {"controller", &controller, sizeof controller},
        {"playerclass", &playerclass, sizeof playerclass},
        {"citadelx", &citadelx, sizeof citadelx},
        {"citadely", &citadely, sizeof citadely},
        {"randtabpos", &randtabpos, sizeof randtabpos},
        {"randshift", &randshift, sizeof randshift},
        {"randxor", &randxor, sizeof randxor},
        {"sysrand", &sysrand, sizeof sysrand},
        {"armyhere", &armyhere, sizeof armyhere},
    };
    for (const auto& g : globals) {
        const staterow* r = findstaterow(g.p, g.n);
        EXPECT_NE(r, nullptr) << g.name << " is not in the saved-state table";
        // EXPECT lets the test go on after a missing row, so the pointer is checked before it is
        // used.
        if (r) {
            EXPECT_NE(r->kind, STATE_SWITCH) << g.name;
        }
    }
}

}  // namespace

// The messages with their attachments and the turn statistics come back from a saved game; a
// damaged message record is refused and the game keeps its own messages and attachments.
TEST_F(SaveGameTest, MessagesAndStatisticsComeBackAndADamagedMessageIsRefused) {
    controller[1] = CONTROLLER_HUMAN;
    // With the list emptied, the next two messages get the indexes 0 and 1, which the rest of the
    // test relies on.
    deletemessages(-1);
    const u8 replay[5] = {9, 8, 7, 6, 5};
    ASSERT_EQ(newmessage(0, 1, 3, 4, MSG_PLAIN, 0, "World News", "The %s is here", "Winter"), 0);
    const i32 report = newmessage(0, 1, 8, 4, MSG_BATTLE, -1, "Battle Report", "There has been a battle");
    ASSERT_EQ(report, 1);
    ASSERT_EQ(attachbytes2message(report, replay, 5), 5);
    // The global turn counter is itself the loop variable, so that each call records the
    // statistics of its own turn, 0 to 12.
    for (gameturn = 0; gameturn <= 12; gameturn++) updatestatistics();
    // The loop leaves the counter at 13.
    gameturn = 12;
    turnstat[7].income[12][1] = 4321;  // a value no function gives, to see it travel
    // A copy is kept because the table is wiped before loading.
    const turnstatrec turn7 = turnstat[7];
    ASSERT_EQ(save(file.c_str(), "fixture"), 1) << loaderror();
    const bytes good = readfile(file);
    const u64 withmessages = savedstatedigest();

    // Messages and statistics are both cleared, so what is found after load() can only come from
    // the file.
    deletemessages(-1);
    memset(turnstat, 0, sizeof turnstat);
    ASSERT_EQ(load(file.c_str(), 0), 1) << loaderror();
    EXPECT_EQ(savedstatedigest(), withmessages);
    ASSERT_EQ(highestmessage, 1);
    // The text was put together when the message was made; the file holds the finished sentence
    // and not the format.
    EXPECT_EQ(std::string(message[0].text), "The Winter is here");
    EXPECT_EQ(message[1].kind, MSG_BATTLE);
    EXPECT_EQ(message[1].x, 8);
    ASSERT_EQ(message[1].attlen, 5);
    EXPECT_EQ(memcmp(message[1].att, replay, 5), 0);
    for (i32 p = 0; p < 2; p++) {  // the slots in the game; the others are not stored
        EXPECT_EQ(turnstat[7].controller[p], turn7.controller[p]);
        EXPECT_EQ(turnstat[7].citadels[p], turn7.citadels[p]);
        EXPECT_EQ(turnstat[7].commanders[p], turn7.commanders[p]);
        EXPECT_EQ(turnstat[7].strength[p], turn7.strength[p]);
        // A positive strength shows that the comparison above is not just zero against zero.
        EXPECT_GT(turnstat[7].strength[p], 0);
        EXPECT_EQ(turnstat[7].army[p], turn7.army[p]);
        EXPECT_EQ(turnstat[7].strongest[p], turn7.strongest[p]);
        for (i32 k = 0; k < STATINCOMES; k++) EXPECT_EQ(turnstat[7].income[k][p], turn7.income[k][p]);
    }
    EXPECT_EQ(turnstat[7].income[12][1], 4321);

    // The message records as their writer writes them: find the report's and damage it.
    const bytes title = written([](FILE* f) { putstring("Battle Report", f); });
    const size_t at = find(good, title);
    ASSERT_NE(at, std::string::npos);
    // Four ints of four bytes follow the title, so the attachment length is at ints + 12.
    const size_t ints = at + title.size();  // x, y, link, attlen
    const bytes text = written([](FILE* f) { putstring("There has been a battle", f); });
    // The text stands directly before the title, and before it three shorts of two bytes, which is
    // the 6 subtracted. The recipient is at head and the kind at head + 4.
    const size_t head = at - text.size() - 6;  // player, from, kind
    // The lengths -5 and 1 << 30 are refused for their value. 1 << 20 gets past that check but is
    // more than the file has left, so the load fails later, while reading the attachment.
    const struct {
        const char* what;
        std::function<void(bytes&)> damage;
        const char* reason;
    } cases[] = {
        {"recipient 21", [&](bytes& b) { putle(b, head, 21, 2); }, "Message 1 of the saved game is damaged"},
        {"kind 9", [&](bytes& b) { putle(b, head + 4, 9, 2); }, "Message 1 of the saved game is damaged"},
        {"an attachment of -5 bytes", [&](bytes& b) { putle(b, ints + 12, -5); }, "bad attachment"},
        {"an attachment of 1 GB", [&](bytes& b) { putle(b, ints + 12, 1 << 30); }, "bad attachment"},
        {"an attachment longer than the file", [&](bytes& b) { putle(b, ints + 12, 1 << 20); }, "ends inside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bytes b = good;
        c.damage(b);
        writefile(dir / "bad", b);
        // The difference is the number of blocks now in use. It has to be the same after the
        // refusal: a higher number would mean that load() kept a block, a lower one that it
        // released one of the game's.
        const i32 blocks = mymallocs - myfrees;
        EXPECT_EQ(load((dir / "bad").c_str(), 0), 0);
        EXPECT_NE(std::string(loaderror()).find(c.reason), std::string::npos) << loaderror();
        EXPECT_EQ(savedstatedigest(), withmessages) << "the game in progress changed";
        // The length is asserted first, because the comparison after it reads five bytes through
        // the attachment pointer.
        ASSERT_EQ(message[1].attlen, 5);
        EXPECT_EQ(memcmp(message[1].att, replay, 5), 0) << "the game's attachment was released";
        EXPECT_EQ(mymallocs - myfrees, blocks) << "a refused load keeps no block";
    }
    // TearDown does not clear the message list, so the test empties it for whatever runs next.
    deletemessages(-1);
}
