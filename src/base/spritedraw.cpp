// Sprite fetch and sprite draws.
#include "base/drawbatch.h"
#include "base/spritedraw.h"

#include <cmath>

#include <GL/gl.h>

#include "base/glstate.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "base/tcs.h"
#include "base/image.h"
#include "base/texture.h"

// Turns a file and sprite number into a GL texture and draws it as one quad. A draw checks its
// numbers, binds through FetchSprite, which makes the texture when no slot holds it, and scales
// sprite-space coordinates to xres by yres. Quads whose corners are worked out here go through
// sendquad and can join the batch queue; draws that use GL's matrix or the 3-D view suspend the
// batch around themselves. The fetch also records the sprite's size, so it has to come before
// spritewidth and spriteheight are read.
i32 sprites_xres = 800, sprites_yres = 600;

namespace {

struct TexRule {
    i32 texmode, colourmode, brightness;
};

// Splits a reduced alpha mode into the arguments of the texture makers. Mode 6 is mode 4 at
// brightness 200, mode 7 is mode 4 with colour mode 3, and mode 8 is mode 3 with colour mode 2;
// other modes pass through at brightness 100.
TexRule texrule(i32 r) {
    switch (r) {
        case 6:
            return {4, 0, 200};
        case 7:
            return {4, 3, 100};
        case 8:
            return {3, 2, 100};
        default:
            return {r, 0, 100};
    }
}

// GL state mode of the plain draws, and of the skewed, rotated and part draws.
i32 plainglmode(i32 mode) {
    switch (mode) {
        case 0:
            return 0;
        case 8:
        case 14:
        case 15:
            return 5;
        case 24:
            return 24;
        default:
            return 2;
    }
}

// Tells fewer modes apart than plainglmode: 8, 15 and 24 come out as state 2 here, so mode 24 is
// additive only in the plain draws.
i32 otherglmode(i32 mode) { return mode == 0 ? 0 : mode == 14 ? 5 : 2; }

// The casts keep the fraction: with xres 1200 and a space 800 wide the factor is 1.5, and x = 100
// lands at 150.
inline f32 xscale() { return static_cast<f32>(xres) / static_cast<f32>(sprites_xres); }
inline f32 yscale() { return static_cast<f32>(yres) / static_cast<f32>(sprites_yres); }

// Fetches and binds; returns the flat index of the sprite for its fetched size.
i32 bindsprite(i32 file, i32 nr, i32 mode, i32 glmode) {
    // The slot holds good only until a later fetch of the same sprite takes it for another mode,
    // so the texture is looked up at once.
    const i32 slot = FetchSprite(file, nr, mode);
    SetGlState(static_cast<i32>(GetSpriteTex(file, nr, slot)), glmode);
    return file * SPRPERFILE + nr;
}

// Draws a part of the rectangle around the origin the caller has translated to. centre is the
// fraction of the rectangle that lies on that origin: with w = 40 and a scale of 1, the full part
// 0 .. 1 runs from -20 to 20 for centre 0.5 and from 0 to 40 for centre 0. A zero w or h takes the
// fetched size, so the sprite must be bound first.
void partquad(i32 idx, f32 w, f32 h, f32 fx0, f32 fx1, f32 fy0, f32 fy1, f32 tx0, f32 tx1, f32 ty0, f32 ty1,
              f32 centre) {
    if (w == 0) w = spritewidth[idx];
    if (h == 0) h = spriteheight[idx];
    const f32 sx = xscale(), sy = yscale();
    const f32 x0 = (fx0 - centre) * w * sx, x1 = (fx1 - centre) * w * sx;
    const f32 y0 = (fy0 - centre) * h * sy, y1 = (fy1 - centre) * h * sy;
    glBegin(GL_QUADS);
    glTexCoord2f(tx0, ty0);
    glVertex2f(x0, y0);
    glTexCoord2f(tx1, ty0);
    glVertex2f(x1, y0);
    glTexCoord2f(tx1, ty1);
    glVertex2f(x1, y1);
    glTexCoord2f(tx0, ty1);
    glVertex2f(x0, y1);
    glEnd();
}

void checkfile(i32 file) { bug2(file < 0 || file >= SPRFILES, "bad sprite filenbr"); }

// A quad of corners (x, y) with texture coordinates (s, t): queued while draws are queued, else
// drawn at once from the same corners, so that both give the same pixels.
void sendquad(const f32 x[4], const f32 y[4], const f32 s[4], const f32 t[4]) {
    if (BatchQueuing()) {
        BatchQuad(BATCH_QUAD, x, y, s, t);
        return;
    }
    glBegin(GL_QUADS);
    for (i32 i = 0; i < 4; i++) {
        glTexCoord2f(s[i], t[i]);
        glVertex2f(x[i], y[i]);
    }
    glEnd();
}

}  // namespace

// Returns the slot that already holds the sprite in this mode; failing that, makes the texture in
// the first empty slot, or in a random one when all are taken. wrap counts only when the texture
// is made: a cached one is returned whatever wrap it was made with.
i32 FetchSpriteAdvanced(i32 file, i32 nr, i32 mode, i32 wrap) {
    if (file < 0 || file >= SPRFILES || nr < 0 || nr >= SPRPERFILE) bugv("fsa: bad sprite %d %d", file, nr);
    // The reduced mode is the cache key: 14 becomes 4, so both share one texture, while 24 becomes
    // 14 and gets its own.
    const i32 r = mode >= 10 ? mode - 10 : mode;
    const i32 idx = file * SPRPERFILE + nr;
    u8* modes = spritealphamode[idx];
    i32 slot = -1;
    for (i32 s = 0; s < SPRSLOTS; s++)
        if (GetSpriteTex(file, nr, s) && modes[s] == static_cast<u8>(r)) return s;
    for (i32 s = 0; s < SPRSLOTS && slot < 0; s++)
        if (!GetSpriteTex(file, nr, s)) slot = s;
    if (slot < 0) slot = vfxrealrand(SPRSLOTS);
    if (GLuint old = GetSpriteTex(file, nr, slot)) {
        BatchFlush();  // queued draws may use it
        glDeleteTextures(1, &old);
        // GL may give the freed name to the next texture, so a remembered binding of it must not
        // pass for the new one.
        ForgetGlStateTex();
    }

    usetexcompression = sprites_texcompression;
    const TexRule rule = texrule(r);
    if (r == 8) cst_red = cst_green = cst_blue = 0;

    i32 tex = 0, w = 0, h = 0;
    const i32 rep = findreplacement(file, nr);
    // A replacement picture stands in for the size as well as the pixels, and the archive is then
    // not loaded at all. Bit 0 of the flags marks double-size art: a 128 x 64 picture is recorded
    // as 64 x 32, while its texture is made from the whole picture.
    if (rep >= 0) {
        bug2(tgafileinfo(reppic[rep], &w, &h) < 0, "FSA: Bad tga file");
        tex = CreateTexture(reppic[rep], rule.texmode, rule.brightness, wrap);
        if (repspec[rep] & 1) {
            w /= 2;
            h /= 2;
        }
    } else {
        // Loads the archive if it is not in memory yet; the address is asked for afterwards
        // because TRSAddress does not load.
        CacheTRSFile(file);
        const void* trs = TRSAddress(file);
        bug2(trs == nullptr, "fsa: bug");
        const i32 count = SprFileSize(trs);
        if (nr >= count) {
            for (i32 i = 0; i <= highestrep; i++) Dbg_printf("%d:%d -> %s\n", repfile[i], repspr[i], reppic[i]);
            Dbg_printf("*** Error sprnbr %d, max %d, file %d\n", nr, count, file);
            bug("sprnbr too high for this file");
        }
        w = SprWidth(trs, nr);
        h = SprHeight(trs, nr);
        tex = CreateMirkTexture(trs, nr, rule.texmode, rule.colourmode, rule.brightness, wrap);
        if (SprSpec(trs, nr) & 1) {
            w /= 2;
            h /= 2;
        }
    }
    spritewidth[idx] = static_cast<i16>(w);
    spriteheight[idx] = static_cast<i16>(h);
    PutSpriteTex(file, nr, slot, static_cast<u32>(tex));
    modes[slot] = static_cast<u8>(r);
    return slot;
}

i32 FetchSprite(i32 file, i32 nr, i32 mode) { return FetchSpriteAdvanced(file, nr, mode, 0); }

void DrawSpriteAdvanced(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 u, f32 v) {
    checkfile(file);
    if (nr < 0 || nr >= SPRPERFILE) bugv("dsa: bad spritenbr %d %d", file, nr);
    bindsprite(file, nr, mode, plainglmode(mode));
    const f32 sx = xscale(), sy = yscale();
    const f32 x0 = x * sx, x1 = (x + w) * sx, y0 = y * sy, y1 = (y + h) * sy;
    f32 s0 = 0, s1 = u, t1 = v;
    // Mirroring swaps the left and right texture edges and takes the full height, whatever v was
    // given.
    if (u == -1.0f) {
        s0 = 1;
        s1 = 0;
        t1 = 1;
    }
    const f32 qx[4] = {x0, x1, x1, x0}, qy[4] = {y0, y0, y1, y1};
    const f32 qs[4] = {s0, s1, s1, s0}, qt[4] = {0, 0, t1, t1};
    sendquad(qx, qy, qs, qt);
}

void DrawSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h) {
    DrawSpriteAdvanced(file, nr, mode, x, y, w, h, 1, 1);
}

void DrawBCSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h) {
    // The offset needs the real width: x = 100 with w = 40 covers 80 .. 120, and a w of 0 is not
    // replaced by the fetched size here.
    DrawSpriteAdvanced(file, nr, mode, x - 0.5f * w, y, w, h, 1, 1);
}

void DrawSkewedSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 skew) {
    checkfile(file);
    bug2(nr < 0 || nr >= SPRPERFILE, "dss: bad spritenbr");
    bindsprite(file, nr, mode, otherglmode(mode));
    const f32 sx = xscale(), sy = yscale();
    // skew is in sprite units and moves only the top corners: x = 100, w = 40, skew = 10 gives a
    // bottom edge 100 .. 140 and a top edge 110 .. 150.
    const f32 qx[4] = {x * sx, (x + w) * sx, (x + w + skew) * sx, (x + skew) * sx};
    const f32 qy[4] = {y * sy, y * sy, (y + h) * sy, (y + h) * sy};
    const f32 qs[4] = {0, 1, 1, 0}, qt[4] = {0, 0, 1, 1};
    sendquad(qx, qy, qs, qt);
}

void DrawCSpritePart(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 angle, f32 fx0, f32 fx1, f32 fy0,
                     f32 fy1, f32 tx0, f32 tx1, f32 ty0, f32 ty1) {
    checkfile(file);
    bug2(nr < 0 || nr >= SPRPERFILE, "dcsp: bad spritenbr");
    // Turned by GL's own matrix: drawn at once, after what is queued.
    BatchSuspend();
    const i32 idx = bindsprite(file, nr, mode, otherglmode(mode));
    // GL applies the later call to the corners first: they turn about the origin and then move to
    // (x, y). glRotatef turns counterclockwise for positive angles, hence the minus sign.
    glPushMatrix();
    glTranslatef(x * xscale(), y * yscale(), 0);
    glRotatef(-angle, 0, 0, 1);
    partquad(idx, w, h, fx0, fx1, fy0, fy1, tx0, tx1, ty0, ty1, 0.5f);
    glPopMatrix();
    BatchResume();
}

void DrawCSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 angle) {
    DrawCSpritePart(file, nr, mode, x, y, w, h, angle, 0, 1, 0, 1, 0, 1, 0, 1);
}

void DrawCSpriteQueued(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 angle) {
    checkfile(file);
    bug2(nr < 0 || nr >= SPRPERFILE, "dcsp: bad spritenbr");
    const i32 idx = bindsprite(file, nr, mode, otherglmode(mode));
    if (w == 0) w = spritewidth[idx];
    if (h == 0) h = spriteheight[idx];
    const f32 sx = xscale(), sy = yscale();
    const f32 hx = 0.5f * w * sx, hy = 0.5f * h * sy, cx = x * sx, cy = y * sy;
    // Clockwise by angle degrees about the centre, as DrawCSprite's matrix turns it.
    const f64 a = -static_cast<f64>(angle) * 3.14159265358979323846 / 180;
    const f32 c = static_cast<f32>(std::cos(a)), s = static_cast<f32>(std::sin(a));
    const f32 px[4] = {-hx, hx, hx, -hx}, py[4] = {-hy, -hy, hy, hy};
    f32 qx[4], qy[4];
    for (i32 i = 0; i < 4; i++) {
        // For angle 90, c is 0 and s is -1, so a corner offset of (10, 0) becomes (0, -10): right
        // turns to down, which is clockwise. The offsets are scaled before the turn, as in
        // partquad.
        qx[i] = cx + c * px[i] - s * py[i];
        qy[i] = cy + s * px[i] + c * py[i];
    }
    const f32 qs[4] = {0, 1, 1, 0}, qt[4] = {0, 0, 1, 1};
    sendquad(qx, qy, qs, qt);
}

void DrawSpritePart(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 fx0, f32 fx1, f32 fy0, f32 fy1, f32 tx0,
                    f32 tx1, f32 ty0, f32 ty1) {
    checkfile(file);
    bug2(nr < 0 || nr >= SPRPERFILE, "dcsp: bad spritenbr");
    BatchSuspend();
    const i32 idx = bindsprite(file, nr, mode, otherglmode(mode));
    glPushMatrix();
    glTranslatef(x * xscale(), y * yscale(), 0);
    partquad(idx, w, h, fx0, fx1, fy0, fy1, tx0, tx1, ty0, ty1, 0.0f);
    glPopMatrix();
    BatchResume();
}

void Draw3dSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 z, f32 w, f32 h) {
    checkfile(file);
    if (nr < 0 || nr >= SPRPERFILE) {
        Dbg_printf("Draw3dSprite %d %d\n", file, nr);
        bug("d3ds: bad spritenbr");
    }
    BatchSuspend();
    bindsprite(file, nr, mode, 20);
    // x is the middle and y the bottom edge: x = 5 with w = 2 covers 4 .. 6. The corners go
    // through whatever matrices the caller has set, and a zero size is not filled in.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(x - w / 2, y, z);
    glTexCoord2f(1, 0);
    glVertex3f(x + w / 2, y, z);
    glTexCoord2f(1, 1);
    glVertex3f(x + w / 2, y + h, z);
    glTexCoord2f(0, 1);
    glVertex3f(x - w / 2, y + h, z);
    glEnd();
    BatchResume();
}
