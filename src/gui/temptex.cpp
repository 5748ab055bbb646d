// Temporary textures made from image files on first use, and the drawing and box items of images.
#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/drawbatch.h"
#include "base/glstate.h"
#include "base/texture.h"
#include "gui/gui.h"
#include "gui/format.h"

// Image files become GL textures kept in parallel arrays, where one entry number gives the
// texture, its size and its file name. The drawing and item functions go through maketemptex,
// which hands back the entry already holding the name or loads the file into a free one, and then
// use that entry's texture. A non-null name marks an entry as taken, and FreeGUITex nulls it so
// the entry can be reused. Searches stop at highesttemptex, which grows as entries are added and
// is not lowered when they are freed.
i32 temptex[MAXTEMPTEX];
i32 temptexwidth[MAXTEMPTEX];
i32 temptexheight[MAXTEMPTEX];
char* temptexfilename[MAXTEMPTEX];
i32 highesttemptex = -1;

namespace {

// Equal to the size of the name buffers in the formatting functions below; change them together.
inline constexpr int TEMPTEXNAME_SIZE = 2500;

i32 findentry(const char* file) {
    for (i32 i = 0; i <= highesttemptex; i++) {
        if (temptexfilename[i] && strcmp(temptexfilename[i], file) == 0) return i;
    }
    return -1;
}

}  // namespace

i32 maketemptex(const char* file, i32 mipmaps, i32 repeat) {
    if (!file) return -1;
    i32 e = findentry(file);
    if (e >= 0) return e;
    Dbg_printf2("mtt: %s\n", file);
    if (!fileexist("%s", file)) {
        Dbg_printf("*** mtt: %s not found\n", file);
        return -1;
    }
    // Takes the first entry freed earlier, else the one after the highest: with 0 to 4 all taken,
    // e ends at 5.
    e = 0;
    while (e <= highesttemptex && temptexfilename[e]) e++;
    if (e >= MAXTEMPTEX) {
        Dbg_printf("*** ntt: too many\n");
        return -1;
    }
    temptex[e] = temptexwidth[e] = temptexheight[e] = 0;
    if (e > highesttemptex) highesttemptex = e;
    // usemipmaps is a global, so the caller's choice is set for this load alone and then put back.
    i32 oldmip = usemipmaps;
    usemipmaps = mipmaps;
    temptex[e] = CreateTexture(file, 4, 100, repeat);
    usemipmaps = oldmip;
    // The entry needs its own copy of the name, as callers pass local buffers that end with their
    // call.
    temptexfilename[e] = static_cast<char*>(mymalloc(TEMPTEXNAME_SIZE));
    strcut(temptexfilename[e], TEMPTEXNAME_SIZE, file);
    temptexwidth[e] = createtexture_width;
    temptexheight[e] = createtexture_height;
    return e;
}

void FreeGUITex(const char* file) {
    if (!file) return;
    i32 e = findentry(file);
    if (e < 0) return;
    Dbg_printf2("FreeGUITex: %s\n", file);
    if (temptex[e] != 0) {
        GLuint t = static_cast<GLuint>(temptex[e]);
        BatchFlush();  // queued draws may use it
        glDeleteTextures(1, &t);
        // GL may give a deleted texture name out again, so remembered texture state must not be
        // taken for the new texture's.
        ForgetGlStateTex();
    }
    myfree(temptexfilename[e]);
    temptexfilename[e] = nullptr;
    temptex[e] = temptexwidth[e] = temptexheight[e] = 0;
}

i32 filename2temptex(const char* file) { return file ? findentry(file) : -1; }

void DrawImageAdv(const char* file, i32 sx, i32 sy, i32 sw, i32 sh, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b,
                  f32 a) {
    if (!file) return;
    f32 xr = static_cast<f32>(gui_xres), yr = static_cast<f32>(gui_yres);
    // Images wholly off screen return before maketemptex, so they are not loaded until they come
    // into view.
    if (!(x + w > 0 && x < xr)) return;
    // A negative h puts y + h at the lower end: y = 100 with h = -40 covers 60 to 100.
    if (h > 0 ? !(y < yr && y + h > 0) : !(y + h < yr && y > 0)) return;
    i32 e = maketemptex(file, 1, 0);
    if (e < 0) return;
    i32 W = temptexwidth[e], H = temptexheight[e];
    if (W <= 0 || H <= 0) return;
    SetGlState(temptex[e], 22);
    glColor4f(r, g, b, a);
    f32 fw = static_cast<f32>(W), fh = static_cast<f32>(H);
    // Pixels become fractions of the image: on a 64-pixel width, sx = 16 and sw = 32 give 0.25 and
    // 0.5. DrawImage's 99999 is cut to the image's size and gives 1.
    DrawTexRectangle(x, y, w, h, static_cast<f32>(sx) / fw, static_cast<f32>(sy) / fh,
                     static_cast<f32>(sw < W ? sw : W) / fw, static_cast<f32>(sh < H ? sh : H) / fh);
}

void DrawImage(const char* file, f32 x, f32 y, f32 w, f32 h) {
    DrawImageAdv(file, 0, 0, 99999, 99999, x, y, w, h, 1, 1, 1, 1);
}

// Sets no colour and makes no screen test, unlike DrawImageAdv; s, t, ds and dt are passed on as
// texture fractions, not pixels.
void DrawTGARect(const char* file, i32 mipmaps, i32 repeat, f32 x, f32 y, f32 w, f32 h, f32 s, f32 t, f32 ds, f32 dt) {
    i32 e = maketemptex(file, mipmaps, repeat);
    if (e < 0) return;
    SetGlState(temptex[e], 22);
    DrawTexRectangle(x, y, w, h, s, t, ds, dt);
}

i32 AddGUIFramedTex2(const char* file, f32 x, f32 y, f32 w, f32 h, f32 bx, f32 by, f32 bw, f32 bh, f32 calpha0,
                     f32 calpha1, f32 balpha0, f32 balpha1) {
    i32 e = maketemptex(file, 0, 0);
    if (e < 0) return -1;
    return AddGUIFramedTex(temptex[e], x, y, w, h, bx, by, bw, bh, calpha0, calpha1, balpha0, balpha1);
}

i32 AddBoxTGACol(i32 id, f32 widthfactor, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) {
    char name[2500];
    GUIFORMAT(name, sizeof name, fmt);
    i32 e = maketemptex(name, 0, 0);
    if (e < 0) return -1;
    return AddBoxTexCol(id, widthfactor, temptex[e], 5, r, g, b, a);
}

i32 AddBoxTGA(i32 id, f32 widthfactor, i32 mipmaps, const char* fmt, ...) {
    char name[2500];
    GUIFORMAT(name, sizeof name, fmt);
    i32 e = maketemptex(name, mipmaps, 0);
    if (e < 0) return -1;
    f32 f = widthfactor;
    if (widthfactor == -1) {
        i32 W = temptexwidth[e], H = temptexheight[e];
        // A 128 x 64 image gives 2; an image without a size gives 1 rather than dividing by zero.
        f = W == 0 || H == 0 ? 1 : static_cast<f32>(W) / static_cast<f32>(H);
    }
    return AddBoxTex(id, f, temptex[e], 2);
}

i32 AddGUITGA(i32 id, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) {
    // Only the vertical position is tested, before the name is formatted or its file loaded.
    if (y > static_cast<f32>(gui_yres) || y + h < 0) return -1;
    char name[2500];
    GUIFORMAT(name, sizeof name, fmt);
    i32 e = maketemptex(name, 1, 0);
    if (e < 0) return -1;
    i32 i = AddGUITexPart(id, temptex[e], 0, x, y, w, h, 0, 0, 1, 1);
    if (i < 0) return i;
    guiarearec& ar = guiarea[i];
    ar.r = r;
    // A green of exactly 1 is stored as 0.99 unless the whole colour is opaque white: (1, 1, 1,
    // 0.5) changes, (1, 1, 1, 1) does not.
    ar.g = g == 1.0f && (r != 1.0f || b != 1.0f || a != 1.0f) ? 0.99f : g;
    ar.b = b;
    ar.a = a;
    ar.basealpha = a;
    return i;
}
