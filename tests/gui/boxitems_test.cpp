// Non-text box items and the running size of the box: line widths, heights, sliders, bars, spaces.
#include <tuple>
#include <vector>

#include "guitest.h"

namespace {

using BoxItemTest = GuiTest;

// Queues a plain item of height h and width w with its newline flag.
void item(f32 h, f32 w, i16 newline, i16 type = BOX_PLAIN) {
    i32 i = AddBox();
    boxitem[i].h = h;
    boxitem[i].w = w;
    boxitem[i].newline = newline;
    boxitem[i].type = type;
    // The width update has to come last, since it works from the size and newline flag just stored
    // in the item.
    UpdateBoxWidth();
}

TEST_F(BoxItemTest, HeightsOfLineFlows) {
    // Each expected height is 1.1 times the height of the item that decides its line: 15 gives
    // 16.5, and lines of 10 and 20 give 11 + 22 = 33.
    struct Case {
        const char* name;
        std::vector<std::tuple<f32, i16, i16>> items;  // h, newline, type
        f32 height;
    } cases[] = {
        {"one line", {{15, 1, 0}}, 16.5f},
        {"a line is as high as its last item", {{30, 0, 0}, {15, 1, 0}}, 16.5f},
        {"an unfinished line counts its first item", {{20, 0, 0}, {40, 0, 0}}, 22},
        {"two lines", {{10, 1, 0}, {20, 1, 0}}, 33},
        {"markers count nothing", {{15, 1, BOX_BG}, {15, 0, BOX_LEFTALIGN}, {10, 1, 0}}, 11},
        {"a back marker starts no line", {{15, 0, BOX_BACK}, {20, 0, 0}}, 22},
    };
    for (const Case& c : cases) {
        // Without the reset the items of earlier cases would stay in the table and add to the
        // height.
        ResetGUI();
        for (auto [h, nl, type] : c.items) item(h, 10, nl, type);
        EXPECT_NEAR(BoxHeight(0, highestboxitem, 0), c.height, 1e-4) << c.name;
    }
    // A range whose end lies before its start holds no items and has no height.
    EXPECT_EQ(BoxHeight(3, 2, 0), 0);
    // The last case's items are still queued. Its 20 high item gives 22 again, although the range
    // reaches past both ends of the table.
    EXPECT_NEAR(BoxHeight(-5, 99, 0), 22, 1e-4) << "bounded by the table";
}

TEST_F(BoxItemTest, LineWidths) {
    item(10, 50, 0);
    item(10, 30, 0);
    // Each item takes one pixel more than its width: 50 + 1 + 30 + 1 = 82. The box width stays 0
    // until a line is finished.
    EXPECT_FLOAT_EQ(boxlinewidth, 82);
    EXPECT_EQ(boxwidth, 0);
    item(10, 20, 1);
    EXPECT_EQ(boxlinewidth, 0);
    // The closing item is not added to the open line, which would give 103. The box takes the
    // larger of 82 and 20 + 1 = 21.
    EXPECT_FLOAT_EQ(boxwidth, 82) << "an item with newline counts as a line of its own";
    item(10, 200, 1);
    EXPECT_FLOAT_EQ(boxwidth, 201);
    // A tab sets the line width to its own position, without the extra pixel an item gets.
    AddBoxTab(300);
    EXPECT_EQ(boxlinewidth, 300);
}

TEST_F(BoxItemTest, ScrollRange) {
    maxboxheight = 100;
    for (int i = 0; i < 10; i++) item(20, 10, 1);
    // Ten lines of 20 are 10 * 22 = 220 high, and a box of 100 leaves 120 to scroll. With room for
    // 500 the range becomes 0 instead of negative.
    EXPECT_NEAR(HighestScrollbarPos(), 120, 1e-4);
    maxboxheight = 500;
    EXPECT_EQ(HighestScrollbarPos(), 0);
    EXPECT_EQ(LowestScrollbarPos(), 0);
}

TEST_F(BoxItemTest, Sliders) {
    i32 v = 3;
    // The last argument is the number to show at the maximum, so the scale is 60 / 120 = 0.5. The
    // variable itself keeps running up to 120.
    i32 s = AddBoxIntSlider2(0, 200, 0, 120, 0, &v, 1, 0, 0, 1, 2, 60);
    const boxitemrec& b = boxitem[s];
    EXPECT_EQ(b.type, BOX_INTSLIDER);
    EXPECT_EQ(b.id, GUIID_SLIDER) << "a slider without an id";
    EXPECT_EQ(b.value2, 0.5f) << "the number shown at the maximum is the scale";
    EXPECT_EQ(b.var, &v);
    EXPECT_EQ(b.sprnr, 2);
    // A maximum of 0 would divide by zero; taken as 1 it gives 7 / 1 = 7.
    EXPECT_EQ(boxitem[AddBoxIntSlider2(4, 100, 0, 0, 0, &v, 1, 1, 1, 1, 1, 7)].value2, 7) << "max below 1 counts as 1";
    // The plain slider shows its variable unscaled, hence a scale of 1.
    EXPECT_EQ(boxitem[AddBoxIntSlider(100, 0, 10, 0, &v, 1, 1, 1, 1, 1)].value2, 1);

    f32 f = 0.5f;
    i32 fs = AddBoxFloatSlider(150, 0, 2, 99, &f, 1, 1, 1, 1, 0);
    EXPECT_EQ(boxitem[fs].type, BOX_FLOATSLIDER);
    EXPECT_EQ(boxitem[fs].subtype, 1);
    EXPECT_EQ(boxitem[fs].var, &f);
    EXPECT_EQ(boxitem[fs].max, 2);
}

TEST_F(BoxItemTest, BarsRectanglesAndTextures) {
    // A bar and a progress bar hold their value within 0 to 1, so 1.5 becomes 1 and -0.5 becomes
    // 0.
    EXPECT_EQ(boxitem[AddBoxBar(1, 100, 1.5f, 1, 1, 1, 1)].value, 1);
    EXPECT_EQ(boxitem[AddBoxProgressbar(1, 100, -0.5f, 1, 1, 1, 1)].value, 0);
    EXPECT_EQ(boxitem[AddBoxHBar(1, 100, 1.5f, 1, 1, 1, 1)].value, 1.5f) << "the line's height is not clamped";
    i32 low = AddBoxRectLowPrio(3, 40, 0, 0, 0, 0);
    // The value2 of -500 is what sets a low priority rectangle apart.
    EXPECT_EQ(boxitem[low].value2, -500);
    EXPECT_EQ(boxitem[AddBoxSquare(3, 1, 0, 0, 1)].w, boxsize);
    i32 tex = AddBoxTexCol(2, 2.5f, 77, 5, 1, 1, 1, 0.5f);
    // The width argument is a factor: 2.5 * 15 = 37.5 pixels.
    EXPECT_EQ(boxitem[tex].w, 37.5f);
    EXPECT_EQ(boxitem[tex].texture, 77);
    EXPECT_EQ(boxitem[tex].g, 1) << "the texture adder with colour keeps a green of 1";
    i32 cb = AddBoxSquareCallback(5, 9, nullptr);
    EXPECT_EQ(boxitem[cb].type, BOX_CALLBACK);
    EXPECT_EQ(boxitem[cb].value, 9);
    i32 bars = AddBoxSpriteTextBars(6, 120, 3, 4, 14, "Spearman", 0.5f, 0.25f, 0.75f);
    EXPECT_EQ(boxitem[bars].type, BOX_SPRITEBARS);
    EXPECT_STREQ(boxitem[bars].text, "Spearman");
    // A bars item has no fields of its own for its last arguments: the 0.5 is kept in a and the
    // 0.75 in value2.
    EXPECT_EQ(boxitem[bars].a, 0.5f);
    EXPECT_EQ(boxitem[bars].value2, 0.75f);
}

TEST_F(BoxItemTest, SpacesLinesAndInputBoxes) {
    // New items take their newline flag from this global, which is why the space below must have
    // 0.
    boxnewline = 0;
    i32 space = AddBoxSpace(7);
    EXPECT_EQ(boxitem[space].type, BOX_VSPACE);
    EXPECT_EQ(boxitem[space].h, 7);
    EXPECT_EQ(boxitem[space].w, 1);
    EXPECT_EQ(boxitem[space].newline, 0);
    EXPECT_EQ(boxitem[AddBoxHSpace(33)].h, boxsize);

    SetGUITextColor(0.8f, 0.6f, 0.4f, 0.9f);
    i32 line = AddBoxLine();
    EXPECT_EQ(boxitem[line].h, boxsize / 2);
    EXPECT_EQ(boxitem[line].r, 0.8f);
    // A line is drawn in the text colour at half its alpha, 0.9 / 2 = 0.45, and at half the height
    // of a normal item.
    EXPECT_FLOAT_EQ(boxitem[line].a, 0.45f);

    char buf[100] = "";
    maxboxwidth = 500;
    i32 in = AddBoxInputBox(12, buf, 100);
    EXPECT_EQ(boxitem[in].type, BOX_INPUTBOX);
    EXPECT_EQ(boxitem[in].h, 12 * boxsize);
    EXPECT_EQ(boxitem[in].w, 500) << "held to the largest box width";
    EXPECT_EQ(boxitem[in].value, 12);
    EXPECT_EQ(boxitem[in].max, 100);
    EXPECT_EQ(boxitem[in].id, 0);
    // This width follows from the 10 bytes of the buffer at 0.7 of boxsize each. It stays below
    // maxboxwidth, so the limit that held the box above does not apply.
    EXPECT_FLOAT_EQ(boxitem[AddBoxInputBox(0, buf, 10)].w, 10 * boxsize * 0.7f);

    // Marking the last slot as used makes the table full. Each adder must then return -1 and leave
    // highestboxitem alone, so callers have to check the index before they use it.
    highestboxitem = MAXBOXITEMS - 1;
    EXPECT_EQ(AddBoxSpace(3), -1);
    EXPECT_EQ(AddBoxLine(), -1);
    EXPECT_EQ(AddBoxBar(1, 1, 1, 1, 1, 1, 1), -1);
    EXPECT_EQ(highestboxitem, MAXBOXITEMS - 1);
}

}  // namespace
