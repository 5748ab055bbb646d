// Shortcuts bind and fire for plain, Ctrl, Alt and release keys; typing edits the focused field as
// UTF-8 with the cursor at its end.
#include <vector>

#include "guitest.h"

namespace {

using ShortcutTest = GuiTest;

// One call may fill two slots: with ogl_back set, the entry for Escape is followed by a second one
// with the same id, and the call returns the index of the first.
TEST_F(ShortcutTest, EscapeAlsoBindsTheBackKey) {
    ogl_back = 1000;  // a platform with a back key of its own
    EXPECT_EQ(AddShortcut(5, ogl_esc), 0);
    EXPECT_EQ(highestshortcut, 1);
    EXPECT_EQ(shortcut[0].id, 5);
    EXPECT_EQ(shortcut[0].key, 27);
    EXPECT_EQ(shortcut[1].id, 5);
    EXPECT_EQ(shortcut[1].key, 1000);

    ResetGUI();
    ogl_back = 0;
    // These 99 bindings take slots 0 to 98, so Escape lands in 99, the last one. The next call
    // gets -1 and highestshortcut stays at 99.
    for (int i = 0; i < 99; i++) AddShortcut(1, 'a');
    EXPECT_EQ(AddShortcut(3, ogl_esc), 99) << "the back-key binding fails, the first binding counts";
    EXPECT_EQ(shortcut[99].key, 27);
    EXPECT_EQ(AddShortcut(3, 'b'), -1);
    EXPECT_EQ(highestshortcut, 99);
}

TEST_F(ShortcutTest, KeyFieldsOfTheFourAdders) {
    // GUIShortcutKey returns 0 when nothing matches, so an id of 0 could not be told from a miss.
    EXPECT_EQ(AddShortcut(0, 's'), -1) << "ids below 1 are refused";
    EXPECT_EQ(highestshortcut, -1);
    AddCtrlShortcut(7, 's');
    AddAltShortcut(7, 's');
    AddReleaseShortcut(7, 's');
    AddShortcut(7, 's');
    // One number holds both key and modifier. 's' is 115; Ctrl adds 100000, Alt adds 200000, and a
    // release binding negates the code.
    const i32 want[] = {100115, 200115, -115, 115};
    for (int i = 0; i < 4; i++) EXPECT_EQ(shortcut[i].key, want[i]);
}

TEST_F(ShortcutTest, KeysFireByModifier) {
    AddShortcut(1, 's');
    AddCtrlShortcut(2, 's');
    AddAltShortcut(3, 's');
    AddShortcut(4, 's');  // bound twice: the first in table order wins
    struct Case {
        i16* held;
        i32 want;
    } cases[] = {{nullptr, 1}, {&ogl_lctrl, 2}, {&ogl_rctrl, 2}, {&ogl_lalt, 3}, {&ogl_ralt, 3}};
    for (const Case& c : cases) {
        // The flags are cleared for each case, or the modifier of the case before would still
        // count as held.
        memset(key, 0, sizeof key);
        if (c.held) key[*c.held] = 1;
        EXPECT_EQ(GUIShortcutKey('s'), c.want);
    }
    key[ogl_lctrl] = key[ogl_lalt] = 1;
    EXPECT_EQ(GUIShortcutKey('s'), 2) << "Ctrl counts before Alt";
    memset(key, 0, sizeof key);
    EXPECT_EQ(GUIShortcutKey('x'), 0);
    EXPECT_EQ(GUIShortcutKey(-1), 0);
}

TEST_F(ShortcutTest, ReleaseShortcutsFireWhileTheirKeyIsUp) {
    // A plain binding comes first in the table and its key is up all the time, yet the results
    // below are 0 and 4: only release bindings are looked at.
    AddShortcut(9, 'q');
    AddReleaseShortcut(4, ogl_lshift);
    key[ogl_lshift] = 1;
    EXPECT_EQ(GUIReleaseShortcut(), 0);
    key[ogl_lshift] = 0;
    EXPECT_EQ(GUIReleaseShortcut(), 4);
    EXPECT_EQ(GUIReleaseShortcut(), 4) << "it fires in every call while the key is up";

    ResetGUI();
    // Without the reset the Shift binding would still report 4 here. A code that has no key flag
    // must not pass for a key that is up.
    AddReleaseShortcut(4, 500);  // a character code without a key flag
    EXPECT_EQ(GUIReleaseShortcut(), 0);
}

TEST_F(ShortcutTest, KeyCodesToUtf8) {
    struct Case {
        i32 code;
        // 1 means that two bytes were written. 0 covers both a single byte and no text at all, so
        // only the buffer tells those two apart.
        i32 ret;
        const char* bytes;
    } cases[] = {
        {'a', 0, "a"},        {' ', 0, " "},        {246, 1, "\xC3\xB6"},  // ö
        {220, 1, "\xC3\x9C"}, {233, 1, "\xC3\xA9"},                        // é: any Latin-1 letter, not just eight
        {937, 1, "\xCE\xA9"},                                              // Ω
        {282, 0, ""},         {286, 0, ""},         {293, 0, ""},          // F1, F5, F12
        {273, 0, ""},         {276, 0, ""},         {280, 0, ""},         {281, 0, ""},  // arrows, pages
        {27, 0, ""},          {10, 0, ""},          {127, 0, ""},         {150, 0, ""},
    };
    for (const Case& c : cases) {
        // The filler shows that the function ends the string itself, even when it writes no
        // character. For 246 the top bits give 0xC3 and the low six bits, 54, give 0xB6.
        char buf[4] = {'?', '?', '?', '?'};
        EXPECT_EQ(keycode2utf8(c.code, buf), c.ret) << c.code;
        EXPECT_STREQ(buf, c.bytes) << c.code;
    }
}

TEST_F(ShortcutTest, KeyPadAndUtf8Helpers) {
    EXPECT_EQ(Numpad2Number(ogl_pad7), 55);
    EXPECT_EQ(Numpad2Number(ogl_pad0), 48);
    EXPECT_EQ(Numpad2Number(ogl_padcomma), 46);
    EXPECT_EQ(Numpad2Number(65), 65);
    // Only the first byte of a character counts as a start; a continuation byte, the end of the
    // string and a null pointer all give 0.
    const char* o = "\xC3\xB6";
    EXPECT_EQ(utf8charstart(o), 1);
    EXPECT_EQ(utf8charstart(o + 1), 0);
    EXPECT_EQ(utf8charstart("a"), 1);
    EXPECT_EQ(utf8charstart(""), 0);
    EXPECT_EQ(utf8charstart(nullptr), 0);
}

TEST_F(ShortcutTest, FiveKeysAreRecordedPerFrame) {
    gui_keypress = -1;
    for (i32& k : gui_oldkey) k = -1;
    // Key 0 must not take a place, or gui_keypress would not be 101 below.
    storekeypress(0);
    // The first key goes to gui_keypress and the next four to gui_oldkey[0] to [3]. The sixth,
    // 106, is dropped and does not push out 105.
    for (i32 k = 1; k <= 6; k++) storekeypress(100 + k);
    EXPECT_EQ(gui_keypress, 101);
    EXPECT_EQ(gui_oldkey[0], 102);
    EXPECT_EQ(gui_oldkey[3], 105);
}

// Two input fields (a labelled field and an input box) bound to their own buffers.
struct InputTest : GuiTest {
    char name[12] = "Alf";
    char notes[40] = "old notes";
    i32 field = -1, box = -1;
    void SetUp() override {
        GuiTest::SetUp();
        field = inputarea(BOX_INPUT, name, sizeof name);
        // A rectangle stands between the two inputs, so the Tab search has to pass over an area
        // that is no input.
        AddGUIRect(0, 0, 0, 5, 5, 1, 1, 1, 1);
        box = inputarea(BOX_INPUTBOX, notes, sizeof notes);
    }
    // Makes an input area directly, without a box layout. The area edits buf in place, and max is
    // the whole buffer size, including the terminator.
    static i32 inputarea(i16 type, char* buf, i32 size) {
        i32 i = NewGUIArea();
        guiarea[i].type = type;
        guiarea[i].id = GUIID_INPUT;
        guiarea[i].h = 15;
        guiarea[i].var = buf;
        guiarea[i].max = size;
        return i;
    }
    void type(const std::vector<i32>& keys) {
        for (i32 k : keys) EXPECT_EQ(GUIInputKey(k), 0) << k;
    }
};

TEST_F(InputTest, FocusKeepsTheTextAndTypingAppendsUtf8) {
    GUIFocusInput(field);
    EXPECT_EQ(activeinput, field);
    EXPECT_EQ(inputpos, 3);
    // Only r, ö, 4 and the point add text; the other keys leave no trace. The position counts
    // bytes: 3 + 1 + 2 + 1 + 1 = 8.
    type({'r', 246, ogl_f5, ogl_pgdwn, ogl_left, ogl_up, ogl_home, ogl_esc, ogl_pad4, ogl_padcomma});
    // The literal is split because a hex escape would otherwise take the following 4 as another
    // digit.
    EXPECT_STREQ(name,
                 "Alfr\xC3\xB6"
                 "4.");
    EXPECT_EQ(inputpos, 8);

    type({'x', 'y', 'z'});
    EXPECT_STREQ(name,
                 "Alfr\xC3\xB6"
                 "4.xyz")
        << "eleven bytes fill the twelve-byte buffer";
    // Neither a one-byte nor a two-byte character fits any more, so the text stays at 11 bytes and
    // keeps its terminator.
    type({'w', 246});
    EXPECT_EQ(strlen(name), 11u);
}

TEST_F(InputTest, AFocusGivenDirectlyStillEditsAtTheEnd) {
    activeinput = field;  // as the drawing pass gives the first field the focus
    // The position does not match the text. Inserting at it would give "!Alf".
    inputpos = 0;
    type({'!'});
    EXPECT_STREQ(name, "Alf!");
}

TEST_F(InputTest, DeletingRemovesWholeCharactersAndWords) {
    GUIFocusInput(box);
    type({' ', 228, ogl_bspace});
    EXPECT_STREQ(notes, "old notes ") << "the two bytes of ä go together";
    // Delete works like Backspace here, taking the last character, since the cursor is held at the
    // end.
    type({ogl_del, ogl_del});
    EXPECT_STREQ(notes, "old note");
    strcpy(notes, "three\xE2\x88\x9A");  // a three-byte character already in the text
    type({ogl_bspace});
    EXPECT_STREQ(notes, "three");

    // The text is changed behind the field's back, so the end has to be found from the text and
    // not from the old inputpos.
    strcpy(notes, "one two  \n");
    key[ogl_lalt] = 1;
    // With Alt held, one Backspace takes the trailing newline and spaces and then the word "two",
    // but keeps the space before it. The second takes "one ", and the third meets an empty text.
    type({ogl_bspace});
    EXPECT_STREQ(notes, "one ");
    type({ogl_bspace, ogl_bspace});
    EXPECT_STREQ(notes, "");
    EXPECT_EQ(inputpos, 0);
}

TEST_F(InputTest, TabMovesTheFocusAndKeepsTheText) {
    GUIFocusInput(field);
    type({ogl_tab});
    EXPECT_EQ(activeinput, box);
    EXPECT_STREQ(notes, "old notes");
    EXPECT_EQ(inputpos, 9);
    type({ogl_tab});
    EXPECT_EQ(activeinput, field) << "the search wraps round to the first field";
    EXPECT_STREQ(name, "Alf");
}

TEST_F(InputTest, ReturnReportsTheEnterIdOrTheReturnShortcut) {
    GUIFocusInput(field);
    EXPECT_EQ(GUIInputKey(13), 0) << "no enter id and no Return shortcut";
    AddShortcut(8, 'r');
    // The Ctrl binding is stored first with key 100013, so a plain Return passes over it and
    // reports 12.
    AddCtrlShortcut(6, 13);
    AddShortcut(12, 13);
    EXPECT_EQ(GUIInputKey(13), 12);
    EXPECT_EQ(GUIInputKey('r'), 0) << "other shortcuts do not act while a field is active";
    EXPECT_STREQ(name, "Alfr");
    // The field's value is its enter id and goes before the Return shortcut, which is still bound
    // to 12.
    guiarea[field].value = 31;
    EXPECT_EQ(GUIInputKey(13), 31);

    GUIFocusInput(box);
    // The shortcut for Return is still bound, but type() expects 0: an input box keeps the key for
    // its text.
    type({13});
    EXPECT_STREQ(notes, "old notes\n\n") << "Return in an input box starts a paragraph";
}

}  // namespace
