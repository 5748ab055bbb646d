// The "Random Map Settings" dialog in a window, answered by synthesised clicks and keys: its texts,
// the size and society it returns, Cancel, and the pad interface.
#include <gtest/gtest.h>

#include <string>

#include "world/squares.h"
#include "world/worldrec.h"
#include "worldgen/worldswitches.h"
#include "gui/frame.h"
#include "worldgen/society.h"
#include "ui/worldsettings.h"

namespace {

// The centre of the GUI area showing text, from the last frame drawn.
bool textcentre(const char* text, float* x, float* y) {
    // highestguiarea is itself a valid index, so the loop includes it. Areas without height are
    // passed over, and when several areas show the same text the first one is used.
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        if (g.h > 0 && std::string(g.text) == text) {
            *x = g.x + g.w / 2;
            *y = g.y + g.h / 2;
            return true;
        }
    }
    return false;
}

// The radio item of id and whether it is shown chosen; false when the box has none.
bool radio(i32 id, bool* chosen) {
    // When no radio has the id, *chosen keeps its former value, so callers check the returned bool
    // before they read it.
    for (i32 i = 0; i <= highestboxitem; i++)
        if (boxitem[i].type == BOX_RADIO && boxitem[i].id == id) {
            *chosen = boxitem[i].value != 0;
            return true;
        }
    return false;
}

// The dialog works on global settings, so every test starts from the same switches, society and
// random seed. The size and society switches stay at -1, not given, because customizedworld
// returns without a dialog when a size and a society are both preset.
struct WorldDialogTest : FrameTest {
    void SetUp() override {
        FrameTest::SetUp();
        switch_autorun = switch_graphs = 0;
        switch_mapw = switch_maph = switch_society = -1;
        society = 0;
        worldplayerloc = 1;
        world.commoncause = 0;
        world.scoregraphs = 0;
        RANDOMIZE(7);
    }
    void TearDown() override {
        // SetUp does not reset the pad switch, so it has to be cleared here or it would carry over
        // into the next test.
        switch_padmode = 0;
        society = 0;
        FrameTest::TearDown();
    }
    // Opens the dialog once, answered by Return, so that its layout is left in the GUI tables.
    void layout() {
        // The key is sent before the call because customizedworld comes back only when the dialog
        // has been answered.
        typekey(13, 13);
        ASSERT_EQ(customizedworld(), 1);
    }
};

// The dialog is opened twice: layout() fills the GUI tables, from which the texts and click
// positions are read, and the second opening is answered with those positions.
TEST_F(WorldDialogTest, ShowsItsTextsAndReturnsTheChosenSizeAndSociety) {
    layout();
    EXPECT_EQ(std::string(window[0].title), "Random Map Settings");
    for (const char* t : {"Map Size",
                          "Small (40 * 28 squares)",
                          "Medium (50 * 36 squares)",
                          "Large (60 * 44 squares)",
                          "Huge (70 * 52 squares)",
                          "Enormous (78 * 60 squares)",
                          "Society",
                          "Random",
                          "Dark Ages",
                          "Agricultural",
                          "Empire",
                          "Fallen Empire",
                          "Monarchy",
                          "Dawn of a New Empire",
                          "Advanced Options",
                          "Clustered start for allied players",
                          "Common cause",
                          "Enable score graphs",
                          "Ok",
                          "Cancel"}) {
        float x, y;
        EXPECT_TRUE(textcentre(t, &x, &y)) << t;
    }
    bool chosen = false;
    ASSERT_TRUE(radio(101, &chosen));
    EXPECT_TRUE(chosen) << "Medium is chosen at first";
    // Each society's radio carries its description as a tooltip.
    for (i32 i = 0; i <= highestboxitem; i++)
        if (boxitem[i].type == BOX_RADIO && boxitem[i].id == 203) {
            // A negative popup would mean no tooltip, so this must hold before the value is used
            // as an index.
            ASSERT_GE(boxitem[i].popup, 0);
            EXPECT_NE(std::string(popup[boxitem[i].popup].text).find("empire rules Orvande"), std::string::npos);
        }

    float lx, ly, ex, ey, ox, oy;
    ASSERT_TRUE(areacentre(102, &lx, &ly));  // Large
    ASSERT_TRUE(areacentre(203, &ex, &ey));  // Empire
    ASSERT_TRUE(areacentre(9, &ox, &oy));    // Ok
    MainEvent(0, 0);
    {
        // The clicks are arranged before customizedworld is entered, since that call holds the
        // thread until Ok. The positions are captured by value, and the inner block ends the life
        // of answer before the results are checked.
        later answer(2, [=] {
            click(lx, ly);
            waitframes(3);
            click(ex, ey);
            waitframes(3);
            click(ox, oy);
        });
        EXPECT_EQ(customizedworld(), 1);
    }
    // The size varies by up to one square each way: Large is 60 * 44, so 59 to 61 and 43 to 45 are
    // all right.
    EXPECT_GE(worldxsize, 59);
    EXPECT_LE(worldxsize, 61);
    EXPECT_GE(worldysize, 43);
    EXPECT_LE(worldysize, 45);
    // A society's radio id is 200 plus its number, so 203 gives society 3.
    EXPECT_EQ(society, 3);
    ASSERT_TRUE(radio(102, &chosen));
    EXPECT_TRUE(chosen);
    ASSERT_TRUE(radio(203, &chosen));
    EXPECT_TRUE(chosen);
}

TEST_F(WorldDialogTest, CancelLeavesTheSettingsAsTheyWere) {
    layout();
    float sx, sy, cx, cy;
    ASSERT_TRUE(areacentre(205, &sx, &sy));  // Monarchy
    ASSERT_TRUE(textcentre("Common cause", &cx, &cy));
    // These are set after layout(), whose accepted dialog has already written a society and a
    // size. 33 * 44 is none of the sizes offered, so a change by the cancelled dialog would show.
    society = 2;
    worldxsize = 33;
    worldysize = 44;
    MainEvent(0, 0);
    {
        later answer(2, [=] {
            click(sx, sy);
            waitframes(3);
            click(cx, cy);
            waitframes(3);
            typekey(27, 27);  // Esc is Cancel
        });
        EXPECT_EQ(customizedworld(), 0);
    }
    bool chosen = false;
    // The box items outlive the dialog. Finding Monarchy chosen proves that the clicks arrived, so
    // the unchanged globals below are due to Cancel and not to missed input.
    ASSERT_TRUE(radio(205, &chosen));
    EXPECT_TRUE(chosen) << "the clicks were taken";
    EXPECT_EQ(society, 2);
    EXPECT_EQ(world.commoncause, 0);
    EXPECT_EQ(worldplayerloc, 1);
    EXPECT_EQ(world.scoregraphs, 0);
    EXPECT_EQ(worldxsize, 33);
    EXPECT_EQ(worldysize, 44);
}

TEST_F(WorldDialogTest, ASocietySwitchAloneStillShowsTheDialogWithItChosen) {
    // No size is given, so the dialog still opens, and layout() accepts it with Return. Society 4
    // must then appear as radio 204 and survive the Ok.
    switch_society = 4;
    society = 4;
    layout();
    bool chosen = false;
    ASSERT_TRUE(radio(204, &chosen));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(society, 4);
}

TEST_F(WorldDialogTest, ThePadInterfaceOffersNeitherTheLargestSizeNorTheOptions) {
    // The switch must be set before layout(), because the items are chosen when the dialog is
    // built.
    switch_padmode = 1;
    layout();
    bool chosen;
    // Only the presence of the radio matters here, so chosen is never read: 103 is Huge, 104
    // Enormous.
    EXPECT_TRUE(radio(103, &chosen));
    EXPECT_FALSE(radio(104, &chosen));
    float x, y;
    EXPECT_FALSE(textcentre("Advanced Options", &x, &y));
    EXPECT_FALSE(textcentre("Common cause", &x, &y));
}

}  // namespace
