// Drawing of the active tooltip and of free-standing text boxes over a popup background.
#include <GL/gl.h>

#include "base/drawbatch.h"
#include "base/font.h"
#include "base/glstate.h"
#include "base/platform.h"
#include "gui/gui.h"

namespace {

i32 lastpopup = -1;  // the popup drawn last; -1 when none was active
u32 popupstart = 0;  // Timer() when that popup became active

struct textlines {
    i32 n;  // lines in split_text
    f32 W;  // widest line in GUI pixels
    f32 H;  // size x n
};

// Splits text in the GUI font at GUI text size `size`, wrapping at maxw screen pixels.
textlines splitlines(const char* text, f32 size, f32 maxw) {
    f32 sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    textlines t{};
    // Tooltips show names and texts from saves, mods and other players: a line the font
    // refuses is measured and drawn as nothing.
    t.n = SplitText(guifontfile, size * sy * fontscale, gui_printmode, text, maxw, TEXT_FOREIGN);
    for (i32 k = 0; k < t.n; k++) {
        if (split_width[k] > t.W) t.W = split_width[k];
    }
    if (xres > 0) t.W = t.W * static_cast<f32>(gui_xres) / static_cast<f32>(xres);
    t.H = size * static_cast<f32>(t.n);
    return t;
}

void popupbackground(f32 x, f32 y, f32 W, f32 H, f32 alpha) {
    if (!guipopuptexture[0]) {
        DrawColRect(x, y, W + 4, H, guicol[0], guicol[1], guicol[2], alpha);
        DrawLineWidth(1.5f);
        DrawFrame(x, y, W + 4, H, 1.5f);
        return;
    }
    SetActiveGUIBorderTexture(guipopuptexture);
    if (popborder_x0 == 0 && popborder_y0 == 0) {
        LoadActiveBorderTex();
        DrawColor(1, 1, 1, alpha);
        SetGlState(guitex, 22);
        DrawTexRectangle(x - 22, y - 5, W + 44, H + 10, 0, 0, 1, 1);
    } else {
        DrawShadePop(1, 1, 1, alpha, x, y, W, H);
    }
}

// Lines from the last up: line n-1 at y, line 0 at the top.
void drawlines(const textlines& t, f32 x, f32 y, f32 size, f32 r, f32 g, f32 b, f32 a) {
    for (i32 k = 0; k < t.n; k++) {
        DrawColText(x, y + static_cast<f32>(t.n - 1 - k) * size, size, split_text[k], r, g, b, a);
    }
}

}  // namespace

void drawactivepopup() {
    if (activepopup == -1) {
        lastpopup = -1;
        return;
    }
    bug2(activepopup > MAXPOPUPS - 1, "gui: bad apop");
    if (activepopup < 0) return;
    if (activepopup != lastpopup) {
        lastpopup = activepopup;
        popupstart = Timer();
    }
    textlines t = splitlines(popup[activepopup].text, default_popupsize,
                             600.0f * static_cast<f32>(xres) / static_cast<f32>(gui_xres));
    f32 x = (static_cast<f32>(gui_xres) - t.W) / 2;
    f32 y = 16 - 2 * static_cast<f32>(t.n);
    f32 f = 0;
    if (gui_fadeeffect_enabled == 1) {
        u32 now = Timer();
        f32 ms = now < popupstart ? 0 : static_cast<f32>(now - popupstart);
        f = 0.25f - 0.0005f * ms;
        if (f < 0) f = 0;
    }
    f32 a0 = guicol[3] > 0.8f ? 0.75f : guicol[3] - 0.05f;
    f32 alpha = a0 - f;
    alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
    popupbackground(x, y, t.W, t.H, alpha);
    drawlines(t, x, y, default_popupsize, guitextcol[0], guitextcol[1], guitextcol[2], guitextcol[3]);
}

void DrawTextBox(f32 x, f32 y, f32 maxw, f32 size, f32 bgalpha, f32 textalpha, const char* text) {
    textlines t = splitlines(text, size, maxw);
    if (x == -9999) x = (static_cast<f32>(gui_xres) - t.W) / 2;
    popupbackground(x, y, t.W, t.H, bgalpha);
    drawlines(t, x, y, size, guitextcol[0], guitextcol[1], guitextcol[2], textalpha);
}
