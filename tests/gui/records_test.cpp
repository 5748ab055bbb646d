// The GUI tables: allocation, reuse and limits, the box-wide settings, markers and tooltip texts.
#include <string>

#include "guitest.h"

namespace {

using RecordsTest = GuiTest;

// A queued item takes the box-wide size, brightness and newline settings, while fields that AddBox
// does not write survive from the slot's earlier use. id2 and min are therefore filled before the
// call, so that the test sees them come through unchanged.
TEST_F(RecordsTest, BoxItemsFillToTheLimitAndKeepUnsetFields) {
    boxitem[0].id2 = 77;
    boxitem[0].min = 5;
    SetPixBoxSize(20);
    SetBrightness(0.5f);
    boxnewline = 0;
    ASSERT_EQ(AddBox(), 0);
    const boxitemrec& b = boxitem[0];
    EXPECT_EQ(b.h, 20);
    EXPECT_EQ(b.w, 20);
    EXPECT_EQ(b.r, 0.5f);
    EXPECT_EQ(b.a, 1);
    EXPECT_EQ(b.newline, 0);
    EXPECT_EQ(b.popup, -1);
    EXPECT_EQ(b.sprfile, -1);
    EXPECT_EQ(b.alphamode, 4);
    EXPECT_EQ(b.id2, 77) << "fields an adder sets itself keep the slot's old contents";
    EXPECT_EQ(b.min, 5);

    // The counter holds the index of the last queued item, so moving it to MAXBOXITEMS - 2 leaves
    // one free slot without queuing thousands of items. After that slot is taken the adders return
    // -1 and must leave the counter alone.
    highestboxitem = MAXBOXITEMS - 2;
    EXPECT_EQ(AddBox(), MAXBOXITEMS - 1) << "the 50,000th item is accepted";
    EXPECT_EQ(AddBox(), -1);
    EXPECT_EQ(AddBoxMode(8), -1);
    EXPECT_EQ(AddBoxTab(10), -1);
    EXPECT_EQ(highestboxitem, MAXBOXITEMS - 1);
}

// With areas 0 to 100 in use, the search for a free slot covers 90 to 100. A slot freed at 90 is
// handed out again, but one at 89 is out of reach and the new area goes to 101.
TEST_F(RecordsTest, GuiAreasReuseOnlyTheLastElevenSlots) {
    struct Case {
        int freeslot;
        int want;
    } cases[] = {{85, 101}, {95, 95}, {90, 90}, {89, 101}, {100, 100}};
    for (const Case& c : cases) {
        ResetGUIAreas();
        for (int i = 0; i <= 100; i++) ASSERT_EQ(NewGUIArea(), i);
        // A height of 0 is what marks a slot as free.
        guiarea[c.freeslot].h = 0;
        EXPECT_EQ(NewGUIArea(), c.want) << "free slot " << c.freeslot;
        // Reuse leaves the counter at 100; only an appended area raises it.
        EXPECT_EQ(highestguiarea, c.want > 100 ? c.want : 100);
    }
}

TEST_F(RecordsTest, NewGuiAreaDefaultsAndLimit) {
    guiarea[0].type = 29;
    guiarea[0].texture = 9;
    ASSERT_EQ(NewGUIArea(), 0);
    const guiarearec& g = guiarea[0];
    EXPECT_EQ(g.h, 1.0f) << "a new slot counts as used until its size is set";
    EXPECT_EQ(g.min, -1);
    EXPECT_EQ(g.popup, -1);
    EXPECT_EQ(g.sprnr, -1);
    EXPECT_EQ(g.a, 1);
    EXPECT_EQ(g.type, 29) << "every caller sets the type itself";
    EXPECT_EQ(g.texture, 9);

    highestguiarea = MAXGUIAREAS - 1;
    // The last eleven slots need a height, or the search would find one of them free and hand it
    // out instead of returning -1.
    for (int i = MAXGUIAREAS - 11; i < MAXGUIAREAS; i++) guiarea[i].h = 5;
    EXPECT_EQ(NewGUIArea(), -1);
    EXPECT_EQ(highestguiarea, MAXGUIAREAS - 1);
}

TEST_F(RecordsTest, CorruptGuiAreaCounterIsFatal) {
    // MAXGUIAREAS is one past the last valid index. A full table, with the counter at MAXGUIAREAS
    // - 1, is an ordinary -1, but a counter beyond that ends the program. EXPECT_DEATH runs the
    // call in a child process, so the other tests go on.
    highestguiarea = MAXGUIAREAS;
    EXPECT_DEATH(NewGUIArea(), "NGA: bad high");
}

TEST_F(RecordsTest, FiveWindowsAtMost) {
    SetBoxTitleCol(0.1f, 0.2f, 0.3f, 0.4f, "x");
    // The title is longer than a window can hold; 63 of its 100 characters are kept.
    std::string title(100, 't');
    for (int i = 0; i < MAXWINDOWS; i++) EXPECT_EQ(NewWindow(title.c_str()), i);
    EXPECT_EQ(NewWindow("sixth"), -1);
    EXPECT_EQ(highestwindow, 4);
    EXPECT_EQ(strlen(window[0].title), 63u);
    EXPECT_EQ(window[0].titlecol[2], 0.3f);
    EXPECT_EQ(window[0].knoby, -999);
    EXPECT_EQ(window[0].first, -1);
    EXPECT_EQ(window[0].askx, -1);
}

TEST_F(RecordsTest, NewlineMarksTheLastFlowItem) {
    i32 text = AddBox();
    boxitem[text].type = BOX_TEXT;
    boxitem[text].newline = 0;
    // The tab takes the line from 50 to 120 rather than adding to it, so the box becomes 120 wide
    // and not 170.
    boxlinewidth = 50;
    i32 tab = AddBoxTab(120);
    SetBoxNewline(1);
    EXPECT_EQ(boxitem[tab].newline, 1) << "a tab is a flow item and ends the line";
    EXPECT_EQ(boxwidth, 120);
    EXPECT_EQ(boxlinewidth, 0);

    i32 item = AddBox();
    boxitem[item].newline = 0;
    SetBoxBG(0, 1, 0, 0, 0.5f);
    SetBoxNewline(1);
    EXPECT_EQ(boxitem[item].newline, 1) << "markers of type 100 and above are passed over";

    ResetGUI();
    // The marker is the only item, so the search backwards runs out without finding one to end the
    // line on.
    SetBoxBG(0, 1, 0, 0, 0.5f);
    SetBoxNewline(1);
    EXPECT_EQ(boxitem[0].newline, 0) << "with only markers queued nothing is marked";
    SetBoxNewline(0);
    EXPECT_EQ(boxnewline, 0);
}

TEST_F(RecordsTest, WidthSetters) {
    SetMinBoxWidth(5000);
    EXPECT_EQ(minboxwidth, 800);
    EXPECT_EQ(maxboxwidth, 800);
    EXPECT_EQ(boxwidth, 800);

    // Without this reset the 800 from the first half would hide what SetBoxWidth does. It sets
    // both bounds to 300, even though the current width is already 400.
    ResetBox();
    boxwidth = 400;
    SetBoxWidth(300);
    EXPECT_EQ(minboxwidth, 300);
    EXPECT_EQ(maxboxwidth, 300);
    EXPECT_EQ(boxwidth, 400) << "the width is only raised";
    EXPECT_EQ(SetBoxSize(2), 30);
    EXPECT_EQ(BoxItemHSpace(-1), 0);
}

TEST_F(RecordsTest, BackAndForwardMarkers) {
    EXPECT_EQ(BackPart(0), -1);
    EXPECT_EQ(highestboxitem, -1) << "BackPart(0) queues nothing";

    i32 a = AddBox();
    boxitem[a].w = 40;
    boxitem[a].newline = 1;
    // Going back takes the previous item's whole width off the line, 100 - 40 = 60, and not half
    // of it; the fraction 0.5 is stored in the marker's value.
    boxlinewidth = 100;
    i32 back = BackPart(0.5f);
    EXPECT_EQ(boxitem[back].type, BOX_BACK);
    EXPECT_EQ(boxitem[back].value, 0.5f);
    EXPECT_EQ(boxitem[a].newline, 0) << "the next item goes back onto the previous item's line";
    EXPECT_EQ(boxlinewidth, 60);

    i32 b = AddBox();
    boxitem[b].w = 30;
    boxitem[b].newline = 0;
    i32 fwd = ForwardBox();
    EXPECT_EQ(boxitem[fwd].type, BOX_FORWARD);
    EXPECT_EQ(boxlinewidth, 30);

    i32 part = UseBoxPart(0.25f, 0.75f);
    EXPECT_EQ(boxitem[part].newline, 1);
    EXPECT_EQ(boxitem[part].value2, 0.75f);
}

// Unlike AddBox, a mode marker does not fill in the colour, so r still holds what the slot had
// before.
TEST_F(RecordsTest, ModeMarkerSetsOnlyItsFields) {
    boxitem[0].r = 0.3f;
    boxitem[0].newline = 1;
    ASSERT_EQ(AddBoxMode(BOX_LEFTALIGN), 0);
    EXPECT_EQ(boxitem[0].type, BOX_LEFTALIGN);
    EXPECT_EQ(boxitem[0].newline, 0);
    EXPECT_EQ(boxitem[0].w, 0);
    EXPECT_EQ(boxitem[0].r, 0.3f);
}

TEST_F(RecordsTest, ColourSettersLeaveNegativeComponents) {
    struct Case {
        void (*set)(f32, f32, f32, f32);
        f32* col;
    } cases[] = {{SetGUITextColorDark, savedtextcoldark},
                 {SetGUITextColorLight, savedtextcollight},
                 {SetGUITitleTextColor, savedtitlecol},
                 {SetGUIColor, guicol},
                 {SetGUITextColor, guitextcol}};
    for (const Case& c : cases) {
        c.set(0.2f, 0.4f, 0.6f, 0.8f);
        // A negative component means leave as it is, while 0 is a real value. Of 0.2, 0.4, 0.6,
        // 0.8 only the second changes, to 0.
        c.set(-1, 0, -0.5f, -1);
        EXPECT_EQ(c.col[0], 0.2f);
        EXPECT_EQ(c.col[1], 0.0f);
        EXPECT_EQ(c.col[2], 0.6f);
        EXPECT_EQ(c.col[3], 0.8f);
    }
    EXPECT_EQ(savedtextcol[1], 0.0f) << "the text colour setter also sets the saved text colour";
}

TEST_F(RecordsTest, ShortcutSlots) {
    EXPECT_EQ(NewShortcut(), 0);
    // A slot counts as taken once its id is not 0. NewShortcut does not set the id, so the caller
    // must do it before asking for another slot.
    shortcut[0].id = 3;
    EXPECT_EQ(NewShortcut(), 1);
    // Clearing the id frees the slot, and the next call returns the same index.
    shortcut[1].id = 0;
    EXPECT_EQ(NewShortcut(), 1);
    highestshortcut = MAXSHORTCUTS - 1;
    for (auto& s : shortcut) s.id = 1;
    EXPECT_EQ(NewShortcut(), -1);
}

TEST_F(RecordsTest, BoxPopupsGoToTheItemBeforeTabsAndBackMarkers) {
    EXPECT_EQ(AddBoxPopup("no item"), -1);
    EXPECT_EQ(highestpopup, -1);

    i32 text = AddBox();
    // The tab and the back marker lie between the text and the tooltip, and the popup index must
    // still land on the text.
    AddBoxTab(100);
    BackBox();
    i32 p = AddBoxPopup("tip %d", 7);
    EXPECT_EQ(p, 0);
    EXPECT_STREQ(popup[0].text, "tip 7");
    EXPECT_EQ(boxitem[text].popup, 0);

    boxitem[text].w = 44;
    EXPECT_EQ(AddBoxPopupSize(-1, 30, "sized"), 1);
    EXPECT_EQ(boxitem[text].w, 44) << "-1 leaves the width";
    EXPECT_EQ(boxitem[text].h, 30);

    char longtext[1500];
    memset(longtext, 'x', sizeof longtext - 1);
    longtext[sizeof longtext - 1] = 0;
    // The formatted text of 1499 characters is cut to 599.
    AddBoxPopup("%s", longtext);
    EXPECT_EQ(strlen(popup[2].text), 599u);

    highestpopup = MAXPOPUPS - 2;
    EXPECT_EQ(AddBoxPopup("last"), MAXPOPUPS - 1);
    EXPECT_EQ(AddBoxPopup("one too many"), -1);
}

// A tooltip goes to the area added last. A button keeps its own id, while a plain rectangle, added
// with id 0, is given GUIID_HOVER. The failed first call takes no slot, so the two tooltips are
// numbers 0 and 1.
TEST_F(RecordsTest, GuiPopupsMakeStaticAreasHoverOnly) {
    EXPECT_EQ(AddGUIPopup("nothing to attach to"), -1);
    EXPECT_EQ(highestpopup, -1) << "no slot is taken";
    i32 button = AddGUIButtArea(7, 0, 0, 10, 10);
    AddGUIPopup("button");
    EXPECT_EQ(guiarea[button].id, 7);
    i32 plain = AddGUIRect(0, 0, 0, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(AddGUIPopup("plain"), 1);
    EXPECT_EQ(guiarea[plain].id, GUIID_HOVER);
    EXPECT_EQ(guiarea[plain].popup, 1);
}

}  // namespace
