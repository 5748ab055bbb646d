// Box titles, the layout mode query, pruning of unseen areas and the window test, without a window.
#include "guitest.h"

namespace {

using BoxSettingTest = GuiTest;

TEST_F(BoxSettingTest, Titles) {
    // The null goes through a variable because the test needs the call to compile as a format that
    // is not a literal.
    const char* none = nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"  // a null format, on purpose
    SetBoxTitle(none);
#pragma GCC diagnostic pop
    EXPECT_STREQ(boxtitle, "<null>");
    // Only red and blue are given. Green and alpha are -1 and keep the 0 and 0.8 they had before.
    SetBoxTitleCol(0.2f, -1, 0.4f, -1, "Army of %s", "Orvande");
    EXPECT_STREQ(boxtitle, "Army of Orvande");
    EXPECT_EQ(boxtitlecol[0], 0.2f);
    EXPECT_EQ(boxtitlecol[1], 0) << "-1 keeps the component";
    EXPECT_EQ(boxtitlecol[3], 0.8f);
    SetBoxTitle("Plain");
    EXPECT_EQ(boxtitlecol[0], 0.2f) << "SetBoxTitle keeps the colour";
    EXPECT_EQ(boxwidth, 0) << "no border texture is active: the width is left";

    // Only while the border texture is active does a title widen its box, here to the title's own
    // width at size 20.
    strcpy(guiactivetexture, "border");
    SetBoxTitle("%s", "A title wide enough to widen its box past a hundred pixels");
    EXPECT_FLOAT_EQ(boxwidth, StrLength2(boxtitle, 20, guifontfile1));
    // The reset drops the width left by the long title, so that the 100 below can only come from
    // the minimum.
    ResetBox();
    SetBoxTitle("Ok");
    EXPECT_EQ(boxwidth, 100) << "at least 100 with a border";
    guiactivetexture[0] = 0;
    ResetBox();
    EXPECT_STREQ(boxtitle, "");
    EXPECT_EQ(boxtitlecol[0], savedtitlecol[0]);
}

TEST_F(BoxSettingTest, LayoutModeAtAnItem) {
    // The markers lie at items 1, 3, 4 and 5. BoxMode goes by the last marker in the range, both
    // ends included: 0 to 6 ends with the LEFTALIGN at 5, and 0 to 4 with the CENTRE at 4.
    for (i16 t : {BOX_TEXT, BOX_CENTRE, BOX_TEXT, BOX_LEFTALIGN, BOX_CENTRE, BOX_LEFTALIGN, BOX_TEXT}) {
        boxitem[AddBox()].type = t;
    }
    EXPECT_EQ(BoxMode(0, 6), BOX_LEFTALIGN);
    EXPECT_EQ(BoxMode(0, 4), BOX_CENTRE);
    EXPECT_EQ(BoxMode(0, 0), BOX_CENTRE) << "no marker: centred";
    EXPECT_EQ(BoxMode(-3, 3), BOX_LEFTALIGN);
    EXPECT_EQ(BoxMode(5, 99), BOX_LEFTALIGN);
    // A range that ends before it starts gives CENTRE, not the LEFTALIGN found at item 3.
    EXPECT_EQ(BoxMode(4, 3), BOX_CENTRE);
}

TEST_F(BoxSettingTest, PruningDropsOnlyUnseenAreas) {
    // An area is kept while it touches the screen's 0 to 600: a top at 600 stays and 601 goes, a
    // bottom at -20 + 20 = 0 stays and -20 + 19 = -1 goes. Two types ignore the position: GUI_TEX
    // stays even at 700, and BOX_TAB goes even at 100.
    struct Case {
        i16 type;
        f32 y, h;
        bool dropped;
    } cases[] = {
        {GUI_TEXT, 600, 15, false}, {GUI_TEXT, 601, 15, true}, {GUI_SPRITE, -20, 19, true},
        {GUI_RECT, -20, 20, false}, {GUI_TEX, 700, 10, false}, {BOX_TAB, 100, 10, true},
    };
    for (const Case& c : cases) {
        ResetGUIAreas();
        i32 i = AddGUIRect(0, 10, c.y, 10, c.h, 1, 1, 1, 1);
        // The type is changed after the area is added, so one adder serves all the cases.
        guiarea[i].type = c.type;
        OptimizeHighestGuiarea();
        EXPECT_EQ(highestguiarea, c.dropped ? -1 : 0) << c.type << " at " << c.y;
    }
    ResetGUIAreas();
    OptimizeHighestGuiarea();
    EXPECT_EQ(highestguiarea, -1);
}

TEST_F(BoxSettingTest, InsideTheFirstWindow) {
    EXPECT_EQ(InsideGUI(100, 100), 0) << "no window";
    NewWindow("w");
    window[0].x = 100, window[0].y = 200, window[0].w = 300, window[0].h = 100;
    // The window spans 100 to 400 across and 200 to 300 down. It counts with a margin of 15 before
    // it and 30 after it, so x runs from 85 up to but not including 430, and y from 185 up to but
    // not including 330.
    struct Case {
        f32 x, y;
        i32 in;
    } cases[] = {{85, 185, 1}, {84.9f, 250, 0}, {429.9f, 329.9f, 1}, {430, 250, 0}, {250, 330, 0}, {250, 184, 0}};
    for (const Case& c : cases) EXPECT_EQ(InsideGUI(c.x, c.y), c.in) << c.x << "," << c.y;
}

TEST_F(BoxSettingTest, ClippingAreasAndExitButtons) {
    i32 clip = AddGUIClipping(0, 100, 800, 200);
    EXPECT_EQ(guiarea[clip].type, GUI_CLIP);
    EXPECT_EQ(guiarea[clip].h, 200);
    AddBoxExit(12);
    EXPECT_EQ(boxexitbutt, 12);
    ResetBox();
    EXPECT_EQ(boxexitbutt, 0);
    FadeEffect(0);
    EXPECT_EQ(fadeeffect, 0);
    FadeNow();
    EXPECT_EQ(fadeeffect, 1);
    // FadeNow notes a start time, and AutoFade clears it again.
    EXPECT_NE(fadestarttime, 0u);
    AutoFade();
    EXPECT_EQ(fadestarttime, 0u);
    PopupFadeEffect(0);
    EXPECT_EQ(fadeeffectpopup, 0);
}

}  // namespace
