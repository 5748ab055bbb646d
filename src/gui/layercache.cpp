// Pictures of the window kept in an offscreen buffer and copied back whole: a copy of pixels costs
// the software renderer a fraction of drawing the layer's textured, blended quads again.
#include "gui/layercache.h"

#include <GL/gl.h>

#include "base/drawbatch.h"
#include "base/framecopy.h"
#include "base/platform.h"
#include "gui/gui.h"
#include "gui/primitives.h"

bool layercacheusable() { return FrameCopyReady(); }

bool layerrestore(layercache* c, const std::vector<u8>& key) {
    if (!c->valid || c->w != xres || c->h != yres || c->key != key) return false;
    BatchFlush();
    if (FrameRestore(c->slot, 0, 0, xres, yres, c->upsidedown)) return true;
    layerforget(c);  // the copy went with an old context or window size
    return false;
}

bool layerkeep(layercache* c, const std::vector<u8>& key) {
    c->valid = false;
    BatchFlush();
    if (!FrameSave(c->slot, 0, 0, xres, yres, c->upsidedown)) return false;
    c->w = xres;
    c->h = yres;
    c->key = key;
    c->valid = true;
    return true;
}

bool layerkeeprects(layercache* c, const std::vector<u8>& key, const std::vector<layerrect>& rects) {
    if (!c->valid || c->w != xres || c->h != yres) {
        layerforget(c);
        return false;
    }
    BatchFlush();
    for (const layerrect& r : rects)
        if (!FrameSave(c->slot, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, c->upsidedown)) {
            layerforget(c);
            return false;
        }
    c->key = key;
    return true;
}

bool layerrestorerect(layercache* c, const std::vector<u8>& key, const layerrect& r) {
    if (!c->valid || c->w != xres || c->h != yres || c->key != key) return false;
    if (BatchQueuing()) {
        // A blit sends the queue and makes the software renderer finish everything before it:
        // tens of microseconds each. The picture's texture drawn as one opaque quad, texel for
        // pixel (nearest, replaced, no blending), joins the queue instead.
        const u32 tex = FrameCopyTexture(c->slot);
        if (tex == 0) {
            layerforget(c);
            return false;
        }
        if (r.x1 <= r.x0 || r.y1 <= r.y0) return true;
        DrawScissorTest(false);
        BatchSetState(static_cast<i32>(tex), 6);
        const f32 x0 = static_cast<f32>(r.x0), x1 = static_cast<f32>(r.x1);
        const f32 y0 = static_cast<f32>(r.y0), y1 = static_cast<f32>(r.y1);
        const f32 w = static_cast<f32>(xres), h = static_cast<f32>(yres);
        const f32 qx[4] = {x0, x1, x1, x0}, qy[4] = {y0, y0, y1, y1};
        f32 t0 = y0 / h, t1 = y1 / h;
        if (c->upsidedown) t0 = 1 - t0, t1 = 1 - t1;
        const f32 qs[4] = {x0 / w, x1 / w, x1 / w, x0 / w}, qt[4] = {t0, t0, t1, t1};
        BatchQuad(BATCH_QUAD, qx, qy, qs, qt);
        return true;
    }
    BatchFlush();
    if (FrameRestore(c->slot, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, c->upsidedown)) return true;
    layerforget(c);
    return false;
}

void layerclearrect(const layerrect& r) {
    if (BatchQueuing()) {
        GLfloat c[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
        if (c[0] == 0 && c[1] == 0 && c[2] == 0) {
            // An opaque black rectangle leaves the colour a black clear does, without sending the
            // queue (a clear must go to GL between the queued draws).
            DrawScissorBox(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            DrawScissorTest(true);
            const f32 sx = static_cast<f32>(gui_xres) / static_cast<f32>(xres);
            const f32 sy = static_cast<f32>(gui_yres) / static_cast<f32>(yres);
            DrawColRect(static_cast<f32>(r.x0 - 1) * sx, static_cast<f32>(r.y0 - 1) * sy,
                        static_cast<f32>(r.x1 - r.x0 + 2) * sx, static_cast<f32>(r.y1 - r.y0 + 2) * sy, 0, 0, 0, 1);
            return;
        }
    }
    BatchSuspend();  // the queue goes first, then GL is current for the clear
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    glClear(GL_COLOR_BUFFER_BIT);
    BatchResume();
}

void layerforget(layercache* c) {
    c->w = c->h = 0;
    c->valid = false;
    c->key.clear();
}

bool layerdrawingwindow() {
    GLint fb = 0;
    glGetIntegerv(0x8CA6, &fb);  // GL_DRAW_FRAMEBUFFER_BINDING
    return fb == 0;
}
