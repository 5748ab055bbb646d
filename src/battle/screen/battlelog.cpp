// The battle log: lines, panel and the full view.
#include "battle/screen/battlelog.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/drawbatch.h"
#include "base/platform.h"
#include "base/switches.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "gui/boxitems.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"

// Keeps the text of a battle in fixed arrays and shows it in two ways. battletext appends lines,
// with highestbt marking the newest; drawbattletext paints as many as the panel has room for,
// shifted by bt_offset, and viewbattlelog lists them all in a modal box. That box and the key help
// share modallines, which runs its own event loop until closed. clearbattletext resets only the
// indices, so text beyond highestbt is stale and must not be read.
char bt_str[BT_LINES][BT_LEN];
i16 bt_level[BT_LINES];
i32 highestbt = -1;
i32 bt_offset = 0;

i32 battlelogging() { return output_bool != 0 || dbglevel >= 2; }

void battletext(i32 level, const char* fmt, ...) {
    char buf[BT_LEN];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // When full, both arrays move down one place together so that text and level stay paired:
    // highestbt goes from 499 to 498, and the new line takes 499 again.
    if (highestbt >= BT_LINES - 1) {
        std::memmove(bt_str[0], bt_str[1], sizeof bt_str[0] * (BT_LINES - 1));
        std::memmove(bt_level, bt_level + 1, sizeof bt_level[0] * (BT_LINES - 1));
        highestbt = BT_LINES - 2;
    }
    highestbt++;
    std::memcpy(bt_str[highestbt], buf, sizeof buf);
    bt_level[highestbt] = static_cast<i16>(level);
    Dbg_printf2("%s\n", buf);
}

void clearbattletext() {
    highestbt = -1;
    bt_offset = 0;
}

void drawbattletext() {
    if (!fight_drawbattletext) return;
    const f32 h = 13 * global_halfzoomfactor;
    // At a half zoom factor of 1 a line counts as 14 pixels, so a panel 280 high gives 20 lines.
    // Event lines really advance by 15, and the scissor box cuts what runs over the bottom.
    const i32 n = static_cast<i32>(std::trunc(fight_logh / (h + 1)));
    bs_colrect(std::trunc(fight_logx), std::trunc(fight_logy), fight_logw, fight_logh, 0.01f, 0.01f, 0.01f, 0.4f);
    bs_color(0.2f, 0.2f, 0.2f, 1);
    bs_frame(std::trunc(fight_logx), std::trunc(fight_logy), fight_logw, fight_logh, 1);
    // The limited offset is written back, so scrolling too far does not pile up. An empty log
    // gives -2 here, which max raises to 0.
    bt_offset = std::max(0, std::min({bt_offset, BT_LINES - 1 - n, highestbt - 1}));
    bs_scissoron(fight_logx, fight_logy, fight_logw, fight_logh);
    f32 y = std::trunc(fight_logy);
    // Runs from newer to older while y grows, so the newest line shown is at the top.
    for (i32 i = highestbt - bt_offset; i >= 0 && i > highestbt - bt_offset - n; i--) {
        const i32 lv = bt_level[i];
        f32 r = 1, g = 1, b = 1, size = h, x = std::trunc(fight_logx + 2);
        if (lv == 0) {
            b = 0.5f;
        } else if (lv >= 2 && lv <= 9) {
            r = g = b = 0.8f;
            size = h - 1;
            x += 10;
        } else if (lv == 10) {
            r = 0.6f;
            b = 0.6f;
        }
        // Measured from the indented x, so that detail lines end at the same right edge as the
        // others.
        const f32 width = std::trunc(fight_logx) + fight_logw - x;
        bs_text(x, y, size, bt_str[i], r, g, b, 1, width);
        y = std::trunc(y + size + 2);
    }
    bs_scissoroff();
    bs_color(1, 1, 1, 1);
}

// A modal box of lines with an Exit button (id 1, Return and escape); the battle waits meanwhile.
template <typename F>
static void modallines(const char* title, F addlines) {
    gui_pagescrollenabled = 1;
    gui_arrowscrollenabled = 1;
    // Kept so that a battle whose particles were frozen is frozen again once the box closes.
    const i32 frozen = mainevent_freezeparticles;
    mainevent_freezeparticles = 0;
    // The box is rebuilt on every pass, because ResetGUI discards its items; addlines must
    // therefore be repeatable.
    for (i32 r = 0; r != 1;) {
        ResetGUI();
        SetBoxTitle("%s", title);
        AddBoxMode(8);
        addlines();
        AddBoxSpace(8);
        AddBoxMode(9);
        AddBoxItem(1, "Exit");
        AddShortcut(1, 13);
        AddShortcut(1, ogl_esc);
        CreateBox(-1, -1);
        r = MainEvent(1, 10);
        handlestandardevents();
        // Leaves by break and not by return, so that the settings below are still put back.
        if (opengl_quitrequested) break;
    }
    gui_pagescrollenabled = 0;
    gui_arrowscrollenabled = 0;
    mainevent_freezeparticles = frozen;
}

void viewbattlelog() {
    modallines("Battle Log", [] {
        const f32 w = std::trunc(global_zoomfactor * 400);
        for (i32 i = 0; i <= highestbt; i++) {
            if (bt_level[i] <= 1)
                AddBoxItemStatic(0, w, bt_str[i]);
            else {
                SetBoxSize(0.9f);  // details in smaller text
                AddBoxItemLen(0, w, "~~%s", bt_str[i]);
                // The size stays in force for later items, so it must be reset before the next
                // line.
                SetBoxSize(1);
            }
        }
    });
}

void battlekeyhelp() {
    // Static, so that the lambda below can use it without a capture.
    static const char* const lines[] = {"space = Pause battle",
                                        "z = Slow motion",
                                        "n = Normal speed",
                                        "f = Fast forward",
                                        "s = Speed up one notch (can be used repeatedly)",
                                        "q = Skip entire battle",
                                        "l = Hide/show battle log",
                                        "g = Hide/show grid",
                                        "t = Hide/show terrain",
                                        "-/+ = scroll battle messages"};
    modallines("Battle Keys", [] {
        for (const char* l : lines) AddBoxItem(0, "%s", l);
    });
}
