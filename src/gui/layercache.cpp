// Pictures of the window kept in an offscreen buffer and copied back whole: a copy of pixels costs
// the software renderer a fraction of drawing the layer's textured, blended quads again.
#include "gui/layercache.h"

#include "base/drawbatch.h"
#include "base/framecopy.h"
#include "base/platform.h"

bool layercacheusable() { return FrameCopyReady(); }

bool layerrestore(layercache* c, const std::vector<u8>& key) {
    if (!c->valid || c->w != xres || c->h != yres || c->key != key) return false;
    BatchFlush();
    if (FrameRestore(FRAMECOPY_LAYER, 0, 0, xres, yres)) return true;
    layerforget(c);  // the copy went with an old context or window size
    return false;
}

bool layerkeep(layercache* c, const std::vector<u8>& key) {
    c->valid = false;
    BatchFlush();
    if (!FrameSave(FRAMECOPY_LAYER, 0, 0, xres, yres)) return false;
    c->w = xres;
    c->h = yres;
    c->key = key;
    c->valid = true;
    return true;
}

void layerforget(layercache* c) {
    c->w = c->h = 0;
    c->valid = false;
    c->key.clear();
}
