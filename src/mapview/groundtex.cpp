// The sixteen ground textures, the blend of one picture pixel from them, and the per-square tile
// textures cut from a finished picture.
#include <GL/gl.h>

#include <cstdio>

#include "base/dbg.h"
#include "base/glstate.h"
#include "base/heap.h"
#include "base/image.h"
#include "base/paths.h"
#include "base/rgba.h"
#include "base/switches.h"
#include "base/texture.h"
#include "gui/primitives.h"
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

void paintgrpixel(i32 w[GROUNDTYPES], i32 px, i32 py, i32 pl, u32 spec, u8* out) {
    if (w[11] < 70) w[11] = 0;                            // cave only where it is nearly whole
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
    const bool hades = pl == PLANE_HADES;
    struct layer {
        i32 ground, texture;
        bool grasssized;
    };
    static constexpr layer solids[12] = {
        {0, TEX_GRASS, true},     {1, TEX_SHADE, true},  {11, TEX_CAVE, false},   {6, TEX_SNOW, true},
        {13, TEX_STONE, false},   {3, TEX_SAND, true},   {4, TEX_WASTE, false},   {8, TEX_DEEP, true},
        {2, TEX_SAVANNA, true},   {10, TEX_FROZEN, false}, {14, TEX_CLOUD, false}, {15, TEX_FLAMES, false},
    };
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

void drawbgpart(i32 pl, i32 col, i32 row, f32 sx, f32 sy, f32 size) {
    bug2(pl < 0, "dbgp 1");
    bug2(col < 0, "dbgp 3");
    bug2(pl >= PICPLANES || bgmapdata[pl] == nullptr, "dbgp: no mapdata");
    const i32 x = plane[pl].x + col, y = plane[pl].y + row;
    if (x < 0 || y < 0 || x >= MAXWORLDX || y >= MAXWORLDY) return;
    u32& slot = bgtiletex[x][y];
    if (slot == 0) {
        if (!tilescratch) tilescratch = static_cast<u8*>(mymalloc(GROUNDPIX * GROUNDPIX * 4));
        const i32 w = bgpicdim[pl][0], h = bgpicdim[pl][1];
        const i32 t = GROUNDPIX / (bgpicscale[pl] == 2 ? 2 : 1);  // the tile's edge in kept pixels
        SimpleCopyRGBA(bgmapdata[pl], w, h, t * col, h - t * row - t, t, t, tilescratch, t, t, 0, 0, 0);
        slot = static_cast<u32>(RGBA2Texture2(t, t, tilescratch, 1, 0, 1, 1, 1, 1, 0));
    }
    SetGlState(static_cast<i32>(slot), 22);
    DrawTexRectangle(sx, sy, size, size, 0, 0, 1, 1);
}
