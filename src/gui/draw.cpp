// The GUI drawing pass, run once per frame by the frame loop after the backdrop.
#include "gui/draw.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "base/drawbatch.h"
#include "base/font.h"
#include "base/glstate.h"
#include "base/platform.h"
#include "base/spritedraw.h"
#include "base/texture.h"

char cttext[1000];

namespace {

struct colour {
    f32 r, g, b, a;
};

f32 sx = 1, sy = 1;  // screen pixels per GUI pixel in this pass

void setcolour(const colour& c) { DrawColor(c.r, c.g, c.b, c.a); }
colour areacolour(const guiarearec& g) { return {g.r, g.g, g.b, g.a}; }

const char* fontof(i32 font) {
    if (font == 1) return guifontfile1;
    if (font == 2) return guifontfile2;
    return guifontfile;
}

// GUI texts may hold what players typed or what files said, so every text is drawn as foreign:
// one the font layer cannot render is left out instead of stopping the game.
void text(const char* font, f32 x, f32 y, f32 h, const colour& c, const char* s) {
    RenderText(font, x, y, h * sy * fontscale, gui_printmode, c.r, c.g, c.b, c.a, s, TEXT_FOREIGN);
}

i32 bartexture(i32* tex, const char* file, i32 mode) {
    if (*tex == 0) *tex = CreateTexture(file, mode, 100, 0);
    return *tex;
}

// Check box and radio button: the mark, then the label 20 pixels in.
void markandlabel(const guiarearec& g, const colour& c, const char* mark, f32 markx) {
    text(guifontfile, markx * sx, g.y * sy, g.h, c, mark);
    text(guifontfile, (g.x + 20) * sx, g.y * sy, g.h, c, g.text);
}

void drawsprite(const guiarearec& g, bool hovered, bool highlighted) {
    setcolour(highlighted ? colour{0.8f, 0.8f, 0.8f, 1} : areacolour(g));
    if (hovered) {
        DrawSpriteAdvanced(g.sprfile, g.sprnr, 14, g.x, g.y, g.w, g.h, 1, 1);
    } else if (g.w < 0) {
        DrawSpriteAdvanced(g.sprfile, g.sprnr, g.alphamode, g.x, g.y, -g.w, g.h, -1, 1);
    } else {
        DrawSpriteAdvanced(g.sprfile, g.sprnr, g.alphamode, g.x, g.y, g.w, g.h, 1, 1);
    }
    if (g.g > 1) {
        // A green above 1 asks for a white additive glow of that much.
        DrawColor(1, 1, 1, g.g - 1);
        DrawSpriteAdvanced(g.sprfile, g.sprnr, 24, g.x, g.y, g.w, g.h, 1, 1);
    }
}

// The knob is the area itself; the track comes from window 0.
void drawscrollbar(const guiarearec& g) {
    const windowrec& w = window[0];
    DrawColor(1, 1, 1, 1);
    SetGlState(bartexture(&guisbartex, guisbartexture, 1), 2);
    ScissorOff();
    DrawBorderRectangle(g.x + 5, w.tracktop - w.tracklen, g.w - 10, w.tracklen, 5);
    SetGlState(bartexture(&guibartex, guibartexture, 1), 2);
    DrawTexRectangle(g.x + 1, g.y + 5, 0.75f * g.w, 0.75f * g.w, 0, 0, 1, 1);
    ScissorOn(-999, 0, 0, 0);
}

void drawinput(i32 i, const guiarearec& g, bool hovered) {
    bug2(g.var == nullptr, "guiinput: bad value");
    if (activeinput == -1) GUIFocusInput(i);
    SetGlState(0, 22);
    if (g.value2 > 0) {
        if (activeinput == i) {
            DrawColor(0.4f, 0.4f, 0.4f, 0.5f);
        } else {
            DrawColor(0, 0, 0, 0.5f);
        }
        DrawRectangle(g.x + g.value2, g.y, g.value3, g.h);
    }
    char field[500];
    strcut(field, sizeof field, static_cast<const char*>(g.var));
    f32 lw = StrLength2(g.text, g.h, guifontfile);
    colour c = hovered ? colour{1, 0, 0, g.a} : areacolour(g);
    if (g.text[0]) text(guifontfile, (g.x + g.value2 - lw - 5) * sx, g.y * sy, g.h, c, g.text);
    text(guifontfile, (g.x + g.value2 + 2) * sx, g.y * sy, g.h, c, field);
}

void drawbar(const guiarearec& g) {
    i32 frame =
        g.sprnr == 2 ? bartexture(&guibardarktex, guibardarktexture, 1) : bartexture(&guibartex, guibartexture, 1);
    DrawColor(1, 1, 1, 1);
    SetGlState(frame, 2);
    DrawBorderRectangle(g.x + 5, g.y + 7.5f, g.w - 10, g.h - 15, 5);
    SetGlState(bartexture(&guihbartex, guihbartexture, 2), 22);
    setcolour(areacolour(g));
    DrawTexRectangle(g.x + 4, g.y + 6, (g.w - 8) * g.value, g.h - 12, 0, 0, 1, 1);
    if (g.type == BOX_INTSLIDER && g.var && (g.sprnr == 1 || g.sprnr == 2)) {
        char num[32];
        snprintf(num, sizeof num, "%d", static_cast<i32>(static_cast<f32>(*static_cast<const i32*>(g.var)) * g.value2));
        f32 c = g.sprnr == 2 ? 0 : 1;
        DrawColText(g.x + g.w + 0.5f * g.h, g.y, 0.8f * g.h, num, c, c, c, 1);
    }
}

void drawprogress(const guiarearec& g) {
    f32 a = g.a;
    DrawColRect(g.x, g.y, 2, g.h, 1, 1, 1, a);
    DrawColRect(g.x + g.w - 2, g.y, 2, g.h - 2, 0, 0, 0, a);
    DrawColRect(g.x + 2, g.y + g.h - 2, g.w - 2, 2, 1, 1, 1, a);
    DrawColRect(g.x + 2, g.y, g.w - 4, 2, 0, 0, 0, a);
    DrawColRect(g.x + 2, g.y + 2, (g.w - 4) * g.value, g.h - 4, g.r, g.g, g.b, a);
}

// Centred on (x, y), w x 2h, turned by value degrees; only the upper half is drawn: the head keeps
// a height of w and the lower half of the sprite is stretched over the rest.
void drawgrowing(const guiarearec& g) {
    f32 q = g.h > 0 ? (g.h - g.w) / g.h : 0;
    setcolour(areacolour(g));
    f32 head = 0.5f + (q > 0 ? q / 2 : 0);
    DrawCSpritePart(g.sprfile, g.sprnr, g.alphamode, g.x, g.y, g.w, 2 * g.h, g.value, 0, 1, head, 1, 0, 1, 0.5f, 1);
    if (q > 0)
        DrawCSpritePart(g.sprfile, g.sprnr, g.alphamode, g.x, g.y, g.w, 2 * g.h, g.value, 0, 1, 0.5f, head, 0, 1, 0,
                        0.5f);
}

void drawarea(i32 i, const guiarearec& g) {
    bool hovered = i == activearea;
    bool highlighted = hovered && g.id != GUIID_HOVER;
    colour c = areacolour(g);
    if (highlighted) {
        c.r = c.r + 0.25f > 1 ? 1 : c.r + 0.25f;
        c.g = c.g + 0.25f > 1 ? 1 : c.g + 0.25f;
        c.b = c.b + 0.25f > 1 ? 1 : c.b + 0.25f;
    }
    switch (g.type) {
        case GUI_TEXT:
            text(fontof(g.sprnr), g.x * sx, g.y * sy + 1, g.h, c, g.text);
            if (gui_printmode != 0) Dbg_printf("printmode %d\n", gui_printmode);
            break;
        case BOX_TOGGLE: {
            bool on = g.var && *static_cast<const i32*>(g.var) != 0;
            markandlabel(g, c, on ? "\xE2\x88\x9A" : "\xE2\x96\xA1", on ? g.x + 2 : g.x);
            break;
        }
        case GUI_SCROLLBAR:
            drawscrollbar(g);
            break;
        case BOX_LINE:
            SetGlState(0, 22);
            setcolour(areacolour(g));
            DrawRectangle(g.x, g.y + g.h / 2, g.w, 2);
            break;
        case BOX_RADIO:
            markandlabel(g, c, g.value != 0 ? "X" : "\xE2\x97\x8B", g.x + 2);
            break;
        case GUI_SPRITE:
            drawsprite(g, hovered, highlighted);
            break;
        case BOX_INPUT:
            drawinput(i, g, hovered);
            break;
        case GUI_RECT:
            SetGlState(0, 22);
            setcolour(areacolour(g));
            DrawRectangle(g.x, g.y, g.w, g.h);
            break;
        case GUI_TEX:
            SetGlState(g.texture, g.alphamode);
            setcolour(areacolour(g));
            DrawTexRectangle(g.x, g.y, g.w, g.h, 0, 0, 1, 1);
            if (hovered) {
                SetGlState(0, 22);
                DrawColor(1, g.g * 0.5f, g.b * 0.5f, 0.25f);
                DrawRectangle(g.x, g.y, g.w, g.h);
            }
            break;
        case GUI_TEXPART:
            SetGlState(g.texture, 22);
            setcolour(areacolour(g));
            DrawTexRectangle(g.x, g.y, g.w, g.h, g.value, g.value2, g.value3, g.value4);
            break;
        case BOX_BAR:
        case BOX_INTSLIDER:
        case BOX_FLOATSLIDER:
            drawbar(g);
            break;
        case GUI_FLASHSPRITE:
            if (g.value2 > g.value * 0.5f) {
                // The area's own colour (white unless its adder set one), so that a tinted alpha
                // mode does not take whatever colour the area before it left.
                setcolour(areacolour(g));
                DrawSpriteAdvanced(g.sprfile, g.sprnr, g.alphamode, g.x, g.y, g.w, g.h, 1, 1);
            }
            break;
        case GUI_LINE:
            SetGlState(0, 22);
            DrawLineWidth(g.value3);
            setcolour(areacolour(g));
            DrawLine(g.x, g.y, g.value, g.value2);
            break;
        case BOX_HBAR:
            SetGlState(0, 22);
            setcolour(areacolour(g));
            DrawRectangle(g.x, g.y + g.h * g.value, g.w, 2);
            break;
        case GUI_CALLBACK:
            if (g.callback) {
                // The callback draws straight to GL.
                BatchSuspend();
                g.callback(g.x, g.y, g.w, g.h, static_cast<i32>(g.value));
                BatchResume();
            }
            break;
        case BOX_PROGRESS:
            drawprogress(g);
            break;
        case GUI_ROTARROW:
            drawgrowing(g);
            break;
        case GUI_ROTSPRITE:
            setcolour(highlighted ? colour{1, 0.2f, 0.2f, 1} : areacolour(g));
            DrawCSprite(g.sprfile, g.sprnr, 14, g.x, g.y, g.w, g.h, g.value);
            break;
        default:
            break;
    }
}

}  // namespace

void DrawGUI(i32 onlylayer, i32 skiplayer) {
    sx = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    f32 gx = static_cast<f32>(gui_xres), gy = static_cast<f32>(gui_yres);
    BatchBegin();
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        if (!(g.h > 0)) continue;
        if (onlylayer != -1 && g.layer != onlylayer) continue;
        if (g.layer == skiplayer) continue;
        if (g.type == GUI_CLIP) {
            if (g.x <= 0 && g.y <= 0 && g.x + g.w >= gx && g.y + g.h >= gy) {
                ScissorOff();
            } else {
                ScissorOn(g.x, g.y, g.w, g.h);
            }
            continue;
        }
        if (g.type == BOX_PRINTMODE) {
            gui_printmode = static_cast<i32>(g.value);
            continue;
        }
        drawarea(i, g);
    }
    if (gui_mousesprfile >= 0 && xres > 0 && yres > 0) {
        i32 px = opengl_mousex() * gui_xres / xres;
        i32 py = opengl_mousey() * gui_yres / yres;
        DrawCSprite(gui_mousesprfile, gui_mousesprnbr, 4, static_cast<f32>(px), static_cast<f32>(py), 0, 0, 0);
    }
    ScissorOff();
    BatchEnd();
}

char* CutText(const char* text, f32 x) {
    i32 n = GUISplitText(text, x);
    if (n > 0) {
        strcut(cttext, sizeof cttext, split_text[0]);
    } else {
        cttext[0] = 0;
    }
    return cttext;
}

i32 AddBoxAHRow(i32 colour, i32 w) {
    AddBoxTab(0);
    i32 k = colour >= 0 && colour <= 2 ? colour : 1;
    const f32* c = gui_ahcol[k];
    if (c[3] == 0) return -1;
    i32 r = AddBoxRect(0, static_cast<f32>(w), c[0], c[1], c[2], c[3]);
    BackPart(1.0f);
    return r;
}
