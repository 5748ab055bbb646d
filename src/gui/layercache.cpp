// Pictures of the window kept in offscreen buffers and copied back whole: a copy of pixels costs
// the software renderer a fraction of drawing the layer's textured, blended quads again.
#include "gui/layercache.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include "base/drawbatch.h"
#include "base/platform.h"

namespace {

// Offscreen buffers are not part of GL 1.1: their functions are looked up once.
constexpr GLenum FRAMEBUFFER = 0x8D40, READ_FRAMEBUFFER = 0x8CA8, DRAW_FRAMEBUFFER = 0x8CA9, RENDERBUFFER = 0x8D41,
                 COLOR_ATTACHMENT0 = 0x8CE0, FRAMEBUFFER_COMPLETE = 0x8CD5;
using genfn = void (*)(GLsizei, GLuint*);
using delfn = void (*)(GLsizei, const GLuint*);
using bindfn = void (*)(GLenum, GLuint);
using isfn = GLboolean (*)(GLuint);
using storagefn = void (*)(GLenum, GLenum, GLsizei, GLsizei);
using attachfn = void (*)(GLenum, GLenum, GLenum, GLuint);
using statusfn = GLenum (*)(GLenum);
using blitfn = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

struct fbofns {
    genfn genfb = nullptr, genrb = nullptr;
    delfn delfb = nullptr, delrb = nullptr;
    bindfn bindfb = nullptr, bindrb = nullptr;
    isfn isfb = nullptr;
    storagefn storage = nullptr;
    attachfn attach = nullptr;
    statusfn status = nullptr;
    blitfn blit = nullptr;
    bool looked = false, ok = false;
};
fbofns fn;

template <typename T>
T lookup(const char* name) {
    return reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
}

bool havefbo() {
    if (!fn.looked) {
        fn.looked = true;
        fn.genfb = lookup<genfn>("glGenFramebuffers");
        fn.genrb = lookup<genfn>("glGenRenderbuffers");
        fn.delfb = lookup<delfn>("glDeleteFramebuffers");
        fn.delrb = lookup<delfn>("glDeleteRenderbuffers");
        fn.bindfb = lookup<bindfn>("glBindFramebuffer");
        fn.bindrb = lookup<bindfn>("glBindRenderbuffer");
        fn.isfb = lookup<isfn>("glIsFramebuffer");
        fn.storage = lookup<storagefn>("glRenderbufferStorage");
        fn.attach = lookup<attachfn>("glFramebufferRenderbuffer");
        fn.status = lookup<statusfn>("glCheckFramebufferStatus");
        fn.blit = lookup<blitfn>("glBlitFramebuffer");
        fn.ok = fn.genfb && fn.genrb && fn.delfb && fn.delrb && fn.bindfb && fn.bindrb && fn.isfb && fn.storage &&
                fn.attach && fn.status && fn.blit;
    }
    return fn.ok;
}

// A copy of the whole window between the window and an offscreen buffer, outside any scissor box.
void copywhole(GLuint from, GLuint to) {
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    fn.bindfb(READ_FRAMEBUFFER, from);
    fn.bindfb(DRAW_FRAMEBUFFER, to);
    fn.blit(0, 0, xres, yres, 0, 0, xres, yres, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    fn.bindfb(FRAMEBUFFER, 0);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// The cache's buffer exists in this context at the window's size.
bool current(const layercache* c) { return c->fbo && fn.isfb(c->fbo) && c->w == xres && c->h == yres; }

}  // namespace

bool layercacheusable() { return havefbo(); }

bool layerrestore(layercache* c, const std::vector<u8>& key) {
    if (!c->valid || !havefbo() || !current(c) || c->key != key) return false;
    BatchFlush();
    copywhole(c->fbo, 0);
    return true;
}

bool layerkeep(layercache* c, const std::vector<u8>& key) {
    c->valid = false;
    if (!havefbo() || xres <= 0 || yres <= 0) return false;
    if (!current(c)) {
        // A new context (the old names are gone with it) or a new window size: a new buffer.
        if (c->fbo && fn.isfb(c->fbo)) layerforget(c);
        c->fbo = c->rb = 0;
        fn.genfb(1, &c->fbo);
        fn.genrb(1, &c->rb);
        fn.bindrb(RENDERBUFFER, c->rb);
        fn.storage(RENDERBUFFER, GL_RGBA8, xres, yres);
        fn.bindrb(RENDERBUFFER, 0);
        fn.bindfb(FRAMEBUFFER, c->fbo);
        fn.attach(FRAMEBUFFER, COLOR_ATTACHMENT0, RENDERBUFFER, c->rb);
        const bool complete = fn.status(FRAMEBUFFER) == FRAMEBUFFER_COMPLETE;
        fn.bindfb(FRAMEBUFFER, 0);
        if (!complete) {
            layerforget(c);
            return false;
        }
        c->w = xres;
        c->h = yres;
    }
    BatchFlush();
    copywhole(0, c->fbo);
    c->key = key;
    c->valid = true;
    return true;
}

void layerforget(layercache* c) {
    if (havefbo() && c->fbo && fn.isfb(c->fbo)) {
        BatchFlush();
        fn.delfb(1, &c->fbo);
        fn.delrb(1, &c->rb);
    }
    c->fbo = c->rb = 0;
    c->w = c->h = 0;
    c->valid = false;
    c->key.clear();
}
