// Mods: listing the mod directory, running the enabled mods, the icon path and the GUI reset.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/heap.h"
#include "base/scratch.h"
#include "base/switches.h"
#include "world/weapon.h"
#include "world/classes.h"
#include "world/monster.h"
#include "gui/guielements.h"
#include "base/paths.h"
#include "gui/backdrop.h"
#include "gui/gui.h"
#include "persist/mods.h"
#include "persist/savegame.h"

namespace {

// The mod table, its last index and the two paths are globals that would carry over from one test
// to the next. SetUp therefore clears every moddata slot, sets highestmod to -1 for an empty
// table, and points the mod directory at a scratch directory of the test's own. Tests write files
// there and then call findallmods() to fill the table.
struct ModTest : ::testing::Test {
    ScratchDir scratch;
    void SetUp() override {
        snprintf(filepath_mods, sizeof filepath_mods, "%s", scratch.path.c_str());
        // The reset test compares texture paths with this prefix as plain text.
        snprintf(filepath_data, sizeof filepath_data, "/data/dir");
        for (modrec& m : moddata) m = modrec{};
        highestmod = -1;
    }
    // The stream is a temporary, so the file is written and closed when the statement ends, before
    // findallmods() looks at the directory.
    void file(const std::string& name, const std::string& text = "line one\nline two\n") {
        std::ofstream(scratch / name) << text;
    }
};

// The ending must be exactly .d3m in lower case and at the very end of the name. That drops
// beta.D3M and gamma.d3m.txt as well as notes.txt and leaves two mods, so highestmod, the index of
// the last one, is 1.
TEST_F(ModTest, ListsOnlyModFiles) {
    file("alpha.d3m");
    file("beta.D3M");
    file("gamma.d3m.txt");
    file("notes.txt");
    file("delta.d3m");
    moddata[0].enabled = 1;
    findallmods();
    ASSERT_EQ(highestmod, 1);
    std::string names = std::string(moddata[0].name) + "," + moddata[1].name;
    // A directory is read in no fixed order, so both orders are right.
    EXPECT_TRUE(names == "alpha.d3m,delta.d3m" || names == "delta.d3m,alpha.d3m") << names;
    EXPECT_EQ(moddata[0].enabled, 1) << "listing leaves the enabled flags as they were";
    EXPECT_EQ(moddata[0].icon[0], 0);
}

// A saved game names the mods enabled when it was written; reading it enables exactly those.
TEST_F(ModTest, ASavedGameBringsBackItsEnabledMods) {
    file("alpha.d3m");
    file("beta.d3m");
    findallmods();
    ASSERT_EQ(highestmod, 1);
    // The listing order is not fixed, so the slot of alpha.d3m is looked up; with two mods the
    // other slot is 1 - a.
    const i32 a = std::string(moddata[0].name) == "alpha.d3m" ? 0 : 1, b = 1 - a;
    moddata[a].enabled = 1;
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    putenabledmods(f);
    // Both flags are turned round before reading. The load then has to set one and clear the
    // other; code that only set flags would leave b enabled.
    moddata[a].enabled = 0;
    moddata[b].enabled = 1;
    // The same stream is read after being written, which needs a repositioning in between.
    rewind(f);
    EXPECT_EQ(getenabledmods(f), 1) << loaderror();
    fclose(f);
    EXPECT_EQ(moddata[a].enabled, 1);
    EXPECT_EQ(moddata[b].enabled, 0);
}

// With more files than slots, the listing has to stop at the last slot, MAXMODS - 1, rather than
// write past the end of moddata.
TEST_F(ModTest, AtMost256Mods) {
    for (int i = 0; i < 300; i++) {
        char name[32];
        snprintf(name, sizeof name, "mod%d.d3m", i);
        file(name, "");
    }
    findallmods();
    EXPECT_EQ(highestmod, MAXMODS - 1);
}

// EXPECT_DEATH runs the call in a child process, so the fatal exit does not end the test program.
// The pattern is matched against what the child writes to stderr.
TEST_F(ModTest, AMissingModDirectoryIsFatal) {
    snprintf(filepath_mods, sizeof filepath_mods, "%s/none", scratch.path.c_str());
    EXPECT_DEATH(findallmods(), "Failed to open mod directory '.*/none'");
}

TEST_F(ModTest, ParsingAndRunning) {
    file("a.d3m");
    file("b.d3m");
    findallmods();
    // Two mods are listed, so 0 and 1 are the valid indexes; -1 and 2 lie just outside on either
    // side.
    EXPECT_EQ(parsemod(0, 2), 1);
    EXPECT_EQ(parsemod(-1, 2), 0);
    EXPECT_EQ(parsemod(2, 2), 0);
    // The table still names the file after it is removed, so the index is valid and the failure
    // has to come from opening the file.
    remove((scratch / moddata[1].name).c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(parsemod(1, 2), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not open mod: "), std::string::npos);

    // Which mods were run is read from the "Parsing mod:" text on stdout; dbglevel is raised for
    // that and put back afterwards.
    i32 old = dbglevel;
    dbglevel = 1;
    moddata[0].enabled = 1;
    moddata[1].enabled = 0;
    highesttemptex = 3;  // entries without names: nothing to delete
    testing::internal::CaptureStdout();
    runenabledmods(2);
    std::string out = testing::internal::GetCapturedStdout();
    dbglevel = old;
    EXPECT_NE(out.find(std::string("Parsing mod: ") + filepath_mods + "/" + moddata[0].name), std::string::npos);
    EXPECT_EQ(out.find(moddata[1].name), std::string::npos) << "a mod that is not enabled is not run";
    EXPECT_EQ(highesttemptex, -1) << "the GUI's cached textures are dropped";
}

TEST_F(ModTest, IconPaths) {
    file("a.d3m");
    findallmods();
    char path[FILEPATH_SIZE + 600];
    // Two dots are refused only as a whole path component: my..icon.tga passes, while
    // art/../../x.tga does not. A leading slash or backslash is refused too, and an empty icon
    // yields no path.
    struct Case {
        const char* icon;
        i32 ok;
    } cases[] = {{"", 0},
                 {"icon.tga", 1},
                 {"art/icon.tga", 1},
                 {"my..icon.tga", 1},
                 {"../secret.tga", 0},
                 {"art/../../x.tga", 0},
                 {"/etc/icon.tga", 0},
                 {"\\icon.tga", 0}};
    for (const Case& c : cases) {
        snprintf(moddata[0].icon, sizeof moddata[0].icon, "%s", c.icon);
        // Old text in the buffer shows that a refusal empties the path instead of leaving it
        // untouched.
        strcpy(path, "stale");
        EXPECT_EQ(modiconfile(0, path, sizeof path), c.ok) << c.icon;
        if (c.ok) {
            EXPECT_EQ(std::string(path), std::string(filepath_mods) + "/" + c.icon);
        } else {
            EXPECT_STREQ(path, "") << c.icon;
        }
    }
    // One mod is listed, so index 1 is past the end.
    EXPECT_EQ(modiconfile(1, path, sizeof path), 0);
}

// Two textures, two colour values and the border style are changed, then resetmods() has to bring
// back the whole look, including the textures that were not touched here.
TEST_F(ModTest, ResetRestoresTheGuiLook) {
    SetGUIBarTexture("mod/bar.tga");
    SetGUIBorder2Texture("mod/border2.tga");
    gui_ahcol[0][0] = 0.1f;
    gui_ahcol[1][3] = 1;
    thinborder();
    resetmods();
    EXPECT_STREQ(guistandardtexture, "/data/dir/guiborder.tga") << "the thick border style again";
    EXPECT_STREQ(guititletexture, "/data/dir/guititle.tga");
    EXPECT_STREQ(guibartexture, "/data/dir/guibar.tga");
    EXPECT_STREQ(guibardarktexture, "/data/dir/guibar_dark.tga");
    EXPECT_STREQ(guihbartexture, "/data/dir/guihbar.tga");
    EXPECT_STREQ(guisbartexture, "/data/dir/guisbar.tga");
    EXPECT_STREQ(guiborder2texture, "/data/dir/guiborder2.tga");
    EXPECT_STREQ(guiborder3texture, "/data/dir/guiborder3.tga");
    EXPECT_STREQ(guielements[1], "/data/dir/guiborder_thin.tga");
    EXPECT_STREQ(guielements[3], "/data/dir/guiborder_square.tga");
    // The floats are compared exactly, so the reset has to store these very values: [0][0] goes
    // from 0.1 back to 0.7 and [1][3] from 1 back to 0.
    const f32 want[3][4] = {{0.7f, 0.3f, 0.2f, 0.4f}, {0, 0, 0, 0}, {0.7f, 0.3f, 0.2f, 0.1f}};
    for (int i = 0; i < 3; i++) {
        for (int k = 0; k < 4; k++) EXPECT_EQ(gui_ahcol[i][k], want[i][k]);
    }
}

// The content tables as bytes, to see that a reset leaves nothing of a mod behind.
struct tablebytes {
    std::vector<unsigned char> mon, cls, weap;
    i32 lastmon, lastclass;
    // The monster and class tables are copied whole, beyond their last used entry, so a type
    // appended past the end and left there also counts as a difference.
    static tablebytes take() {
        auto bytes = [](const void* p, size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            return std::vector<unsigned char>(b, b + n);
        };
        return {bytes(mondata, sizeof mondata), bytes(classdata, sizeof classdata),
                bytes(weapon.data(), sizeof(weaponrec) * weapon.size()), ::highestmonster, ::highestclass};
    }
    bool operator==(const tablebytes&) const = default;
};

// The tables are built first and initmods() is called on them, so the snapshot taken next is the
// state that resetmods() has to return to.
TEST_F(ModTest, ResetUndoesEveryTableChange) {
    const i32 textonly = switch_textonly;
    switch_textonly = 1;  // sprite labels become plain offsets: no archive is read
    restoremonsters();
    initmonsters();
    initclasses();
    resetweapons();
    initmods();
    const tablebytes before = tablebytes::take();
    // The changes below write to monsters 3 and 4 and to class 1; these checks make sure that
    // those are real entries.
    ASSERT_GT(highestmonster, 10);
    ASSERT_GT(highestclass, 2);

    // What a mod may do: change a type, append one past the end, rename a class, give it an
    // effect, change a weapon, name rituals, and make a sprite number the highest of all.
    mondata[3].hp = 999;
    snprintf(mondata[3].name, sizeof mondata[3].name, "Modded");
    mondata[3].spr = 77777;
    setmonfx(4, 33, 5);
    monrec extra = mondata[0];
    mondata[highestmonster + 1] = extra;
    // The slot behind the added type gets spr -1 before initmonsters() runs again, and
    // highestmonster must then differ from the snapshot.
    mondata[highestmonster + 2].spr = -1;
    initmonsters();
    ASSERT_NE(highestmonster, before.lastmon);
    snprintf(classdata[1].name, sizeof classdata[1].name, "Modded class");
    classdata[1].fx[0] = {7, 7};
    highestclass++;
    // Flipping bits changes the value whatever it was before, so the weapon table is sure to
    // differ.
    weapon[2].flags ^= 0xFFFF;
    snprintf(monritualname[3][0], MONRITUALNAMELEN, "Summon the modded");
    // The last name of the last monster shows whether the clearing reaches the end of the array.
    snprintf(monritualname[MAXMONSTERS - 1][MONRITUALNAMES - 1], MONRITUALNAMELEN, "Last");

    // No mod is listed in this test, so nothing is parsed; the call is made for the highest sprite
    // number it works out from the table.
    runenabledmods(2);
    EXPECT_EQ(highestmonspr, 77777) << "the highest sprite of any type";
    // Without a difference here, the equality checks after the reset would prove nothing.
    ASSERT_FALSE(tablebytes::take() == before);

    resetmods();
    const tablebytes after = tablebytes::take();
    // The parts are compared one by one so that a failure names the table concerned.
    EXPECT_TRUE(after.mon == before.mon) << "monster types";
    EXPECT_TRUE(after.cls == before.cls) << "classes";
    EXPECT_TRUE(after.weap == before.weap) << "weapons";
    EXPECT_EQ(after.lastmon, before.lastmon);
    EXPECT_EQ(after.lastclass, before.lastclass);
    const auto* names = reinterpret_cast<const unsigned char*>(monritualname);
    size_t set = 0;
    // Each byte is counted, so text left behind a terminating zero is found as well.
    for (size_t k = 0; k < sizeof monritualname; k++) set += names[k] != 0;
    EXPECT_EQ(set, 0u) << "the ritual names are cleared";

    // The sprite maximum is worked out afresh from the restored table and must no longer be the
    // mod's 77777.
    runenabledmods(2);
    i32 top = 0;
    for (i32 m = 0; m <= highestmonster; m++) top = mondata[m].spr > top ? mondata[m].spr : top;
    EXPECT_EQ(highestmonspr, top);
    EXPECT_LT(highestmonspr, 77777);
    switch_textonly = textonly;
}

TEST_F(ModTest, ShowsADescriptionOnlyWhenThereIsOne) {
    file("a.d3m");
    findallmods();
    const i32 textonly = switch_textonly;
    switch_textonly = 1;  // the message box prints its text
    testing::internal::CaptureStdout();
    // Mod 0 has no description yet and index 5 is past the list; both calls have to return without
    // trouble.
    showmoddescr(0);
    showmoddescr(5);
    moddata[0].descr = static_cast<char*>(mymalloc(32));
    snprintf(moddata[0].descr, 32, "Adds %d dragons", 3);
    showmoddescr(0);
    std::string out = testing::internal::GetCapturedStdout();
    switch_textonly = textonly;
    EXPECT_NE(out.find("Adds 3 dragons"), std::string::npos) << out;
    // The block came from mymalloc() and goes back through myfree(). The pointer is cleared too,
    // so the table does not keep the address of a released block.
    myfree(moddata[0].descr);
    moddata[0].descr = nullptr;
}

}  // namespace
