// The ground tiles' shared textures: pages of cells, the copy of a tile's two first levels.
#include "mapview/groundpages.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "base/dbg.h"
#include "base/drawbatch.h"
#include "base/glstate.h"
#include "base/texture.h"

i32 groundpages_on = 1;

namespace {

#ifndef GL_TEXTURE_MAX_LEVEL
constexpr GLenum GL_TEXTURE_MAX_LEVEL = 0x813D;
#endif

constexpr i32 BORDER = 2;           // repeated edge texels around a tile at level 0 (1 at level 1)
constexpr i32 PAGEWANT = 1024;      // a page's edge at most, texels
constexpr u32 PAGED = 0x80000000u;  // marks an id as a page cell: page << 16 | cell

struct page {
    GLuint tex = 0;
    i32 edge = 0;  // the tiles' edge
    i32 n = 0;     // cells a row and a column
    i32 used = 0;  // cells holding a tile
    i32 next = 0;  // cells handed out so far, row by row
    std::vector<u16> freed;
};
std::vector<page> pages;

i32 celledge(i32 edge) { return edge + 2 * BORDER; }

// A page for tiles of the edge, its texels zero; its index.
i32 newpage(i32 edge) {
    page pg;
    pg.edge = edge;
    pg.n = std::min(PAGEWANT / celledge(edge), 255);
    const i32 e = pg.n * celledge(edge);
    glGenTextures(1, &pg.tex);
    bug2(pg.tex == 0, "glGenTextures failed");
    glBindTexture(GL_TEXTURE_2D, pg.tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
    std::vector<u8> zero(static_cast<size_t>(e) * static_cast<size_t>(e) * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, e, e, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero.data());
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, e / 2, e / 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero.data());
    for (size_t i = 0; i < pages.size(); i++)
        if (pages[i].tex == 0) {
            pages[i] = std::move(pg);
            return static_cast<i32>(i);
        }
    pages.push_back(std::move(pg));
    return static_cast<i32>(pages.size() - 1);
}

}  // namespace

bool groundpagefits(i32 edge, f32 onscreen) {
    // Below half the edge on screen the level of detail reaches 1 and the renderer reads the
    // third level; a margin keeps the rounding of its estimate clear of that.
    return groundpages_on && edge >= 4 && onscreen * 2.0f > static_cast<f32>(edge) * 1.01f;
}

u32 makegroundtile(u8* pixels, i32 edge, bool paged) {
    const i32 own = RGBA2Texture2(edge, edge, pixels, 1, 0, 1, 1, 1, 1, 0);
    if (!paged) return static_cast<u32>(own);
    // The tile's own first two levels, exactly as its texture holds them.
    std::vector<u8> lv[2];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (i32 l = 0; l < 2; l++) {
        const i32 le = edge >> l;
        lv[l].resize(static_cast<size_t>(le) * static_cast<size_t>(le) * 4);
        glGetTexImage(GL_TEXTURE_2D, l, GL_RGBA, GL_UNSIGNED_BYTE, lv[l].data());
    }
    GLuint t = static_cast<GLuint>(own);
    glDeleteTextures(1, &t);
    i32 pi = -1;
    for (size_t i = 0; i < pages.size() && pi < 0; i++) {
        const page& pg = pages[i];
        if (pg.tex && pg.edge == edge && (!pg.freed.empty() || pg.next < pg.n * pg.n)) pi = static_cast<i32>(i);
    }
    if (pi < 0) pi = newpage(edge);
    page& pg = pages[static_cast<size_t>(pi)];
    i32 cell;
    if (!pg.freed.empty()) {
        cell = pg.freed.back();
        pg.freed.pop_back();
    } else {
        cell = pg.next++;
    }
    pg.used++;
    glBindTexture(GL_TEXTURE_2D, pg.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<u8> block;
    for (i32 l = 0; l < 2; l++) {
        const i32 le = edge >> l, b = BORDER >> l, c = le + 2 * b;
        block.resize(static_cast<size_t>(c) * static_cast<size_t>(c) * 4);
        // The tile at (b, b), its edge texels repeated out to the cell's border: what its own
        // clamped texture gives beyond its edges.
        for (i32 y = 0; y < c; y++) {
            const i32 sy = std::clamp(y - b, 0, le - 1);
            for (i32 x = 0; x < c; x++) {
                const i32 sx = std::clamp(x - b, 0, le - 1);
                const u8* p = &lv[l][(static_cast<size_t>(sy) * static_cast<size_t>(le) + static_cast<size_t>(sx)) * 4];
                std::copy(p, p + 4,
                          &block[(static_cast<size_t>(y) * static_cast<size_t>(c) + static_cast<size_t>(x)) * 4]);
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, l, (cell % pg.n) * c, (cell / pg.n) * c, c, c, GL_RGBA, GL_UNSIGNED_BYTE,
                        block.data());
    }
    ForgetGlStateTex();
    return PAGED | static_cast<u32>(pi) << 16 | static_cast<u32>(cell);
}

bool groundtilepaged(u32 id) { return (id & PAGED) != 0; }

void groundtileview(u32 id, i32* tex, f32* s0, f32* t0, f32* s1, f32* t1) {
    if (!groundtilepaged(id)) {
        *tex = static_cast<i32>(id);
        *s0 = *t0 = 0, *s1 = *t1 = 1;
        return;
    }
    const page& pg = pages[(id & ~PAGED) >> 16];
    const i32 cell = static_cast<i32>(id & 0xffff), c = celledge(pg.edge);
    const f32 e = static_cast<f32>(pg.n * c);
    *tex = static_cast<i32>(pg.tex);
    *s0 = static_cast<f32>((cell % pg.n) * c + BORDER) / e;
    *t0 = static_cast<f32>((cell / pg.n) * c + BORDER) / e;
    *s1 = *s0 + static_cast<f32>(pg.edge) / e;
    *t1 = *t0 + static_cast<f32>(pg.edge) / e;
}

void releasegroundtile(u32 id) {
    BatchFlush();  // queued draws may use the texture or the cell
    if (!groundtilepaged(id)) {
        const GLuint t = id;
        glDeleteTextures(1, &t);
        return;
    }
    page& pg = pages[(id & ~PAGED) >> 16];
    pg.freed.push_back(static_cast<u16>(id & 0xffff));
    if (--pg.used > 0) return;
    glDeleteTextures(1, &pg.tex);
    ForgetGlStateTex();
    pg = page{};
}

i32 groundpagecount() {
    i32 n = 0;
    for (const page& pg : pages) n += pg.tex != 0;
    return n;
}

i64 groundpagebytes() {
    i64 b = 0;
    for (const page& pg : pages)
        if (pg.tex) {
            const i64 e = static_cast<i64>(pg.n) * celledge(pg.edge);
            b += e * e * 4 + (e / 2) * (e / 2) * 4;
        }
    return b;
}
