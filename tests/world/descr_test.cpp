// The description table's look-ups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "worldgen/society.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/input.h"
#include "world/descr.h"
#include "world/screen/activedescr.h"
#include "world/monster.h"

namespace {

TEST(DescrTest, KeysLeadToTheirTextRegardlessOfCase) {
    for (const socrec& s : socdata) {
        i32 i = getdescr(s.name);
        ASSERT_GT(i, 0) << s.name;
        EXPECT_NE(descr[i][0], ':') << s.name;
        EXPECT_GT(strlen(descr[i]), 40u) << s.name;
    }
    EXPECT_EQ(getdescr("dark ages"), getdescr("Dark Ages"));
    EXPECT_NE(getdescr("Dark Ages"), getdescr("Empire"));
    for (const char* missing : {"Dark Age", "", "end", ":Empire", "Empire "})
        EXPECT_EQ(getdescr(missing), 0) << missing;
    EXPECT_STREQ(descr[0], "No description");
    EXPECT_EQ(getdescr2("Dawn of a", "New Empire"), getdescr("Dawn of a New Empire"));
}

}  // namespace

namespace {

TEST(DescrTest, FuzzyLookUpFallsBackToShorterPrefixes) {
    struct fuzzycase {
        const char* label;
        const char* key;  // nullptr: nothing found
    };
    const fuzzycase cases[] = {
        {"Fast", "Fast"},                                // exact
        {"fire shield", "Fire Shield"},                  // exact, case ignored
        {"Fire Resistance 50%", "Fire Resistance"},      // the first 15 characters
        {"Poison Resistance 25%", "Poison Resistance"},  // 15 characters of a longer key
        {"Leadership 2", "Leadership"},                  // 12 fails (the key ends at 10), 9 matches
        {"Causes Fear 3", "Causes Fear"},                // 12 fails, 9 matches
        {"Hates Dwarves", "Hates "},                     // only 6 characters agree
        {"Fas", "Fast"},                                 // 3 characters, the first key that has them
        {"Insane (3)", "Insane"},                        // before the monster "Insane Fisherman"
        {"Gold Bonus (5 / month)", "Gold Bonus"},        // before the item "Golden Sickle"
        {"Armor +2", "Armor +2"},                        // not "Army Trainer"
        {"Enables Recruitment (Rune Smith)", "Enable Recruitment"},
        {"Immortal, reforms in Orvande", "Immortal"},
        {"Fa", nullptr},  // shorter than 3: must match whole
        {"zz", nullptr},
        {"Qqqqqqqqqqqqqqqqqqqq", nullptr},
    };
    for (const fuzzycase& c : cases) {
        const i32 got = getdescrfuzzy(c.label);
        if (!c.key) {
            EXPECT_EQ(got, 0) << c.label;
            continue;
        }
        EXPECT_GT(got, 0) << c.label;
        EXPECT_EQ(got, getdescr(c.key)) << c.label;
    }
}

TEST(DescrTest, EveryKeyOfARunLeadsToItsOneText) {
    i32 shared = 0;
    for (i32 i = 1; i + 1 < descrcount; i++) {
        if (descr[i][0] != ':' || descr[i + 1][0] != ':' || strcmp(descr[i + 1], ":end") == 0) continue;
        EXPECT_EQ(getdescr(descr[i] + 1), getdescr(descr[i + 1] + 1)) << descr[i] << " / " << descr[i + 1];
        shared++;
    }
    EXPECT_GT(shared, 0);
    EXPECT_EQ(getdescr("BARON"), getdescr("Baron"));
    EXPECT_GT(getdescr("Baron"), 0);
}

TEST(DescrTest, MonsterLookUpCountsTheRecordsNamedAlike) {
    initmonsters();
    // The four riders share a name; each has its own text under "+n Apocalyptic Rider".
    i32 first = -1;
    for (i32 m = 0; m <= highestmonster; m++)
        if (strcmp(mondata[m].name, "Apocalyptic Rider") == 0) {
            first = m;
            break;
        }
    ASSERT_GE(first, 0);
    for (i32 n = 0; n < 4; n++) {
        EXPECT_EQ(getmondescr(first + n), getdescr2(("+" + std::to_string(n)).c_str(), "Apocalyptic Rider")) << n;
        EXPECT_GT(getmondescr(first + n), 0) << n;
    }
    EXPECT_NE(getmondescr(first), getmondescr(first + 1));
    // A type without its own "+n" key falls back to its name.
    const i32 baron = monname2nbr("Baron", 0);
    EXPECT_EQ(getmondescr(baron), getdescr("Baron"));
    EXPECT_EQ(getmondescr(-1), 0);
}

}  // namespace

namespace {

// The description shown for a clicked area whose text is label, printed as text-only mode does.
std::string shownfor(const char* label, const char* extra, i32* shown) {
    const i32 oldtextonly = switch_textonly, oldarea = gui_guiarea, oldhighest = highestguiarea;
    const char* oldtext = guiarea[0].text;
    switch_textonly = 1;
    highestguiarea = 0;
    gui_guiarea = label ? 0 : -1;
    guiarea[0].text = label ? label : "";
    testing::internal::CaptureStdout();
    *shown = showactivedescr(extra);
    std::string out = testing::internal::GetCapturedStdout();
    guiarea[0].text = oldtext;
    gui_guiarea = oldarea;
    highestguiarea = oldhighest;
    switch_textonly = oldtextonly;
    return out;
}

TEST(DescrTest, TheClickedAreaShowsTheTextOfItsLabel) {
    struct areacase {
        const char* label;
        const char* extra;
        const char* key;  // nullptr: nothing shown
    };
    const areacase cases[] = {
        {"Ceremony of Mastery", "(el)", "Ceremony of Mastery (el)"},             // the label and the extra word
        {"Ceremony of Mastery (250 gold)", "(el)", "Ceremony of Mastery (el)"},  // the price left out
        {"Start Crusade (500 gold)", "(el)", "Start Crusade"},                   // no key with the extra word
        {"Break the third seal (30 relics)", "(el)", "Break the Third Seal"},    // case ignored
        {"Wall of Torment", "", "Wall of Torment"},
        {"Exit", "(el)", nullptr},
        {"(el)", "", nullptr},
        {nullptr, "(el)", nullptr},  // no area clicked
    };
    for (const areacase& c : cases) {
        i32 shown = -1;
        const std::string out = shownfor(c.label, c.extra, &shown);
        if (!c.key) {
            EXPECT_EQ(shown, 0) << (c.label ? c.label : "(none)");
            EXPECT_EQ(out, "");
            continue;
        }
        EXPECT_EQ(shown, 1) << c.label;
        EXPECT_EQ(out, std::string(descr[getdescr(c.key)]) + "\n") << c.label;
    }
}

}  // namespace
