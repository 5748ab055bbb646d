// GUI areas made directly: rectangles, click areas, textures, lines and arrows, sprites and texts,
// with the clipping of texture and line areas and the box call-back list.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/font.h"
#include "base/spritedraw.h"
#include "base/sprites.h"
#include "gui/gui.h"
#include "gui/format.h"

// Makes GUI areas by taking a slot from NewGUIArea and filling in guiarea. The general fields
// value to value4 are reused by type: texture coordinates, the far end of a line, an angle or a
// blink period. Sprites go through AddGUISprite and are then retouched by index; texts are
// formatted first and end in textline. The clippers work later, on an area already added. The
// outline sprite, the GUI text colours and the call-back list are shared state, so SetOutlineTex
// must run before an outline is added and SetEnclosureCols before the texts it is to colour.
boxcallbackrec boxcallback[MAXBOXCALLBACKS];
// -1 means that no outline sprite has been chosen yet; AddGUIOutlinedSprite checks for it.
i32 outlinesprfile = -1, outlinespr = -1, outlinealphamode = 4;
f32 outlinealpha = 1.0f;

namespace {

f32 clamp01(f32 v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Green of exactly 1 is stored as 0.99 by the adders that say so: the drawing pass reads a green
// above 1 as a glow, and 0.99 marks a tinted area.
f32 tintgreen(f32 g) { return g == 1.0f ? 0.99f : g; }

// Tests the box as the caller gave it, before any scaling. A box that just touches the left or
// bottom edge (x + w == 0) still counts as on screen.
bool offscreen(f32 x, f32 y, f32 w, f32 h) {
    return x >= static_cast<f32>(gui_xres) || y >= static_cast<f32>(gui_yres) || x + w < 0 || y + h < 0;
}

// The sprite's own size, fetched so that it is known.
void spritesize(i32 sprfile, i32 sprnr, i32 frame, f32* sw, f32* sh) {
    FetchSprite(sprfile, sprnr, frame);
    *sw = static_cast<f32>(SpriteWidth(sprfile, sprnr));
    *sh = static_cast<f32>(SpriteHeight(sprfile, sprnr));
}

// A sprite at the size a square of ref pixels would take in (w, h), bottom centre at (x, y).
i32 spritebcent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 ref, bool flipped) {
    // x is the centre here, so the test allows a full w on both sides: a sprite up to twice ref
    // wide is drawn w to either side of x and must not be dropped early.
    if (x - w >= static_cast<f32>(gui_xres) || y >= static_cast<f32>(gui_yres) || x + w < 0 || y + h < 0) {
        return 0;
    }
    f32 sw, sh;
    spritesize(sprfile, sprnr, frame, &sw, &sh);
    // With w = 100, ref = 50 and a sprite 25 pixels wide, w2 is 50; at x = 200 the left edge is
    // then 175.
    f32 w2 = w * sw / ref, h2 = h * sh / ref;
    // The negative width mirrors the sprite, while x stays the left edge computed from the
    // positive w2.
    return AddGUISprite(id, sprfile, sprnr, frame, x - w2 / 2, y, flipped ? -w2 : w2, h2);
}

// Scales like spritebcent but sets the sprite against the right edge of the box, on its bottom.
// With w = 40, ref = 40 and a sprite 30 pixels wide it starts at x + 10.
i32 spriteright(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 ref) {
    if (offscreen(x, y, w, h)) return 0;
    f32 sw, sh;
    spritesize(sprfile, sprnr, frame, &sw, &sh);
    f32 w2 = w * sw / ref, h2 = h * sh / ref;
    return AddGUISprite(id, sprfile, sprnr, frame, x + w - w2, y, w2, h2);
}

void copytext(i32 a, const char* text) {
    char* t = GUIAreaOwnText(a);
    strcut(t, 249, text);  // the first 248 characters
    // Ends the area's text buffer in its last byte whatever was copied.
    t[GUIAREATEXT - 1] = 0;
}

// The text line of AddGUIColText and AddGUIColTextFancy; font 1 is the decorative one.
i32 textline(i32 id, f32 x, f32 y, f32 size, f32 r, f32 g, f32 b, f32 a, const char* text, i32 font) {
    i32 i = NewGUIArea();
    if (i < 0) return -1;
    f32 c[4] = {r, g, b, a};
    for (i32 k = 0; k < 4; k++) {
        // Each component is replaced by itself, so a caller can give its own alpha and take the
        // other three from guitextcol. The test is for exactly -1.
        if (c[k] == -1.0f) c[k] = guitextcol[k];
    }
    // Opaque white keeps its green of 1; another colour with full green becomes a tint. So (1, 1,
    // 0, 1) and (1, 1, 1, 0.5) are both stored with 0.99. This runs after the -1 components are
    // filled in, so the GUI text colour is treated alike.
    if (c[1] == 1.0f && !(c[0] == 1.0f && c[2] == 1.0f && c[3] == 1.0f)) c[1] = 0.99f;
    guiarearec& ar = guiarea[i];
    ar.type = GUI_TEXT;
    ar.id = id;
    ar.x = x;
    ar.y = y;
    // The width must be measured with the font that will draw the text, hence the same font test
    // here and for sprnr below.
    ar.w = StrLength2(text, size, font == 1 ? guifontfile1 : guifontfile);
    ar.h = size;
    ar.r = c[0];
    ar.g = c[1];
    ar.b = c[2];
    ar.a = c[3];
    // For a text area sprnr carries the font number instead of a sprite.
    if (font == 1) ar.sprnr = 1;
    copytext(i, text);
    return i;
}

}  // namespace

i32 AddGUIRect(i32 id, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a) {
    i32 i = NewGUIArea();
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    ar.type = GUI_RECT;
    ar.id = id;
    ar.x = x;
    ar.y = y;
    ar.w = w;
    ar.h = h;
    ar.r = r;
    ar.g = g;
    ar.b = b;
    ar.a = a;
    ar.basealpha = a;
    return i;
}

// The frame lies outside the box. The side strips take in the corners and the other two span just
// w, so no corner is painted twice, which would show as a darker spot with a translucent colour.
// With x = 10, w = 100 and t = 2 the sides cover 8 to 10 and 110 to 112.
i32 AddGUIFrame(f32 x, f32 y, f32 w, f32 h, f32 t, f32 r, f32 g, f32 b, f32 a) {
    AddGUIRect(0, x - t, y - t, t, h + 2 * t, r, g, b, a);
    AddGUIRect(0, x + w, y - t, t, h + 2 * t, r, g, b, a);
    AddGUIRect(0, x, y - t, w, t, r, g, b, a);
    return AddGUIRect(0, x, y + h, w, t, r, g, b, a);
}

i32 AddGUIButtArea(i32 id, f32 x, f32 y, f32 w, f32 h) {
    i32 i = NewGUIArea();
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    ar.type = GUI_BUTTAREA;
    ar.id = id;
    ar.x = x;
    ar.y = y;
    ar.w = w;
    ar.h = h;
    return i;
}

i32 AddGUIButtAreaLowPri(i32 id, f32 x, f32 y, f32 w, f32 h) {
    i32 i = AddGUIButtArea(id, x, y, w, h);
    // The index must be checked first, since -1 would write before the start of guiarea.
    if (i >= 0) guiarea[i].priority = -500;
    return i;
}

i32 AddGUISquareCallback(i32 id, i32 n, guicallback function, f32 x, f32 y, f32 w, f32 h) {
    i32 i = NewGUIArea();
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    ar.type = GUI_CALLBACK;
    ar.id = id;
    ar.x = x;
    ar.y = y;
    ar.w = w;
    ar.h = h;
    ar.callback = function;
    // n travels as a float, which is exact for whole numbers up to 16777216.
    ar.value = static_cast<f32>(n);
    return i;
}

i32 AddGUITexPart(i32 id, i32 texture, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 s, f32 t, f32 ds, f32 dt) {
    i32 i = NewGUIArea();
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    ar.type = GUI_TEXPART;
    ar.id = id;
    ar.texture = texture;
    ar.alphamode = static_cast<i16>(mode);
    ar.x = x;
    ar.y = y;
    ar.w = w;
    ar.h = h;
    // The texture coordinates go into value to value4 as start and extent; ClipGUITex relies on
    // this order when it trims the area.
    ar.value = s;
    ar.value2 = t;
    ar.value3 = ds;
    ar.value4 = dt;
    ar.basealpha = 1.0f;
    return i;
}

i32 AddGUITex(i32 id, i32 texture, i32 mode, f32 x, f32 y, f32 w, f32 h) {
    // Written as a negated "is visible" test, so that a NaN coordinate, for which each comparison
    // is false, is turned away too.
    if (!(x < static_cast<f32>(gui_xres) && y < static_cast<f32>(gui_yres) && x + w >= 0 && y + h >= 0)) return 0;
    return AddGUITexPart(id, texture, mode, x, y, w, h, 0, 0, 1, 1);
}

i32 AddGUILine(i32 id, f32 x0, f32 y0, f32 x1, f32 y1, f32 r, f32 g, f32 b, f32 a, i32 n, f32 width) {
    i32 i = NewGUIArea();
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    ar.type = GUI_LINE;
    ar.id = id;
    ar.x = x0;
    ar.y = y0;
    // The far end is kept as an absolute point in value and value2, so w is not the extent of the
    // line.
    ar.w = 1;
    ar.r = r;
    ar.g = g;
    ar.b = b;
    ar.a = a;
    ar.value = x1;
    ar.value2 = y1;
    ar.value3 = width;
    ar.value4 = static_cast<f32>(n);
    return i;
}

// Turns angle and length into an end point: angle 0 runs to the right, pi / 2 towards larger y.
i32 AddGUIAngLine(i32 id, f32 x, f32 y, f32 angle, f32 length, f32 r, f32 g, f32 b, f32 a, f32 width) {
    return AddGUILine(id, x, y, x + cosf(angle) * length, y + sinf(angle) * length, r, g, b, a, 1, width);
}

// dist may be null, angle may not. atanf alone covers just the right half-plane, so pi is added
// when dx is negative: from (0, 0) to (-1, 1) it gives -pi / 4 + pi = 3 pi / 4.
void GUIGetAngle(f32 x0, f32 y0, f32 x1, f32 y1, f32* angle, f32* dist) {
    f32 dx = x1 - x0, dy = y1 - y0;
    if (dist) *dist = sqrtf(dx * dx + dy * dy);
    const f32 pi = 3.14159265358979f;
    // Kept apart to avoid dividing by zero. Two equal points also come here and give -pi / 2.
    if (dx == 0) {
        *angle = dy > 0 ? pi / 2 : -pi / 2;
    } else if (dx < 0) {
        *angle = atanf(dy / dx) + pi;
    } else {
        *angle = atanf(dy / dx);
    }
}

void AddGUIArrow(i32 id, f32 x0, f32 y0, f32 x1, f32 y1, f32 r, f32 g, f32 b, f32 a, i32 layer, f32 width) {
    f32 xr = static_cast<f32>(gui_xres), yr = static_cast<f32>(gui_yres);
    // Drops the arrow only if both ends lie beyond the same edge; one that crosses the screen with
    // both ends outside is kept.
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= xr && x1 >= xr) || (y0 >= yr && y1 >= yr)) return;
    f32 angle, dist;
    GUIGetAngle(x1, y1, x0, y0, &angle, &dist);  // from the head back to the tail
    // The barbs grow with the line: 7 long at width 1, 13 at width 3. They leave the head 0.4
    // radians, about 23 degrees, to either side of the shaft.
    f32 head = width <= 1 ? 7 : 7 + 3 * (width - 1);
    i32 lines[3] = {AddGUIAngLine(id, x1, y1, angle, dist, r, g, b, a, width),
                    AddGUIAngLine(id, x1, y1, angle + 0.4f, head, r, g, b, a, width),
                    AddGUIAngLine(id, x1, y1, angle - 0.4f, head, r, g, b, a, width)};
    for (i32 i : lines) {
        // Each line took its own slot, so any of the three may be -1 when the slots run out.
        if (i >= 0) guiarea[i].layer = layer;
    }
}

i32 AddGUISprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h) {
    i32 i = NewGUIArea();
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    ar.type = GUI_SPRITE;
    ar.id = id;
    ar.x = x;
    ar.y = y;
    ar.w = w;
    ar.h = h;
    // The numbers are narrowed to 16 bits, so they must stay within -32768 to 32767. The frame is
    // kept in alphamode.
    ar.sprfile = static_cast<i16>(sprfile);
    ar.sprnr = static_cast<i16>(sprnr);
    ar.alphamode = static_cast<i16>(frame);
    return i;
}

i32 AddGUISprite40(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h) {
    return spriteright(id, sprfile, sprnr, frame, x, y, w, h, 40);
}

i32 AddGUISprite50(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h) {
    return spriteright(id, sprfile, sprnr, frame, x, y, w, h, 50);
}

// Centres the sprite on (x, y) in both directions. The screen test allows the full w and h around
// the point, which covers sprites up to 80 pixels; one of 60 pixels with w = 40 becomes 60 wide
// and starts at x - 30.
i32 AddGUISprite40Cent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h) {
    if (x - w >= static_cast<f32>(gui_xres) || y - h >= static_cast<f32>(gui_yres) || x + w < 0 || y + h < 0) {
        return 0;
    }
    f32 sw, sh;
    spritesize(sprfile, sprnr, frame, &sw, &sh);
    f32 w2 = w * sw / 40, h2 = h * sh / 40;
    return AddGUISprite(id, sprfile, sprnr, frame, x - w2 / 2, y - h2 / 2, w2, h2);
}

i32 AddGUISpriteSizeBcent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 size) {
    return spritebcent(id, sprfile, sprnr, frame, x, y, w, h, size, false);
}

i32 AddGUISprite50Bcent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h) {
    return spritebcent(id, sprfile, sprnr, frame, x, y, w, h, 50, false);
}

i32 AddGUISprite80Bcent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h) {
    return spritebcent(id, sprfile, sprnr, frame, x, y, w, h, 80, false);
}

i32 AddGUISprite100Bcent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h) {
    return spritebcent(id, sprfile, sprnr, frame, x, y, w, h, 100, false);
}

i32 AddGUISprite50BcentFlipped(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h) {
    return spritebcent(id, sprfile, sprnr, frame, x, y, w, h, 50, true);
}

i32 AddGUIColSprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a) {
    // Looks at a as passed in, before clamp01, and must come before AddGUISprite, which stores the
    // mode.
    if (frame == 4 && a != 1.0f) frame = 14;
    i32 i = AddGUISprite(id, sprfile, sprnr, frame, x, y, w, h);
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    ar.r = r;
    ar.g = tintgreen(g);
    ar.b = b;
    ar.a = clamp01(a);
    return i;
}

i32 AddGUIColRotSprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b,
                       f32 a, f32 angle) {
    i32 i = AddGUISprite(id, sprfile, sprnr, frame, x, y, w, h);
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    // The area is added as a plain sprite and then changed to the rotating type, whose angle is
    // read from value. Unlike AddGUIColSprite, a green of 1 is stored unchanged.
    ar.type = GUI_ROTSPRITE;
    ar.r = r;
    ar.g = g;
    ar.b = b;
    ar.a = clamp01(a);
    ar.value = angle;
    return i;
}

i32 AddGUIFlashSprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 period) {
    i32 i = AddGUISprite(id, sprfile, sprnr, frame, x, y, w, h);
    // A period of zero or less leaves a steady sprite. Otherwise value2 gets a phase from 0 up to
    // the period: with period 500 and a clock remainder of 256 it is 125.
    if (i < 0 || period <= 0) return i;
    guiarearec& ar = guiarea[i];
    ar.type = GUI_FLASHSPRITE;
    ar.value = period;
    // A phase taken from the clock spreads the blinking of sprites added at different times.
    ar.value2 = period * (static_cast<f32>(Timer() % 1024) / 1024.0f);
    return i;
}

i32 AddGUIRotArrowSprite(i32 id, i32 sprfile, i32 sprnr, f32 x, f32 y, f32 w, f32 maxlength, f32 angle, f32 length,
                         f32 maxalpha, f32 alpha) {
    // The current length becomes the area's height, while maxlength and maxalpha are stored beside
    // it as the limits.
    i32 i = AddGUISprite(id, sprfile, sprnr, 14, x, y, w, length);
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    ar.type = GUI_ROTARROW;
    ar.a = alpha;
    ar.value = angle;
    ar.value2 = maxlength;
    ar.value3 = maxalpha;
    return i;
}

// The setting stays in force for later outlines until the next call.
void SetOutlineTex(i32 sprfile, i32 sprnr, i32 frame, f32 alpha) {
    outlinesprfile = sprfile;
    outlinespr = sprnr;
    outlinealphamode = frame;
    outlinealpha = alpha;
}

i32 AddGUIOutline(f32 x, f32 y, f32 w, f32 h) {
    i32 i = AddGUISprite(0, outlinesprfile, outlinespr, outlinealphamode, x, y, w, h);
    if (i < 0) return -1;
    guiarea[i].a = clamp01(outlinealpha);
    // The green of 0.99 marks the area as tinted, which goes together with the alpha set above.
    guiarea[i].g = 0.99f;
    return i;
}

i32 AddGUIOutlinedSprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 a) {
    bug2(outlinesprfile < 0, "bug: SetOutlineTex first");
    // Without a sprite the outline stands alone and carries the id itself.
    if (sprfile < 0 || sprnr < 0) return AddGUISprite(id, outlinesprfile, outlinespr, outlinealphamode, x, y, w, h);
    // With a sprite the outline gets id 0, so that Butt2GUI finds the sprite and not its frame.
    // The sprite is inset by one pixel on each side, hence w - 2.
    AddGUISprite(0, outlinesprfile, outlinespr, outlinealphamode, x, y, w, h);
    i32 i = AddGUISprite(id, sprfile, sprnr, frame, x + 1, y + 1, w - 2, h - 2);
    if (i >= 0 && a != 1.0f) {
        guiarea[i].a = a;
        guiarea[i].g = 0.99f;
    }
    return i;
}

i32 AddGUIColText(i32 id, f32 x, f32 y, f32 size, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) {
    // Texts above or below the screen are dropped before the cost of formatting. There is no such
    // test for left and right.
    if (y >= static_cast<f32>(gui_yres) || y + size < 0) return -1;
    char buf[2500];
    GUIFORMAT(buf, sizeof buf, fmt);
    return textline(id, x, y, size, r, g, b, a, buf, 0);
}

i32 AddGUIColTextFancy(i32 id, f32 x, f32 y, f32 size, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) {
    char buf[2500];
    GUIFORMAT(buf, sizeof buf, fmt);
    return textline(id, x, y, size, r, g, b, a, buf, 1);
}

i32 AddGUIText(i32 id, f32 x, f32 y, f32 size, const char* fmt, ...) {
    char buf[2500];
    GUIFORMAT(buf, sizeof buf, fmt);
    // The finished text is passed through "%s", so a percent sign in it is not read as a format a
    // second time.
    return AddGUIColText(id, x, y, size, guitextcol[0], guitextcol[1], guitextcol[2], guitextcol[3], "%s", buf);
}

i32 AddGUIPriText(i32 id, f32 x, f32 y, f32 size, const char* fmt, ...) {
    char buf[2500];
    GUIFORMAT(buf, sizeof buf, fmt);
    i32 i = AddGUIColText(id, x, y, size, guitextcol[0], guitextcol[1], guitextcol[2], guitextcol[3], "%s", buf);
    if (i >= 0) guiarea[i].priority = 250;
    return i;
}

i32 AddGUIColTextarea(i32 id, f32 x, f32 y, f32 size, f32 width, f32 height, f32 r, f32 g, f32 b, f32 a,
                      const char* fmt, ...) {
    // Static because 25000 bytes are much for the stack; each call overwrites it.
    static char buf[25000];
    GUIFORMAT(buf, sizeof buf, fmt);
    // The lines are wrapped at the size they are drawn at and at the width given in GUI pixels.
    i32 n = GUISplitText2(buf, width, size);
    i32 result = -1;
    // Lines run from the top of the box downwards and stop at the first that would fall below y.
    // With y = 100, height = 50 and size = 16 they sit at 134, 118 and 102; 86 is too low and the
    // rest is dropped.
    f32 liney = y + height - size;
    for (i32 k = 0; k < n && liney >= y; k++) {
        // split_text is the shared result of GUISplitText2, so nothing in this loop may split
        // another text.
        result = AddGUIColText(id, x, liney, size, r, g, b, a, "%s", split_text[k]);
        liney -= size;
    }
    return result;
}

i32 AddGUITextLen(i32 id, f32 x, f32 y, f32 size, f32 width, const char* fmt, ...) {
    char buf[1000];
    GUIFORMAT(buf, sizeof buf, fmt);
    // The height equals the size, leaving room for one line: words that do not fit in width are
    // cut off. The four -1 select the GUI text colour.
    return AddGUIColTextarea(id, x, y, size, width, size, -1, -1, -1, -1, "%s", buf);
}

i32 Butt2GUI(i32 id) {
    for (i32 i = 0; i <= highestguiarea; i++) {
        if (guiarea[i].id == id) return i;
    }
    return -1;
}

i32 ClipGUITex(i32 area, f32 cx, f32 cy, f32 cw, f32 ch) {
    if (area < 0 || area > highestguiarea) return 0;
    guiarearec& ar = guiarea[area];
    if (ar.type != GUI_TEXPART && ar.type != GUI_TEX) return 0;
    f32 x = ar.x, y = ar.y, w = ar.w, h = ar.h;
    // Wholly inside: nothing changes, and a GUI_TEX area keeps its type.
    if (x >= cx && y >= cy && x + w <= cx + cw && y + h <= cy + ch) return 0;
    if (cx > x + w || x >= cx + cw || y + h < cy || y >= cy + ch) {
        ar.h = 0;
        return 1;
    }
    // A texture area from a box item shows its whole texture; it becomes a texture part first.
    auto topart = [&ar]() {
        if (ar.type == GUI_TEX) {
            ar.type = GUI_TEXPART;
            ar.value = ar.value2 = 0;
            ar.value3 = ar.value4 = 1;
        }
    };
    // Keeps the divisor at 1 or more, so an area without width or height causes no division by
    // zero.
    auto size = [](f32 v) { return v < 1 ? 1.0f : v; };
    if (x < cx) {
        topart();
        // The texture start moves by the share cut off and the extent shrinks by the same share;
        // value must change first, as it needs the old extent. An area from 0 to 100 showing 0 to
        // 1, clipped at cx = 25, gives f = 0.25, start 0.25 and extent 0.75.
        f32 f = (cx - x) / size(w);
        ar.value += f * ar.value3;
        ar.value3 -= f * ar.value3;
        w -= cx - x;
        x = cx;
    }
    if (x + w > cx + cw) {
        topart();
        // Uses x and w as already trimmed on the left. Going on with that example and a right edge
        // of 75, f is 50 / 75, the extent becomes 0.5 and w 50.
        f32 f = (cx + cw - x) / size(w);
        ar.value3 *= f;
        w = cx + cw - x;
    }
    if (y < cy) {
        topart();
        // The same for the lower edge, where t starts; the upper edge below it again changes just
        // the extent.
        f32 f = (cy - y) / size(h);
        ar.value2 += f * ar.value4;
        ar.value4 -= f * ar.value4;
        h -= cy - y;
        y = cy;
    }
    if (y + h > cy + ch) {
        topart();
        f32 f = (cy + ch - y) / size(h);
        ar.value4 *= f;
        h = cy + ch - y;
    }
    ar.x = x;
    ar.y = y;
    ar.w = w;
    ar.h = h;
    return 0;
}

i32 ClipGUIFreeline(i32 area, f32 cx, f32 cy, f32 cw, f32 ch) {
    if (area < 0 || area > highestguiarea) return 0;
    guiarearec& ar = guiarea[area];
    // The area must be a GUI_LINE one, since value and value2 are read as its far end. The ends
    // may come in either order, so the box around them is built from minimum and absolute
    // difference.
    f32 x0 = ar.x, y0 = ar.y, x1 = ar.value, y1 = ar.value2;
    f32 left = fminf(x0, x1), bottom = fminf(y0, y1);
    f32 width = fabsf(x1 - x0), height = fabsf(y1 - y0);
    if (left >= cx && bottom >= cy && left + width <= cx + cw && bottom + height <= cy + ch) return 0;
    if (cx > left + width || left >= cx + cw || bottom + height < cy || bottom >= cy + ch) {
        ar.h = 0;
        return 1;
    }
    // Clip the segment itself (Liang-Barsky), so that it keeps its direction: the part of the line
    // inside the rectangle runs between the parameters t0 and t1 of x0 + t (x1 - x0).
    f32 dx = x1 - x0, dy = y1 - y0;
    f32 t0 = 0, t1 = 1;
    // One entry per edge: left, right, bottom, top. A negative p means the line enters across that
    // edge and may raise t0; a positive p means it leaves there and may lower t1.
    const f32 p[4] = {-dx, dx, -dy, dy};
    const f32 q[4] = {x0 - cx, cx + cw - x0, y0 - cy, cy + ch - y0};
    for (i32 k = 0; k < 4; k++) {
        if (p[k] == 0) {
            // t1 = -1 lies below any t0, which starts at 0 and never falls, so the test after the
            // loop rejects the line.
            if (q[k] < 0) t1 = -1;  // parallel to this edge and outside it
            continue;
        }
        f32 t = q[k] / p[k];
        if (p[k] < 0) {
            if (t > t0) t0 = t;
        } else {
            if (t < t1) t1 = t;
        }
    }
    // Example: the line from (0, 10) to (10, 0) against the square from (0, 0) to (4, 4) enters at
    // t0 = 0.6 but leaves at t1 = 0.4, so no part is inside.
    if (t0 > t1) {
        // The bounding box touches the rectangle but the line passes it by.
        ar.h = 0;
        return 1;
    }
    // Both new ends are computed from the saved x0, y0, dx and dy, not from the fields being
    // overwritten.
    ar.x = x0 + t0 * dx;
    ar.y = y0 + t0 * dy;
    ar.value = x0 + t1 * dx;
    ar.value2 = y0 + t1 * dy;
    return 0;
}

i32 AddBoxCallback(f32 a, i32 n, boxcallbackfunc function, f32 b) {
    // highestboxcallback is the last index in use, so the list is full when it reaches 9.
    if (highestboxcallback >= MAXBOXCALLBACKS - 1) return -1;
    i32 i = ++highestboxcallback;
    boxcallback[i] = {function, a, b, n};
    return i;
}

void SetEnclosureCols(i32 dark) {
    // The size is that of guitextcol, so both saved colour arrays must be at least as long. Any
    // value but 1 selects the light set.
    memcpy(guitextcol, dark == 1 ? savedtextcoldark : savedtextcollight, sizeof guitextcol);
}
