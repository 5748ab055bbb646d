// Box layout without a window: placement, the line flow of lines, tabs, back and forward markers,
// columns, background runs and enclosures, the scrollbar of a box taller than the screen, the
// conversion of items into areas, and re-layouts that give the same areas.
#include <cmath>
#include <vector>

#include "gui/layout.h"
#include "gui/textitems.h"
#include "guitest.h"

namespace {

// n lines of one rectangle each, 20 high (22 in the line flow).
void lines(int n) {
    SetPixBoxSize(20);
    for (int i = 0; i < n; i++) AddBoxRect(100 + i, 50, 1, 0, 0, 1);
}

// The areas of one type, in table order.
std::vector<i32> areasoftype(i16 type) {
    std::vector<i32> v;
    for (i32 i = 0; i <= highestguiarea; i++) {
        if (guiarea[i].h > 0 && guiarea[i].type == type) v.push_back(i);
    }
    return v;
}

i32 areawithid(i32 id) {
    for (i32 i = 0; i <= highestguiarea; i++) {
        if (guiarea[i].h > 0 && guiarea[i].id == id && guiarea[i].type != GUI_CLIP) return i;
    }
    return -1;
}

void relayout() {
    highestguiarea = -1;
    RecreateBoxes();
}

using LayoutTest = GuiTest;

TEST_F(LayoutTest, PlacementOfTheBox) {
    struct Case {
        f32 x, y;
        int nlines;
        i32 mousex, mousey;  // window pixels, y upwards, for boxes at the mouse
        f32 left, top, h;
    } cases[] = {
        {-1, -1, 9, 0, 0, 250, 439, 198},     // centred, 40 pixels above the middle
        {-1, -1, 30, 0, 0, 250, 568, 525},    // taller than the screen: held below the top
        {-10, -10, 9, 0, 0, 490, 208, 198},   // 10 pixels in from the right and the bottom
        {50, 500, 9, 0, 0, 50, 500, 198},     // given edges
        {-2, -2, 9, 790, 10, 475, 223, 198},  // at the mouse, kept 25 pixels inside the screen
        {-2, -2, 9, 300, 300, 150, 399, 198},
    };
    for (const Case& c : cases) {
        ResetGUI();
        boxmousex = c.mousex;
        boxmousey = c.mousey;
        SetBoxWidth(300);
        lines(c.nlines);
        ASSERT_EQ(CreateBox(c.x, c.y), 0);
        const windowrec& w = window[0];
        EXPECT_NEAR(w.x, c.left, 0.01) << c.x << "," << c.y;
        EXPECT_NEAR(w.y, c.top - c.h, 0.01) << c.x << "," << c.y;
        EXPECT_NEAR(w.h, c.h, 0.01);
        EXPECT_EQ(w.w, 300);
        // The first line's item starts 22 below the top edge (centred on a 300 wide box).
        i32 first = areawithid(100);
        ASSERT_GE(first, 0);
        EXPECT_NEAR(guiarea[first].y, std::nearbyint(c.top - 22), 0.01);
        EXPECT_NEAR(guiarea[first].x, c.left + 125, 0.01);
    }
}

// Without a border texture (the plain look) and without shades the window keeps its placed edges,
// so that the mouse tests on it look at the right place.
TEST_F(LayoutTest, EveryLookStoresThePlacedEdges) {
    for (bool shades : {true, false}) {
        ResetGUI();
        SetBoxWidth(300);
        lines(9);
        ASSERT_EQ(shades ? CreateBox(-1, -1) : CreateBoxNoShades(-1, -1), 0);
        EXPECT_NEAR(window[0].x, 250, 0.01);
        EXPECT_NEAR(window[0].y, 241, 0.01);
        EXPECT_EQ(InsideGUI(260, 250), 1);
        EXPECT_EQ(InsideGUI(100, 100), 0);
        // The plain look draws a background and a frame; no shades draw nothing around the box.
        EXPECT_EQ(areawithid(0) >= 0 && guiarea[areawithid(0)].type == GUI_RECT, shades);
    }
}

TEST_F(LayoutTest, LinesTabsAndMarkersPlaceItems) {
    SetBoxWidth(300);
    SetPixBoxSize(10);
    boxnewline = 0;
    AddBoxRect(1, 50, 1, 1, 1, 1);  // centred on its own ...
    boxnewline = 1;
    AddBoxRect(2, 30, 1, 1, 1, 1);  // ... and the next follows 0.1 h to its right
    AddBoxMode(8);
    boxnewline = 0;
    AddBoxRect(3, 50, 1, 1, 1, 1);  // left-aligned
    AddBoxTab(100);
    AddBoxRect(4, 20, 1, 1, 1, 1);  // at the tab
    BackBox();
    AddBoxRect(5, 20, 1, 1, 1, 1);  // drawn over the one before
    ForwardBox();
    boxnewline = 1;
    AddBoxRect(6, 20, 1, 1, 1, 1);  // continues after 4
    AddBoxMode(9);
    AddBoxRect(7, 40, 1, 1, 1, 1);  // centred again
    ASSERT_EQ(CreateBox(100, 500), 0);

    struct Want {
        i32 id;
        f32 x, y;
    } want[] = {
        {1, 100 + 150 - 25, 489}, {2, 100 + 150 - 25 + 50 + 1, 489}, {3, 100, 478}, {4, 200, 478}, {5, 200, 478},
        {6, 200 + 20 + 1, 478},   {7, 100 + 150 - 20, 467},
    };
    for (const Want& w : want) {
        i32 a = areawithid(w.id);
        ASSERT_GE(a, 0) << w.id;
        EXPECT_NEAR(guiarea[a].x, w.x, 0.01) << w.id;
        EXPECT_NEAR(guiarea[a].y, w.y, 0.01) << w.id;
    }
    EXPECT_TRUE(areasoftype(BOX_TAB).empty());  // tab areas are dropped as soon as they are made
}

TEST_F(LayoutTest, ColumnsPutTextsSideBySide) {
    SetBoxWidth(500);
    AddBoxMode(8);
    StartColumns(3, 150);
    AddBoxItem(1, "one");
    AddBoxItem(2, "two");
    AddBoxItem(3, "three");
    AddBoxItem(4, "four");
    EndColumns();
    ASSERT_EQ(CreateBox(100, 500), 0);
    f32 y = guiarea[areawithid(1)].y;
    EXPECT_NEAR(guiarea[areawithid(1)].x, 100, 0.01);
    EXPECT_NEAR(guiarea[areawithid(2)].x, 250, 0.01);
    EXPECT_NEAR(guiarea[areawithid(3)].x, 400, 0.01);
    EXPECT_EQ(guiarea[areawithid(2)].y, y);
    EXPECT_EQ(guiarea[areawithid(3)].y, y);
    EXPECT_NEAR(guiarea[areawithid(4)].x, 100, 0.01);
    EXPECT_LT(guiarea[areawithid(4)].y, y);
}

TEST_F(LayoutTest, BackgroundRunsCoverTheirLines) {
    SetBoxWidth(300);
    SetPixBoxSize(20);
    AddBoxRect(1, 50, 1, 1, 1, 1);
    SetBoxBG(0, 0.2f, 0.4f, 0.6f, 0.5f);
    for (int i = 0; i < 3; i++) AddBoxRect(10 + i, 50, 1, 1, 1, 1);
    SetBoxBG(0, 0, 0, 0, 0);
    AddBoxRect(2, 50, 1, 1, 1, 1);
    SetBoxBG(0, 1, 1, 1, 0.5f);  // never ended: an area that draws nothing
    ASSERT_EQ(CreateBox(100, 500), 0);
    std::vector<i32> rects;
    for (i32 i = 0; i <= highestguiarea; i++) {
        if (guiarea[i].type == GUI_RECT && guiarea[i].b == 0.6f) rects.push_back(i);
    }
    ASSERT_EQ(rects.size(), 1u);
    const guiarearec& r = guiarea[rects[0]];
    EXPECT_NEAR(r.x, 100, 0.01);
    EXPECT_NEAR(r.w, 300, 0.01);
    EXPECT_NEAR(r.y + r.h, 500 - 22, 0.01);
    EXPECT_NEAR(r.h, 66, 0.01);
    EXPECT_EQ(r.a, 0.5f);
    EXPECT_LT(rects[0], areawithid(10));  // behind its lines
    EXPECT_EQ(areasoftype(BOX_BG).size(), 1u);
}

TEST_F(LayoutTest, TallBoxGetsAScrollbarAndScrolls) {
    SetBoxWidth(300);
    lines(30);  // 660 high, 525 visible
    ASSERT_EQ(CreateBox(-1, -1), 0);
    ASSERT_GE(scrollbargui, 0);
    EXPECT_EQ(gui_scrollbarinuse, 1);
    const guiarearec& s = guiarea[scrollbargui];
    EXPECT_EQ(s.type, GUI_SCROLLBAR);
    EXPECT_EQ(s.id, GUIID_SLIDER);
    EXPECT_NEAR(s.x, 250 + 300 + 5, 0.01);
    EXPECT_EQ(s.w, 7);
    EXPECT_EQ(s.min, 0);
    EXPECT_EQ(s.max, 135);
    EXPECT_EQ(s.var, &window[0].scroll);
    EXPECT_NEAR(window[0].tracktop, 558, 0.01);
    EXPECT_NEAR(window[0].knoby, 558, 0.01);
    EXPECT_NEAR(window[0].tracklen, 505, 0.01);
    EXPECT_NEAR(s.y, 558 - 10, 0.01);
    // Lines under the bottom edge get no areas.
    EXPECT_GE(areawithid(123), 0);
    EXPECT_LT(areawithid(129), 0);

    // Scrolled by 50, every item lies 50 higher; the value is held to the range.
    f32 y0 = guiarea[areawithid(105)].y;
    window[0].scroll = 50;
    relayout();
    EXPECT_NEAR(guiarea[areawithid(105)].y, y0 + 50, 0.01);
    window[0].scroll = 1000;
    relayout();
    EXPECT_EQ(window[0].scroll, 135);
    relayout();
    EXPECT_GE(areawithid(129), 0);
    EXPECT_LT(areawithid(100), 0);  // scrolled off the top: dropped

    // Without scrollbars switched on the box is cut and keeps still.
    ResetGUI();
    gui_scrollbar_enabled = 0;
    lines(30);
    CreateBox(-1, -1);
    EXPECT_EQ(scrollbargui, -1);
    EXPECT_EQ(gui_scrollbarinuse, 0);
}

// The scroll range is that of the list's own items: a dialog queued after it does not let the
// list scroll past its end.
TEST_F(LayoutTest, ScrollRangeIgnoresLaterWindows) {
    SetBoxWidth(300);
    lines(30);
    ASSERT_EQ(CreateBox(-1, -1), 0);
    lines(20);
    ASSERT_EQ(CreateBox(-1, -1), 1);  // a tall dialog: later windows never scroll
    relayout();
    ASSERT_GE(scrollbargui, 0);
    EXPECT_EQ(guiarea[scrollbargui].max, 135);
    EXPECT_EQ(areasoftype(GUI_SCROLLBAR).size(), 1u);
}

// HighestScrollbarPos is the scrollbar's max: the same items (window 0's only, even with more
// queued after it), the same box height, the same whole number; 0 for a box that does not scroll.
TEST_F(LayoutTest, HighestScrollbarPosIsTheScrollbarsMax) {
    struct Case {
        f32 size;
        int n, later;
        i32 max;
    } cases[] = {{20, 30, 0, 135}, {20, 30, 20, 135}, {15, 37, 0, 85}, {15, 37, 40, 85}, {20, 10, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " lines of " << c.size << ", " << c.later << " after");
        ResetGUI();
        SetBoxWidth(300);
        SetPixBoxSize(c.size);
        for (int i = 0; i < c.n; i++) AddBoxRect(100 + i, 50, 1, 0, 0, 1);
        const f32 building = HighestScrollbarPos();
        ASSERT_EQ(CreateBox(-1, -1), 0);
        if (c.later) {
            lines(c.later);
            CreateBox(-1, -1);
            lines(c.later);  // and a third box still being built
        }
        const i32 max = scrollbargui >= 0 ? guiarea[scrollbargui].max : 0;
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(HighestScrollbarPos(), static_cast<f32>(max));
        EXPECT_EQ(building, static_cast<f32>(max)) << "while window 0 is being built";
    }
}

TEST_F(LayoutTest, SavedScrollbarIsTakenByTheNextTallBox) {
    saved_scrollbarvalue[2] = 70;
    saved_scrollbary[2] = 400;
    RestoreScrollbar(2);
    lines(3);
    CreateBox(-1, -1);  // short: leaves the restore for a later box
    EXPECT_EQ(usesavedscrollbar, 2);
    ResetGUI();
    lines(30);
    CreateBox(-1, -1);
    EXPECT_EQ(usesavedscrollbar, -1);
    EXPECT_EQ(window[0].scroll, 70);
    EXPECT_EQ(window[0].knoby, 400);
}

TEST_F(LayoutTest, ItemsBecomeTheirAreas) {
    SetBoxWidth(300);
    SetPixBoxSize(30);
    AddBoxRows(3, 4, "one\ntwo");
    AddBoxRows(5, 6, "single");
    AddBoxRows3(7, 8, 9, "a\nb\nc\nd");
    SetPixBoxSize(15);
    i32 v = 30;
    AddBoxIntSlider(200, 0, 120, 0, &v, 1, 1, 1, 1, 0);
    AddBoxRect(0, 40, 1, 1, 1, 0);             // invisible: a click area
    AddBoxRectLowPrio(11, 40, 1, 1, 1, 0.5f);  // loses against overlapping areas
    AddBoxItem(0, "tip");
    AddBoxPopup("hover only");
    AddBoxItem(12, "button");
    AddBoxPopup("with its id");
    AddBoxLine();
    AddBoxSuperItem(13, -1, -1, -1, -1, 0.5f, 0.25f, "raised");
    ASSERT_EQ(CreateBox(100, 550), 0);

    i32 r1 = areawithid(3), r2 = areawithid(4);
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    EXPECT_STREQ(guiarea[r1].text, "one");
    EXPECT_STREQ(guiarea[r2].text, "two");
    EXPECT_EQ(guiarea[r1].h, 15);
    EXPECT_EQ(guiarea[r1].priority, 500);
    EXPECT_EQ(guiarea[r2].priority, 500);
    EXPECT_NEAR(guiarea[r1].y, 550 - 33 + 15, 0.01);
    EXPECT_NEAR(guiarea[r2].y, guiarea[r1].y - 15, 0.01);
    EXPECT_EQ(guiarea[r1].type, GUI_TEXT);
    EXPECT_STREQ(guiarea[areawithid(5)].text, "single");
    EXPECT_LT(areawithid(6), 0);

    i32 a = areawithid(7), b = areawithid(8), c = areawithid(9);
    ASSERT_GE(c, 0);
    EXPECT_STREQ(guiarea[a].text, "a");
    EXPECT_STREQ(guiarea[b].text, "b");
    EXPECT_STREQ(guiarea[c].text, "c\nd");  // all after the second newline stays in the third row
    EXPECT_EQ(guiarea[a].h, 10);
    EXPECT_NEAR(guiarea[b].y, guiarea[a].y - 10, 0.01);
    EXPECT_NEAR(guiarea[c].y, guiarea[a].y - 20, 0.01);
    EXPECT_EQ(guiarea[a].priority, 0);

    i32 s = areasoftype(BOX_INTSLIDER).at(0);
    EXPECT_FLOAT_EQ(guiarea[s].value, 0.25f);
    EXPECT_STREQ(guiarea[s].text, "|");
    EXPECT_EQ(guiarea[s].id, GUIID_SLIDER);
    EXPECT_EQ(guiarea[s].var, &v);

    EXPECT_EQ(areasoftype(GUI_BUTTAREA).size(), 1u);
    EXPECT_EQ(guiarea[areawithid(11)].priority, -500);
    EXPECT_EQ(guiarea[areawithid(11)].basealpha, 0.5f);
    EXPECT_GE(areawithid(GUIID_HOVER), 0);
    EXPECT_STREQ(guiarea[areawithid(GUIID_HOVER)].text, "tip");
    EXPECT_GE(guiarea[areawithid(12)].popup, 0);

    i32 line = areasoftype(BOX_LINE).at(0);
    EXPECT_NEAR(guiarea[line].x, 100, 0.01);
    EXPECT_NEAR(guiarea[line].w, 300, 0.01);

    i32 raised = areawithid(13);
    EXPECT_EQ(guiarea[raised].type, GUI_TEXT);
    EXPECT_NEAR(guiarea[raised].h, 7.5f, 0.01);
}

TEST_F(LayoutTest, InputFieldsAndBoxes) {
    char name[20] = "x";
    char text[2000] = "";
    for (int i = 0; i < 20; i++) strcat(text, "line\n");
    SetBoxWidth(400);
    AddBoxInput(name, sizeof name, 3, 100, "Name");
    AddBoxInputBox(4, text, sizeof text);
    ASSERT_EQ(CreateBox(-1, -1), 0);
    i32 field = areasoftype(BOX_INPUT).at(0);
    EXPECT_NEAR(guiarea[field].value3, 300, 0.01);  // the box width left of the label
    EXPECT_EQ(guiarea[field].id, GUIID_INPUT);
    i32 box = areasoftype(BOX_INPUTBOX).at(0);
    EXPECT_EQ(activeinput, box);  // the input box took the focus
    std::vector<i32> shown;
    for (i32 i = box + 1; i <= highestguiarea; i++) {
        if (guiarea[i].type == GUI_TEXT && strcmp(guiarea[i].text, "line") == 0) shown.push_back(i);
    }
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_NEAR(guiarea[shown[0]].y, guiarea[box].y + guiarea[box].h - 15, 0.5);
    EXPECT_NEAR(guiarea[shown[1]].y, guiarea[shown[0]].y - 15, 0.5);
}

TEST_F(LayoutTest, EnclosuresFrameTheirContent) {
    SetBoxWidth(300);
    i32 outer = StartBoxEnclosure(1);
    StartBoxEnclosure(2);
    AddBoxItem(1, "inside");
    EndBoxEnclosure();
    EndBoxEnclosure();
    ASSERT_GE(outer, 0);
    ASSERT_EQ(CreateBox(100, 500), 0);
    std::vector<i32> starts = areasoftype(BOX_ENCLOSURE);
    ASSERT_EQ(starts.size(), 2u);
    i32 start = starts[0];
    EXPECT_EQ(guiarea[start].subtype, 0);
    EXPECT_EQ(guiarea[starts[1]].subtype, 1);
    EXPECT_FLOAT_EQ(guiarea[starts[1] + 1].a, 0.4f);  // the inner frame fades in to 0.9
    // The outer frame's centre piece follows the start marker: the box width wide, 10 less high.
    const guiarearec& centre = guiarea[start + 1];
    EXPECT_EQ(centre.type, GUI_TEXPART);
    EXPECT_NEAR(centre.w, 300, 0.01);
    EXPECT_NEAR(centre.h, boxitem[outer].h - 10, 0.01);
    EXPECT_NEAR(centre.x, 100, 0.01);
    EXPECT_FLOAT_EQ(centre.a, 0.5f);  // fading in from 1 - 0.5
    EXPECT_FLOAT_EQ(centre.targetalpha, 1.0f);
}

// With two enclosures still open, the layout adds its space when the box is made, not again at
// every re-layout, so the item queue stays as it is during a long wait.
TEST_F(LayoutTest, OpenEnclosuresAddOneSpaceOnly) {
    StartBoxEnclosure(1);
    StartBoxEnclosure(2);
    AddBoxItem(1, "never closed");
    i32 before = highestboxitem;
    ASSERT_EQ(CreateBox(-1, -1), 0);
    EXPECT_EQ(highestboxitem, before + 1);
    EXPECT_EQ(boxitem[highestboxitem].type, BOX_VSPACE);
    EXPECT_EQ(window[0].last, highestboxitem);
    for (int i = 0; i < 100; i++) relayout();
    EXPECT_EQ(highestboxitem, before + 1);
}

// A re-layout gives the same areas, with the settings the box was made with.
TEST_F(LayoutTest, RelayoutRepeatsTheFirstLayout) {
    SetBoxWidth(750);      // wider than the default largest width
    SetMaxBoxHeight(580);  // higher than the default largest height
    AddBoxExit(9);
    lines(25);  // 550: fits 580, would scroll at 525
    ASSERT_EQ(CreateBoxNoShades(-1, -1), 0);
    AddBoxItem(77, "dialog");
    ASSERT_EQ(CreateBox(-1, 300), 1);
    std::vector<guiarearec> first(guiarea, guiarea + highestguiarea + 1);
    relayout();
    relayout();
    ASSERT_EQ(highestguiarea + 1, static_cast<i32>(first.size()));
    for (size_t i = 0; i < first.size(); i++) {
        EXPECT_EQ(guiarea[i].type, first[i].type) << i;
        EXPECT_EQ(guiarea[i].id, first[i].id) << i;
        EXPECT_EQ(guiarea[i].x, first[i].x) << i;
        EXPECT_EQ(guiarea[i].y, first[i].y) << i;
        EXPECT_EQ(guiarea[i].w, first[i].w) << i;
        EXPECT_EQ(guiarea[i].h, first[i].h) << i;
    }
    EXPECT_EQ(window[0].w, 750);
    EXPECT_EQ(scrollbargui, -1);
    // Box-wide settings are back to their defaults after every layout.
    EXPECT_EQ(maxboxheight, 525);
    EXPECT_EQ(setshades, 1);
    EXPECT_EQ(boxexitbutt, 0);
}

TEST_F(LayoutTest, DefaultButtonAndFixedHead) {
    AddBoxDefaultButt(42);
    SetBoxWidth(300);
    AddBoxItem(1, "head");
    AddBoxBreak();
    lines(30);
    ASSERT_EQ(CreateBox(-1, -1), 0);
    window[0].scroll = 40;
    relayout();
    i32 head = areawithid(1);
    ASSERT_GE(head, 0);
    EXPECT_NEAR(guiarea[head].y, std::nearbyint(568 - 16.5f), 0.01);  // the head does not scroll
    i32 d = areawithid(42);
    ASSERT_GE(d, 0);
    EXPECT_EQ(guiarea[d].type, GUI_BUTTAREA);
    EXPECT_EQ(guiarea[d].priority, -500);
    EXPECT_EQ(guiarea[d].w, 800);
    EXPECT_EQ(guiarea[d].h, 600);
    // The head's clip band ends where the scrolled part begins.
    std::vector<i32> clips = areasoftype(GUI_CLIP);
    bool headclip = false;
    for (i32 c : clips) headclip |= guiarea[c].y == window[0].y && guiarea[c].h < window[0].h;
    EXPECT_TRUE(headclip);
}

TEST_F(LayoutTest, SixthBoxIsRefused) {
    for (int i = 0; i < 5; i++) {
        AddBoxItem(i + 1, "box");
        EXPECT_EQ(CreateBox(-1, -1), i);
    }
    SetBoxTitle("kept");
    AddBoxItem(6, "box");
    EXPECT_EQ(CreateBox(-1, -1), -1);
    EXPECT_STREQ(boxtitle, "kept");  // the settings stay for the caller
}

TEST_F(LayoutTest, BadClipMarkerIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    i32 c = AddBoxNoClip();
    boxitem[c].w = 5;
    EXPECT_DEATH(CreateBox(-1, -1), "bad clip box");
}

}  // namespace
