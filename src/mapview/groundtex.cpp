// The sixteen ground textures, the blend of one picture pixel and of one square from them, and
// the per-square tile textures, painted when first drawn or cut from a whole picture.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/glstate.h"
#include "base/heap.h"
#include "base/image.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/rgba.h"
#include "base/switches.h"
#include "base/texture.h"
#include "gui/gui.h"
#include "gui/primitives.h"
#include "mapview/groundpages.h"
#include "mapview/groundpic.h"
#include "world/planes.h"
#include "world/square.h"

namespace {

enum : i32 {
    TEX_SNOW,
    TEX_GRASS,
    TEX_SHADE,
    TEX_WATER,
    TEX_SAND,
    TEX_WASTE,
    TEX_SAVANNA,
    TEX_DEEP,
    TEX_CAVE,
    TEX_LAVA,
    TEX_STONE,
    TEX_FROZEN,
    TEX_BLACKSEA,
    TEX_CLOUD,
    TEX_FLAMES,
    TEX_ASH,
    GROUNDTEXTURES
};

struct groundtexfile {
    const char* file;
    const char* failure;
};
// In loading order.
constexpr groundtexfile texfiles[GROUNDTEXTURES] = {
    {"mapsnow.tga", "failed to load mapsnow"},         {"mapgrass.tga", "failed to load mapgrass"},
    {"mapshadeland.tga", "failed to load mapshade"},   {"mapwater.tga", "failed to load mapwater"},
    {"mapsand.tga", "failed to load mapsand"},         {"mapwaste.tga", "failed to load mapwaste"},
    {"mapsavanna.tga", "failed to load mapsavanna"},   {"mapdeep.tga", "failed to load mapdeep"},
    {"mapcave.tga", "failed to load mapcave"},         {"maplava.tga", "failed to load maplava"},
    {"mapstone.tga", "failed to load mapstone"},       {"mapfrozen.tga", "failed to load mapfrozen"},
    {"mapblacksea.tga", "failed to load mapblacksea"}, {"mapcloud.tga", "failed to load mapcloud"},
    {"mapflames.tga", "failed to load mapflame"},      {"mapash.tga", "failed to load mapash"},
};

struct groundtex {
    u8* pix = nullptr;  // RGBA as the loader gives it
    i32 w = 0, h = 0;
    i32 wmask = -1, hmask = -1;  // w - 1 and h - 1 for sizes that are powers of two (the wrap is a mask)
};

inline i32 wrap(i32 v, i32 n, i32 mask) { return mask >= 0 ? v & mask : v % n; }
groundtex tex[GROUNDTEXTURES];

u8* tilescratch = nullptr;  // one 64 x 64 tile while its texture is made

// The texel of texture t at world pixel (px, py): the coordinates wrapped by the size of the
// grass texture (clamped into t) for the open grounds and water, by t's own size for the rest.
inline const u8* texel(i32 t, i32 px, i32 py, bool grasssized) {
    const groundtex& g = tex[t];
    i32 c, r;
    if (grasssized) {
        const groundtex& grass = tex[TEX_GRASS];
        c = wrap(px, grass.w, grass.wmask);
        r = wrap(py, grass.h, grass.hmask);
        if (c >= g.w) c = g.w - 1;
        if (r >= g.h) r = g.h - 1;
    } else {
        c = wrap(px, g.w, g.wmask);
        r = wrap(py, g.h, g.hmask);
    }
    return g.pix + (static_cast<size_t>(r) * static_cast<size_t>(g.w) + static_cast<size_t>(c)) * 4;
}

// Beach: where grass or savanna meets the sea (and no river), the pair turns into sand and sea.
inline void beach(i32* w, i32 land) {
    if (w[land] <= 0 || w[7] <= 0 || w[9] != 0) return;
    const i32 g = w[land] < 100 ? w[land] : 100;
    if (g > 49) {
        w[land] = 2 * g - 100;
        w[3] = 100 - w[land];
        w[7] = 0;
    } else {
        w[3] = 2 * g;
        w[7] = 100 - 2 * g;
        w[land] = 0;
    }
}

// The e x e RGBA tile in place to e/2 x e/2, each pixel the rounded mean of its 2 x 2 block.
void halvetile(u8* p, i32 e) {
    const i32 h = e / 2;
    for (i32 r = 0; r < h; r++)
        for (i32 c = 0; c < h; c++)
            for (i32 k = 0; k < 4; k++) {
                const u8* a = p + (static_cast<size_t>(2 * r) * e + 2 * c) * 4 + k;
                const u8* b = a + static_cast<size_t>(e) * 4;
                p[(static_cast<size_t>(r) * h + c) * 4 + k] = static_cast<u8>((a[0] + a[4] + b[0] + b[4] + 2) / 4);
            }
}

}  // namespace

void loadbgdata() {
    if (switch_textonly) return;  // no map is drawn
    for (i32 t = 0; t < GROUNDTEXTURES; t++) {
        if (tex[t].pix) continue;
        char path[FILEPATH_SIZE + 32];
        datafile(path, texfiles[t].file);
        i32 w = 0, h = 0;
        u8* p = anyfile2rgba32(path, &w, &h, 0);
        if (p && (w < 1 || h < 1)) {
            myfree(p);
            p = nullptr;
        }
        bug2(p == nullptr, texfiles[t].failure);
        tex[t].pix = p;
        tex[t].w = w;
        tex[t].h = h;
        tex[t].wmask = (w & (w - 1)) == 0 ? w - 1 : -1;
        tex[t].hmask = (h & (h - 1)) == 0 ? h - 1 : -1;
    }
}

void unloadbgdata() {
    for (groundtex& t : tex) {
        if (t.pix) myfree(t.pix);
        t = groundtex{};
    }
}

void settlegrweights(i32 w[GROUNDTYPES], u32 spec) {
    if (w[11] < 70) w[11] = 0;                                     // cave only where it is nearly whole
    if (w[9] > 0 && w[9] < 75) w[9] = std::max(0, 2 * w[9] - 75);  // rivers keep sharp banks
    beach(w, 0);
    beach(w, 2);
    if ((spec & SPEC_FLOODED) && w[11] < 1) {
        for (i32 g = 0; g <= 9; g++) w[g] /= 2;
        w[7] += 50;
    }
    i32 sum = 0;
    for (i32 g = 0; g < GROUNDTYPES; g++) sum += w[g];
    if (sum <= 99) {
        i32 g = 0;
        while (g < 16 && w[g] <= 0) g++;
        w[g] = 100;
    }
    // Lower grounds keep their weight, higher ones take what is left.
    if (w[0] > 100) w[0] = 100;
    i32 t = w[0];
    for (i32 g = 1; g < GROUNDTYPES; g++) {
        if (t + w[g] > 100) w[g] = 100 - t;
        t = std::min(t + w[g], 100);
    }
}

namespace {

struct layer {
    i32 ground, texture;
    bool grasssized;
};
// The grounds that finish a pixel when whole, in blending order.
constexpr layer solids[12] = {
    {0, TEX_GRASS, true},   {1, TEX_SHADE, true},    {11, TEX_CAVE, false},  {6, TEX_SNOW, true},
    {13, TEX_STONE, false}, {3, TEX_SAND, true},     {4, TEX_WASTE, false},  {8, TEX_DEEP, true},
    {2, TEX_SAVANNA, true}, {10, TEX_FROZEN, false}, {14, TEX_CLOUD, false}, {15, TEX_FLAMES, false},
};

// The texture ground g is painted with (-1 for void), and whether it wraps by the grass texture.
layer groundlayer(i32 g, bool hades) {
    if (hades && (g == 7 || g == 8 || g == 9)) return {g, TEX_BLACKSEA, false};
    for (const layer& l : solids)
        if (l.ground == g) return l;
    switch (g) {
        case 7:
        case 9:
            return {g, TEX_WATER, true};
        case 12:
            return {g, TEX_LAVA, false};
        case 5:
            return {g, TEX_ASH, false};
        default:
            return {g, -1, false};
    }
}

}  // namespace

void blendgrpixel(const i32 w[GROUNDTYPES], i32 px, i32 py, bool hades, u8* out) {
    u32 r = 0, gr = 0, b = 0;
    auto add = [&](i32 weight, i32 texture, bool grasssized) {
        const u8* c = texel(texture, px, py, grasssized);
        r += static_cast<u32>(weight) * c[0];
        gr += static_cast<u32>(weight) * c[1];
        b += static_cast<u32>(weight) * c[2];
    };
    for (const layer& l : solids) {
        const i32 weight = w[l.ground];
        if (weight <= 0) continue;
        if (l.ground == 8 && hades)
            add(weight, TEX_BLACKSEA, false);
        else
            add(weight, l.texture, l.grasssized);
        if (weight > 99) {
            out[0] = static_cast<u8>(r / 100);
            out[1] = static_cast<u8>(gr / 100);
            out[2] = static_cast<u8>(b / 100);
            out[3] = 255;
            return;
        }
    }
    if (const i32 water = w[7] + w[9]; water > 0) {
        if (hades)
            add(water, TEX_BLACKSEA, false);
        else
            add(water, TEX_WATER, true);
    }
    if (w[12] > 0) add(w[12], TEX_LAVA, false);
    if (w[5] > 0) add(w[5], TEX_ASH, false);
    out[0] = static_cast<u8>(r / 100);
    out[1] = static_cast<u8>(gr / 100);
    out[2] = static_cast<u8>(b / 100);
    out[3] = static_cast<u8>(w[16] > 0 ? 255 - 2 * w[16] : 255);
}

void paintgrpixel(i32 w[GROUNDTYPES], i32 px, i32 py, i32 pl, u32 spec, u8* out) {
    settlegrweights(w, spec);
    blendgrpixel(w, px, py, pl == PLANE_HADES, out);
}

void paintgrsquare(i32 pl, i32 x, i32 y, const squareweights& sw, u8* out) {
    const u32 spec = getsquarespec(x, y);
    const bool hades = pl == PLANE_HADES;
    const i32 px0 = GROUNDPIX * x, py0 = GROUNDPIX * y;
    i32 w[GROUNDTYPES] = {};
    if (sw.interior) {
        // One weighing for the whole square; a ground whole after it is its texture unchanged.
        w[sw.ground] = 100;
        settlegrweights(w, spec);
        i32 whole = -1, used = 0;
        for (i32 g = 0; g < GROUNDTYPES; g++)
            if (w[g] > 0) used++, whole = w[g] == 100 ? g : whole;
        if (used == 1 && whole >= 0) {
            const layer l = groundlayer(whole, hades);
            for (i32 r = 0; r < GROUNDPIX; r++) {
                u8* o = out + static_cast<size_t>(r) * GROUNDPIX * 4;
                if (l.texture < 0) {
                    for (i32 c = 0; c < GROUNDPIX; c++) o[4 * c] = o[4 * c + 1] = o[4 * c + 2] = 0, o[4 * c + 3] = 55;
                    continue;
                }
                for (i32 c = 0; c < GROUNDPIX; c++) {
                    const u8* t = texel(l.texture, px0 + c, py0 + r, l.grasssized);
                    o[4 * c] = t[0];
                    o[4 * c + 1] = t[1];
                    o[4 * c + 2] = t[2];
                    o[4 * c + 3] = 255;
                }
            }
            return;
        }
        for (i32 r = 0; r < GROUNDPIX; r++)
            for (i32 c = 0; c < GROUNDPIX; c++)
                blendgrpixel(w, px0 + c, py0 + r, hades, out + (static_cast<size_t>(r) * GROUNDPIX + c) * 4);
        return;
    }
    i32 present[GROUNDTYPES], n = 0;
    layer look[GROUNDTYPES];
    for (u32 l = sw.present; l; l &= l - 1) {
        look[n] = groundlayer(__builtin_ctz(l), hades);
        present[n++] = __builtin_ctz(l);
    }
    const bool flooded = (spec & SPEC_FLOODED) != 0;
    for (i32 r = 0; r < GROUNDPIX; r++)
        for (i32 c = 0; c < GROUNDPIX; c++) {
            const i32 i = r * GROUNDPIX + c;
            u8* o = out + static_cast<size_t>(i) * 4;
            i32 used = 0, last = 0;
            for (i32 k = 0; k < n; k++) {
                const i32 v = sw.map[present[k]][i];
                w[present[k]] = v;
                if (v > 0) used++, last = k;
            }
            if (used == 1 && w[present[last]] == 100 && !flooded) {
                // One whole ground, which no rule changes: its texel, or void.
                if (const layer& l = look[last]; l.texture >= 0) {
                    const u8* t = texel(l.texture, px0 + c, py0 + r, l.grasssized);
                    o[0] = t[0], o[1] = t[1], o[2] = t[2], o[3] = 255;
                } else {
                    o[0] = o[1] = o[2] = 0, o[3] = 55;
                }
            } else {
                settlegrweights(w, spec);
                blendgrpixel(w, px0 + c, py0 + r, hades, o);
                std::fill(std::begin(w), std::end(w), 0);
            }
            for (i32 k = 0; k < n; k++) w[present[k]] = 0;
        }
}

void bgtilepixels(i32 pl, i32 col, i32 row, i32 edge, u8* out) {
    i32 t = GROUNDPIX;
    if (bgmapdata[pl]) {
        const i32 w = bgpicdim[pl][0], h = bgpicdim[pl][1];
        t = GROUNDPIX / (bgpicscale[pl] == 2 ? 2 : 1);  // the tile's edge in kept pixels
        SimpleCopyRGBA(bgmapdata[pl], w, h, t * col, h - t * row - t, t, t, out, t, t, 0, 0, 0);
    } else {
        static squareweights sw;  // main thread only
        static u8 block[GROUNDPIX * GROUNDPIX * 4];
        const i32 x = plane[pl].x + col, y = plane[pl].y + row;
        squaregrpix(pl, x, y, sw);
        paintgrsquare(pl, x, y, sw, block);
        for (i32 r = 0; r < GROUNDPIX; r++)
            std::memcpy(out + static_cast<size_t>(r) * GROUNDPIX * 4,
                        block + static_cast<size_t>(GROUNDPIX - 1 - r) * GROUNDPIX * 4, GROUNDPIX * 4);
    }
    for (i32 e = t; e > edge; e /= 2) halvetile(out, e);
}

void drawbgpart(i32 pl, i32 col, i32 row, f32 sx, f32 sy, f32 size) {
    bug2(pl < 0, "dbgp 1");
    bug2(col < 0, "dbgp 3");
    bug2(pl >= PICPLANES || bgpiccreated[pl] < 1, "dbgp: no mapdata");
    const i32 x = plane[pl].x + col, y = plane[pl].y + row;
    if (x < 0 || y < 0 || x >= MAXWORLDX || y >= MAXWORLDY) return;
    u32& slot = bgtiletex[x][y];
    const i32 t = bgmapdata[pl] && bgpicscale[pl] == 2 ? GROUNDPIX / 2 : GROUNDPIX;
    // As many pixels as the square covers in the window, rounded up to a power of two: the
    // mipmaps of a larger tile would show the same.
    const f32 onscreen = size * static_cast<f32>(xres) / static_cast<f32>(gui_xres > 0 ? gui_xres : xres);
    i32 edge = t;
    while (edge > 16 && static_cast<f32>(edge / 2) >= onscreen) edge /= 2;
    if (slot != 0 && bgtileedge[x][y] < edge) flushbackgroundtex(x, y);
    // A tile kept at a larger edge is drawn from a page only while the zoom lets the page's two
    // levels serve it; else from a texture of its own.
    if (slot != 0 && groundtilepaged(slot) != groundpagefits(bgtileedge[x][y], onscreen)) flushbackgroundtex(x, y);
    if (slot == 0) {
        if (!tilescratch) tilescratch = static_cast<u8*>(mymalloc(GROUNDPIX * GROUNDPIX * 4));
        bgtilepixels(pl, col, row, edge, tilescratch);
        slot = makegroundtile(tilescratch, edge, groundpagefits(edge, onscreen));
        bgtileedge[x][y] = static_cast<u8>(edge);
        bgtilebytes += tilebytes(edge);
    }
    bgtilestamp[x][y] = bgframe;
    i32 tex;
    f32 s0, t0, s1, t1;
    groundtileview(slot, &tex, &s0, &t0, &s1, &t1);
    SetGlState(tex, 22);
    DrawTexRectangle(sx, sy, size, size, s0, t0, s1 - s0, t1 - t0);
}
