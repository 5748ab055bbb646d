// Text box items without a window: splitting into lines, colours and sizes of the returned line,
// rows, check boxes, radio buttons, input fields and the three-tab header.
#include "gui/layout.h"
#include "gui/textitems.h"
#include "guitest.h"

namespace {

using TextItemTest = GuiTest;

// The item table starts empty, so the three lines take indexes 0 to 2, and the returned index is
// that of the last line.
TEST_F(TextItemTest, TextsSplitIntoLinesOfTheBoxWidth) {
    i32 last = AddBoxItemCol(7, 0.5f, -1, -1, 1, "first\nsecond\nthird");
    ASSERT_EQ(last, 2);
    EXPECT_EQ(highestboxitem, 2);
    const char* want[] = {"first", "second", "third"};
    for (int i = 0; i < 3; i++) {
        EXPECT_STREQ(boxitem[i].text, want[i]);
        EXPECT_EQ(boxitem[i].id, 7);
        EXPECT_EQ(boxitem[i].type, BOX_TEXT);
        EXPECT_EQ(boxitem[i].newline, 1);
        EXPECT_NEAR(boxitem[i].w, StrLength2(want[i], boxsize, guifontfile), 0.01);
    }
    // The first line stays at 1 although 0.5 was passed for red, while the last line has the 0.5.
    EXPECT_EQ(boxitem[0].r, 1);  // only the last line takes the colour
    EXPECT_EQ(boxitem[2].r, 0.5f);
    EXPECT_EQ(boxitem[2].g, 1);  // -1: the text colour's

    // A long text wraps at the largest box width; every line fits it.
    ResetGUI();
    SetMaxBoxWidth(200);
    std::string longtext;
    for (int i = 0; i < 40; i++) longtext += "word ";
    AddBoxItem(0, "%s", longtext.c_str());
    // The 40 words are 200 characters with no newline in them, so more than three items can only
    // come from wrapping.
    ASSERT_GT(highestboxitem, 2);
    for (i32 i = 0; i <= highestboxitem; i++) EXPECT_LE(boxitem[i].w, 200.5f) << i;
    // The box takes its width from its lines, so it ends near the limit, short by less than a word
    // or so.
    EXPECT_NEAR(boxwidth, 200, 30);

    // Without newline the lines share one line until the caller closes it.
    ResetGUI();
    SetBoxNewline(0);
    AddBoxItem(1, "a");
    AddBoxItem(2, "b");
    EXPECT_EQ(boxitem[0].newline, 0);
    EXPECT_EQ(boxitem[1].newline, 0);
    // Closing the line works backwards: it changes the newline of the item added last, which was
    // stored as 0.
    SetBoxNewline(1);
    EXPECT_EQ(boxitem[1].newline, 1);
    // Both items stand side by side, so their widths add up, plus a tenth of the size 15 for each
    // item: 1.5 * 2 = 3 pixels.
    EXPECT_NEAR(boxwidth, boxitem[0].w + boxitem[1].w + 0.1f * 15 * 2, 0.01);
}

TEST_F(TextItemTest, SizesColoursAndFonts) {
    struct Case {
        i32 (*add)(i32, const char*, ...);
        // Heights follow from the base size 15: 18.75 is 1.25 times it, 16.875 is 1.125 times and
        // 12 is 0.8 times.
        f32 h;
        f32 a;
        // A text item keeps its font number in sprnr; of these variants only the fancy one uses
        // font 1.
        i16 font;
    } cases[] = {
        {AddBoxItem, 15, 1, 0},      {AddBoxItemHuge, 18.75f, 1, 0}, {AddBoxItemLarge, 16.875f, 1, 0},
        {AddBoxItemSmall, 12, 1, 0}, {AddBoxItemDark, 15, 0.5f, 0},  {AddBoxItemFancy, 15, 1, 1},
    };
    for (const Case& c : cases) {
        ResetGUI();
        i32 i = c.add(3, "%s", "text");
        ASSERT_GE(i, 0);
        EXPECT_FLOAT_EQ(boxitem[i].h, c.h);
        EXPECT_FLOAT_EQ(boxitem[i].a, c.a);
        EXPECT_EQ(boxitem[i].sprnr, c.font);
        // The comparison is exact, so a variant that scaled the size and divided it back could
        // fail here through rounding.
        EXPECT_EQ(boxsize, 15);  // the size is restored exactly
    }
    // The id decides the look: 0 gives a half transparent text, any other id tried here a full
    // one.
    EXPECT_EQ(boxitem[AddBoxItemDyn(0, "static")].a, 0.5f);
    EXPECT_EQ(boxitem[AddBoxItemDyn(7, "button")].a, 1.0f);

    // The four numbers after the id are the colour, and the next two land in value and value2.
    i32 s = AddBoxSuperItem(4, 1, 0, 0, 1, 0.6f, 0.3f, "x");
    EXPECT_EQ(boxitem[s].type, BOX_SUPERTEXT);
    EXPECT_EQ(boxitem[s].value, 0.6f);
    EXPECT_EQ(boxitem[s].value2, 0.3f);
    EXPECT_EQ(boxitem[s].g, 0);

    i32 fixed = AddBoxItemFix(0, "%s", "  two   spaces ");
    EXPECT_EQ(boxitem[fixed].type, BOX_TEXT);

    // Cut to what fits: a text wider than the length keeps only its first wrapped line.
    i32 cut = AddBoxItemLen(0, 60, "%s", "several words that are wider than sixty pixels");
    EXPECT_LE(boxitem[cut].w, 60.5f);
    // An empty text would meet the width limit too, so the cut must leave something.
    EXPECT_STRNE(boxitem[cut].text, "");
}

// One call adds four items in a fixed order: tab, rectangle, back, then the text. The returned
// index 3 is the text's, and it carries the id; the rectangle spans the whole box width whatever
// the text measures.
TEST_F(TextItemTest, LineOnABackground) {
    i32 i = AddBoxItemBG(5, 0.1f, 0.2f, 0.3f, 0.4f, "on colour");
    ASSERT_EQ(i, 3);
    EXPECT_EQ(boxitem[0].type, BOX_TAB);
    EXPECT_EQ(boxitem[1].type, BOX_RECT);
    EXPECT_EQ(boxitem[1].w, maxboxwidth);
    EXPECT_EQ(boxitem[2].type, BOX_BACK);
    EXPECT_EQ(boxitem[3].id, 5);
}

TEST_F(TextItemTest, RowCells) {
    // Unlike a plain text, the cell stays one item with its newline kept in the text, and each row
    // has an id of its own.
    i32 r = AddBoxRows(1, 2, "short\nthe wider row");
    EXPECT_EQ(boxitem[r].type, BOX_ROWS);
    EXPECT_EQ(boxitem[r].id2, 2);
    EXPECT_STREQ(boxitem[r].text, "short\nthe wider row");
    // The widest row sets the width, here the second one, scaled by half.
    EXPECT_NEAR(boxitem[r].w, 0.5f * StrLength2("the wider row", 15, guifontfile), 0.01);
    i32 c = AddBoxRowsCol(1, 2, 0.2f, 1, 0.4f, 1, "x\ny");
    EXPECT_EQ(boxitem[c].g, 1);  // no special meaning of -1 or 1 here
    i32 t = AddBoxRows3(1, 2, 3, "the first row\nb\nc");
    EXPECT_EQ(boxitem[t].type, BOX_ROWS3);
    EXPECT_EQ(boxitem[t].id3, 3);
    // With three rows the factor is 0.333, and this time the widest row is the first, so its
    // position does not matter.
    EXPECT_NEAR(boxitem[t].w, 0.333f * StrLength2("the first row", 15, guifontfile), 0.01);
}

TEST_F(TextItemTest, ControlsWithLabels) {
    i32 flag = 0;
    i32 t = AddBoxToggle(4, &flag, "Sound %d", 1);
    EXPECT_EQ(boxitem[t].type, BOX_TOGGLE);
    // The item holds the address of the caller's variable, not a copy of its value, so the
    // variable must outlive the item.
    EXPECT_EQ(boxitem[t].var, &flag);
    EXPECT_STREQ(boxitem[t].text, "Sound 1");
    EXPECT_NEAR(boxitem[t].w, StrLength2("Sound 1", 15, guifontfile) + 20, 0.01);
    EXPECT_EQ(boxitem[t].popup, -1);
    i32 tc = AddBoxToggleCol(4, &flag, -1, 0, -1, 0.5f, "coloured");
    // For a toggle -1 means the text colour's part, which is 1, while the 0 given for green is
    // kept as it is.
    EXPECT_EQ(boxitem[tc].r, 1);
    EXPECT_EQ(boxitem[tc].g, 0);
    EXPECT_EQ(boxitem[tc].a, 0.5f);

    i32 r1 = AddBoxRadio(8, 1, "short");
    i32 r2 = AddBoxRadioShade(9, 0, 1, "a longer label");
    EXPECT_EQ(boxitem[r1].value, 1);
    EXPECT_EQ(boxitem[r1].id, 8);
    EXPECT_EQ(boxitem[r2].id, 0);  // shaded: cannot be clicked
    EXPECT_EQ(boxitem[r2].a, 0.5f);
    // radiow holds whole pixels: the width of the longer label, with its fraction dropped.
    EXPECT_EQ(radiow, static_cast<i32>(boxitem[r2].w));

    char buf[12] = "";
    i32 in = AddBoxInput(buf, sizeof buf, 6, 100, "Name:");
    EXPECT_EQ(boxitem[in].type, BOX_INPUT);
    EXPECT_EQ(boxitem[in].id, GUIID_INPUT);
    EXPECT_EQ(boxitem[in].value, 6);
    EXPECT_EQ(boxitem[in].value2, 100);  // as given, whatever the label measures
    EXPECT_EQ(boxitem[in].max, 12);
    // The field's width comes from the buffer size, 15 * 12 * 0.7 = 126 pixels, plus the measured
    // label and 20. The 100 given for the label does not enter it.
    EXPECT_NEAR(boxitem[in].w, 15 * 12 * 0.7f + StrLength2("Name:", 15, guifontfile) + 20, 0.01);
    // A label width of -1 asks for the measured one.
    i32 measured = AddBoxInput(buf, sizeof buf, 0, -1, "Name:");
    EXPECT_NEAR(boxitem[measured].value2, StrLength2("Name:", 15, guifontfile), 0.01);

    // Labels longer than an item's text keep 249 characters.
    std::string longlabel(400, 'x');
    i32 l = AddBoxToggle(1, &flag, "%s", longlabel.c_str());
    EXPECT_EQ(strlen(boxitem[l].text), 249u);
}

TEST_F(TextItemTest, FullTableRefusesItems) {
    // Moving the counter to the last index makes the table full without adding a single item.
    highestboxitem = MAXBOXITEMS - 1;
    i32 flag = 0;
    char buf[4];
    EXPECT_EQ(AddBoxItem(1, "x"), -1);
    EXPECT_EQ(AddBoxToggle(1, &flag, "x"), -1);
    EXPECT_EQ(AddBoxRadio(1, 0, "x"), -1);
    EXPECT_EQ(AddBoxInput(buf, 4, 0, -1, "x"), -1);
    EXPECT_EQ(AddBoxRows(1, 2, "x\ny"), -1);
    // A refused item must not move the counter, or later loops up to it would run past the table.
    EXPECT_EQ(highestboxitem, MAXBOXITEMS - 1);
}

TEST_F(TextItemTest, ThreeTabHeader) {
    i32 start = AddBoxModeTab3(20, 300, -1, "One", "Two", "Three");
    EXPECT_GE(start, 0);
    EXPECT_EQ(boxitem[start].type, BOX_ENCLOSURE);
    EXPECT_EQ(highestenclosure, -1);
    ASSERT_EQ(CreateBox(100, 500), 0);
    for (i32 k = 0; k < 3; k++) {
        // The three tabs answer to consecutive ids from the first one, 20 to 22. The index is
        // checked before it is used on guiarea.
        i32 a = Butt2GUI(20 + k);
        ASSERT_GE(a, 0) << k;
        f32 tk = StrLength2(guiarea[a].text, 15, guifontfile);
        // Each tab gets a third of the 300 pixels and centres its text: with the box at 100, the
        // second tab starts at 200, and a text 40 wide would stand at 230.
        EXPECT_NEAR(guiarea[a].x, 100 + k * 100 + (100 - tk) / 2, 0.01) << k;
        EXPECT_EQ(guiarea[a].y, guiarea[Butt2GUI(20)].y);
    }
}

// The result is an index, or -1 when the character is absent. The terminator does not count as a
// character of the text, so searching for 0 gives -1, where strchr would find it.
TEST(FindCharTest, FirstOccurrence) {
    struct Case {
        const char* s;
        char c;
        i32 want;
    } cases[] = {{"banana", 'a', 1}, {"abc", 'a', 0}, {"abc", 'z', -1}, {"", 'a', -1}, {"abc", 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(FindChar(c.s, c.c), c.want) << c.s << " " << c.c;
}

}  // namespace
