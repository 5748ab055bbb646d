// The settings file: the layout round-trips byte for byte; damaged copies change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "base/encode.h"
#include "base/paths.h"
#include "base/scratch.h"
#include "base/switches.h"
#include "game/settings.h"
#include "persist/mods.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes untranslated, and the temporary stream closes at the end of the
// statement, so the file is complete before a following load opens it.
void spit(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Four bytes, lowest first: 717 is 0x2CD and becomes CD 02 00 00. The cast to u32 lets negative
// values be shifted as plain bits.
std::string le(i32 v) {
    std::string s(4, 0);
    for (int i = 0; i < 4; i++) s[i] = static_cast<char>((static_cast<u32>(v) >> (8 * i)) & 0xff);
    return s;
}
// Every character is XORed with STRING_SCRAMBLE, and so is the closing zero byte, which then
// equals STRING_SCRAMBLE itself. "alpha.d3m" thus takes 10 bytes, an empty string one.
std::string scrambled(const std::string& text) {
    std::string s;
    for (char c : text) s += static_cast<char>(c ^ STRING_SCRAMBLE);
    return s + static_cast<char>(STRING_SCRAMBLE);
}

// Every setting the file holds, at its start value.
void defaults() {
    switch_usefade = 1;
    global_fullscreen = 1;
    global_fullxres = global_fullyres = -2;
    global_opacity = 80;
    switch_sound = 1;
    switch_crossalpha = 75;
    global_autoselcom = 0;
    global_musicvolume = 100;
    global_fxvolume = 60;
    switch_aidelay = 700;
    switch_showindeps = 0;
    global_newsshown = 0;
    global_minframetime = 16;
    switch_quality = 12;
    global_zoomfactor = 1.0f;
    switch_twoclickmove = 0;
    switch_tips = 1;
    switch_nomods = 0;
    highestloadmodswitch = -1;
}

// Must be kept in step with defaults(). switch_nomods and highestloadmodswitch are left out, as
// layout() has no field for them.
bool atdefaults() {
    return switch_usefade == 1 && global_fullscreen == 1 && global_fullxres == -2 && global_fullyres == -2 &&
           global_opacity == 80 && switch_sound == 1 && switch_crossalpha == 75 && global_autoselcom == 0 &&
           global_musicvolume == 100 && global_fxvolume == 60 && switch_aidelay == 700 && switch_showindeps == 0 &&
           global_newsshown == 0 && global_minframetime == 16 && switch_quality == 12 && global_zoomfactor == 1.0f &&
           switch_twoclickmove == 0 && switch_tips == 1;
}

// A file in the stored layout with the given mods, zoom and cross alpha, every other value set off
// its default.
std::string layout(const std::vector<std::string>& mods, i32 zoomfixed = 0x18000, i32 crossalpha = 40,
                   i32 marker1 = 717, i32 marker2 = 718) {
    // The version, 120, and twelve values of four bytes each fill bytes 0 to 51, so the first mod
    // name begins at byte 52.
    std::string s = le(120);
    for (i32 v : {0, 0, 1280, 800, 55, 0, crossalpha, 2, 30, 20, 100, 1}) s += le(v);
    for (const std::string& m : mods) s += scrambled(m);
    // An empty string ends the list of mods, whatever its length.
    s += scrambled("");
    s += le(3) + le(marker1) + le(20) + le(10) + le(marker2);
    // Zoom is fixed point with 16 fraction bits, stored as a two-byte fraction followed by a
    // four-byte whole part: 0x18000 gives 0x8000 and 1, that is 1.5.
    s += le(zoomfixed & 0xffff).substr(0, 2) + le(zoomfixed >> 16);
    s += le(1) + le(0);
    return s;
}

struct SettingsTest : ::testing::Test {
    ScratchDir scratch;
    std::string file;
    void SetUp() override {
        snprintf(filepath_save, sizeof filepath_save, "%s", scratch.path.c_str());
        file = scratch / "dvh4config";
        defaults();
        // highestmod is the index of the last mod, so 2 means three mods, and the -1 in TearDown
        // means none.
        highestmod = 2;
        const char* names[3] = {"alpha.d3m", "beta.d3m", "gamma.d3m"};
        for (int i = 0; i < 3; i++) {
            snprintf(moddata[i].name, sizeof moddata[i].name, "%s", names[i]);
            moddata[i].enabled = 0;
        }
    }
    void TearDown() override {
        defaults();
        highestmod = -1;
        for (modrec& m : moddata) m.enabled = 0;
    }
};

TEST_F(SettingsTest, RoundTripsByteForByte) {
    // Leaving out the middle mod shows that mods are matched by name and not by position. The
    // names stand in moddata order, the order in which the saved file must list them.
    const std::string stored = layout({"alpha.d3m", "gamma.d3m"});
    spit(file, stored);
    LoadSettings(1);
    EXPECT_EQ(global_fullxres, 1280);
    EXPECT_EQ(global_fullscreen, 0);
    EXPECT_EQ(global_opacity, 55);
    EXPECT_EQ(switch_crossalpha, 40);
    EXPECT_EQ(global_autoselcom, 2);
    EXPECT_EQ(switch_showindeps, 1);
    EXPECT_EQ(global_newsshown, 3);
    EXPECT_EQ(global_minframetime, 20);
    EXPECT_EQ(switch_quality, 10);
    EXPECT_FLOAT_EQ(global_zoomfactor, 1.5f);
    EXPECT_EQ(switch_twoclickmove, 1);
    EXPECT_EQ(switch_tips, 0);
    EXPECT_EQ(moddata[0].enabled, 0) << "mode 1 enables no mods";
    LoadSettings(2);
    EXPECT_EQ(moddata[0].enabled, 1);
    EXPECT_EQ(moddata[1].enabled, 0);
    EXPECT_EQ(moddata[2].enabled, 1);
    // Without the removal, a save that wrote nothing would still pass the comparison with the old
    // file.
    fs::remove(file);
    EXPECT_EQ(SaveSettings(), 0);
    EXPECT_EQ(slurp(file), stored);
}

TEST_F(SettingsTest, ValuesAreHeldToTheirRanges) {
    spit(file, layout({}, 0x8000, 150));  // zoom 0.5, cross alpha 150
    LoadSettings(1);
    EXPECT_FLOAT_EQ(global_zoomfactor, 0.8f);
    EXPECT_EQ(switch_crossalpha, 100);
    // 0x30000 is 3.0 in fixed point and is cut to the upper limit 2.0, just as 0.5 was raised to
    // 0.8 above.
    spit(file, layout({}, 0x30000));
    LoadSettings(1);
    EXPECT_FLOAT_EQ(global_zoomfactor, 2.0f);
}

TEST_F(SettingsTest, NoModsKeepsTheFilesModsButNotTheSwitchMods) {
    spit(file, layout({"alpha.d3m", "gone.d3m"}));
    switch_nomods = 1;
    snprintf(switch_loadmod[0], sizeof switch_loadmod[0], "beta.d3m");
    snprintf(switch_loadmod[1], sizeof switch_loadmod[1], "missing.d3m");
    // Again the index of the last entry: 1 means that both names are used. "missing.d3m" has no
    // record in moddata and must not disturb "beta.d3m".
    highestloadmodswitch = 1;
    LoadSettings(2);
    enableswitchmods();
    EXPECT_EQ(moddata[0].enabled, 0);
    EXPECT_EQ(moddata[1].enabled, 1);
    switch_nomods = 0;
    LoadSettings(2);  // a mod that no longer exists is passed over
    EXPECT_EQ(moddata[0].enabled, 1);
}

TEST_F(SettingsTest, DamagedCopiesLeaveTheDefaults) {
    const std::string good = layout({"alpha.d3m"});
    std::string unterminated = le(120);
    // The sevens are well-formed values that differ from the defaults, so a loader that applied
    // them before finding the damage would be caught by atdefaults().
    for (int i = 0; i < 12; i++) unterminated += le(7);
    unterminated += scrambled("alpha.d3m").substr(0, 5);
    std::string longname = le(120);
    for (int i = 0; i < 12; i++) longname += le(7);
    // Skipping 52 + 10 bytes of the good copy drops its header and its one mod name. What follows
    // is intact, so the 1200-character name is the only damage.
    longname += scrambled(std::string(1200, 'x')) + good.substr(52 + 10);
    struct damage {
        const char* name;
        std::string bytes;
    };
    // The cuts follow the layout: byte 30 falls inside the seventh value, byte 57 five bytes into
    // the mod name, and two bytes off the end halve the last value.
    const damage cases[] = {
        {"empty", ""},
        {"short version", good.substr(0, 2)},
        {"cut in the values", good.substr(0, 30)},
        {"cut in a mod name", good.substr(0, 57)},
        {"string without its end", unterminated},
        {"mod name too long", longname},
        {"wrong first marker", layout({"alpha.d3m"}, 0x18000, 40, 716)},
        {"wrong second marker", layout({"alpha.d3m"}, 0x18000, 40, 717, 0)},
        {"cut before the last value", good.substr(0, good.size() - 2)},
        {"foreign text", "This is not a settings file at all, but it is long enough to be read.\n"},
    };
    for (const damage& d : cases) {
        SCOPED_TRACE(d.name);
        spit(file, d.bytes);
        testing::internal::CaptureStderr();
        LoadSettings(1);
        LoadSettings(2);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(atdefaults());
        EXPECT_EQ(moddata[0].enabled, 0);
        // Four readable bytes other than 120 count as another version, for which no "damaged"
        // message is demanded. In this table that is the foreign text; the empty and two-byte
        // files must be reported.
        const bool otherversion = d.bytes.size() >= 4 && d.bytes.substr(0, 4) != le(120);
        if (!otherversion) {
            EXPECT_NE(err.find("damaged"), std::string::npos) << err;
        }
        EXPECT_EQ(slurp(file), d.bytes) << "the file is kept as it was";
        // Start values are put back so that one failing case does not make the following ones fail
        // too.
        defaults();
    }
}

TEST_F(SettingsTest, OtherVersionsAndAMissingFileChangeNothing) {
    // No file has been written yet, so this first load meets a missing one.
    LoadSettings(1);
    EXPECT_TRUE(atdefaults());
    std::string newer = layout({});
    // Only the version changes; the rest stays well formed, so the version alone must make the
    // loader leave the values as they are.
    newer.replace(0, 4, le(121));
    spit(file, newer);
    LoadSettings(1);
    EXPECT_TRUE(atdefaults());
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenIsReported) {
    // The parent directories do not exist, and SaveSettings is expected to fail and not to create
    // them.
    snprintf(filepath_save, sizeof filepath_save, "%s", (scratch / "no/such/dir").c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveSettings(), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create config file"), std::string::npos);
}

}  // namespace
