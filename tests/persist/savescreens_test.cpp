// The saved-game screens in a window under Xvfb, driven by synthesised input through the frame
// loop: saving under a typed name (made safe), the list, loading to the same game, the question
// before a typed name replaces a game, refused names, deleting by button and by key, a damaged
// listed game refused with a box, and the game menu.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/paths.h"
#include "base/platform.h"
#include "base/switches.h"
#include "capture.h"
#include "frame.h"
#include "game/initvars.h"
#include "gui/hittest.h"
#include "persist/savegame.h"
#include "persist/screen/mapscreens.h"
#include "persist/screen/savescreens.h"
#include "png.h"
#include "scenes.h"
#include "ui/filemenu.h"
#include "world/players.h"
#include "world/state.h"
#include "world/squares.h"
#include "world/worldrec.h"
#include "gui/shotfile.h"

namespace {

// Some area of the frame captured last shows text (a part of it, for wrapped texts).
bool shown(const std::string& text) {
    for (const guiarearec& g : capturedareas)
        if (g.text && std::string(g.text).find(text) != std::string::npos) return true;
    return false;
}

// Waits for a frame that shows text.
bool showsoon(const std::string& text) {
    return waituntil([&] { return shown(text); });
}

// Moves the mouse onto the area of id and clicks it; last: the click ends the screen, so no frame
// is waited for after it.
void clickid(i32 id, bool last = false) {
    float x = 0, y = 0;
    ASSERT_TRUE(waituntil([&] { return areacentre(id, &x, &y); })) << "no area of id " << id;
    pushmotion(x, y);
    waitinputtaken();
    click(x, y);
    if (last)
        EXPECT_TRUE(waituntil(inputtaken));
    else
        waitinputtaken();
}

// Moves the mouse onto the area of id (waiting for a frame that has it: the screen builds its
// areas anew each pass).
void hover(i32 id) {
    float x = 0, y = 0;
    ASSERT_TRUE(waituntil([&] { return areacentre(id, &x, &y); })) << "no area of id " << id;
    pushmotion(x, y);
    waitinputtaken();
}

// The area of the listed game of that name; -1 when it is not in the list shown.
i32 listed(const char* name) {
    for (i32 i = 0; i <= sg_highest; i++)
        if (std::string(sg_filename[i]) == name) return i;
    return -1;
}

struct SaveScreens : FrameTest {
    std::string dir;
    char savedpath[FILEPATH_SIZE] = {};
    void SetUp() override {
        FrameTest::SetUp();
        snprintf(savedpath, sizeof savedpath, "%s", filepath_savegames);
        char tmpl[] = "/tmp/dvh4_savescreens_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        snprintf(filepath_savegames, sizeof filepath_savegames, "%s", dir.c_str());
        scenes::newworld(30, 24, 7);
        activeplayer = 0;
        captureframes = true;
    }
    void TearDown() override {
        captureframes = false;
        switch_client = 0;
        activeplayer = mapviewplayer = -1;
        SetMainEventMode(MODE_PLAIN);
        initvars();
        snprintf(filepath_savegames, sizeof filepath_savegames, "%s", savedpath);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        FrameTest::TearDown();
    }
    std::string path(const char* name) const { return dir + "/" + name; }
    bool exists(const char* name) const { return std::filesystem::exists(path(name)); }
    // The month stored in the saved game of that name (it is loaded, then the game put back).
    i32 monthof(const char* name) {
        const i32 now = gameturn;
        const u64 before = savedstatedigest();
        const std::string p = path(name);
        const i32 month = load(p.c_str(), 0) == 1 ? gameturn : -1;
        gameturn = now;
        EXPECT_EQ(before == savedstatedigest(), true);
        return month;
    }
    // Opens the save screen, picks "<empty slot>" and types name (then Return).
    static void typename_(const char* name) {
        clickid(3);
        waitframes(3);  // the input field takes the focus when first drawn
        typetext(name);
        typekey(13, 13);
        waitinputtaken();
    }
};

TEST_F(SaveScreens, ATypedNameIsMadeSafeListedAndLoadsToTheSameGame) {
    gameturn = 12;
    const u64 digest = savedstatedigest();
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("<empty slot>"));
            saveshot("savescreen-empty");
            clickid(3);
            waitframes(3);
            typetext("my game?/x");
            waitframes(2);
            saveshot("savescreen-typing");
            typekey(13, 13);
            EXPECT_TRUE(waituntil(inputtaken));
        });
        savescreen();
    }
    EXPECT_TRUE(exists("my_game__x")) << "blanks, '?' and '/' become '_'";
    gameturn = 40;  // the game goes on after the save
    i32 result = -2;
    bool bothlisted = false;
    ASSERT_EQ(save(path("other").c_str(), "other"), 1);
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("my_game__x"));
            waitframes(2);
            bothlisted = shown("other") && shown("<del>") && !shown("<empty slot>");
            saveshot("loadscreen-list");
            clickid(1000 + listed("my_game__x"), true);
        });
        result = loadscreen();
    }
    EXPECT_TRUE(bothlisted);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(gameturn, 12);
    EXPECT_EQ(savedstatedigest(), digest) << "the loaded game is the game saved";
    {
        later input(3, [&] { clickid(1, true); });
        EXPECT_EQ(loadscreen(), -1) << "Cancel loads nothing";
    }
}

// A typed name of an existing game asks first; a game chosen from the list is replaced without a
// question and the save says so.
TEST_F(SaveScreens, TypingAnExistingNameAsksBeforeReplacing) {
    gameturn = 3;
    ASSERT_EQ(save(path("kept").c_str(), "kept"), 1);
    gameturn = 7;
    bool asked = false;
    {
        later input(3, [&] {
            typename_("kept");
            asked = showsoon("A saved game called 'kept' exists already. Replace it?");
            saveshot("savescreen-replace");
            clickid(2, true);  // Cancel
        });
        savescreen();
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(monthof("kept"), 3) << "Cancel kept the old game";
    {
        later input(3, [&] {
            typename_("kept");
            EXPECT_TRUE(showsoon("Replace it?"));
            clickid(1, true);  // Yes
        });
        savescreen();
    }
    EXPECT_EQ(monthof("kept"), 7);
    gameturn = 9;
    bool told = false;
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("kept"));
            clickid(1000 + listed("kept"));
            told = showsoon("Game saved as 'kept'");
            saveshot("savescreen-saved");
            clickid(1, true);
        });
        savescreen();
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(monthof("kept"), 9);
}

TEST_F(SaveScreens, RefusedNamesSaveNothing) {
    const char* refused[] = {".hidden", "dvh4config", "dvh3config", "game.new"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        bool told = false;
        {
            later input(3, [&] {
                typename_(name);
                told = showsoon(std::string("'") + name + "' cannot be the name of a saved game.");
                if (std::string(name) == ".hidden") saveshot("savescreen-refused");
                clickid(1, true);
            });
            savescreen();
        }
        EXPECT_TRUE(told);
        EXPECT_FALSE(exists(name));
    }
    EXPECT_EQ(countsavedgames(), 0);
    // The rule itself, on names that typing cannot give (the screen makes '/' and '\' into '_').
    const struct {
        const char* name;
        i32 ok;
    } rows[] = {{"a game", 1}, {"x.new1", 1}, {"", 0}, {"a/b", 0}, {"a\\b", 0}, {"..", 0}, {".new", 0}};
    for (const auto& r : rows) {
        char why[300] = "";
        EXPECT_EQ(savedgamenameok(r.name, why, sizeof why), r.ok) << r.name;
        if (!r.ok) {
            EXPECT_EQ(std::string(why), std::string("'") + r.name + "' cannot be the name of a saved game.");
        }
    }
}

// "<del>" deletes after the question; so do d and Delete over a game's name; a delete key over
// anything else and a "No" delete nothing.
TEST_F(SaveScreens, GamesAreDeletedByButtonAndByKey) {
    for (const char* name : {"one", "two", "three", "four"}) ASSERT_EQ(save(path(name).c_str(), name), 1);
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("four"));
            clickid(2000 + listed("one"));
            EXPECT_TRUE(showsoon("Really delete saved game called 'one'?"));
            saveshot("delete-question");
            clickid(1);  // Yes
            EXPECT_TRUE(waituntil([&] { return listed("one") < 0; }));
            waitframes(2);
            hover(1000 + listed("two"));
            typekey('d', 'd');
            EXPECT_TRUE(showsoon("Really delete saved game called 'two'?"));
            clickid(2);  // Cancel: kept
            waitframes(2);
            hover(1000 + listed("three"));
            typekey(ogl_del, 0);
            EXPECT_TRUE(showsoon("Really delete saved game called 'three'?"));
            clickid(1);
            EXPECT_TRUE(waituntil([&] { return listed("three") < 0; }));
            waitframes(2);
            hover(1);  // over Cancel: nothing to delete
            typekey(ogl_bspace, 8);
            waitframes(3);
            EXPECT_FALSE(shown("Really delete"));
            saveshot("delete-after");
            clickid(1, true);
        });
        EXPECT_EQ(loadscreen(), -1);
    }
    EXPECT_FALSE(exists("one"));
    EXPECT_TRUE(exists("two"));
    EXPECT_FALSE(exists("three"));
    EXPECT_TRUE(exists("four"));
}

TEST_F(SaveScreens, ADamagedListedGameIsRefusedWithABox) {
    ASSERT_EQ(save(path("whole").c_str(), "whole"), 1);
    // The head of a saved game, then the file cut short: listed, but no game.
    const auto size = std::filesystem::file_size(path("whole"));
    std::filesystem::copy_file(path("whole"), path("damaged"));
    std::filesystem::resize_file(path("damaged"), size / 3);
    gameturn = 21;
    const u64 digest = savedstatedigest();
    bool boxed = false;
    i32 result = -2;
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("damaged"));
            clickid(1000 + listed("damaged"));
            boxed = showsoon("The game 'damaged' could not be loaded.");
            saveshot("load-refused");
            clickid(1, true);
        });
        result = loadscreen();
    }
    EXPECT_TRUE(boxed);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(savedstatedigest(), digest) << "the game in progress is untouched";
}

// The game menu: its entries; s opens the save screen; a network client has no Save Game.
TEST_F(SaveScreens, TheGameMenuOpensTheSaveScreen) {
    const filemenuhooks kept = filemenuhook;
    filemenuhook.savescreen = savescreen;
    bool entries = false, opened = false;
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("Game Menu") || showsoon("Quit Game"));
            waitframes(2);
            entries = shown("Preferences") && shown("Save Game") && shown("Quit Game") && shown("Ok");
            saveshot("filemenu");
            typekey('s', 's');
            opened = showsoon("<empty slot>");
            clickid(1);  // the save screen's Cancel
            EXPECT_TRUE(showsoon("Quit Game"));
            typekey(ogl_f10, 0);
            EXPECT_TRUE(waituntil(inputtaken));
        });
        filemenu();
    }
    EXPECT_TRUE(entries);
    EXPECT_TRUE(opened);
    switch_client = 1;
    bool nosave = false;
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("Quit Game"));
            waitframes(2);
            nosave = !shown("Save Game");
            typekey('s', 's');
            waitframes(3);
            nosave = nosave && !shown("<empty slot>");
            clickid(1, true);
        });
        filemenu();
    }
    EXPECT_TRUE(nosave);
    filemenuhook = kept;
}

// The map chooser lists the map files of the map directory by name and gives the chosen one's
// path; the confirmation shows the loaded map's description, or its size without one.
TEST_F(SaveScreens, AMapIsChosenFromTheListAndAcceptedAfterItsDescription) {
    char keptmaps[FILEPATH_SIZE];
    snprintf(keptmaps, sizeof keptmaps, "%s", filepath_maps);
    const std::string maps = dir + "/maps";
    std::filesystem::create_directories(maps);
    snprintf(filepath_maps, sizeof filepath_maps, "%s", maps.c_str());
    std::ofstream(maps + "/island.dvhm") << "mapsize 20 12\nmapdescr \"An island in a cold sea\"\n";
    std::ofstream(maps + "/BARE.DVHM") << "mapsize 14 10\n";
    std::ofstream(maps + "/notes.txt") << "mapsize 14 10\n";
    char names[4][256];
    ASSERT_EQ(listmaps(names, 4), 2);
    EXPECT_STREQ(names[0], "BARE.DVHM");
    EXPECT_STREQ(names[1], "island.dvhm");
    char chosen[FILEPATH_SIZE + 300] = "old";
    i32 result = -1;
    bool listedonly = false;
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("island.dvhm"));
            listedonly = shown("BARE.DVHM") && !shown("notes.txt");
            saveshot("choosemap");
            clickid(1001, true);
        });
        result = choosemap(chosen, sizeof chosen);
    }
    EXPECT_TRUE(listedonly);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string(chosen), maps + "/island.dvhm");
    {
        later input(3, [&] { clickid(1, true); });
        EXPECT_EQ(choosemap(chosen, sizeof chosen), 0);
    }
    EXPECT_STREQ(chosen, "") << "Cancel empties the path";
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("An island in a cold sea"));
            saveshot("confirmmap");
            clickid(1, true);
        });
        EXPECT_EQ(confirmmap((maps + "/island.dvhm").c_str()), 1);
    }
    EXPECT_EQ(worldxsize, 20);
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("This map is 14x10 squares large."));
            typekey(ogl_esc, 0);
            EXPECT_TRUE(waituntil(inputtaken));
        });
        world.descr[0] = 0;
        EXPECT_EQ(confirmmap((maps + "/BARE.DVHM").c_str()), 0);
    }
    std::filesystem::remove(maps + "/island.dvhm");
    std::filesystem::remove(maps + "/BARE.DVHM");
    std::filesystem::remove_all(maps);
    {
        later input(3, [&] {
            EXPECT_TRUE(showsoon("Failed to open map directory"));
            clickid(1, true);
        });
        EXPECT_EQ(choosemap(chosen, sizeof chosen), 0);
    }
    snprintf(filepath_maps, sizeof filepath_maps, "%s", keptmaps);
}

}  // namespace
