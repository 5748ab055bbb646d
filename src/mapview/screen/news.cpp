// The news and instructions screens: a 600-pixel box of marked-up lines and an Exit button.
#include "mapview/screen/news.h"

#include <cstring>

#include "base/platform.h"
#include "gui/boxitems.h"
#include "gui/draw.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"

namespace {

// Shows a built-in text as a box that is rebuilt on each pass of an event loop until the Exit item
// is chosen. The two screen functions differ just in the title and the text they hand to the
// shared loop, which has addmarkuplines turn the marked-up lines into box items.
constexpr i32 BOXWIDTH = 600;
constexpr i32 LEFT = 8, CENTRED = 9;

// The fade is asked for once, before the loop; the box, its items and its shortcuts are set up
// anew on each pass because ResetGUI starts it.
void textscreen(const char* title, const char* const* lines) {
    FadeNow();
    for (;;) {
        ResetGUI();
        SetBoxWidth(BOXWIDTH);
        SetBoxTitle("%s", title);
        AddBoxMode(LEFT);
        addmarkuplines(lines);
        // A text ending in a sub-heading leaves the size at 1.1, so it is set back before the
        // button.
        SetBoxSize(1.0f);
        AddBoxMode(CENTRED);
        AddBoxSpace(5);
        AddBoxItem(1, "Exit");
        CreateBox(-1, -1);
        // The shortcuts carry the button's id 1, so a key leaves by the same test as a click.
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        AddShortcut(1, ' ');
        AddShortcut(1, '?');
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return;
    }
}

}  // namespace

void addmarkuplines(const char* const* lines) {
    // A null pointer ends the text as well as "end".
    for (const char* const* l = lines; *l && std::strcmp(*l, "end") != 0; l++) {
        const char* s = *l;
        // Must come before the general "#H" test, which would match "#H1" too.
        if (s[0] == '#' && s[1] == 'H' && s[2] == '1') {  // main heading
            AddBoxSpace(5);
            AddBoxMode(CENTRED);
            SetBoxSize(1.3f);
            AddBoxItemCol(0, -1, -1, -1, 0.75f, "%s", s + 3);
            AddBoxMode(LEFT);
            SetBoxSize(1.0f);
        } else if (s[0] == '#' && s[1] == 'H' && s[2] != '\0') {  // sub-heading; its size holds on
            AddBoxSpace(5);
            SetBoxSize(1.1f);
            AddBoxAHRow(0, BOXWIDTH);
            AddBoxItemCol(0, -1, -1, -1, 0.75f, "%s", s + 3);
            AddBoxSpace(2);
        } else if (s[0] == '#' && s[1] == 'D') {  // date
            AddBoxMode(CENTRED);
            SetBoxSize(0.9f);
            AddBoxItemCol(0, 0.8f, 0.8f, 1.0f, 0.75f, "%s", s + 2);
            AddBoxMode(LEFT);
            SetBoxSize(1.0f);
        } else {
            // Undoes the 1.1 of a preceding sub-heading. A bare "#H" also lands here and is shown
            // as it stands.
            SetBoxSize(1.0f);
            AddBoxItemCol(0, -1, -1, -1, 1.0f, "%s", s);
        }
    }
}

void newsscreen() { textscreen("News", newsdata); }

// The title is spelled so on purpose: it is the screen's own.
void instructionsscreen() { textscreen("Instuctions", instdata); }
