// The nebula layers: geometry, colours, fades and drawing.
#include "gui/nebula.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/glstate.h"
#include "base/maths.h"
#include "base/platform.h"
#include "base/texture.h"
#include "base/paths.h"
#include "gui/hooks.h"
#include "gui/optionaltex.h"

i32 highestneb = -1;
f32 nebxoffs[MAXNEBULAS], nebyoffs[MAXNEBULAS];
f32 nebscale[MAXNEBULAS];
f32 nebwidth[MAXNEBULAS], nebheight[MAXNEBULAS];
f32 nebcol[MAXNEBULAS][4];
f32 newcol[MAXNEBULAS][4];
i32 fadeneb = 0;
i32 nebtex1 = 0, nebtex2 = 0, nebtex3 = 0, nebtex4 = 0;

namespace {

// The four pictures: moss, cloud, leaves, death.
constexpr const char* nebfiles[4] = {"moss.tga", "cloud.tga", "leaves.tga", "death.tga"};
optionaltex nebtex[4];
i32 lastplayer = -999;

// Picture of each layer: 0 moss, 1 leaves, 2 death, 3 and 4 cloud.
constexpr i32 layerpicture(i32 layer) { return layer == 0 ? 0 : layer == 1 ? 2 : layer == 2 ? 3 : 1; }

void publish() {
    nebtex1 = nebtex[0].tex;
    nebtex2 = nebtex[1].tex;
    nebtex3 = nebtex[2].tex;
    nebtex4 = nebtex[3].tex;
}

// 1 when picture k is ready or missing; mipmaps are the caller's to switch.
i32 request(i32 k) {
    char file[FILEPATH_SIZE + 16];
    datafile(file, nebfiles[k]);
    const i32 r = requestoptionaltex(nebtex[k], file, 6, 100, 1, opengl_maxtexsize);
    publish();
    return r;
}

f32 clamp01(f32 v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// On a software renderer the layers are added up at half the window's size in a texture of their
// own, which one quad then adds to the window, smoothed: the pictures are stretched six times and
// more across the window, so the picture is the same within a few levels, and the rasteriser
// blends a quarter of the pixels four times and the window's once instead of all of them four
// times. Frame buffer objects are looked up once per GL context.
using genfb_t = void (*)(GLsizei, GLuint*);
using delfb_t = void (*)(GLsizei, const GLuint*);
using bindfb_t = void (*)(GLenum, GLuint);
using fbtex_t = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
using fbstatus_t = GLenum (*)(GLenum);
constexpr GLenum FRAMEBUFFER = 0x8D40, FRAMEBUFFER_BINDING = 0x8CA6, COLOR_ATTACHMENT0 = 0x8CE0,
                 FRAMEBUFFER_COMPLETE = 0x8CD5;
struct halfrec {
    i32 use = -1;  // -1 not asked in this context, 0 draw the layers straight, 1 at half size
    genfb_t genfb = nullptr;
    delfb_t delfb = nullptr;
    bindfb_t bindfb = nullptr;
    fbtex_t fbtex = nullptr;
    fbstatus_t fbstatus = nullptr;
    GLuint fbo = 0, tex = 0;
    i32 w = 0, h = 0;  // the texture's size, half the window's (rounded up)
};
halfrec half;
i32 nebulahalfswitch = -1;  // NebulaAtHalfSize: -1 as the renderer says, 0 never, 1 always

template <typename T>
T glproc(const char* name) {
    return reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
}

bool softwarerenderer() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r && (std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe"));
}

// The half-size target at the window's size, made or made again; false when the layers are to be
// drawn straight.
bool halftarget() {
    if (half.use < 0) {
        half.genfb = glproc<genfb_t>("glGenFramebuffers");
        half.delfb = glproc<delfb_t>("glDeleteFramebuffers");
        half.bindfb = glproc<bindfb_t>("glBindFramebuffer");
        half.fbtex = glproc<fbtex_t>("glFramebufferTexture2D");
        half.fbstatus = glproc<fbstatus_t>("glCheckFramebufferStatus");
        const bool have = half.genfb && half.delfb && half.bindfb && half.fbtex && half.fbstatus;
        half.use = have && (nebulahalfswitch == 1 || (nebulahalfswitch < 0 && softwarerenderer())) ? 1 : 0;
    }
    if (half.use != 1) return false;
    const i32 w = (xres + 1) / 2, h = (yres + 1) / 2;
    if (half.fbo != 0 && half.w == w && half.h == h) return true;
    if (half.fbo == 0) {
        half.genfb(1, &half.fbo);
        glGenTextures(1, &half.tex);
    }
    glBindTexture(GL_TEXTURE_2D, half.tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ForgetGlStateTex();
    half.bindfb(FRAMEBUFFER, half.fbo);
    half.fbtex(FRAMEBUFFER, COLOR_ATTACHMENT0, GL_TEXTURE_2D, half.tex, 0);
    const bool ok = half.fbstatus(FRAMEBUFFER) == FRAMEBUFFER_COMPLETE;
    half.bindfb(FRAMEBUFFER, 0);
    half.w = ok ? w : 0;
    half.h = ok ? h : 0;
    if (!ok) half.use = 0;
    return ok;
}

void droptarget() {
    if (half.fbo != 0 && half.delfb) half.delfb(1, &half.fbo);
    if (half.tex != 0) glDeleteTextures(1, &half.tex);
    half = halfrec{};
}

}  // namespace

void NebulaAtHalfSize(i32 mode) {
    nebulahalfswitch = mode;
    half.use = -1;
}

void CreateNebulas() {
    highestneb = 4;
    Dbg_printf("highestneb %d\n", highestneb);
    for (i32 i = 0; i <= highestneb; i++) {
        nebxoffs[i] = vfxfrand();
        nebyoffs[i] = vfxfrand();
        Dbg_printf("nebulaoffs %f %f\n", static_cast<f64>(nebxoffs[i]), static_cast<f64>(nebyoffs[i]));
        nebscale[i] = vfxfrand() + 1.0f;
        nebwidth[i] = vfxfrand() * 0.4f + 0.3f;
        nebheight[i] = (vfxfrand() - 0.5f) * 0.2f + nebwidth[i];
    }
    nebscale[0] = 0.2f;
    nebscale[1] = 0.15f;
    nebscale[2] = 0.25f;
    for (i32 i = 0; i < 3; i++) {
        const f32 base = i == 2 ? 0.4f : 0.3f;
        nebwidth[i] = (vfxfrand() - 0.5f) * 0.1f + base;
        nebheight[i] = (vfxfrand() - 0.5f) * 0.1f + base;
    }
    RandomNebulaColors(0);
    for (i32 i = 0; i <= highestneb; i++)
        for (i32 c = 0; c < 4; c++) nebcol[i][c] = newcol[i][c];
}

void RandomNebulaColors(i32 mode) {
    // The hue family is a visual choice and comes from the screen's generator, so that showing a
    // backdrop never moves the game's dice.
    i32 k = vfxrealrand(3);
    if (mode == 1 && k == 1) k = 3;
    for (i32 i = 0; i <= highestneb; i++) {
        f32 r, g, b;
        for (;;) {
            const f32 f1 = vfxfrand(), f2 = vfxfrand(), f3 = vfxfrand();
            switch (k) {
                case 0:
                    r = 0.2f * f1, g = f2, b = f3;
                    break;
                case 1:
                    r = f1, g = 0.25f + 0.5f * f2, b = f3;
                    break;
                case 2:
                    r = f1, g = f2, b = 0.2f * f3;
                    break;
                default:
                    r = f1, g = 0.2f * f2, b = f3;
                    break;
            }
            if (mode != 0) break;
            const f32 L = 0.3f * r + 0.4f * g + 0.3f * b;
            if (i < 2 ? (L >= 0.3f && L <= 0.6f) : (L >= 0.2f && L < 0.4f)) break;
        }
        if (mode == 1) {
            r *= 0.5f;
            g *= 0.5f;
            b *= 0.5f;
        }
        newcol[i][0] = r;
        newcol[i][1] = g;
        newcol[i][2] = b;
        newcol[i][3] = 0.15f;
    }
    if (mode == 0) {
        if (vfxrealrand(100) <= 24)
            newcol[0][3] = 0.25f;
        else if (vfxrealrand(100) <= 24)
            newcol[1][3] = 0.25f;
        newcol[2][3] = 0;
    } else {
        newcol[1][3] = 0;
        newcol[2][3] = 0.2f;
    }
}

void FadeNebula(i32 p) {
    if (p > 20) p = 20;
    if (p == lastplayer) return;
    if (p == -2) {
        RandomNebulaColors(1);
    } else if (p < 0) {
        RandomNebulaColors(0);
    } else {
        static constexpr f32 none[3] = {0, 0, 0};
        const f32* col = guihooks.playercolour ? guihooks.playercolour(p) : nullptr;
        if (!col) col = none;
        for (i32 i = 0; i <= highestneb; i++) {
            newcol[i][3] = i == 2 ? 0.0f : 0.15f;
            if (i == 2) continue;
            for (i32 c = 0; c < 3; c++) newcol[i][c] = clamp01(col[c] + (vfxfrand() - 0.5f) * 0.25f);
        }
    }
    fadeneb = 1;
    lastplayer = p;
}

void UpdateNebula(i32 ms) {
    if (ms < 1 || !fadeneb) return;
    const f32 step = static_cast<f32>(ms) * 0.0005f;
    bool changed = false;
    for (i32 i = 0; i <= highestneb; i++)
        for (i32 c = 0; c < 4; c++) {
            f32& v = nebcol[i][c];
            const f32 t = newcol[i][c];
            if (v == t) continue;
            v = v < t ? std::fmin(v + step, t) : std::fmax(v - step, t);
            changed = true;
        }
    if (!changed) fadeneb = 0;
}

namespace {

// The layers' pictures asked for; false while one is still loading or none would show.
bool layersready() {
    usemipmaps = 0;
    // Every needed picture is asked for in the same frame, so that they load side by side.
    i32 ready = request(0);
    ready &= request(1);
    if (highestneb >= 1 && nebcol[1][3] > 0) ready &= request(2);
    if (highestneb >= 2 && nebcol[2][3] > 0) ready &= request(3);
    usemipmaps = 1;
    return ready && NebulaShowsALayer();
}

// Draws the layers over the viewport (the window's size in GUI pixels), shifted by (a, b).
void drawlayers(f32 a, f32 b) {
    const f32 W = static_cast<f32>(xres), H = static_cast<f32>(yres);
    const f32 aspect = NebulaAspect();
    for (i32 i = 0; i <= highestneb; i++) {
        if (nebcol[i][3] <= 0) continue;
        const i32 tex = nebtex[layerpicture(i)].tex;
        if (tex == 0) continue;  // the picture is missing
        SetGlState(tex, 24);
        glColor4f(nebcol[i][0], nebcol[i][1], nebcol[i][2], nebcol[i][3]);
        const f32 uL = nebscale[i] * a * 0.00004f + nebxoffs[i], vB = nebscale[i] * b * 0.00004f + nebyoffs[i];
        const f32 uR = uL + aspect * nebwidth[i], vT = vB + nebheight[i];
        glBegin(GL_QUADS);
        glTexCoord2f(uL, vB);
        glVertex2f(0, 0);
        glTexCoord2f(uR, vB);
        glVertex2f(W, 0);
        glTexCoord2f(uR, vT);
        glVertex2f(W, H);
        glTexCoord2f(uL, vT);
        glVertex2f(0, H);
        glEnd();
    }
}

// The layers added up in the half-size target; the window stays the drawing target.
void drawlayershalf(f32 a, f32 b) {
    GLint drawing = 0, viewport[4] = {0, 0, xres, yres};
    glGetIntegerv(FRAMEBUFFER_BINDING, &drawing);
    glGetIntegerv(GL_VIEWPORT, viewport);
    half.bindfb(FRAMEBUFFER, half.fbo);
    glViewport(0, 0, half.w, half.h);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawlayers(a, b);
    half.bindfb(FRAMEBUFFER, static_cast<GLuint>(drawing));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// The half-size sum onto the window as it is: mode 2 textures with GL_REPLACE, added here.
void addhalf() {
    const f32 W = static_cast<f32>(xres), H = static_cast<f32>(yres);
    SetGlState(static_cast<i32>(half.tex), 2);
    glBlendFunc(GL_ONE, GL_ONE);
    const f32 uR = W / static_cast<f32>(2 * half.w), vT = H / static_cast<f32>(2 * half.h);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(uR, 0);
    glVertex2f(W, 0);
    glTexCoord2f(uR, vT);
    glVertex2f(W, H);
    glTexCoord2f(0, vT);
    glVertex2f(0, H);
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

bool halfdrawn = false;  // the half-size target holds the sum NebulaToMemory read

// The half-size sum (hw x hh, rows bottom first) stretched to the window's w x h (rows top first)
// as addhalf's quad shows it over black: window pixel x samples the sum at x / 2 - 1/4, linearly
// filtered and clamped to its edges, so 3/4 of the nearest texel and 1/4 of the next one beyond,
// across and up.
void stretchtwice(const u32* sum, i32 hw, i32 hh, u32* out, i32 w, i32 h) {
    static std::vector<u16> v;  // a row of the sum weighted up, times 4, with a texel more at each end
    v.resize(static_cast<size_t>(hw + 3) * 4);
    for (i32 y = 0; y < h; y++) {
        const i32 i = y >> 1, j = ICLAMP((y & 1) ? i + 1 : i - 1, 0, hh - 1);
        const u8* near = reinterpret_cast<const u8*>(sum + static_cast<size_t>(IMIN(i, hh - 1)) * hw);
        const u8* far = reinterpret_cast<const u8*>(sum + static_cast<size_t>(j) * hw);
        u16* c = v.data() + 4;
        i32 k = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; k + 16 <= hw * 4; k += 16) {
            const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(near + k));
            const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(far + k));
            const __m128i nlo = _mm_unpacklo_epi8(n, zero), nhi = _mm_unpackhi_epi8(n, zero);
            const __m128i lo = _mm_add_epi16(_mm_add_epi16(nlo, _mm_add_epi16(nlo, nlo)), _mm_unpacklo_epi8(f, zero));
            const __m128i hi = _mm_add_epi16(_mm_add_epi16(nhi, _mm_add_epi16(nhi, nhi)), _mm_unpackhi_epi8(f, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(c + k), lo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(c + k + 8), hi);
        }
#endif
        for (; k < hw * 4; k++) c[k] = static_cast<u16>(3 * near[k] + far[k]);
        for (k = 0; k < 4; k++) {
            c[k - 4] = c[k];
            c[hw * 4 + k] = c[hw * 4 - 4 + k];
            c[hw * 4 + 4 + k] = c[hw * 4 - 4 + k];
        }
        u8* d = reinterpret_cast<u8*>(out + static_cast<size_t>(h - 1 - y) * w);
        i32 t = 0;  // texel: window pixels 2t (with t - 1) and 2t + 1 (with t + 1)
#if defined(__SSE2__)
        const __m128i eight = _mm_set1_epi16(8);
        for (; 2 * t + 4 <= w; t += 2) {
            const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4 * t));
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4 * t - 4));
            const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4 * t + 4));
            const __m128i m3 = _mm_add_epi16(eight, _mm_add_epi16(m, _mm_add_epi16(m, m)));
            const __m128i e = _mm_srli_epi16(_mm_add_epi16(m3, l), 4), o = _mm_srli_epi16(_mm_add_epi16(m3, r), 4);
            // Bytes of texels t, t + 1 for the even pixels, then the odd: put in window order.
            const __m128i px = _mm_shuffle_epi32(_mm_packus_epi16(e, o), _MM_SHUFFLE(3, 1, 2, 0));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8 * t), px);
        }
#endif
        for (i32 x = 2 * t; x < w; x++) {
            const i32 m = x >> 1, o = (x & 1) ? m + 1 : m - 1;
            for (k = 0; k < 4; k++) d[x * 4 + k] = static_cast<u8>((3 * c[m * 4 + k] + c[o * 4 + k] + 8) >> 4);
        }
    }
}

bool halfstale = false;        // the half-size target does not hold the sum read
f32 summeda = 0, summedb = 0;  // the shift of the sum made on the CPU

// A picture's pixels as GL holds them (blue, green, red, alpha; bottom row first), with its first
// column repeated after its last so that a texel and the next one across are side by side.
struct cpupicture {
    i32 tex = 0, w = 0, h = 0;
    std::vector<u8> px;  // (w + 1) x h texels
};
cpupicture cpupics[4];

const cpupicture* pictureoncpu(i32 k) {
    cpupicture& c = cpupics[k];
    const i32 tex = nebtex[k].tex;
    if (tex == 0) return nullptr;
    if (c.tex == tex && !c.px.empty()) return &c;
    c = cpupicture{};
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex));
    ForgetGlStateTex();
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return nullptr;
    std::vector<u8> raw(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, raw.data());
    glPopClientAttrib();
    c.px.resize(static_cast<size_t>(w + 1) * static_cast<size_t>(h) * 4);
    for (i32 y = 0; y < h; y++) {
        u8* d = &c.px[static_cast<size_t>(y) * static_cast<size_t>(w + 1) * 4];
        std::memcpy(d, &raw[static_cast<size_t>(y) * static_cast<size_t>(w) * 4], static_cast<size_t>(w) * 4);
        std::memcpy(d + static_cast<size_t>(w) * 4, d, 4);
    }
    c.tex = tex, c.w = w, c.h = h;
    return &c;
}

// x * y / 255 rounded, for 8-bit values, as the renderer multiplies its colours.
inline u32 mul8(u32 x, u32 y) {
    const u32 p = x * y + 128;
    return (p + (p >> 8)) >> 8;
}

// The layers added up at half size in memory (hw x hh, rows bottom first, the window's bytes) as
// drawlayershalf draws them into the target: each layer's picture repeated and filtered linearly,
// times its colour, added by its alpha (mode 24), in 8-bit steps. False when a picture cannot be
// read or its coordinates run backwards (the caller draws the layers with GL then).
bool sumlayers(f32 a, f32 b, u32* sum, i32 hw, i32 hh) {
    const f32 aspect = NebulaAspect();
    std::memset(sum, 0, static_cast<size_t>(hw) * static_cast<size_t>(hh) * 4);
    for (i32 i = 0; i <= highestneb; i++) {
        if (nebcol[i][3] <= 0) continue;
        const cpupicture* pic = pictureoncpu(layerpicture(i));
        if (!pic) {
            if (nebtex[layerpicture(i)].tex == 0) continue;  // the picture is missing
            return false;
        }
        const f32 uL = nebscale[i] * a * 0.00004f + nebxoffs[i], vB = nebscale[i] * b * 0.00004f + nebyoffs[i];
        const f32 uR = uL + aspect * nebwidth[i], vT = vB + nebheight[i];
        if (!(uR > uL) || !(vT > vB)) return false;
        const i32 tw = pic->w, th = pic->h;
        // Texel coordinates of the pixel centres as the rasteriser finds them: s = u * width - 1/2,
        // to the nearest 1/256 of a texel.
        const auto texel = [](f32 lo, f32 hi, i32 p, i32 n, i32 size) {
            const f64 u = lo + (static_cast<f64>(hi) - lo) * (p + 0.5) / n;
            return static_cast<i64>(std::llround((u * size - 0.5) * 256.0));
        };
        const auto wrap = [](i64 k, i32 size) { return static_cast<i32>(((k % size) + size) % size); };
        // The colour in the window's byte order (blue, green, red, alpha): the renderer modulates a
        // filtered texel by it in floating point and rounds.
        f32 col[4];
        for (i32 c = 0; c < 4; c++) col[c] = clamp01(nebcol[i][c < 3 ? 2 - c : 3]);
        // Each pixel's texel across (k, with k + 1 beside it) and its weights, the same in every row.
        static std::vector<i32> kx;
        static std::vector<u16> wx;  // 256 - weight four times, then weight four times, per pixel
        kx.resize(static_cast<size_t>(hw) + 1);
        wx.resize(static_cast<size_t>(hw) * 8 + 8);
        for (i32 x = 0; x < hw; x++) {
            const i64 s = texel(uL, uR, x, hw, tw);
            kx[static_cast<size_t>(x)] = wrap(s >> 8, tw);
            const u16 wh = static_cast<u16>(s & 255);
            for (size_t c = 0; c < 4; c++) {
                wx[static_cast<size_t>(x) * 8 + c] = static_cast<u16>(256 - wh);
                wx[static_cast<size_t>(x) * 8 + 4 + c] = wh;
            }
        }
        const size_t stride = static_cast<size_t>(tw + 1) * 4;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), half8 = _mm_set1_epi16(128);
        const __m128 colv = _mm_loadu_ps(col);
        // x * y / 255 rounded in every lane.
        const auto mul8v = [&](__m128i p, __m128i q) {
            const __m128i r = _mm_add_epi16(_mm_mullo_epi16(p, q), half8);
            return _mm_srli_epi16(_mm_add_epi16(r, _mm_srli_epi16(r, 8)), 8);
        };
        // Texels k and k + 1 of a row for two pixels (at byte offsets o0, o1), filtered across by
        // the weights w0, w1: the two pixels' four channels.
        const auto across = [&](const u8* r, size_t o0, size_t o1, __m128i w0, __m128i w1) {
            const __m128i t = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + o0)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + o1)));
            const __m128i m0 = _mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), w0);
            const __m128i m1 = _mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), w1);
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1)), half8), 8);
        };
#endif
        for (i32 y = 0; y < hh; y++) {
            const i64 t = texel(vB, vT, y, hh, th);
            const u32 wv = static_cast<u32>(t & 255);
            const i32 j0 = wrap(t >> 8, th), j1 = j0 + 1 == th ? 0 : j0 + 1;
            const u8* r0 = &pic->px[static_cast<size_t>(j0) * stride];
            const u8* r1 = &pic->px[static_cast<size_t>(j1) * stride];
            u8* d = reinterpret_cast<u8*>(sum + static_cast<size_t>(y) * hw);
            i32 x = 0;
#if defined(__SSE2__)
            const __m128i wv1 = _mm_set1_epi16(static_cast<i16>(wv)), wv0 = _mm_set1_epi16(static_cast<i16>(256 - wv));
            for (; x + 2 <= hw; x += 2) {
                const size_t xs = static_cast<size_t>(x);
                // Read before the row is written: its bytes may alias anything.
                const size_t o0 = static_cast<size_t>(kx[xs]) * 4, o1 = static_cast<size_t>(kx[xs + 1]) * 4;
                const __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&wx[xs * 8]));
                const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&wx[xs * 8 + 8]));
                const __m128i h0 = across(r0, o0, o1, w0, w1), h1 = across(r1, o0, o1, w0, w1);
                const __m128i v = _mm_srli_epi16(
                    _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(h0, wv0), _mm_mullo_epi16(h1, wv1)), half8), 8);
                // Modulated by the colour, then added by its alpha.
                const __m128 lo = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(v, zero)), colv);
                const __m128 hi = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(v, zero)), colv);
                const __m128i s = _mm_packs_epi32(_mm_cvtps_epi32(lo), _mm_cvtps_epi32(hi));
                const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
                const __m128i add = _mm_packus_epi16(mul8v(s, sa), zero);
                __m128i* dp = reinterpret_cast<__m128i*>(d + x * 4);
                _mm_storel_epi64(dp, _mm_adds_epu8(_mm_loadl_epi64(dp), add));
            }
#endif
            for (; x < hw; x++) {
                const size_t xs = static_cast<size_t>(x), k = static_cast<size_t>(kx[xs]) * 4;
                const u32 w0 = wx[xs * 8], w1 = wx[xs * 8 + 4];
                u32 fc[4];
                for (size_t c = 0; c < 4; c++) {
                    const u32 h0 = (r0[k + c] * w0 + r0[k + 4 + c] * w1 + 128) >> 8;
                    const u32 h1 = (r1[k + c] * w0 + r1[k + 4 + c] * w1 + 128) >> 8;
                    fc[c] = (h0 * (256 - wv) + h1 * wv + 128) >> 8;
                }
                const u32 sa = static_cast<u32>(std::lrintf(static_cast<f32>(fc[3]) * col[3]));
                for (i32 c = 0; c < 4; c++) {
                    const u32 sc = static_cast<u32>(std::lrintf(static_cast<f32>(fc[c]) * col[c]));
                    d[x * 4 + c] = static_cast<u8>(IMIN(255, static_cast<i32>(d[x * 4 + c] + mul8(sc, sa))));
                }
            }
        }
    }
    return true;
}

}  // namespace

f32 NebulaAspect() {
    const f32 aspect = static_cast<f32>(xres) / static_cast<f32>(IMAX(yres, 1));
    return aspect < 1 ? 1 : aspect > 3 ? 3 : aspect;
}

bool NebulaShowsALayer() {
    for (i32 i = 0; i <= highestneb; i++)
        if (nebcol[i][3] > 0 && nebtex[layerpicture(i)].tex != 0) return true;
    return false;
}

void DrawNebula(f32 a, f32 b) {
    halfdrawn = false;
    if (!layersready()) return;
    // The layers are added to what is under them (mode 24 adds them by their alpha), so their sum
    // can be made apart from the window and added to it afterwards.
    if (!halftarget()) {
        drawlayers(a, b);
        return;
    }
    drawlayershalf(a, b);
    addhalf();
}

i32 NebulaToMemory(f32 a, f32 b, std::vector<u32>& out) {
    halfdrawn = false;
    halfstale = false;
    if (!layersready()) return 0;
    if (!halftarget()) return -1;
    const i32 hw = half.w, hh = half.h;
    static std::vector<u32> sum;
    sum.resize(static_cast<size_t>(hw) * static_cast<size_t>(hh));
    if (sumlayers(a, b, sum.data(), hw, hh)) {
        halfstale = true;  // the target is drawn only if NebulaAddDrawn needs it
        summeda = a, summedb = b;
    } else {
        drawlayershalf(a, b);
        GLint drawing = 0;
        glGetIntegerv(FRAMEBUFFER_BINDING, &drawing);
        half.bindfb(FRAMEBUFFER, half.fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glReadPixels(0, 0, hw, hh, GL_BGRA, GL_UNSIGNED_BYTE, sum.data());
        half.bindfb(FRAMEBUFFER, static_cast<GLuint>(drawing));
    }
    out.resize(static_cast<size_t>(xres) * static_cast<size_t>(yres));
    stretchtwice(sum.data(), hw, hh, out.data(), xres, yres);
    halfdrawn = true;
    return 1;
}

void NebulaAddDrawn() {
    if (!halfdrawn || half.use != 1 || half.fbo == 0) return;
    halfdrawn = false;
    // A sum made on the CPU is not in the target: the layers are drawn there as DrawNebula draws them.
    if (halfstale) drawlayershalf(summeda, summedb);
    halfstale = false;
    addhalf();
}

i32 PrefetchNebula(i32 all) {
    usemipmaps = 0;
    i32 ready = 1;
    for (i32 k = 0; k < (all == 1 ? 4 : 3); k++) {
        if (nebtex[k].tex == 0 && !nebtex[k].missing) Dbg_printf2("LoadNebula%d\n", k + 1);
        if (!request(k)) ready = 0;
    }
    usemipmaps = 1;
    return ready;
}

void FlushNebula() {
    Dbg_printf("FlushNebula\n");
    for (cpupicture& c : cpupics) c = cpupicture{};
    for (optionaltex& t : nebtex) dropoptionaltex(t);
    publish();
    droptarget();
}
