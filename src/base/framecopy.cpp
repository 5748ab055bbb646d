// Window copies in frame buffer objects: a texture per copy, blitted to and from the window.
#include "base/framecopy.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <SDL/SDL.h>
#include <dlfcn.h>

#include <cstring>

#include "base/glstate.h"
#include "base/platform.h"

namespace {

// Frame buffer objects (OpenGL 3.0 / ARB_framebuffer_object), looked up once per context.
using genfb_t = void (*)(GLsizei, GLuint*);
using delfb_t = void (*)(GLsizei, const GLuint*);
using bindfb_t = void (*)(GLenum, GLuint);
using fbtex_t = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
using fbstatus_t = GLenum (*)(GLenum);
using blitfb_t = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
genfb_t genfb = nullptr;
delfb_t delfb = nullptr;
bindfb_t bindfb = nullptr;
fbtex_t fbtex = nullptr;
fbstatus_t fbstatus = nullptr;
blitfb_t blitfb = nullptr;
bool looked = false;
i32 swapkeeps = -1;         // askdriver's answer for this context, -1 not asked yet
bool swapseenkept = false;  // FrameProbeKeptAcrossSwap saw the buffer kept in this context

constexpr GLenum FRAMEBUFFER = 0x8D40, READ_FRAMEBUFFER = 0x8CA8, DRAW_FRAMEBUFFER = 0x8CA9;
constexpr GLenum COLOR_ATTACHMENT0 = 0x8CE0, FRAMEBUFFER_COMPLETE = 0x8CD5;

struct copyrec {
    GLuint tex = 0, fbo = 0;
    i32 w = 0, h = 0;
};
copyrec copies[FRAMECOPIES];

template <typename T>
T proc(const char* name) {
    return reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
}

// Copy n at the window's size, made or made again when needed.
bool fit(i32 n) {
    copyrec& c = copies[n];
    if (c.fbo != 0 && c.w == xres && c.h == yres) return true;
    if (c.fbo == 0) {
        genfb(1, &c.fbo);
        glGenTextures(1, &c.tex);
    }
    glBindTexture(GL_TEXTURE_2D, c.tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Blue first, as windows hold their pixels, and no size asked: renderers that pick the
    // texture's layout by the data given pick the window's, and blits between the two are plain
    // copies.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, xres, yres, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    ForgetGlStateTex();
    bindfb(FRAMEBUFFER, c.fbo);
    fbtex(FRAMEBUFFER, COLOR_ATTACHMENT0, GL_TEXTURE_2D, c.tex, 0);
    const bool ok = fbstatus(FRAMEBUFFER) == FRAMEBUFFER_COMPLETE;
    bindfb(FRAMEBUFFER, 0);
    c.w = ok ? xres : 0;
    c.h = ok ? yres : 0;
    return ok;
}

// A blit between the window (fbo 0) and a copy, turned upside down when flip is set; the scissor
// test would cut it, so it is off. The rectangle is (x, y, w, h) in the source and lands at row
// toy of the destination.
void blit(GLuint from, GLuint to, i32 x, i32 y, i32 w, i32 h, bool flip = false, i32 toy = -1) {
    if (toy < 0) toy = y;
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (scissor) glDisable(GL_SCISSOR_TEST);
    bindfb(READ_FRAMEBUFFER, from);
    bindfb(DRAW_FRAMEBUFFER, to);
    blitfb(x, y, x + w, y + h, x, flip ? toy + h : toy, x + w, flip ? toy : toy + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bindfb(FRAMEBUFFER, 0);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// The rows of a window rectangle at row y, h high, in a copy held upside down.
i32 upsidedownrow(i32 y, i32 h) { return yres - y - h; }

}  // namespace

bool FrameCopyReady() {
    if (!looked) {
        looked = true;
        genfb = proc<genfb_t>("glGenFramebuffers");
        delfb = proc<delfb_t>("glDeleteFramebuffers");
        bindfb = proc<bindfb_t>("glBindFramebuffer");
        fbtex = proc<fbtex_t>("glFramebufferTexture2D");
        fbstatus = proc<fbstatus_t>("glCheckFramebufferStatus");
        blitfb = proc<blitfb_t>("glBlitFramebuffer");
    }
    return genfb && delfb && bindfb && fbtex && fbstatus && blitfb && xres > 0 && yres > 0;
}

bool FrameSave(i32 n, i32 x, i32 y, i32 w, i32 h, bool upsidedown) {
    if (n < 0 || n >= FRAMECOPIES || !FrameCopyReady() || !fit(n)) return false;
    if (w > 0 && h > 0) blit(0, copies[n].fbo, x, y, w, h, upsidedown, upsidedown ? upsidedownrow(y, h) : y);
    return true;
}

bool FrameRestore(i32 n, i32 x, i32 y, i32 w, i32 h, bool upsidedown) {
    if (n < 0 || n >= FRAMECOPIES || !FrameCopyReady()) return false;
    copyrec& c = copies[n];
    if (c.fbo == 0 || c.w != xres || c.h != yres) return false;
    if (!glIsTexture(c.tex)) {
        // A new GL context without FrameCopyForgetGL: the copy went with the old one.
        c = copyrec{};
        return false;
    }
    if (w > 0 && h > 0) {
        if (upsidedown)
            blit(c.fbo, 0, x, upsidedownrow(y, h), w, h, true, y);
        else
            blit(c.fbo, 0, x, y, w, h);
    }
    return true;
}

bool FramePut(i32 n, i32 x, i32 y, i32 w, i32 h, const u8* bgra) {
    if (n < 0 || n >= FRAMECOPIES || !FrameCopyReady() || !fit(n)) return false;
    if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > xres || y + h > yres) return false;
    glBindTexture(GL_TEXTURE_2D, copies[n].tex);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    glPopClientAttrib();
    ForgetGlStateTex();
    // Turned upside down by the blit: a renderer that keeps the window's rows top first (Mesa's)
    // then copies the rows as they are.
    blit(copies[n].fbo, 0, x, y, w, h, true);
    return true;
}

u32 FrameCopyTexture(i32 n) {
    if (n < 0 || n >= FRAMECOPIES || !FrameCopyReady()) return 0;
    copyrec& c = copies[n];
    if (c.fbo == 0 || c.w != xres || c.h != yres) return 0;
    if (!glIsTexture(c.tex)) {
        c = copyrec{};
        return 0;
    }
    return c.tex;
}

void FrameRead(std::vector<u8>& pixels) { FrameReadRect(0, 0, xres, yres, pixels); }

void FrameReadRect(i32 x, i32 y, i32 w, i32 h, std::vector<u8>& pixels) {
    const size_t n = static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * 4;
    pixels.resize(n);
    if (n == 0) return;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
}

void FrameCopyForgetGL() {
    for (copyrec& c : copies) {
        if (c.fbo != 0 && delfb) delfb(1, &c.fbo);
        if (c.tex != 0) glDeleteTextures(1, &c.tex);
        c = copyrec{};
    }
    ForgetGlStateTex();
    looked = false;
    swapkeeps = -1;
    swapseenkept = false;
}

namespace {

constexpr int BACK_BUFFER_AGE = 0x20F4;                  // GLX_EXT_buffer_age
constexpr int SWAP_METHOD = 0x8060, SWAP_COPY = 0x8062;  // GLX_OML_swap_method

bool hasextension(const char* list, const char* name) {
    const size_t n = strlen(name);
    for (const char* p = list ? strstr(list, name) : nullptr; p; p = strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == 0)) return true;
    return false;
}

// 1: the window's configuration swaps by copy; 2: ask the buffer's age at each frame; 0 neither.
i32 askdriver() {
    Display* d = glXGetCurrentDisplay();
    const GLXDrawable w = glXGetCurrentDrawable();
    if (!d || !w) return 0;
    const char* ext = glXQueryExtensionsString(d, DefaultScreen(d));
    if (hasextension(ext, "GLX_OML_swap_method")) {
        unsigned id = 0;
        glXQueryDrawable(d, w, GLX_FBCONFIG_ID, &id);
        const int want[] = {GLX_FBCONFIG_ID, static_cast<int>(id), None};
        int n = 0;
        GLXFBConfig* configs = id != 0 ? glXChooseFBConfig(d, DefaultScreen(d), want, &n) : nullptr;
        int method = 0;
        if (configs && n == 1) glXGetFBConfigAttrib(d, configs[0], SWAP_METHOD, &method);
        // The list is Xlib's to free; Xlib is loaded with the window.
        using xfree_t = int (*)(void*);
        if (auto xfree = reinterpret_cast<xfree_t>(dlsym(RTLD_DEFAULT, "XFree")); configs && xfree) xfree(configs);
        if (method == SWAP_COPY) return 1;
    }
    return hasextension(ext, "GLX_EXT_buffer_age") ? 2 : 0;
}

// True when the back buffer holds the frame just shown: its age is the number of swaps since its
// contents were drawn, 0 unknown (never swapped, or a new buffer).
bool newestback() {
    unsigned age = 0;
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), BACK_BUFFER_AGE, &age);
    return age == 1;
}

}  // namespace

bool FrameKeptAcrossSwap() {
    if (swapkeeps < 0) swapkeeps = askdriver();
    return swapkeeps == 1 || (swapkeeps == 2 && newestback()) || (swapkeeps == 0 && swapseenkept);
}

void FrameProbeKeptAcrossSwap() {
    swapseenkept = false;
    if (swapkeeps < 0) swapkeeps = askdriver();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Display* d = glXGetCurrentDisplay();
    const GLXDrawable w = glXGetCurrentDrawable();
    if (swapkeeps != 0 || !renderer || !d || !w) return;
    if (!strstr(renderer, "llvmpipe") && !strstr(renderer, "softpipe")) return;
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] < 1 || vp[3] < 1) return;
    const GLint at[5][2] = {{vp[0], vp[1]},
                            {vp[0] + vp[2] - 1, vp[1]},
                            {vp[0] + vp[2] / 2, vp[1] + vp[3] / 2},
                            {vp[0], vp[1] + vp[3] - 1},
                            {vp[0] + vp[2] - 1, vp[1] + vp[3] - 1}};
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Three swaps of three near-black windows: each must still be there after its swap, which a
    // chain of buffers taking turns would not show. Swapped straight through GLX, so the probe
    // counts as no frame of the game's.
    bool kept = true;
    for (int k = 1; k <= 3 && kept; k++) {
        glClearColor(0, 0, static_cast<f32>(k) / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glXSwapBuffers(d, w);
        for (const auto& p : at) {
            u8 px[4] = {0, 0, 0, 0};
            glReadPixels(p[0], p[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
            kept = kept && px[0] == 0 && px[1] == 0 && px[2] == k;
        }
    }
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopClientAttrib();
    glPopAttrib();
    swapseenkept = kept;
}
