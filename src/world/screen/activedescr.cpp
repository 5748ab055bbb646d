// The description of the clicked area, shown in a message box.
#include "world/screen/activedescr.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/input.h"
#include "world/descr.h"

namespace {

// The text of text (with one blank and extra when extra is not empty), else of text alone; 0 none.
i32 areadescr(const char* text, const char* extra) {
    char key[1000];
    if (extra && extra[0]) {
        snprintf(key, sizeof key, "%s %s", text, extra);
        const i32 d = getdescr(key);
        if (d > 0) return d;
    }
    return getdescr(text);
}

}  // namespace

i32 showactivedescr(const char* extra) {
    if (gui_guiarea < 0 || gui_guiarea > highestguiarea) return 0;
    Dbg_printf("guiarea %d\n", gui_guiarea);
    const char* text = guiarea[gui_guiarea].text ? guiarea[gui_guiarea].text : "";
    i32 d = areadescr(text, extra);
    if (d < 1) {
        // Buttons that show a price end in it ("Start Crusade (500 gold)"); the key is the rest.
        char bare[1000];
        snprintf(bare, sizeof bare, "%s", text);
        const size_t n = strlen(bare);
        char* open = strrchr(bare, '(');
        if (n > 0 && bare[n - 1] == ')' && open && open > bare && open[-1] == ' ') {
            open[-1] = 0;
            d = areadescr(bare, extra);
        }
    }
    if (d < 1) return 0;
    boxmsg("%s", descr[d]);
    return 1;
}
