// Which GUI area lies under the mouse, and the back popup of a screen.
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "gui/gui.h"
#include "gui/format.h"

i32 backpopup = -1;
i32 activepopup = -1;
i32 popupchange = 0;
i32 gui_popups_enabled = 1;

f32 gui_hitbonus = 0;
i32 activearea = -1;
i32 mouseoverbutt = -1;
i32 gui_mouseoverbutt_guiarea = -1;
i32 guirelease = 0;
i32 gui_mousesprfile = -1, gui_mousesprnbr = -1;

i32 FindButt(f32 mx, f32 my, i32 needid) {
    i32 withid, any;
    FindButts(mx, my, &withid, &any, [](i32) {});
    return needid ? withid : any;
}

i32 AddPopup(const char* fmt, ...) {
    char buf[2000];
    GUIFORMAT(buf, sizeof buf, fmt);
    popupchange = 1;
    i32 p = backpopup;
    if (p == -1) {
        if (highestpopup >= MAXPOPUPS - 1) return -1;
        p = ++highestpopup;
    }
    strcut(popup[p].text, sizeof popup[p].text, buf);
    backpopup = p;
    return p;
}

void ClosePopup() {
    popupchange = 1;
    // A back popup below the highest slot keeps its slot until the next ResetGUI.
    if (backpopup != -1 && backpopup == highestpopup) highestpopup--;
    backpopup = -1;
}

void SetWaitForMouseRelease(i32 flag) { guirelease = flag; }
i32 MouseOverButt() { return mouseoverbutt; }
void AlterMouseSprite(i32 file, i32 nr) {
    gui_mousesprfile = file;
    gui_mousesprnbr = nr;
}
