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
    f32 best = 99999;
    i32 result = -1;
    f32 lo = 0, hi = 999999;  // the clip band of the areas that follow a clipping area
    f32 m = gui_hitbonus;
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        if (g.type == GUI_CLIP) {
            lo = g.y;
            hi = g.y + g.h;
            continue;
        }
        if (my < lo || my > hi) continue;
        if (mx < g.x - m || mx > g.x + g.w + m || my < g.y - m || my > g.y + g.h + m) continue;
        if (needid && g.id == 0) continue;
        f32 d = static_cast<f32>(std::fabs(static_cast<f64>(mx) - (g.x + g.w / 2.0)) +
                                 std::fabs(static_cast<f64>(my) - (g.y + g.h / 2.0)) - g.priority);
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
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
