// The standard dialogs.
#include "gui/dialogs.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/platform.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/textitems.h"
#include "gui/format.h"
#include "gui/standardevents.h"

namespace {

char statustext[5000];
u32 statusend = 0;  // Timer() when the last status box ended
char shownstatus[5000];  // the text of the last status box drawn

// A status box whose text has not changed since it was drawn is drawn again at most this often:
// long searches post their notice every few rounds, and a frame for each would cost far more
// than the search.
constexpr i32 STATUS_REPEAT_MS = 200;

// 1 when Esc was among the keys the last frame read.
bool escread() {
    if (gui_keypress == ogl_esc) return true;
    for (i32 k : gui_oldkey) {
        if (k == ogl_esc) return true;
    }
    return false;
}

}  // namespace

void bulletin2(i32 ms, const char* fmt, ...) {
    if (fmt && fmt[0]) {
        GUIFORMAT(statustext, sizeof statustext, fmt);
    }
    if (switch_textonly || !ogl_sdlinited) {  // no window (yet): the text goes to the log
        if (ms >= 0) Dbg_printf("%s\n", statustext);
        return;
    }
    const u32 t0 = Timer();
    if (ms < 0 && static_cast<i32>(t0 - statusend) < IMAX(global_minframetime, 20)) return;
    if (ms == 0 && statusend != 0 && strcmp(statustext, shownstatus) == 0 &&
        static_cast<i32>(t0 - statusend) < STATUS_REPEAT_MS)
        return;
    memcpy(shownstatus, statustext, sizeof shownstatus);
    do {
        ResetGUI();
        AddBoxItem(0, "%s", statustext);
        CreateBox(-1, -1);
        MainEvent(0, 0);
        handlestandardevents();
    } while (static_cast<i32>(Timer() - t0) < ms);
    statusend = Timer();
}

void boxmsgtext(const char* title, const char* fmt, ...) {
    static char text[8000];
    GUIFORMAT(text, sizeof text, fmt);
    const f32 w = static_cast<f32>(static_cast<i32>(500 * global_zoomfactor));
    const bool shorttext = strlen(text) <= 499;
    for (;;) {
        ResetGUI();
        SetBoxWidth(w);
        SetBoxTitle("%s", title);
        AddBoxMode(BOX_LEFTALIGN);
        AddBoxItemStatic(0, w, text);
        AddBoxSpace(4);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Ok");
        CreateBox(-1, -1);
        AddShortcut(1, 13);
        AddShortcut(1, ogl_f3);
        AddShortcut(1, ogl_f4);
        AddShortcut(1, ogl_esc);
        if (switch_padmode && shorttext) AddBoxDefaultButt(1);
        const i32 r = MainEvent(1, 0);
        handlestandardevents();
        if (r == 1) return;
    }
}

void boxmsg(const char* fmt, ...) {
    static char text[8000];
    GUIFORMAT(text, sizeof text, fmt);
    if (switch_textonly) {
        puts(text);
        return;
    }
    for (;;) {
        ResetGUI();
        SetMaxBoxWidth(600);
        AddBoxItemStatic(0, 600, text);
        AddBoxSpace(4);
        AddBoxItem(1, "Ok");
        CreateBox(-1, -1);
        AddShortcut(1, 13);
        AddShortcut(1, ogl_esc);
        if (switch_padmode) AddBoxDefaultButt(1);
        if (MainEvent(1, 0) == 1) return;
    }
}

i32 confirmchoice(const char* fmt, ...) {
    char question[5000];
    GUIFORMAT(question, sizeof question, fmt);
    for (;;) {
        ResetGUI();
        SetBoxTitle("Confirmation");
        AddBoxItem(0, "%s", question);
        AddBoxSpace(4);
        AddBoxItem(1, "Yes");
        AddBoxItem(2, "Cancel");
        CreateBox(-1, -1);
        AddShortcut(1, 'y');
        AddShortcut(1, 13);
        AddShortcut(2, 'n');
        AddShortcut(2, ogl_esc);
        const i32 r = MainEvent(1, 0);
        if (r == 1) return 1;
        if (r == 2) return 0;
    }
}

i32 boxvalue(const char* title, const char* fmt, ...) {
    // The box's areas outlive the call (frames draw them, and typing goes into the field, until
    // the next screen is built), so the field must too.
    static char number[8];
    memset(number, 0, sizeof number);
    char label[5000];
    FadeNow();
    GUIFORMAT(label, sizeof label, fmt);
    for (;;) {
        ResetGUI();
        SetBoxTitle("%s", title);
        AddBoxInput(number, sizeof number, 1, -1, "%s", label);
        AddBoxSpace(4);
        AddBoxItem(1, "Ok");
        AddBoxItem(2, "Cancel");
        AddShortcut(1, 13);
        AddShortcut(2, ogl_esc);
        CreateBox(-1, -1);
        // The frames of MainEvent(1, 0) one at a time: the focused field swallows Esc instead of
        // firing its shortcut, so the keys of each frame are looked at here as well.
        const i32 gx = gui_xres, gy = gui_yres;
        i32 r = 0;
        for (;;) {
            r = MainEvent(0, 0);
            if (r == 2 || escread()) return -1;
            if (r != 0 || gx != gui_xres || gy != gui_yres) break;
            highestguiarea = -1;
            RecreateBoxes();
        }
        if (r == 1) return number[0] ? atoi(number) : -2;
    }
}

namespace {

// The text field of both input boxes, with or without a sprite beside it.
i32 runinputbox(const char* title, bool withsprite, i32 sprfile, i32 spr, char* buf, i32 maxlen, i32 cancel) {
    // The box's areas outlive the call (frames draw them, and typing goes into the field, until
    // the next screen is built), so the field edited is this one, not the caller's buffer, which
    // gets the text when the box closes.
    static char field[42];
    maxlen = IMIN(maxlen, static_cast<i32>(sizeof field));
    if (maxlen < 1) maxlen = 1;
    strcut(field, static_cast<size_t>(maxlen), buf);
    FadeNow();
    opengl_starttextinput();
    for (;;) {
        ResetGUI();
        SetBoxTitle("%s", title);
        if (withsprite) {
            SetBoxNewline(0);
            AddBoxMode(BOX_LEFTALIGN);
            AddBoxNoClip();
            AddBoxSprite30(0, sprfile, spr, 4);
            AddBoxRestoreClip();
            AddBoxTab(35);
            AddBoxInput(field, maxlen, 1, -1, "%s", "");
            AddBoxMode(BOX_CENTRE);
            SetBoxNewline(1);
        } else {
            AddBoxInput(field, maxlen, 1, -1, "%s", "");
        }
        AddBoxSpace(3);
        AddBoxItem(1, "Ok");
        if (cancel) AddBoxItem(2, "Cancel");
        CreateBox(-1, -1);
        const i32 r = MainEvent(1, 0);
        if (r == 2 && cancel) {
            buf[0] = 0;
            field[0] = 0;
            opengl_stoptextinput();
            return 0;
        }
        if (r == 1) {
            strcut(buf, static_cast<size_t>(maxlen), field);
            opengl_stoptextinput();
            return 1;
        }
    }
}

}  // namespace

i32 inputbox(const char* title, char* buf, i32 maxlen, i32 cancel) {
    return runinputbox(title, false, 0, 0, buf, maxlen, cancel);
}

i32 inputboxspr(i32 sprfile, i32 spr, char* buf, i32 maxlen, i32 cancel, const char* fmt, ...) {
    char title[500];
    GUIFORMAT(title, sizeof title, fmt);
    return runinputbox(title, true, sprfile, spr, buf, maxlen, cancel);
}

i32 choicebox2(const char* title, const char* text1, const char* text2, i32 cancel) {
    FadeNow();
    for (;;) {
        ResetGUI();
        SetBoxTitle("%s", title);
        AddBoxItem(11, "%s", text1);
        AddShortcut(11, 'c');
        AddBoxItem(12, "%s", text2);
        AddShortcut(12, 'l');
        AddBoxSpace(3);
        if (cancel) {
            AddBoxItem(2, "Cancel");
            AddShortcut(2, ogl_esc);
        }
        CreateBox(-1, -1);
        const i32 r = MainEvent(1, 0);
        if (r == 2 && cancel) return 0;
        if (r > 9) return r - 10;
    }
}

void palettecolor(i32 i, f32* r, f32* g, f32* b) {
    static constexpr f32 blue[3][3] = {{0.7f, 0.85f, 1.0f}, {0.3f, 0.5f, 0.7f}, {0.0f, 0.15f, 0.3f}};
    const i32 row = i / 12, col = i % 12;
    *r = static_cast<f32>(row) / 11;
    *g = static_cast<f32>(col) / 11;
    *b = blue[row % 3][col % 3];
}

void colorpalettebox() {
    ResetGUI();
    SetBoxTitle("Choose Color");
    AddBoxMode(BOX_LEFTALIGN);
    SetBoxSize(1.75f);
    for (i32 i = 0; i < 12; i++) {
        SetBoxNewline(0);
        for (i32 j = 0; j < 12; j++) {
            f32 r, g, b;
            palettecolor(12 * i + j, &r, &g, &b);
            AddBoxTab(static_cast<f32>(40 * j));
            AddBoxSpriteCol(100 + 12 * i + j, 27, 16, 14, r, g, b, 1);
        }
        SetBoxNewline(1);
        AddBoxSpace(5);
    }
    SetBoxSize(1.0f);
    AddBoxMode(BOX_CENTRE);
    AddBoxItem(2, "Cancel");
    CreateBox(-1, -1);
}

i32 choosecolor(f32* r, f32* g, f32* b) {
    FadeNow();
    for (;;) {
        colorpalettebox();
        const i32 id = MainEvent(1, 0);
        if (id == 2) return 0;
        if (id >= 100 && id < 244) {
            palettecolor(id - 100, r, g, b);
            return 1;
        }
    }
}
