// Immediate GUI drawing with OpenGL in GUI coordinates, the fade-in of box backgrounds, and box
// backgrounds, titles and clipping as GUI areas.
#include <GL/gl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/drawbatch.h"
#include "base/font.h"
#include "base/glstate.h"
#include "base/platform.h"
#include "gui/gui.h"
#include "gui/format.h"

// Converts GUI coordinates to screen units by the ratio of xres, yres to gui_xres, gui_yres, then
// hands each shape to the draw batch while BatchQueuing() holds, or to OpenGL at once otherwise.
// The bare shapes use whatever colour and texture state is current, so callers set that first, as
// DrawColRect and DrawShade do. Box backgrounds take another path: CreateShade2 records them in
// guiarea with a start and a target alpha. That start depends on fadeeffect, gui_deltafade and
// fadestarttime, so FadeNow, AutoFade or FadeEffect must run before the box is created to have an
// effect on it.
i32 fadeeffect = 1;
i32 gui_fadeeffect_enabled = 1;
f32 gui_deltafade = 0.3f;
u32 fadestarttime = 0;
i32 fadeeffectpopup = 1;
i32 boxmousex = 0, boxmousey = 0;

namespace {

// Screen pixels per GUI pixel; the frame loop's projection is one unit a screen pixel.
f32 guisx() { return static_cast<f32>(xres) / static_cast<f32>(gui_xres); }
// The casts keep the fraction: a yres of 900 over a gui_yres of 600 gives 1.5. The ratio is worked
// out at each call, so a changed resolution counts from the next shape on.
f32 guisy() { return static_cast<f32>(yres) / static_cast<f32>(gui_yres); }

// Corners in screen units: a rectangle's screen size is (x + w) sx - x sx, so neighbours meet.
void rectvertices(f32 x, f32 y, f32 w, f32 h, GLfloat* v) {
    f32 sx = guisx(), sy = guisy();
    f32 x0 = x * sx, y0 = y * sy, x1 = (x + w) * sx, y1 = (y + h) * sy;
    // The corners go round the rectangle, as GL_TRIANGLE_FAN needs; a row-by-row order would fold
    // the quad. DrawTexRectangle lists its texture coordinates in this same order, so the two must
    // change together.
    const GLfloat c[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
    for (int i = 0; i < 8; i++) v[i] = c[i];
}

// One textured rectangle of a framed shape: its place in GUI units, the texture coordinates of its
// first corner, and the extents ds, dt from there. These are extents, not a second corner as in
// the piece table of AddGUIFramedTexClip.
struct shadepiece {
    f32 x, y, w, h, s, t, ds, dt;
};

// The nine pieces of a framed shade drawn at once from the border values of a texture.
void drawnine(f32 x, f32 y, f32 w, f32 h, f32 x0, f32 y0, f32 x1, f32 y1) {
    // The frame lies outside the rectangle given, and its thickness follows from the texture: a
    // border fraction times 512 is its size in GUI units. With x0 = 0.0625, L is 32, so the left
    // pieces begin at x - 32.
    f32 L = x0 * 512, B = y0 * 512, T = (1 - y1) * 512;
    const shadepiece pieces[9] = {
        {x, y, w, h, x0, y0, x1 - x0, y1 - y0},        // centre
        {x, y + h, w, T, x0, y1, x1 - x0, 1 - y1},     // top
        {x - L, y + h, L, T, 0, y1, x0, 1 - y1},       // top left
        {x + w, y + h, L, T, x1, y1, 1 - x1, 1 - y1},  // top right
        {x - L, y, L, h, 0, y0, x0, y1 - y0},          // left
        {x - L, y - B, L, B, 0, 0, x0, y0},            // bottom left
        {x + w, y, L, h, x1, y0, 1 - x1, y1 - y0},     // right
        {x + w, y - B, L, B, x1, 0, 1 - x1, y0},       // bottom right
        {x, y - B, w, B, x0, 0, x1 - x0, y0},          // bottom
    };
    for (const shadepiece& p : pieces) DrawTexRectangle(p.x, p.y, p.w, p.h, p.s, p.t, p.ds, p.dt);
}

}  // namespace

f32 GUIFadeProgress() {
    u32 now = Timer();
    // The subtraction below is unsigned, so an earlier clock would wrap to a huge elapsed time;
    // the fade counts as finished instead.
    if (now < fadestarttime) return 1;
    // 400 ms after the start this is 400 * 0.00075 = 0.3; past the full time the value is held at
    // 1.
    f32 p = static_cast<f32>(now - fadestarttime) * FADE_PER_MS;
    return p > 1 ? 1 : p;
}

void DrawLine(f32 x0, f32 y0, f32 x1, f32 y1) {
    f32 sx = guisx(), sy = guisy();
    // The queue takes screen units just as the direct path does, so the scaling is done for both.
    if (BatchQueuing()) {
        BatchLine(x0 * sx, y0 * sy, x1 * sx, y1 * sy);
        return;
    }
    const GLfloat v[4] = {x0 * sx, y0 * sy, x1 * sx, y1 * sy};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, v);
    glDrawArrays(GL_LINES, 0, 2);
    // The vertex pointer refers to the local array v, so the client state is switched off before v
    // goes out of scope; otherwise a later array draw could read dead memory.
    glDisableClientState(GL_VERTEX_ARRAY);
}

// A quad of the corners v (x, y pairs) and texture coordinates tc, into the queue.
static void queuequad(i32 prim, const GLfloat* v, const GLfloat* tc) {
    // BatchQuad takes each coordinate in an array of its own, so the interleaved pairs are split
    // here.
    const f32 x[4] = {v[0], v[2], v[4], v[6]}, y[4] = {v[1], v[3], v[5], v[7]};
    const f32 s[4] = {tc[0], tc[2], tc[4], tc[6]}, t[4] = {tc[1], tc[3], tc[5], tc[7]};
    BatchQuad(prim, x, y, s, t);
}

void DrawRectangle(f32 x, f32 y, f32 w, f32 h) {
    GLfloat v[8];
    rectvertices(x, y, w, h, v);
    if (BatchQueuing()) {
        // The queue has one quad format, so an untextured rectangle passes zeros as its texture
        // coordinates.
        static const GLfloat none[8] = {};
        queuequad(BATCH_QUAD, v, none);
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, v);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void DrawFrame(f32 x, f32 y, f32 w, f32 h, f32 t) {
    // The upright sides take in the corners and the level sides span only w, so no area is covered
    // twice, which would show with a translucent colour. For x = 10, w = 100, t = 2 the sides
    // cover 8 to 10 and 110 to 112, and the level bars 10 to 110.
    DrawRectangle(x - t, y - t, t, h + 2 * t);
    DrawRectangle(x + w, y - t, t, h + 2 * t);
    DrawRectangle(x, y - t, w, t);
    DrawRectangle(x, y + h, w, t);
}

void DrawColRect(f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a) {
    SetGlState(0, 22);
    DrawColor(r, g, b, a);
    DrawRectangle(x, y, w, h);
}

void DrawTexRectangle(f32 x, f32 y, f32 w, f32 h, f32 s, f32 t, f32 ds, f32 dt) {
    GLfloat v[8];
    rectvertices(x, y, w, h, v);
    const GLfloat tc[8] = {s, t, s + ds, t, s + ds, t + dt, s, t + dt};
    if (BatchQueuing()) {
        queuequad(BATCH_QUAD, v, tc);
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, v);
    glTexCoordPointer(2, GL_FLOAT, 0, tc);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void DrawTexRectangleClip(f32 x, f32 y, f32 w, f32 h, f32 s, f32 t, f32 ds, f32 dt, f32 cx, f32 cy, f32 cw, f32 ch) {
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    if (cw > static_cast<f32>(gui_xres)) cw = static_cast<f32>(gui_xres);
    if (ch > static_cast<f32>(gui_yres)) ch = static_cast<f32>(gui_yres);
    // Rectangles wholly outside leave here; the cuts below count on some overlap or a shared edge,
    // since they would otherwise give negative sizes.
    if (x + w < cx || y + h < cy || x >= cx + cw || y >= cy + ch) return;
    // A cut at the low side moves the texture start by the same share as the edge, so the picture
    // stays in place instead of being squeezed. With x = 0, w = 100, s = 0, ds = 1 and cx = 25, f
    // is 0.25, which leaves x = 25, w = 75, s = 0.25, ds = 0.75.
    if (x < cx) {
        f32 f = (cx - x) / w;
        s += f * ds;
        ds -= f * ds;
        w -= cx - x;
        x = cx;
    }
    // A cut at the high side shortens only the extents. It works on the w and ds left by the cut
    // above, and f must be taken before w changes. Going on with that example and cw = 50, f = 25
    // / 75, so ds falls from 0.75 to 0.5 and w to 50.
    if (x + w > cx + cw) {
        f32 f = (x + w - cx - cw) / w;
        ds -= f * ds;
        w = cx + cw - x;
    }
    if (y < cy) {
        f32 f = (cy - y) / h;
        t += f * dt;
        dt -= f * dt;
        h -= cy - y;
        y = cy;
    }
    if (y + h > cy + ch) {
        f32 f = (y + h - cy - ch) / h;
        dt -= f * dt;
        h = cy + ch - y;
    }
    f32 sx = guisx(), sy = guisy();
    if (BatchQueuing()) {
        const f32 qx[4] = {x * sx, (x + w) * sx, (x + w) * sx, x * sx},
                  qy[4] = {y * sy, y * sy, (y + h) * sy, (y + h) * sy};
        const f32 qs[4] = {s, s + ds, s + ds, s}, qt[4] = {t, t, t + dt, t + dt};
        BatchQuad(BATCH_QUAD, qx, qy, qs, qt);
        return;
    }
    glBegin(GL_QUADS);
    glTexCoord2f(s, t);
    glVertex3f(x * sx, y * sy, 0);
    glTexCoord2f(s + ds, t);
    glVertex3f((x + w) * sx, y * sy, 0);
    glTexCoord2f(s + ds, t + dt);
    glVertex3f((x + w) * sx, (y + h) * sy, 0);
    glTexCoord2f(s, t + dt);
    glVertex3f(x * sx, (y + h) * sy, 0);
    glEnd();
}

// The border of thickness t is added outside the rectangle, so the whole covers w + 2t by h + 2t.
// Unlike drawnine, the thickness comes from the caller and the texture is split at its middle.
void DrawBorderRectangle(f32 x, f32 y, f32 w, f32 h, f32 t) {
    // The texture's quadrants are the four corners of the frame; the centre and the edges
    // stretch the single middle column or row.
    const shadepiece pieces[9] = {
        {x, y, w, h, 0.5f, 0.5f, 0, 0},                // centre
        {x - t, y, t, h, 0, 0.5f, 0.5f, 0},            // left
        {x + w, y, t, h, 0.5f, 0.5f, 0.5f, 0},         // right
        {x, y - t, w, t, 0.5f, 0, 0, 0.5f},            // bottom
        {x, y + h, w, t, 0.5f, 0.5f, 0, 0.5f},         // top
        {x - t, y + h, t, t, 0, 0.5f, 0.5f, 0.5f},     // top left
        {x + w, y + h, t, t, 0.5f, 0.5f, 0.5f, 0.5f},  // top right
        {x - t, y - t, t, t, 0, 0, 0.5f, 0.5f},        // bottom left
        {x + w, y - t, t, t, 0.5f, 0, 0.5f, 0.5f},     // bottom right
    };
    for (const shadepiece& p : pieces) DrawTexRectangle(p.x, p.y, p.w, p.h, p.s, p.t, p.ds, p.dt);
}

void DrawShadePop(f32 r, f32 g, f32 b, f32 a, f32 x, f32 y, f32 w, f32 h) {
    // Comes first because guitex and the border fractions are read afterwards. DrawShade differs
    // only in taking the border_ fractions in place of the popborder_ ones.
    LoadActiveBorderTex();
    DrawColor(r, g, b, a);
    SetGlState(guitex, 22);
    drawnine(x, y, w, h, popborder_x0, popborder_y0, popborder_x1, popborder_y1);
}

void DrawShade(f32 r, f32 g, f32 b, f32 a, f32 x, f32 y, f32 w, f32 h) {
    LoadActiveBorderTex();
    DrawColor(r, g, b, a);
    SetGlState(guitex, 22);
    drawnine(x, y, w, h, border_x0, border_y0, border_x1, border_y1);
}

void DrawColText(f32 x, f32 y, f32 size, const char* text, f32 r, f32 g, f32 b, f32 a) {
    f32 sy = guisy();
    // The letter size follows the vertical scale alone, while x follows the horizontal one.
    // FittedText measures with the same size formula; if the two drift apart, fitted text no
    // longer matches its width.
    RenderText(guifontfile, x * guisx(), y * sy, size * sy * fontscale, gui_printmode, r, g, b, a, text, TEXT_FOREIGN);
}

const char* FittedText(f32 size, const char* text, f32 width) {
    // Room for 256 bytes of text, the three dots and the terminating zero; the search below starts
    // from that limit.
    static char cut[256 + 4];
    const f32 px = size * guisy() * fontscale, maxw = width * guisx();
    if (TextWidth(guifontfile, px, gui_printmode, text, TEXT_FOREIGN) <= maxw) return text;
    // The longest start of the text that fits with "..." after it, cut between characters (not
    // inside a UTF-8 one): a cut line shows that it goes on.
    size_t lo = 0, hi = std::min(std::strlen(text), sizeof cut - 4);
    // Binary search over the byte length: lo is 0 or a length that was measured to fit, and
    // lengths above hi are no longer considered.
    while (lo < hi) {
        // Rounding up keeps the midpoint above lo: for lo = 4 and hi = 5 it is 5. Rounding down
        // would give 4 again and the loop would not end.
        size_t mid = (lo + hi + 1) / 2;
        while (mid > lo && (static_cast<u8>(text[mid]) & 0xC0) == 0x80) mid--;
        // Stepping back over UTF-8 continuation bytes reached lo, so this midpoint offers no
        // longer cut, and measuring lo again could repeat for ever.
        if (mid == lo) break;
        std::memcpy(cut, text, mid);
        std::memcpy(cut + mid, "...", 4);
        if (TextWidth(guifontfile, px, gui_printmode, cut, TEXT_FOREIGN) <= maxw)
            lo = mid;
        else
            hi = mid - 1;
    }
    while (lo > 0 && text[lo - 1] == ' ') lo--;  // "word..." rather than "word ..."
    if (lo == 0) return "";
    // The buffer still holds the last length tried, which may have been too wide or ended in
    // spaces, so the final cut is written afresh.
    std::memcpy(cut, text, lo);
    std::memcpy(cut + lo, "...", 4);
    return cut;
}

void DrawColTextLen(f32 x, f32 y, f32 size, const char* text, f32 r, f32 g, f32 b, f32 a, f32 width) {
    const char* shown = FittedText(size, text, width);
    if (shown[0]) DrawColText(x, y, size, shown, r, g, b, a);
}

void ScissorOn(f32 x, f32 y, f32 w, f32 h) {
    if (x != -999) {
        f32 sx = guisx(), sy = guisy();
        DrawScissorBox(static_cast<i32>(x * sx), static_cast<i32>(y * sy), static_cast<i32>(w * sx),
                       static_cast<i32>(h * sy));
    }
    DrawScissorTest(true);
}

void ScissorOff() { DrawScissorTest(false); }

i32 InsideGUI(f32 x, f32 y) {
    // Without an open window, window[0] holds nothing current, so the answer is 0.
    if (highestwindow < 0) return 0;
    const windowrec& w = window[0];
    // The margin is 15 units on the low sides and 30 on the high ones: a window at x = 100 with w
    // = 200 counts from 85 up to, but not including, 330.
    return x >= w.x - 15 && x < w.x + w.w + 30 && y >= w.y - 15 && y < w.y + w.h + 30;
}

void FadeNow() {
    // The timed fade works only with fadeeffect on, since CreateShade2 otherwise uses no dimming
    // at all.
    fadeeffect = 1;
    fadestarttime = Timer();
}
// A start time of 0 selects the untimed case in CreateShade2: each new shade starts the full
// gui_deltafade below its target, whatever the clock says.
void AutoFade() { fadestarttime = 0; }
void FadeEffect(i32 on) { fadeeffect = on; }
void PopupFadeEffect(i32 on) { fadeeffectpopup = on; }

i32 AddGUIShade(i32 texture, f32 alpha0, f32 alpha1, f32 x, f32 y, f32 w, f32 h, f32 s0, f32 t0, f32 s1, f32 t1) {
    // Returns the area's index, or -1 when no area could be made. The corners are turned into the
    // start and extents that AddGUITexPart takes.
    i32 i = AddGUITexPart(0, texture, 22, x, y, w, h, s0, t0, s1 - s0, t1 - t0);
    if (i < 0) return -1;
    guiarearec& ar = guiarea[i];
    ar.r = guicol[0];
    ar.g = guicol[1];
    ar.b = guicol[2];
    // The area starts at alpha0 and keeps alpha1 as its target; only the colour, not the alpha,
    // comes from guicol.
    ar.a = ar.basealpha = alpha0;
    ar.targetalpha = alpha1;
    return i;
}

i32 AddGUIFramedTexClip(i32 texture, f32 x, f32 y, f32 w, f32 h, f32 bx, f32 by, f32 bw, f32 bh, f32 calpha0,
                        f32 calpha1, f32 balpha0, f32 balpha1, f32 cx, f32 cy, f32 cw, f32 ch) {
    struct piece {
        f32 x, y, w, h, s0, t0, s1, t1;
    };
    const piece pieces[9] = {
        {x, y, w, h, bx, by, 1 - bx, 1 - by},          // centre
        {x, y + h, w, bh, bx, 1 - by, 1 - bx, 1},      // top
        {x - bw, y + h, bw, bh, 0, 1 - by, bx, 1},     // top left
        {x + w, y + h, bw, bh, 1 - bx, 1 - by, 1, 1},  // top right
        {x - bw, y, bw, h, 0, by, bx, 1 - by},         // left
        {x - bw, y - bh, bw, bh, 0, 0, bx, by},        // bottom left
        {x + w, y, bw, h, 1 - bx, by, 1, 1 - by},      // right
        {x + w, y - bh, bw, bh, 1 - bx, 0, 1, by},     // bottom right
        {x, y - bh, w, bh, bx, 0, 1 - bx, by},         // bottom
    };
    i32 result = 0;
    for (i32 k = 0; k < 9; k++) {
        const piece& p = pieces[k];
        // The centre must stay first in the table, because index 0 alone gets the centre's alphas
        // and the eight frame pieces get the border's. This lets the two fade differently.
        f32 a0 = k == 0 ? calpha0 : balpha0, a1 = k == 0 ? calpha1 : balpha1;
        i32 i = AddGUIShade(texture, a0, a1, p.x, p.y, p.w, p.h, p.s0, p.t0, p.s1, p.t1);
        // Every piece is clipped on its own; the value returned in the end is that of the last
        // one, the bottom.
        result = ClipGUITex(i, cx, cy, cw, ch);
    }
    return result;
}

i32 AddGUIFramedTex(i32 texture, f32 x, f32 y, f32 w, f32 h, f32 bx, f32 by, f32 bw, f32 bh, f32 calpha0, f32 calpha1,
                    f32 balpha0, f32 balpha1) {
    return AddGUIFramedTexClip(texture, x, y, w, h, bx, by, bw, bh, calpha0, calpha1, balpha0, balpha1, 0, 0,
                               static_cast<f32>(gui_xres), static_cast<f32>(gui_yres));
}

void CreateShade2(f32 x, f32 y, f32 w, f32 h, i32 flag) {
    (void)flag;
    LoadActiveBorderTex();
    f32 d = fadeeffect && gui_fadeeffect_enabled ? gui_deltafade : 0;
    f32 A = guicol[3];
    // With a final alpha A of 0.8 and d = 0.3, an untimed shade starts at 0.5. In a timed fade at
    // progress 0.3 it starts at 0.8 - 0.3 * 0.7 = 0.59, so a box rebuilt during the fade picks up
    // where the clock stands.
    f32 start = fadestarttime == 0 ? A - d : A - d * (1 - GUIFadeProgress());
    // A faint shade can fall below zero, as 0.2 - 0.3 does, and starts fully transparent.
    if (start < 0) start = 0;
    if (border_x0 == 0 && border_y0 == 0) {
        // A border texture without a frame is stretched whole, with room to spare.
        AddGUIShade(guitex, start, A, x - 20, y - 10, w + 40, h + 20, 0, 0, 1, 1);
    } else {
        AddGUIFramedTex(guitex, x, y, w, h, border_x0, border_y0, border_x0 * 512, border_y0 * 512, start, A, start, A);
    }
    if (boxexitbutt != 0) {
        f32 bx = x + w - 26, by = y + h + 2;
        AddGUISprite(0, 28, 40, 4, bx, by, 30, 15);
        // Only this second sprite carries the exit id, over one with id 0 at the same place. The
        // hint is added only if the area was made.
        if (AddGUISprite(boxexitbutt, 28, 35, 4, bx, by, 30, 15) >= 0) AddGUIPopup("Exit this window");
    }
}

void SetBoxTitleCol(f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) {
    GUIFORMAT(boxtitle, sizeof boxtitle, fmt);
    const f32 c[4] = {r, g, b, a};
    for (i32 k = 0; k < 4; k++) {
        // A component of -1 leaves that part of the title colour as it was; SetBoxTitle relies on
        // this to change the text alone.
        if (c[k] != -1.0f) boxtitlecol[k] = c[k];
    }
    if (guiactivetexture[0]) {
        f32 tw = StrLength2(boxtitle, 20, guifontfile1);
        // The box only ever widens here: a title 60 wide counts as 100, so a boxwidth of 80
        // becomes 100 and one of 250 stays.
        if (tw < 100) tw = 100;
        if (boxwidth < tw) boxwidth = tw;
    }
}

void SetBoxTitle(const char* fmt, ...) {
    char title[100];
    GUIFORMAT(title, sizeof title, fmt);
    // The finished title goes through "%s" so that a percent sign in it is not read as a format
    // again.
    SetBoxTitleCol(-1, -1, -1, -1, "%s", title);
}

void AddBoxExit(i32 id) { boxexitbutt = id; }

void SetBoxMousePos() {
    boxmousex = opengl_mousex();
    boxmousey = opengl_mousey();
}

i32 BoxMode(i32 first, i32 last) {
    if (last < first) return BOX_CENTRE;
    i32 mode = BOX_CENTRE;
    i32 end = last < highestboxitem ? last : highestboxitem;
    // Each alignment marker overrides the one before, so the last in range decides. With a left
    // marker at item 2 and a centre marker at 5, items 0 to 4 give left and 0 to 6 give centre.
    for (i32 i = first < 0 ? 0 : first; i <= end; i++) {
        if (boxitem[i].type == BOX_LEFTALIGN || boxitem[i].type == BOX_CENTRE) mode = boxitem[i].type;
    }
    return mode;
}

f32 LowestScrollbarPos() { return 0; }

i32 AddGUIClipping(f32 x, f32 y, f32 w, f32 h) {
    i32 i = NewGUIArea();
    if (i < 0) return -1;
    // Only the type, id and rectangle are set; the other fields stay as NewGUIArea left them.
    guiarearec& ar = guiarea[i];
    ar.type = GUI_CLIP;
    ar.id = 0;
    ar.x = x;
    ar.y = y;
    ar.w = w;
    ar.h = h;
    return i;
}
