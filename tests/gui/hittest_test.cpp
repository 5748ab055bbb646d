// The area under the mouse for overlapping, prioritised and clipped areas, and the back popup.
#include "guitest.h"

namespace {

using HitTest = GuiTest;

// Returns the index in guiarea, which FindButt reports too, not the id. The priority is written
// after the area is added, so it replaces whatever AddGUIButtArea stored.
i32 area(i32 id, f32 x, f32 y, f32 w, f32 h, i16 priority = 0) {
    i32 i = AddGUIButtArea(id, x, y, w, h);
    guiarea[i].priority = priority;
    return i;
}

TEST_F(HitTest, NearestCentreWinsAndTiesGoToTheLowerIndex) {
    i32 a = area(1, 0, 0, 100, 100);
    i32 b = area(2, 50, 0, 100, 100);
    EXPECT_EQ(FindButt(75, 50, 1), a) << "both centres 25 away: the lower index";
    EXPECT_EQ(FindButt(80, 50, 1), b);
    EXPECT_EQ(FindButt(200, 50, 1), -1);
    EXPECT_EQ(FindButt(150, 100, 1), b) << "the edges count as inside";
}

TEST_F(HitTest, PriorityAndIds) {
    i32 big = area(1, 0, 0, 200, 100);
    // Distance is the sum of both axes: from (150, 20) to the row's centre (700, 10) it is 550 +
    // 10 = 560, and less the priority 500 that leaves 60, under the big area's 50 + 30 = 80.
    i32 row = area(2, 0, 0, 1400, 20, 500);
    EXPECT_EQ(FindButt(150, 20, 1), row) << "80 from the big area's centre, 560 from the row's: the row's 500 wins";
    EXPECT_EQ(FindButt(0, 20, 1), big) << "130 against 710: a difference of 500 or more loses";

    ResetGUIAreas();
    i32 low = area(3, 0, 0, 100, 100, -500);
    i32 plain = area(0, 90, 90, 200, 200);
    EXPECT_EQ(FindButt(95, 95, 1), low) << "an area with id 0 never takes part with needid 1";
    // A negative priority adds to the distance: low counts 90 + 500 = 590, plain 95 + 95 = 190.
    EXPECT_EQ(FindButt(95, 95, 0), plain);
    EXPECT_EQ(FindButt(50, 50, 0), low);
}

TEST_F(HitTest, HitMargin) {
    i32 a = area(1, 100, 100, 50, 50);
    EXPECT_EQ(FindButt(92, 120, 1), -1);
    gui_hitbonus = 8;
    EXPECT_EQ(FindButt(92, 120, 1), a) << "8 pixels left still hits";
    EXPECT_EQ(FindButt(91.99f, 120, 1), -1);
    EXPECT_EQ(FindButt(125, 158, 1), a);
    gui_hitbonus = 0;
}

TEST_F(HitTest, ClippingAreasSetTheBandOfTheAreasAfterThem) {
    i32 before = area(1, 0, 350, 100, 20);
    AddGUIClipping(0, 100, 800, 200);
    i32 after = area(2, 200, 350, 100, 20);
    i32 inside = area(3, 400, 150, 100, 20);
    EXPECT_EQ(FindButt(50, 360, 1), before);
    EXPECT_EQ(FindButt(250, 360, 1), -1) << "y 360 lies outside the band 100 .. 300";
    EXPECT_EQ(FindButt(450, 160, 1), inside);
    AddGUIClipping(0, 0, 800, 600);
    // Same rectangle as the area in after, whose lower index would win the tie; it does not,
    // because the new band leaves earlier areas in theirs.
    i32 later = area(4, 200, 350, 100, 20);
    EXPECT_EQ(FindButt(250, 360, 1), later) << "a later clipping area replaces the band";
    (void)after;
    EXPECT_EQ(FindButt(50, 110, 1), -1) << "clipping areas are never found themselves";
}

TEST_F(HitTest, BackPopupKeepsOneSlot) {
    EXPECT_EQ(AddPopup("first"), 0);
    popupchange = 0;
    EXPECT_EQ(AddPopup("second %d", 2), 0);
    EXPECT_EQ(popupchange, 1);
    EXPECT_STREQ(popup[0].text, "second 2");
    EXPECT_EQ(highestpopup, 0);
    ClosePopup();
    EXPECT_EQ(backpopup, -1);
    EXPECT_EQ(highestpopup, -1) << "the closed popup was the highest and gives its slot back";
    EXPECT_EQ(AddPopup("again"), 0);

    AddBox();
    AddBoxPopup("item tip");
    ClosePopup();
    EXPECT_EQ(highestpopup, 1) << "a back popup below the highest keeps its slot";
    // Slot 0 is free again but lies below the item tip in slot 1, so the next popup goes above it.
    EXPECT_EQ(AddPopup("new"), 2);

    highestpopup = MAXPOPUPS - 1;
    ClosePopup();
    // Set again because closing may have lowered it. With the back popup gone there is no slot to
    // reuse, so AddPopup needs a new one and finds the table full.
    highestpopup = MAXPOPUPS - 1;
    popupchange = 0;
    EXPECT_EQ(AddPopup("full"), -1);
    EXPECT_EQ(popupchange, 1);
    EXPECT_EQ(backpopup, -1);
}

TEST_F(HitTest, PointerSwitches) {
    SetWaitForMouseRelease(1);
    EXPECT_EQ(guirelease, 1);
    mouseoverbutt = 12;
    EXPECT_EQ(MouseOverButt(), 12);
    AlterMouseSprite(3, 44);
    EXPECT_EQ(gui_mousesprfile, 3);
    EXPECT_EQ(gui_mousesprnbr, 44);
}

}  // namespace
