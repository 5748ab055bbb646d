// The instant message.
#include "gui/instantmsg.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "base/switches.h"
#include "gui/gui.h"
#include "gui/mainevent.h"
#include "base/soundcues.h"
#include "gui/format.h"

// Formats a notice into one shared buffer and fades it as it is drawn, so a new notice replaces
// the one still showing.
char instantmsg_str[1000];
f32 instantmsg_alpha = 0;

void instantmsg(i32 sound, const char* fmt, ...) {
    if (!output_bool) return;
    GUIFORMAT(instantmsg_str, sizeof instantmsg_str, fmt);
    instantmsg_alpha = 1.5f;
    if (sound >= 0) soundfx(sound);
}

void drawinstantmsg() {
    if (instantmsg_alpha <= 0) return;
    const f32 L = GUITextLength(15, instantmsg_str);
    const f32 x = static_cast<f32>(gui_xres) / 2 - L / 2, y = 0.66f * static_cast<f32>(gui_yres);
    // Above alpha 1 both caps hold: from 1.5, full strength for half a second, then a one-second
    // fade.
    DrawColRect(x - 20, y - 10, L + 40, 35, 0, 0, 0, std::fmin(0.5f * instantmsg_alpha, 0.5f));
    DrawColText(x, y, 15, instantmsg_str, 1, 1, 1, std::fmin(instantmsg_alpha, 1.0f));
    // May end slightly below 0, which the test at the top also treats as hidden.
    instantmsg_alpha -= static_cast<f32>(mainevent_dt) * 0.001f;
}
