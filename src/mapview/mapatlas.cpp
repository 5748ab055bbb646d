// The map sprites' shared textures: pages, cells and the copy of a sprite's mipmap levels.
#include "mapview/mapatlas.h"

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/drawbatch.h"
#include "base/glstate.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "base/spritedraw.h"

i32 mapatlas_on = 1;

namespace {

#ifndef GL_TEXTURE_MAX_LEVEL
constexpr GLenum GL_TEXTURE_MAX_LEVEL = 0x813D;
#endif

constexpr i32 MAXEDGE = 128;  // largest sprite texture a page holds, texels a side
constexpr i32 MODES = 2;      // the alpha modes the map draws its sprites in: 4 and 8
constexpr i32 SMALLK = 6;     // sprites up to 64 texels a side share a page

// One page: cells of 3 x 3 times 1 << k texels, filtered alike, for sprites whose longer side is
// at most 1 << k (k is at least SMALLK, so that the usual sprite sizes share one page). A sprite
// sits 1 << k texels in from its cell's lower-left corner, so that every level of the page holds it
// at whole texels with at least one texel of its repeated edge around it; below the sprite's own
// last level (1 x 1) the cell holds that last texel throughout, which is what the sprite's own
// texture gives there.
struct page {
    GLuint tex = 0;
    i32 k = 0;
    GLint minf = 0, magf = 0;
    i32 used = 0;  // cells filled, row by row
};

struct slot {
    GLuint tex;
    f32 s0, t0, s1, t1;
};

std::vector<page> pages;
std::vector<slot> slots;
// Per sprite file and alpha mode: 0 not looked at, -1 kept out of the pages, else slot index + 1.
std::unique_ptr<i32[]> slotof[SPRFILES][MODES];
u32 copiedat = 0;  // sprites_flushes when the pages were filled

i32 modeindex(i32 mode) {
    const i32 r = mode >= 10 ? mode - 10 : mode;
    return r == 4 ? 0 : r == 8 ? 1 : -1;
}

bool poweroftwo(i32 v) { return v > 0 && (v & (v - 1)) == 0; }

i32 log2of(i32 v) {
    i32 n = 0;
    while ((1 << (n + 1)) <= v) n++;
    return n;
}

// Cells a page row and column: the shared page of the usual sizes holds every sprite the map
// draws; a page of larger sprites is kept small.
i32 gridof(i32 k) { return k <= SMALLK ? 12 : 4; }

i32 pageedge(i32 k) { return gridof(k) * 3 * (1 << k); }

i32 newpage(i32 k, GLint minf, GLint magf) {
    page pg;
    pg.k = k, pg.minf = minf, pg.magf = magf;
    glGenTextures(1, &pg.tex);
    if (pg.tex == 0) return -1;
    glBindTexture(GL_TEXTURE_2D, pg.tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minf);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magf);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, k);
    // Zeros, so that texels no cell has filled yet are transparent black.
    const i32 e = pageedge(k);
    std::vector<u8> zero(static_cast<size_t>(e) * static_cast<size_t>(e) * 4, 0);
    for (i32 l = 0; l <= k; l++)
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA, e >> l, e >> l, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero.data());
    pages.push_back(pg);
    return static_cast<i32>(pages.size() - 1);
}

// Copies the sprite whose texture is bound (w x h, filtered minf/magf) into a free cell; the
// slot index, or -1.
i32 copysprite(i32 w, i32 h, GLint minf, GLint magf) {
    const i32 own = log2of(std::max(w, h)), k = std::max(own, SMALLK);
    i32 pi = -1;
    for (size_t i = 0; i < pages.size() && pi < 0; i++) {
        const page& pg = pages[i];
        if (pg.k == k && pg.minf == minf && pg.magf == magf && pg.used < gridof(k) * gridof(k))
            pi = static_cast<i32>(i);
    }
    GLint sprite = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &sprite);
    // The sprite's levels first: making a page binds its texture.
    std::vector<std::vector<u8>> levels(static_cast<size_t>(own + 1));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (i32 l = 0; l <= own; l++) {
        const i32 lw = std::max(1, w >> l), lh = std::max(1, h >> l);
        levels[static_cast<size_t>(l)].resize(static_cast<size_t>(lw) * static_cast<size_t>(lh) * 4);
        glGetTexImage(GL_TEXTURE_2D, l, GL_RGBA, GL_UNSIGNED_BYTE, levels[static_cast<size_t>(l)].data());
    }
    if (pi < 0) pi = newpage(k, minf, magf);
    if (pi < 0) return -1;
    page& pg = pages[static_cast<size_t>(pi)];
    const i32 col = pg.used % gridof(k), row = pg.used / gridof(k);
    pg.used++;
    glBindTexture(GL_TEXTURE_2D, pg.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<u8> cell;
    for (i32 l = 0; l <= k; l++) {
        const i32 lw = std::max(1, w >> l), lh = std::max(1, h >> l), g = (1 << k) >> l, c = 3 * g;
        const u8* src = levels[static_cast<size_t>(std::min(l, own))].data();
        cell.resize(static_cast<size_t>(c) * static_cast<size_t>(c) * 4);
        // The sprite at (g, g), its edge texels repeated out to the cell's border: what the
        // sprite's own texture gives beyond its edges when clamped.
        for (i32 y = 0; y < c; y++) {
            const i32 sy = std::clamp(y - g, 0, lh - 1);
            for (i32 x = 0; x < c; x++) {
                const i32 sx = std::clamp(x - g, 0, lw - 1);
                const u8* p = src + (static_cast<size_t>(sy) * static_cast<size_t>(lw) + static_cast<size_t>(sx)) * 4;
                u8* q = &cell[(static_cast<size_t>(y) * static_cast<size_t>(c) + static_cast<size_t>(x)) * 4];
                q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = p[3];
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, l, col * c, row * c, c, c, GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(sprite));
    const f32 e = static_cast<f32>(pageedge(k)), g = static_cast<f32>(1 << k);
    slot s;
    s.tex = pg.tex;
    s.s0 = (static_cast<f32>(col * 3) * g + g) / e;
    s.t0 = (static_cast<f32>(row * 3) * g + g) / e;
    s.s1 = (static_cast<f32>(col * 3) * g + g + static_cast<f32>(w)) / e;
    s.t1 = (static_cast<f32>(row * 3) * g + g + static_cast<f32>(h)) / e;
    slots.push_back(s);
    return static_cast<i32>(slots.size() - 1);
}

// Looks at sprite nr of set in alpha mode: the slot index + 1 it gets, or -1.
i32 makeslot(i32 set, i32 nr, i32 mode) {
    const i32 fetched = FetchSprite(set, nr, mode);
    const GLuint own = GetSpriteTex(set, nr, fetched);
    if (own == 0) return -1;
    glBindTexture(GL_TEXTURE_2D, own);
    GLint w = 0, h = 0, wraps = 0, wrapt = 0, minf = 0, magf = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wraps);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapt);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minf);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magf);
    // A full mipmap chain: its last level is 1 x 1.
    const GLint lastlevel = log2of(std::max<i32>(w, h));
    GLint lw = 0, lh = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, lastlevel, GL_TEXTURE_WIDTH, &lw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, lastlevel, GL_TEXTURE_HEIGHT, &lh);
    const bool mipmapped = minf == GL_LINEAR_MIPMAP_LINEAR || minf == GL_LINEAR_MIPMAP_NEAREST ||
                           minf == GL_NEAREST_MIPMAP_LINEAR || minf == GL_NEAREST_MIPMAP_NEAREST;
    i32 r = -1;
    if (poweroftwo(w) && poweroftwo(h) && w >= 4 && h >= 4 && w <= MAXEDGE && h <= MAXEDGE &&
        wraps == GL_CLAMP_TO_EDGE && wrapt == GL_CLAMP_TO_EDGE && mipmapped && lw == 1 && lh == 1 &&
        (format == GL_RGBA || format == GL_RGBA8)) {
        const i32 s = copysprite(w, h, minf, magf);
        r = s < 0 ? -1 : s + 1;
    }
    ForgetGlStateTex();  // bound and filled behind the state cache
    return r;
}

// The GL state modes of DrawSprite and DrawSkewedSprite for the alpha modes the map uses.
i32 ownglmode(i32 mode, bool plain) {
    if (mode == 0) return 0;
    if (mode == 14) return 5;
    if (plain && (mode == 8 || mode == 15)) return 5;
    return 2;
}

}  // namespace

bool mapatlasslot(i32 set, i32 nr, i32 mode, i32* tex, f32* s0, f32* t0, f32* s1, f32* t1) {
    if (!mapatlas_on || set < 0 || set >= SPRFILES || nr < 0 || nr >= SPRPERFILE) return false;
    // Sprite textures given back (a changed replacement picture, a new GL context): copy anew.
    if (copiedat != sprites_flushes) {
        flushmapatlas();
        copiedat = sprites_flushes;
    }
    const i32 m = modeindex(mode);
    if (m < 0) return false;
    std::unique_ptr<i32[]>& table = slotof[set][m];
    if (!table) table = std::make_unique<i32[]>(SPRPERFILE);  // zeros: none looked at
    i32& k = table[nr];
    if (k == 0) k = makeslot(set, nr, mode >= 10 ? mode - 10 : mode);
    if (k < 0) return false;
    const slot& s = slots[static_cast<size_t>(k - 1)];
    *tex = static_cast<i32>(s.tex);
    *s0 = s.s0, *t0 = s.t0, *s1 = s.s1, *t1 = s.t1;
    return true;
}

void drawmapsprite(i32 set, i32 nr, i32 mode, i32 glmode, f32 x, f32 y, f32 w, f32 h, f32 skew) {
    i32 tex = 0;
    f32 s0, t0, s1, t1;
    if (!mapatlasslot(set, nr, mode, &tex, &s0, &t0, &s1, &t1)) {
        if (skew == 0 && glmode == ownglmode(mode, true))
            DrawSprite(set, nr, mode, x, y, w, h);
        else
            DrawSkewedSprite(set, nr, mode, x, y, w, h, skew);
        return;
    }
    SetGlState(tex, glmode);
    const f32 xs = static_cast<f32>(xres) / static_cast<f32>(sprites_xres);
    const f32 ys = static_cast<f32>(yres) / static_cast<f32>(sprites_yres);
    // The corners as the sprite draws compute them, so that the same pixels are covered.
    const f32 qx[4] = {x * xs, (x + w) * xs, (x + w + skew) * xs, (x + skew) * xs};
    const f32 qy[4] = {y * ys, y * ys, (y + h) * ys, (y + h) * ys};
    const f32 qs[4] = {s0, s1, s1, s0}, qt[4] = {t0, t0, t1, t1};
    if (BatchQueuing()) {
        BatchQuad(BATCH_QUAD, qx, qy, qs, qt);
        return;
    }
    glBegin(GL_QUADS);
    for (i32 i = 0; i < 4; i++) {
        glTexCoord2f(qs[i], qt[i]);
        glVertex2f(qx[i], qy[i]);
    }
    glEnd();
}

void flushmapatlas() {
    BatchFlush();  // queued draws may use the pages
    for (page& pg : pages)
        if (pg.tex) glDeleteTextures(1, &pg.tex);
    pages.clear();
    slots.clear();
    for (auto& file : slotof)
        for (auto& t : file) t.reset();
    ForgetGlStateTex();
}

i32 mapatlaspages() { return static_cast<i32>(pages.size()); }
