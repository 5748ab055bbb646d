// The GUI's reset, enclosures, columns, markers and the freeing of layers.
#include "guitest.h"

namespace {

using SetupTest = GuiTest;

// Each table gets an entry and each input field an unusual value first, so that a reset which
// skipped one would show. SoftResetGUI empties the tables and restores the print style and box
// size; ResetGUI also clears the active input, its position and the scrollbar.
TEST_F(SetupTest, ResetEmptiesTheTablesAndTheInputStateOnlyWhenAskedTo) {
    AddBox();
    AddGUIRect(1, 0, 0, 1, 1, 1, 1, 1, 1);
    NewWindow("w");
    AddPopup("p");
    AddShortcut(3, 'x');
    activeinput = 4;
    inputpos = 2;
    scrollbargui = 7;
    gui_printmode = 2;
    boxsize = 40;
    SoftResetGUI();
    EXPECT_EQ(highestboxitem, -1);
    EXPECT_EQ(highestguiarea, -1);
    EXPECT_EQ(highestwindow, -1);
    EXPECT_EQ(highestpopup, -1);
    EXPECT_EQ(highestshortcut, -1);
    EXPECT_EQ(backpopup, -1);
    EXPECT_EQ(gui_printmode, 0);
    EXPECT_EQ(boxsize, default_boxsize);
    EXPECT_EQ(activeinput, 4) << "the soft reset keeps the input state";
    ResetGUI();
    EXPECT_EQ(activeinput, -1);
    EXPECT_EQ(inputpos, 0);
    EXPECT_EQ(scrollbargui, -1);
    EXPECT_EQ(gui_scrollbar_enabled, 1);
}

TEST_F(SetupTest, EnclosuresNestTwoDeepAndSetTheTextColour) {
    // Three different colours are loaded so that guitextcol[0] tells which is in use: 0.83
    // outside, 0 in the first look and 0.9 in the second.
    SetGUITextColor(0.83f, 0.83f, 0.83f, 1);
    SetGUITextColorDark(0, 0, 0, 1);
    SetGUITextColorLight(0.9f, 0.9f, 0.9f, 1);
    // The index returned is that of the enclosure item itself; the item queued just before it
    // belongs to the opening as well.
    i32 outer = StartBoxEnclosure(1);
    EXPECT_EQ(boxitem[outer - 1].type, BOX_LEFTALIGN);
    EXPECT_EQ(boxitem[outer].type, BOX_ENCLOSURE);
    EXPECT_EQ(boxitem[outer].subtype, 0);
    EXPECT_EQ(boxitem[outer].texture, 0) << "a border image that cannot be loaded gives no texture";
    EXPECT_EQ(guitextcol[0], 0);
    i32 inner = StartBoxEnclosure(2);
    EXPECT_EQ(boxitem[inner - 1].type, BOX_VSPACE) << "the inner enclosure starts with a space of 7";
    EXPECT_EQ(boxitem[inner - 1].h, 7);
    EXPECT_EQ(boxitem[inner].subtype, 1);
    EXPECT_EQ(StartBoxEnclosure(1), -1) << "at most two nest";
    EXPECT_EQ(guitextcol[0], 0.9f) << "the light colour of the second look";

    AddBoxSpace(20);
    // Enclosures close in reverse order, and each call returns the index of the one it closed. Its
    // height can only be filled in now, when the content is known.
    EXPECT_EQ(EndBoxEnclosure(), inner);
    EXPECT_EQ(boxitem[highestboxitem].type, BOX_VSPACE);
    EXPECT_EQ(boxitem[highestboxitem].h, 1);
    EXPECT_NEAR(boxitem[inner].h, 22 + 1.1f, 1e-4) << "the content height, the closing space included";
    EXPECT_EQ(guitextcol[0], 0) << "back to the dark colour of the outer look";

    EXPECT_EQ(EndBoxEnclosure(), outer);
    // The range stops one short of the last item, which is the space of 6 that closing the outer
    // enclosure queued.
    EXPECT_NEAR(boxitem[outer].h, BoxHeight(outer, highestboxitem - 1, 0), 1e-4);
    EXPECT_EQ(boxitem[highestboxitem].h, 6);
    EXPECT_EQ(guitextcol[0], 0.83f);
    EXPECT_EQ(EndBoxEnclosure(), -1);
    EXPECT_EQ(highestenclosure, -1);
}

TEST_F(SetupTest, ColumnsEndWithTheLine) {
    StartColumns(3, 150);
    EXPECT_EQ(gui_columns, 3);
    i32 a = AddBox();
    boxitem[a].type = BOX_TEXT;
    boxitem[a].newline = 0;
    // This marker comes after the text item, so ending the columns has to pass over it to set the
    // newline on the text.
    SetBoxBG(0, 0, 0, 0, 0);
    boxlinewidth = 320;
    boxnewline = 0;
    EndColumns();
    EXPECT_EQ(boxitem[a].newline, 1);
    EXPECT_EQ(boxwidth, 320);
    EXPECT_EQ(boxnewline, 1);
    EXPECT_EQ(gui_columns, 1);
    EXPECT_EQ(gui_tab, 0);
}

TEST_F(SetupTest, Markers) {
    i32 bg = SetBoxBG(4, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(boxitem[bg].type, BOX_BG);
    EXPECT_EQ(boxitem[bg].id, 4);
    EXPECT_EQ(boxitem[bg].newline, 0);
    EXPECT_FLOAT_EQ(boxitem[bg].h, 0.00001f);
    EXPECT_EQ(boxitem[AddBoxNoClip()].w, -998);
    EXPECT_EQ(boxitem[AddBoxRestoreClip()].w, -999);
    i32 pm = AddBoxPrintmode(2);
    EXPECT_EQ(boxitem[pm].type, BOX_PRINTMODE);
    EXPECT_EQ(boxitem[pm].value, 2);
    // With the table full the marker is refused with -1, yet gui_printmode changes, so the return
    // value does not tell whether the style was set.
    highestboxitem = MAXBOXITEMS - 1;
    EXPECT_EQ(AddBoxPrintmode(1), -1);
    EXPECT_EQ(gui_printmode, 1) << "the style is set even without room for the marker";
    AddBoxDefaultButt(9);
    EXPECT_EQ(gui_defaultbutt, 9);
}

TEST_F(SetupTest, RemovingItemsAndLayers) {
    for (int i = 0; i < 5; i++) AddBox();
    RemoveBoxItems(2);
    EXPECT_EQ(highestboxitem, 2);
    // Asking for more items than are queued stops at item 0 instead of taking the counter to -1.
    RemoveBoxItems(10);
    EXPECT_EQ(highestboxitem, 0) << "item 0 stays queued";

    for (int i = 0; i < 6; i++) AddGUIRect(0, 0, 0, 5, 5, 1, 1, 1, 1);
    guiarea[1].layer = 2;
    // Areas 1, 3, 4 and 5 are now layer 2. Freeing that layer drops 5, 4 and 3 off the end and
    // stops at 2, which is layer 0. Area 1 lies below it, so it is cleared in place and its height
    // of 0 makes it free.
    for (int i = 3; i < 6; i++) guiarea[i].layer = 2;
    DestroyGUIItems(2);
    EXPECT_EQ(highestguiarea, 2) << "lowered past the last three, which were layer 2";
    EXPECT_EQ(guiarea[1].h, 0);
    EXPECT_EQ(guiarea[1].layer, 0);
    EXPECT_EQ(guiarea[2].h, 5);
    // Area 1 went back to layer 0 when it was freed, so nothing stops the counter from falling to
    // -1.
    DestroyGUIItems(0);
    EXPECT_EQ(highestguiarea, -1);
}

TEST_F(SetupTest, DebugListings) {
    // The level is shared with the other tests, so it is put back before the checks.
    i32 old = dbglevel;
    dbglevel = 1;
    i32 t = AddBox();
    boxitem[t].type = BOX_TEXT;
    strcpy(boxitem[t].text, "Hello");
    AddGUIRect(0, 1, 2, 3, 4, 1, 1, 1, 1);
    testing::internal::CaptureStdout();
    DumpBoxitems();
    DumpGUIAreas();
    std::string out = testing::internal::GetCapturedStdout();
    dbglevel = old;
    // The box item is listed with its type by name, the area below with its type as a number.
    // Searching for the line lets other output stand around it.
    EXPECT_NE(out.find("boxitem 0 Text w15 h15 nl1 text'Hello'\n"), std::string::npos) << out;
    EXPECT_NE(out.find("guiarea 0 Type15 x1 y2 w3 h4 text''\n"), std::string::npos) << out;
}

}  // namespace
