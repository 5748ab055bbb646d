// The GUI's look without a window: text at GUI scale, sounds, border sizes, saved scrollbars.
#include <cmath>

#include "base/font.h"
#include "guitest.h"

namespace {

using LookTest = GuiTest;

TEST_F(LookTest, TextWidthsAreInGuiPixels) {
    const char* text = "Dravenholt recruits spearmen";
    f32 w = StrLength2(text, 15, guifontfile);
    EXPECT_GT(w, 50);
    EXPECT_EQ(StrLength(text), w) << "at the item size in the GUI font";
    EXPECT_EQ(GUITextLength(15, text), w);
    xres = 1600;
    yres = 1200;
    // The GUI is laid out on 800 by 600, so this window doubles the scale. A width in screen
    // pixels would come out about twice as large.
    f32 w2 = StrLength2(text, 15, guifontfile);
    EXPECT_NEAR(w2, w, 0.08f * w) << "a window twice the size measures the same up to whole-pixel font sizes";
    EXPECT_NE(StrLength2(text, 15, guifontfile1), w2) << "another font, another width";
}

TEST_F(LookTest, SplittingAtGuiScale) {
    const char* text = "one two three four five six";
    // The extra pixel lets the first three words just fit, while the fourth has to wrap.
    f32 w = StrLength2("one two three", 15, guifontfile) + 1;
    i32 n = GUISplitText2(text, w, 15);
    EXPECT_EQ(n, 2);
    EXPECT_STREQ(split_text[0], "one two three");
    EXPECT_STREQ(split_text[1], "four five six");
    EXPECT_EQ(GUISplitText(text, w / boxsize), 2) << "the width in item sizes at the item size";
    xres = 1600;
    yres = 1200;
    // The 5% allows for rounded font sizes at the larger scale. Without the conversion the width
    // would be about half of what is needed and give more lines.
    EXPECT_EQ(GUISplitText2(text, w * 1.05f, 15), 2) << "the width is converted to screen pixels";
}

// Names and texts from saves, maps and peers reach the GUI; one the font cannot render (here
// only a zero-width character) must measure and split as nothing instead of ending the program.
TEST_F(LookTest, TextTheFontRefusesIsNotFatal) {
    const char* zerowidth = "\xe2\x80\x8b";  // U+200B ZERO WIDTH SPACE
    EXPECT_EQ(StrLength2(zerowidth, 15, guifontfile), 0.0f);
    // The number of lines is left open; only a negative result would be wrong.
    EXPECT_GE(GUISplitText2(zerowidth, 100, 15), 0);
}

TEST_F(LookTest, BorderSizesAndDefaults) {
    // Positions are given in pixels of a 512 pixel texture and stored as fractions of it, so 15
    // becomes about 0.029.
    SetGUIBorder(15, 15, 497, 497);
    EXPECT_FLOAT_EQ(border_x0, 15.0f / 512);
    EXPECT_FLOAT_EQ(border_y1, 497.0f / 512);
    SetPopupBorder(17, 17, 495, 495);
    EXPECT_FLOAT_EQ(popborder_x1, 495.0f / 512);
    SetDefaultBoxSize(18);
    SetDefaultPopupSize(16);
    // ResetBox is what brings the new default into boxsize.
    ResetBox();
    EXPECT_EQ(boxsize, 18);
    EXPECT_EQ(default_popupsize, 16);
    // These settings are globals, and the width test counts on an item size of 15, so the usual
    // sizes are put back.
    SetDefaultBoxSize(15);
    SetDefaultPopupSize(14);
    SetGUITitleTexture("title.tga", 12);
    EXPECT_STREQ(guititletexture, "title.tga");
    EXPECT_EQ(guititleyoffs, 12);
}

TEST_F(LookTest, SoundsAndTheirSettings) {
    EXPECT_EQ(GUIPlaySound(-1, 100), -1);
    // A negative number comes back as it is, not as a common -1.
    EXPECT_EQ(GUIPlaySound(-7, 100), -7);
    GUISoundEffects(-1, 6, 5);
    EXPECT_EQ(sfx_click, 6);
    EXPECT_EQ(sfx_toggle, 5);
    GUIVol(1, 2, 3);
    EXPECT_EQ(vol_toggle, 3);
    GUIVol(100, 150, 150);
}

TEST_F(LookTest, SavedScrollbars) {
    ResetGUI();
    NewWindow("list");
    window[0].scroll = 120;
    window[0].knoby = 300;
    SaveScrollbar(-3);
    EXPECT_EQ(saved_scrollbarvalue[0], 120) << "slots below 0 count as 0";
    EXPECT_EQ(saved_scrollbary[0], 300);
    // Slots run from 0 to 4, and a number above that is held to 4, both when saving and when
    // restoring.
    SaveScrollbar(9);
    EXPECT_EQ(saved_scrollbarvalue[4], 120);
    RestoreScrollbar(7);
    EXPECT_EQ(usesavedscrollbar, 4);
    // Unlike saving, restoring does not hold a negative slot to 0.
    RestoreScrollbar(-5);
    EXPECT_EQ(usesavedscrollbar, -1) << "cancels";
    RestoreScrollbar(2);
    // Clearing slot 0 also drops the pending restore, although that was for slot 2. The -999
    // stands for no saved knob position.
    ResetSavedScrollbar(0);
    EXPECT_EQ(saved_scrollbarvalue[0], 0);
    EXPECT_EQ(saved_scrollbary[0], -999);
    EXPECT_EQ(usesavedscrollbar, -1);

    grabbedscrollbar = 7;
    SaveScrollbargrab();
    ResetScrollbargrab();
    EXPECT_EQ(grabbedscrollbar, -1);
    EXPECT_EQ(gui_ssb, -1);
    grabbedscrollbar = 9;
    SaveScrollbargrab();
    // The grab is lost after the save, so the 9 can only come from the saved copy, which has
    // replaced the earlier 7.
    grabbedscrollbar = -1;
    RestoreScrollbargrab();
    EXPECT_EQ(grabbedscrollbar, 9);
}

}  // namespace
