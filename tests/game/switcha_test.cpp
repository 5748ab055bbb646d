// The command-line switches: values, ranges, file-name switches and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/dbg.h"
#include "base/paths.h"
#include "base/scratch.h"
#include "base/switches.h"
#include "game/setpaths.h"
#include "game/switcha.h"
#include "worldgen/worldswitches.h"

namespace fs = std::filesystem;

namespace {

// Every global a switch may write is put back as the test found it: the tests after it (whole
// games among them) read the world-creation, AI, display and path settings.
struct Switcha : ::testing::Test {
    // Address and raw bytes of each saved global. Bytes let one list hold numbers and character
    // arrays alike, but they suit only plain data: a std::string or other owning type must not be
    // added.
    std::vector<std::pair<void*, std::vector<char>>> kept;

    // The parameters are references, so an array arrives whole and sizeof gives its full size
    // instead of a pointer's. The fold expression adds one entry to the list for each global
    // passed.
    template <class... T>
    void keep(T&... globals) {
        (kept.emplace_back(&globals, std::vector<char>(reinterpret_cast<const char*>(&globals),
                                                       reinterpret_cast<const char*>(&globals) + sizeof globals)),
         ...);
    }
    // The lists are kept by hand. A new switch needs its global added here, or the value a test
    // gives it stays set for the tests that follow.
    void SetUp() override {
        keep(switch_textonly, switch_server, switch_client, switch_nochecks, switch_newgame, switch_mapeditor,
             switch_benchmark, switch_benchmarktime, switch_missingdescr, switch_loadmap, switch_loadgame,
             switch_gamelog, switch_randommap, switch_nomods, switch_loadmod, highestloadmodswitch, switch_2pteams,
             switch_battlereports, switch_clusterstart, switch_commoncause, switch_autosave, switch_rename,
             switch_turnintoai, switch_ipadr, switch_port, switch_fastexit, switch_usefade, switch_clicksound,
             switch_tips, switch_showindeps, switch_showallies, switch_movedelay, switch_aidelay, switch_crossalpha,
             switch_padmode, switch_edgescroll, switch_dumpmouse, switch_dumpfights);
        keep(global_fullscreen, global_fullxres, global_fullyres, global_winxres, global_winyres, switch_maxtexsize,
             switch_nothread, switch_quality, global_minframetime, global_zoomfactor, global_halfzoomfactor,
             global_opacity, switch_sound, global_musicvolume, global_fxvolume);
        keep(switch_autorun, switch_mapw, switch_maph, switch_society, switch_graphs, switch_northpart,
             switch_southpart, dbglevel, filepath_maps, filepath_savegames);
    }
    void TearDown() override {
        for (const auto& [where, bytes] : kept) memcpy(where, bytes.data(), bytes.size());
    }
};

TEST_F(Switcha, NumbersAreReadAndHeldToTheirRanges) {
    struct intcase {
        const char* arg;
        const i32* global;
        i32 expected;
        bool told = false;  // the value was out of range: the error output says what was used
    };
    // The frame rate is stored as milliseconds per frame: 60 gives 1000 / 60 = 16, 3 is raised to
    // 5 frames a second or 200 ms, and 5000 is lowered to 1000 or 1 ms. Text that is no number, as
    // in --southpart=abc, reads as 0 without a notice, while a port too big for 32 bits becomes 0
    // with one. Some sound switches share a number, such as --pulseaudio and --directsound with 4.
    const intcase cases[] = {
        {"--maxfps=3", &global_minframetime, 200, true},
        {"--maxfps=60", &global_minframetime, 16},
        {"--maxfps=5000", &global_minframetime, 1, true},
        {"--musicvol=250", &global_musicvolume, 100, true},
        {"--musicvol=40", &global_musicvolume, 40},
        {"-m", &global_musicvolume, 0},
        {"--fxvol=-5", &global_fxvolume, 0, true},
        {"--mapw=5", &switch_mapw, 20, true},
        {"--mapw=600", &switch_mapw, 499, true},
        {"--maph=200", &switch_maph, 159, true},
        {"--northpart=101", &switch_northpart, 100, true},
        {"--southpart=abc", &switch_southpart, 0},
        {"--crossalpha=150", &switch_crossalpha, 100, true},
        {"--opacity=-1", &global_opacity, 0, true},
        {"--movedelay=20000", &switch_movedelay, 10000, true},
        {"--aidelay=0", &switch_aidelay, 0},
        {"--port=7272", &switch_port, 7272},
        {"--quality=9", &switch_quality, 9},
        {"--society=3", &switch_society, 3},
        {"--benchmarktime=99", &switch_benchmarktime, 99},
        {"--port=99999999999", &switch_port, 0, true},
        {"--port=-1", &switch_port, 0, true},
        {"--society=-3", &switch_society, 0, true},
        {"--society=12", &switch_society, 6, true},
        {"--arts", &switch_sound, 2},
        {"--oss", &switch_sound, 3},
        {"--pulseaudio", &switch_sound, 4},
        {"--jack", &switch_sound, 5},
        {"--alsa", &switch_sound, 6},
        {"--directsound", &switch_sound, 4},
        {"--waveout", &switch_sound, 5},
        {"--defsound", &switch_sound, 1},
        {"-s", &switch_sound, 0},
        {"-w", &global_fullscreen, 0},
        {"-u", &global_fullscreen, 1},
        {"--nofastexit", &switch_fastexit, 0},
        {"--noturnintoai", &switch_turnintoai, 0},
        {"--noclusterstart", &switch_clusterstart, 0},
    };
    for (const intcase& c : cases) {
        SCOPED_TRACE(c.arg);
        testing::internal::CaptureStderr();
        switcha(c.arg);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(*c.global, c.expected);
        if (c.told) {
            // The notice has to repeat the switch as it was typed and then say which value is
            // used, so the user can tell which of several switches was changed.
            EXPECT_NE(err.find(std::string(c.arg) + " is "), std::string::npos) << err;
            EXPECT_NE(err.find(" is used instead."), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
    switcha("--textsize=10");
    EXPECT_FLOAT_EQ(global_zoomfactor, 0.5f);
    switcha("--textsize=300");
    EXPECT_FLOAT_EQ(global_zoomfactor, 2.0f);
    // Width and height are held to 128 to 65536 separately: in 1024*70000 only the height is
    // lowered and the width stays as given.
    switcha("--winres=50*50");
    EXPECT_EQ(global_winxres, 128);
    EXPECT_EQ(global_winyres, 128);
    switcha("--winres=1024*70000");
    EXPECT_EQ(global_winxres, 1024);
    EXPECT_EQ(global_winyres, 65536);
    switcha("--res=1920*1080");
    EXPECT_EQ(global_fullxres, 1920);
    EXPECT_EQ(global_fullyres, 1080);
    // The switch adds to the level instead of setting it, so the check is relative to whatever
    // level the test program started with.
    i32 level = dbglevel;
    switcha("-d");
    EXPECT_EQ(dbglevel, level + 1);
    switcha("-t");
    EXPECT_EQ(switch_textonly, 1);
    EXPECT_EQ(switch_sound, 0);
}

TEST_F(Switcha, FileNamesAndMods) {
    ScratchDir scratch;
    // Neither directory is created. Names that match no file are still joined to them, and the
    // path is stored without the file having to exist.
    snprintf(filepath_maps, sizeof filepath_maps, "%s", (scratch / "maps").c_str());
    snprintf(filepath_savegames, sizeof filepath_savegames, "%s", (scratch / "saves").c_str());
    // The name's own extension is replaced, so island.txt becomes island.dvhm in the maps folder.
    // The existing file given next is taken exactly as written, with its .map extension and no
    // folder put before it.
    switcha("--loadmap=island.txt");
    EXPECT_EQ(std::string(switch_loadmap), scratch / "maps/island.dvhm");
    std::string here = scratch / "here.map";
    std::ofstream(here) << "x";
    switcha(("--loadmap=" + here).c_str());
    EXPECT_EQ(std::string(switch_loadmap), here);
    switcha("--loadgame=game1");
    EXPECT_EQ(std::string(switch_loadgame), scratch / "saves/game1");
    // 199 characters is the longest address accepted; the next test shows that 200 are refused.
    switcha(("--ipadr=" + std::string(199, '1')).c_str());
    EXPECT_EQ(strlen(switch_ipadr), 199u);

    highestloadmodswitch = -1;
    // There are 16 places, 0 to 15, for 17 mods. The last one, mod16, is dropped: the highest
    // index stays at 15 and place 15 still holds mod15.
    for (int i = 0; i < 17; i++) switcha(("--loadmod=mod" + std::to_string(i) + ".d3m").c_str());
    EXPECT_EQ(highestloadmodswitch, 15);
    EXPECT_STREQ(switch_loadmod[15], "mod15.d3m");
}

TEST_F(Switcha, TooLongValuesAreRefusedNotCut) {
    const std::string cases[] = {"--ipadr=" + std::string(200, '1'), "--loadmod=" + std::string(256, 'm'),
                                 "--loadgame=" + std::string(2600, 'g'), "--loadmap=" + std::string(2600, 'm'),
                                 "--gamelog=" + std::string(2500, 'l')};
    for (const std::string& arg : cases) {
        SCOPED_TRACE(arg.substr(0, 12));
        // The exit happens in a child process that EXPECT_EXIT starts, so the test program goes on
        // and its own globals are not touched by the refused value.
        EXPECT_EXIT(switcha(arg.c_str()), testing::ExitedWithCode(1), "");
    }
}

// A name that is no file here is looked for in the program's own directory; it may not climb out
// of it. Names that only look alike stay inside and are taken.
TEST_F(Switcha, ANameJoinedToADirectoryStaysInsideIt) {
    ScratchDir scratch;
    snprintf(filepath_maps, sizeof filepath_maps, "%s", (scratch / "maps").c_str());
    snprintf(filepath_savegames, sizeof filepath_savegames, "%s", (scratch / "saves").c_str());
    fs::create_directories(scratch / "maps");
    std::ofstream(scratch / "secret.dvhm") << "mapsize 8 8";  // reachable as maps/../secret
    // What counts is ".." as a whole part of the path, wherever it stands: a/.. is refused
    // although it would only lead back to the saves folder. Dots inside a longer name, as in
    // ..island or game..1, are ordinary characters. A leading slash is accepted when the name has
    // no such part.
    const struct {
        const char* arg;
        bool refused;
    } cases[] = {
        {"--loadmap=../secret", true},         {"--loadmap=sub/../../secret", true},
        {"--loadmap=/../secret", true},        {"--loadmap=..", true},
        {"--loadgame=../../etc/passwd", true}, {"--loadgame=a/..", true},
        {"--loadmap=..island", false},         {"--loadmap=island..v2", false},
        {"--loadmap=sub/island", false},       {"--loadmap=/nowhere/at/all", false},
        {"--loadgame=game..1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        if (c.refused)
            EXPECT_EXIT(switcha(c.arg), testing::ExitedWithCode(1), "may not leave its directory");
        else
            switcha(c.arg);
    }
    // Refused names run in child processes and accepted ones in this process, so the last accepted
    // --loadgame of the table is the value found here.
    EXPECT_EQ(std::string(switch_loadgame), scratch / "saves/game..1");
    // Only the part from the last dot on is the extension: .v2 is replaced and the first dot
    // stays, which gives island..dvhm.
    switcha("--loadmap=island..v2");
    EXPECT_EQ(std::string(switch_loadmap), scratch / "maps/island..dvhm");
}

TEST_F(Switcha, GameLogNeverDeletesAForeignFile) {
    ScratchDir scratch;
    std::string foreign = scratch / "notes.txt", oldlog = scratch / "old.log", empty = scratch / "empty.log";
    std::ofstream(foreign) << "my notes\n";
    // The text opens like a game log, with a turn and season line. That is what sets this file
    // apart from the notes above, and why it may be removed to make room for a new log.
    std::ofstream(oldlog) << "turn: 4, season 1\nPlayer 0, Name x\n\n";
    std::ofstream{empty};
    struct logcase {
        std::string name;
        bool accepted;  // an accepted name holds no file afterwards; a refused one is left as it was
    };
    const logcase cases[] = {
        {foreign, false},
        {oldlog, true},
        {empty, true},
        {scratch / "new.log", true},
        {"data", false},
        {"..", false},
        {scratch.path.string(), false},
    };
    for (const logcase& c : cases) {
        SCOPED_TRACE(c.name);
        // A name like data may or may not exist where the tests are run, so a refused name is
        // compared with what was there before instead of with a fixed answer.
        const bool before = fs::exists(c.name);
        testing::internal::CaptureStderr();
        switcha(("--gamelog=" + c.name).c_str());
        std::string err = testing::internal::GetCapturedStderr();
        // The rows share one global and their order matters: data comes after three accepted
        // names, so this also shows that a refusal clears the name an earlier switch had set.
        // Unlike a value that is too long, a refused log name does not end the program; it is only
        // reported on the error output.
        EXPECT_EQ(switch_gamelog[0] != 0, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(std::string(switch_gamelog), c.name);
        }
        EXPECT_EQ(fs::exists(c.name), c.accepted ? false : before);
        EXPECT_EQ(err.empty(), c.accepted) << err;
    }
    // The first letter of "my notes" is still there, so the refused file was not emptied either,
    // which the check for its existence alone would miss.
    EXPECT_EQ(std::ifstream(foreign).get(), 'm');
    switcha(("--gamelog=" + (scratch / "a b")).c_str());
    EXPECT_EQ(std::string(switch_gamelog), scratch / "a_b");
}

// Each switch is one row, found by its name alone: no name is given twice, and no name that takes
// a value is the start of another name, so the order of the rows never decides which one matches.
TEST(SwitchTable, EveryNameMatchesOneRow) {
    std::vector<std::string> names;
    // A row can have up to two names, one per form, and switchrowname returns null for a form the
    // row lacks.
    for (i32 r = 0; r < countswitchrows(); r++)
        for (i32 form : {0, 1})
            if (const char* n = switchrowname(r, form)) names.push_back(n);
    // Guards the loops below, which would pass without checking anything if the table came back
    // empty or nearly so.
    ASSERT_GT(names.size(), 60u);
    for (size_t a = 0; a < names.size(); a++) {
        EXPECT_EQ(names[a][0], '-') << names[a];
        for (size_t b = 0; b < names.size(); b++) {
            if (a == b) continue;
            EXPECT_NE(names[a], names[b]) << "given twice";
            // rfind with position 0 looks only at the start of the string and returns 0 when
            // names[b] begins with names[a]. Each pair is visited in both orders, so either name
            // may be the shorter one.
            if (names[a].back() == '=') {
                EXPECT_NE(names[b].rfind(names[a], 0), 0u) << names[a] << " takes " << names[b];
            }
        }
    }
}

TEST_F(Switcha, ReservedNamesAreExact) {
    for (const char* name : {"/", "\\", ".", "..", "dvh4", "dvh4.sh", "dvh4.exe", "dvh4_x86", "dvh4_amd64", "data"})
        EXPECT_EQ(reservedfilename(name), 1) << name;
    // The whole string is compared as it stands, with no change of case and no tidying of the
    // path: Data, data/ and ./data all pass as unreserved, and so does the empty name.
    for (const char* name : {"Data", "data/", "dvh4.log", "", "...", "./data"})
        EXPECT_EQ(reservedfilename(name), 0) << name;
}

}  // namespace
