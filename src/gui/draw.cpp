// The GUI drawing pass, run once per frame by the frame loop after the backdrop.
#include "gui/draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/drawbatch.h"
#include "base/font.h"
#include "base/framecopy.h"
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

// The kept picture: DrawGUI saves what it drew (copy 0) and the backdrop it drew on (copy 1).
// When the next frame's backdrop, GL state, textures and areas are the same except for some
// areas, it puts the saved picture back and draws again only the rectangles those areas touched,
// the old and the new, each from the saved backdrop and with every area that touches it, in
// order and cut to it: pixel for pixel what drawing every area would give.
namespace {

constexpr i32 PICTURE = FRAMECOPY_GUIPICTURE, BACKDROP = FRAMECOPY_GUIBACKDROP;
constexpr i32 MAXDAMAGE = 24;  // rectangles drawn again in one frame, more draws everything

// What the picture of one area depends on besides the frame's state; type -1 an area not drawn.
struct areakey {
    f32 f[12];  // x, y, w, h, r, g, b, a, value, value2, value3, value4
    i32 texture, layer, printmode;
    i16 type, sprfile, sprnr, alphamode;
    u32 state;  // 1 under the mouse, 2 the focused input field
    u32 shown;  // what it shows of the caller's variable or of window 0
    u32 text;   // its text, for the types that draw it
};
static_assert(sizeof(areakey) == 80, "areakey has no padding: it is compared as bytes");

struct damagerect {
    i32 x0, y0, x1, y1;  // window pixels, x1 and y1 excluded
};

std::vector<areakey> keys;  // of the last frame drawn, then of this one
std::vector<f32> bounds;    // per area the bounds of its last draws (x0, y0, x1, y1), x1 < x0 none
std::vector<i32> changed;   // areas whose key changed in this frame
std::vector<i32> steps;     // the clip and print mode areas, in order
bool stepchanged = false;   // a clip or print mode area changed, came or went
std::vector<u32> frame, lastframe;
// The window before the GUI when it was last read; while a picture is kept, the backdrop copy.
std::vector<u8> lastbackdrop, backdrop;
u32 lastbackdropgen = 0;           // gui_backdropgen of the last frame
u32 copygen = 0;                   // the backdrop copy holds the backdrop of this generation, 0 none
i32 movingbackdrop = 0;            // frames in a row whose backdrop differed from the one before
i32 sincelook = 0;                 // frames since the backdrop was last read while it moved
std::vector<u8> rows;              // a part of the window read back
damagerect footprint{0, 0, 0, 0};  // where the kept picture differs from the backdrop
std::vector<i32> touching;         // areas a frame draws again
bool kept = false;                 // the copies, keys and bounds hold the last frame
bool inwindow = false;             // kept, and the window held only the kept picture when DrawGUI returned
// Drawn over the window after the last DrawGUI (GUIOverdrawn).
std::vector<damagerect> overdrawn;
u32 lasttexgen = 0;
i32 endprintmode = 0;  // the print mode in force after the last area

// The GL state the last pass over every area left: a frame drawn from the kept picture leaves
// the same, so that the frame after it starts as it would have.
struct exitstate {
    i32 tex = 0, mode = -1;
    f32 colour[4] = {1, 1, 1, 1};
    f32 width = 1;
};
exitstate leftby;

u32 hashbytes(const void* p, size_t n, u32 h = 2166136261u) {
    const u8* b = static_cast<const u8*>(p);
    for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 16777619u;
    return h;
}

u32 hashtext(const char* s, size_t max) {
    u32 h = 2166136261u;
    for (size_t i = 0; i < max && s[i]; i++) h = (h ^ static_cast<u8>(s[i])) * 16777619u;
    return h;
}

u32 bits(f32 v) {
    u32 u;
    memcpy(&u, &v, sizeof u);
    return u;
}

// Word by word: a call to memcmp per area costs more than the comparison.
bool samekey(const areakey& a, const areakey& b) {
    u64 x[sizeof(areakey) / 8], y[sizeof(areakey) / 8];
    memcpy(x, &a, sizeof x);
    memcpy(y, &b, sizeof y);
    u64 d = 0;
    for (size_t w = 0; w < sizeof(areakey) / 8; w++) d |= x[w] ^ y[w];
    return d == 0;
}

bool directtype(i32 type) { return type == GUI_CALLBACK || type == GUI_ROTARROW || type == GUI_ROTSPRITE; }

// The keys of this frame's areas in drawing order, compared with the last frame's as they are
// made (changed, steps, stepchanged). Gives the input field its focus as drawing it would, so that
// a frame that does not draw the field again focuses it all the same. False when an area draws
// straight to GL, which a kept picture cannot follow.
bool makekeys(i32 onlylayer, i32 skiplayer) {
    constexpr size_t PREFETCH = 8;  // records ahead
    const size_t n = static_cast<size_t>(highestguiarea + 1);
    changed.clear();
    steps.clear();
    stepchanged = keys.size() != n;
    keys.resize(n);
    bool batchable = true;
    i32 printmode = gui_printmode;
    for (size_t i = 0; i < n; i++) {
        // The records are long and the fields far apart: fetching them and the last keys ahead hides
        // the memory's delay.
        if (i + PREFETCH < n) {
            const char* ahead = reinterpret_cast<const char*>(&guiarea[i + PREFETCH]);
            __builtin_prefetch(ahead + offsetof(guiarearec, x));
            __builtin_prefetch(ahead + offsetof(guiarearec, value4));
            __builtin_prefetch(ahead + offsetof(guiarearec, type));
            const char* key = reinterpret_cast<const char*>(&keys[i + PREFETCH]);
            __builtin_prefetch(key);
            __builtin_prefetch(key + sizeof(areakey) - 1);
        }
        areakey k;
        memset(&k, 0, sizeof k);
        k.type = -1;
        const guiarearec& g = guiarea[i];
        const i32 a = static_cast<i32>(i);
        if (g.h > 0 && (onlylayer == -1 || g.layer == onlylayer) && g.layer != skiplayer) {
            k.type = g.type;
            k.f[0] = g.x, k.f[1] = g.y, k.f[2] = g.w, k.f[3] = g.h;
            if (g.type == GUI_CLIP || g.type == BOX_PRINTMODE) {
                if (g.type == BOX_PRINTMODE) {
                    printmode = static_cast<i32>(g.value);
                    k.printmode = printmode;
                }
                steps.push_back(a);
            } else {
                if (directtype(g.type)) batchable = false;
                k.f[4] = g.r, k.f[5] = g.g, k.f[6] = g.b, k.f[7] = g.a;
                k.f[8] = g.value, k.f[9] = g.value2, k.f[10] = g.value3, k.f[11] = g.value4;
                k.texture = g.texture;
                k.layer = g.layer;
                k.printmode = printmode;
                k.sprfile = g.sprfile, k.sprnr = g.sprnr, k.alphamode = g.alphamode;
                k.state = a == activearea ? 1 : 0;
                switch (g.type) {
                    case GUI_TEXT:
                    case BOX_RADIO:
                        k.text = hashtext(g.text, GUIAREATEXT);
                        break;
                    case BOX_TOGGLE:
                        k.text = hashtext(g.text, GUIAREATEXT);
                        k.shown = g.var ? 2 + (*static_cast<const i32*>(g.var) != 0) : 0;
                        break;
                    case BOX_INPUT:
                        bug2(g.var == nullptr, "guiinput: bad value");
                        if (activeinput == -1) GUIFocusInput(a);
                        if (activeinput == a) k.state |= 2;
                        k.text = hashtext(g.text, GUIAREATEXT);
                        k.shown = hashtext(static_cast<const char*>(g.var), 499);
                        break;
                    case BOX_INTSLIDER:
                        if (g.var && (g.sprnr == 1 || g.sprnr == 2))
                            k.shown = static_cast<u32>(*static_cast<const i32*>(g.var));
                        break;
                    case GUI_SCROLLBAR:
                        k.shown = hashbytes(&window[0].tracktop, sizeof window[0].tracktop) ^
                                  hashbytes(&window[0].tracklen, sizeof window[0].tracklen) * 31u;
                        break;
                    default:
                        break;
                }
            }
        }
        areakey& last = keys[i];
        if (samekey(k, last)) continue;
        const bool step = [](i32 t) { return t == GUI_CLIP || t == BOX_PRINTMODE; }(k.type);
        if (step || last.type == GUI_CLIP || last.type == BOX_PRINTMODE) stepchanged = true;
        changed.push_back(a);
        last = k;
    }
    endprintmode = printmode;
    return batchable;
}

// Everything besides the areas that the picture depends on: sizes, fonts, the textures the
// drawing makes on first use, the entry GL state (matrices, viewport, scissor, switches).
void makeframe(i32 onlylayer, i32 skiplayer) {
    frame.clear();
    auto put = [](u32 v) { frame.push_back(v); };
    for (i32 v : {xres, yres, gui_xres, gui_yres, sprites_xres, sprites_yres, onlylayer, skiplayer, gui_printmode,
                  guibartex, guibardarktex, guisbartex, guihbartex, gs_tex, gs_mode})
        put(static_cast<u32>(v));
    put(bits(fontscale));
    put(hashtext(guifontfile, sizeof guifontfile));
    put(hashtext(guifontfile1, sizeof guifontfile1));
    put(hashtext(guifontfile2, sizeof guifontfile2));
    f32 m[16];
    for (GLenum which : {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX, GL_TEXTURE_MATRIX}) {
        glGetFloatv(which, m);
        for (f32 v : m) put(bits(v));
    }
    GLint iv[4];
    for (GLenum which : {GL_VIEWPORT, GL_SCISSOR_BOX, GL_COLOR_WRITEMASK}) {
        iv[0] = iv[1] = iv[2] = iv[3] = 0;
        glGetIntegerv(which, iv);
        for (GLint v : iv) put(static_cast<u32>(v));
    }
    for (GLenum which : {GL_BLEND_SRC, GL_BLEND_DST, GL_BLEND_EQUATION, GL_ALPHA_TEST_FUNC, GL_SHADE_MODEL,
                         GL_POLYGON_MODE, GL_ACTIVE_TEXTURE, GL_TEXTURE_BINDING_2D}) {
        iv[0] = iv[1] = 0;
        glGetIntegerv(which, iv);
        put(static_cast<u32>(iv[0]));
        put(static_cast<u32>(iv[1]));
    }
    GLint env = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    put(static_cast<u32>(env));
    f32 fv[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, fv);
    for (f32 v : fv) put(bits(v));
    for (GLenum which : {GL_ALPHA_TEST_REF, GL_LINE_WIDTH}) {
        glGetFloatv(which, fv);
        put(bits(fv[0]));
    }
    u32 on = 0;
    for (GLenum cap :
         {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_FOG, GL_LIGHTING, GL_COLOR_LOGIC_OP, GL_BLEND,
          GL_ALPHA_TEST, GL_TEXTURE_2D, GL_CULL_FACE, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE,
          GL_LINE_STIPPLE, GL_COLOR_MATERIAL, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_1D, GL_DITHER})
        on = on * 2 + (glIsEnabled(cap) == GL_TRUE ? 1 : 0);
    put(on);
}

bool wanted(const guiarearec& g, i32 onlylayer, i32 skiplayer) {
    if (!(g.h > 0)) return false;
    if (onlylayer != -1 && g.layer != onlylayer) return false;
    return g.layer != skiplayer;
}

bool clipstep(const guiarearec& g) {
    if (g.type == GUI_CLIP) {
        const f32 gx = static_cast<f32>(gui_xres), gy = static_cast<f32>(gui_yres);
        if (g.x <= 0 && g.y <= 0 && g.x + g.w >= gx && g.y + g.h >= gy) {
            ScissorOff();
        } else {
            ScissorOn(g.x, g.y, g.w, g.h);
        }
        return true;
    }
    if (g.type == BOX_PRINTMODE) {
        gui_printmode = static_cast<i32>(g.value);
        return true;
    }
    return false;
}

void joinrect(damagerect& r, const damagerect& e) {
    if (e.x1 <= e.x0 || e.y1 <= e.y0) return;
    if (r.x1 <= r.x0 || r.y1 <= r.y0) {
        r = e;
        return;
    }
    r = {std::min(r.x0, e.x0), std::min(r.y0, e.y0), std::max(r.x1, e.x1), std::max(r.y1, e.y1)};
}

// The window rectangle covering the bounds b (none when b is none).
damagerect windowrect(const f32* b) {
    if (b[2] < b[0]) return {0, 0, 0, 0};
    return {std::max(0, static_cast<i32>(std::floor(b[0]))), std::max(0, static_cast<i32>(std::floor(b[1]))),
            std::min(xres, static_cast<i32>(std::ceil(b[2]))), std::min(yres, static_cast<i32>(std::ceil(b[3])))};
}

// Every area in order; with record, the bounds of each area's draws and the footprint are kept.
void drawall(i32 onlylayer, i32 skiplayer, bool record) {
    if (record) {
        bounds.resize(static_cast<size_t>(highestguiarea + 1) * 4);
        for (size_t i = 0; i < bounds.size(); i += 4)
            bounds[i] = 1, bounds[i + 1] = 0, bounds[i + 2] = 0, bounds[i + 3] = 0;
        footprint = {0, 0, 0, 0};
    }
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        if (!wanted(g, onlylayer, skiplayer) || clipstep(g)) continue;
        if (!record) {
            drawarea(i, g);
            continue;
        }
        f32* b = &bounds[static_cast<size_t>(i) * 4];
        BatchBoundsReset();
        drawarea(i, g);
        if (!BatchBounds(&b[0], &b[1], &b[2], &b[3])) b[0] = 1, b[2] = 0;
        joinrect(footprint, windowrect(b));
    }
}

// Adds the window rectangle covering the bounds b, joined with the rectangles it meets or nearly
// meets; false when there are too many.
bool adddamage(std::vector<damagerect>& rects, const f32* b) {
    damagerect r = windowrect(b);
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return true;
    constexpr i32 NEAR = 4;
    for (size_t k = 0; k < rects.size();) {
        const damagerect& e = rects[k];
        if (e.x0 <= r.x1 + NEAR && r.x0 <= e.x1 + NEAR && e.y0 <= r.y1 + NEAR && r.y0 <= e.y1 + NEAR) {
            r = {std::min(r.x0, e.x0), std::min(r.y0, e.y0), std::max(r.x1, e.x1), std::max(r.y1, e.y1)};
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0;
            continue;
        }
        k++;
    }
    rects.push_back(r);
    return rects.size() <= MAXDAMAGE;
}

// The rectangles to draw again: the old and the new bounds of every changed area (the new ones
// measured without drawing), and the rectangles over which was drawn after the picture. False when
// the whole picture must be drawn: a texture changed while measuring, or the rectangles are many or
// cover much of the window.
bool finddamage(std::vector<damagerect>& rects, u32 texgen, const std::vector<damagerect>& over) {
    bool ok = true;
    for (const damagerect& r : over) {
        const f32 b[4] = {static_cast<f32>(r.x0), static_cast<f32>(r.y0), static_cast<f32>(r.x1),
                          static_cast<f32>(r.y1)};
        ok = ok && adddamage(rects, b);
    }
    const i32 printmode = gui_printmode;
    if (!changed.empty()) {
        BatchBegin();
        BatchMeasure(true);
    }
    for (i32 i : changed) {
        f32* b = &bounds[static_cast<size_t>(i) * 4];
        ok = ok && adddamage(rects, b);
        b[0] = 1, b[2] = 0;
        const areakey& k = keys[static_cast<size_t>(i)];
        if (k.type == -1) continue;
        gui_printmode = k.printmode;
        BatchBoundsReset();
        drawarea(i, guiarea[i]);
        if (BatchBounds(&b[0], &b[1], &b[2], &b[3])) ok = ok && adddamage(rects, b);
    }
    if (!changed.empty()) {
        BatchMeasure(false);
        BatchEnd();
    }
    gui_printmode = printmode;
    if (!ok || gs_texgen != texgen) return false;
    i64 area = 0;
    for (const damagerect& r : rects) area += static_cast<i64>(r.x1 - r.x0) * (r.y1 - r.y0);
    return area * 3 <= static_cast<i64>(xres) * yres;
}

// True when the window in r holds what it held before the GUI at the last frame that drew every
// area (the backdrop copy).
bool samebackdrop(const damagerect& r) {
    const i32 w = r.x1 - r.x0, h = r.y1 - r.y0;
    if (w <= 0 || h <= 0) return true;
    if (lastbackdrop.size() != static_cast<size_t>(xres) * static_cast<size_t>(yres) * 4) return false;
    FrameReadRect(r.x0, r.y0, w, h, rows);
    const size_t rowbytes = static_cast<size_t>(w) * 4;
    for (i32 y = 0; y < h; y++) {
        const u8* was =
            &lastbackdrop[(static_cast<size_t>(r.y0 + y) * static_cast<size_t>(xres) + static_cast<size_t>(r.x0)) * 4];
        if (memcmp(&rows[static_cast<size_t>(y) * rowbytes], was, rowbytes) != 0) return false;
    }
    return true;
}

// True when it drew the pointer.
bool pointer() {
    if (gui_mousesprfile < 0 || xres <= 0 || yres <= 0) return false;
    i32 px = opengl_mousex() * gui_xres / xres;
    i32 py = opengl_mousey() * gui_yres / yres;
    DrawCSprite(gui_mousesprfile, gui_mousesprnbr, 4, static_cast<f32>(px), static_cast<f32>(py), 0, 0, 0);
    return true;
}

// True when the backdrop copy holds the backdrop of generation gen (not 0) at this window size.
bool backdropcopied(u32 gen) { return gen != 0 && copygen == gen && FrameRestore(BACKDROP, 0, 0, 0, 0); }

}  // namespace

i32 gui_keeppicture = 1;
i32 gui_reusedpicture = 0, gui_redrawnareas = 0;
u32 gui_backdropgen = 0;
i32 gui_windowkept = 0;
i32 gui_keepwindow = 1;

bool GUIPictureInWindow() { return inwindow; }

void GUIOverdrawn(i32 x0, i32 y0, i32 x1, i32 y1) {
    if (x1 > x0 && y1 > y0) overdrawn.push_back({x0, y0, x1, y1});
}

bool GUIWindowKeepable() { return gui_keepwindow == 2 || (gui_keepwindow == 1 && FrameKeptAcrossSwap()); }

bool GUIKeepWindow(u32 backdropgen) {
    gui_backdropgen = backdropgen;
    const bool fits =
        gui_keeppicture && drawbatching && inwindow && backdropgen == lastbackdropgen && backdropcopied(backdropgen);
    gui_windowkept = fits && GUIWindowKeepable();
    return gui_windowkept != 0;
}

void DrawGUI(i32 onlylayer, i32 skiplayer) {
    sx = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    gui_reusedpicture = 0;
    gui_redrawnareas = 0;
    const u32 backdropgen = gui_backdropgen;
    const bool windowkept = gui_windowkept != 0;
    gui_backdropgen = 0;
    gui_windowkept = 0;
    inwindow = false;
    // What was drawn over the window since the last call: only a window left as it was still shows it.
    static std::vector<damagerect> over;
    over.clear();
    if (windowkept) over.swap(overdrawn);
    overdrawn.clear();
    // Kept only for drawing into the window itself, with the draws queued.
    GLint drawfb = 0, readfb = 0, drawbuf = 0, readbuf = 0;
    glGetIntegerv(0x8CA6, &drawfb);  // GL_DRAW_FRAMEBUFFER_BINDING
    glGetIntegerv(0x8CAA, &readfb);  // GL_READ_FRAMEBUFFER_BINDING
    glGetIntegerv(GL_DRAW_BUFFER, &drawbuf);
    glGetIntegerv(GL_READ_BUFFER, &readbuf);
    if (!gui_keeppicture || !drawbatching || BatchQueuing() || drawfb != 0 || readfb != 0 || drawbuf != readbuf ||
        !FrameCopyReady()) {
        // A window left as the last frame left it holds the old picture: the backdrop goes back
        // under the areas first.
        if (windowkept && drawfb == 0) FrameRestore(BACKDROP, 0, 0, xres, yres);
        kept = false;
        lastbackdropgen = backdropgen;
        BatchBegin();
        drawall(onlylayer, skiplayer, false);
        pointer();
        ScissorOff();
        BatchEnd();
        return;
    }
    const u32 texgen = gs_texgen;
    const i32 printmode = gui_printmode;
    GLint scissorbox[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, scissorbox);
    const bool scissoron = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    const bool batchable = makekeys(onlylayer, skiplayer);
    makeframe(onlylayer, skiplayer);
    std::vector<damagerect> rects;
    bool reuse = kept && batchable && !stepchanged && texgen == lasttexgen && frame == lastframe;
    if (reuse) reuse = finddamage(rects, texgen, over);
    damagerect used = footprint;  // the kept picture, and what is drawn again
    for (const damagerect& r : rects) joinrect(used, r);
    // The backdrop: the same generation as the copy's, told by the frame loop, or else the same
    // pixels read back. A window left as it was already holds the kept picture.
    if (reuse) reuse = backdropgen != 0 ? backdropcopied(backdropgen) : copygen == 0 && samebackdrop(used);
    if (reuse && !windowkept)
        reuse =
            FrameRestore(PICTURE, footprint.x0, footprint.y0, footprint.x1 - footprint.x0, footprint.y1 - footprint.y0);
    const u32 suspensions = batch_suspensions;
    bool saved = true;
    if (reuse) {
        // The clips and print modes, and the areas that touch a rectangle, in order.
        std::vector<i32>& touch = touching;
        touch.clear();
        size_t nextstep = 0;
        const i32 n = static_cast<i32>(keys.size());
        for (i32 i = 0; i < n; i++) {
            if (nextstep < steps.size() && steps[nextstep] == i) {
                touch.push_back(i);
                nextstep++;
                continue;
            }
            const f32* b = &bounds[static_cast<size_t>(i) * 4];
            if (b[2] < b[0]) continue;
            for (const damagerect& r : rects) {
                if (b[0] < static_cast<f32>(r.x1) && b[2] > static_cast<f32>(r.x0) && b[1] < static_cast<f32>(r.y1) &&
                    b[3] > static_cast<f32>(r.y0)) {
                    touch.push_back(i);
                    gui_redrawnareas++;
                    break;
                }
            }
        }
        for (const damagerect& r : rects) {
            const i32 w = r.x1 - r.x0, h = r.y1 - r.y0;
            FrameRestore(BACKDROP, r.x0, r.y0, w, h);
            glScissor(scissorbox[0], scissorbox[1], scissorbox[2], scissorbox[3]);
            if (scissoron) glEnable(GL_SCISSOR_TEST);
            gui_printmode = printmode;
            BatchBegin();
            BatchDamage(r.x0, r.y0, w, h);
            const f32 fx0 = static_cast<f32>(r.x0), fy0 = static_cast<f32>(r.y0);
            const f32 fx1 = static_cast<f32>(r.x1), fy1 = static_cast<f32>(r.y1);
            for (i32 i : touch) {
                const guiarearec& g = guiarea[i];
                if (clipstep(g)) continue;
                const f32* b = &bounds[static_cast<size_t>(i) * 4];
                if (b[0] >= fx1 || b[2] <= fx0 || b[1] >= fy1 || b[3] <= fy0) continue;
                drawarea(i, g);
            }
            ScissorOff();
            BatchDamage(0, 0, 0, 0);
            BatchEnd();
        }
        // A picture that grew past its old box is saved whole: the box around the old one and the
        // rectangles also covers pixels that neither was saved from, which a later put-back shows.
        const bool grown =
            used.x0 != footprint.x0 || used.y0 != footprint.y0 || used.x1 != footprint.x1 || used.y1 != footprint.y1;
        if (grown)
            FrameSave(PICTURE, used.x0, used.y0, used.x1 - used.x0, used.y1 - used.y0);
        else
            for (const damagerect& r : rects) FrameSave(PICTURE, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        footprint = used;
        gui_printmode = endprintmode;
        SetGlStateNow(leftby.tex >= 0 ? leftby.tex : -1, leftby.mode);
        glColor4f(leftby.colour[0], leftby.colour[1], leftby.colour[2], leftby.colour[3]);
        glLineWidth(leftby.width);
        gui_reusedpicture = 1;
    } else {
        // The copies are made only over a backdrop that stood still since the frame before: under
        // a moving one (the drifting nebula, a battle) they would cost every frame and never be
        // used. After a few moving frames the backdrop is looked at only every eighth frame.
        // A told backdrop generation needs no reading back, and a copy of that generation no copying.
        bool still = false;
        if (windowkept) FrameRestore(BACKDROP, 0, 0, xres, yres);
        if (backdropgen != 0) {
            still = backdropgen == lastbackdropgen;
            movingbackdrop = still ? 0 : movingbackdrop + 1;
            lastbackdrop.clear();
            if (!still || !batchable) {
                saved = false;
            } else if (!backdropcopied(backdropgen)) {
                saved = FrameSave(BACKDROP, 0, 0, xres, yres);
                copygen = saved ? backdropgen : 0;
            }
        } else {
            if (batchable && (movingbackdrop < 3 || ++sincelook >= 8)) {
                sincelook = 0;
                FrameRead(backdrop);
                still = backdrop == lastbackdrop;
                movingbackdrop = still ? 0 : movingbackdrop + 1;
                backdrop.swap(lastbackdrop);
            }
            saved = still && FrameSave(BACKDROP, 0, 0, xres, yres);
            copygen = 0;
        }
        gui_printmode = printmode;
        BatchBegin();
        drawall(onlylayer, skiplayer, saved);
        ScissorOff();
        BatchEnd();
        saved = saved && FrameSave(PICTURE, footprint.x0, footprint.y0, footprint.x1 - footprint.x0,
                                   footprint.y1 - footprint.y0);
        leftby.tex = gs_tex;
        leftby.mode = gs_mode;
        glGetFloatv(GL_CURRENT_COLOR, leftby.colour);
        glGetFloatv(GL_LINE_WIDTH, &leftby.width);
        gui_redrawnareas = highestguiarea + 1;
    }
    // A direct draw among the areas could not be followed by a later frame.
    kept = saved && batchable && batch_suspensions == suspensions;
    lasttexgen = texgen;
    lastbackdropgen = backdropgen;
    frame.swap(lastframe);
    BatchBegin();
    inwindow = !pointer() && kept;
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
