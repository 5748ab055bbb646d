// Text drawn past its box: every text, toggle and radio label of the last frame's areas measured in
// its font and compared with the box (window) it lies in. For the dialog tests.
#pragma once

#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/look.h"

// One line for each text that reaches past the right edge of its box ("text: 12.5 px past"); empty
// when every text fits.
inline std::vector<std::string> textpastbox() {
    std::vector<std::string> past;
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        if (g.h <= 0 || !g.text || !g.text[0]) continue;
        f32 at = g.x;
        if (g.type == BOX_TOGGLE || g.type == BOX_RADIO)
            at += 20;  // the label follows the mark
        else if (g.type != GUI_TEXT)
            continue;
        const char* font = g.sprnr == 1 ? guifontfile1 : guifontfile;
        const f32 right = at + StrLength2(g.text, g.h, font);
        for (i32 k = 0; k <= highestwindow; k++) {
            const windowrec& w = window[k];
            if (g.x < w.x || g.x >= w.x + w.w || g.y < w.y || g.y >= w.y + w.h) continue;
            if (right > w.x + w.w)
                past.push_back(std::string(g.text) + ": " + std::to_string(right - (w.x + w.w)) + " px past");
            break;
        }
    }
    return past;
}
