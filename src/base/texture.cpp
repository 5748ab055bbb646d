// OpenGL textures: upload with the program's settings, transparent-pixel colouring, shrinking,
// and the texture rules of sprites and image files.
#include "base/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>

#include "base/glstate.h"
#include "base/image.h"
#include "base/platform.h"
#include "base/rgba.h"
#include "base/tcs.h"

// Turns image files, 24-bit images and archive sprites into OpenGL textures and returns their
// names. Image files and sprites are brought into one RGBA buffer, recoloured and halved until
// they fit; a 24-bit image only gets its colour key. These paths end in RGBA2Texture2, which
// creates and fills the texture. Alpha must be settled before that step, because the colouring of
// transparent pixels there depends on it. The settings below are read at upload, so changing one
// affects later textures only.
i32 usemipmaps = 1;
i32 useminfilter = 1;
i32 usemagfilter = 1;
i32 usemipfilter = 0;
i32 usetexcompression = 0;
i32 createtexture_width = 0, createtexture_height = 0;
i32 cst_red = 0, cst_green = 0, cst_blue = 0;

namespace {

u8 fillcolour[3] = {128, 128, 128};  // the last colour AlphaColor gave; persists between calls

inline u8 cap255(i32 v) { return static_cast<u8>(v > 255 ? 255 : (v < 0 ? 0 : v)); }

// The weights add up to 100 and the 50 rounds to nearest, so white gives (25500 + 50) / 100 = 255
// and stays in byte range.
inline i32 grey(i32 r, i32 g, i32 b) { return (35 * r + 50 * g + 15 * b + 50) / 100; }

// Scales colour only and leaves alpha alone. Results are capped: 200 at 150 percent is 300, stored
// as 255.
void brighten(u8* img, i32 npix, i32 brightness) {
    for (i32 i = 0; i < npix; i++)
        for (int c = 0; c < 3; c++) img[i * 4 + c] = cap255(img[i * 4 + c] * brightness / 100);
}

void greyout(u8* img, i32 npix) {
    for (i32 i = 0; i < npix; i++) {
        u8 v = cap255(grey(img[i * 4], img[i * 4 + 1], img[i * 4 + 2]));
        img[i * 4] = img[i * 4 + 1] = img[i * 4 + 2] = v;
    }
}

}  // namespace

// Averages the visible pixels in the 3 x 3 window around each transparent one, clipped at the
// image edges. Two neighbours with red 100 and 201 give 150. Because alpha stays 0, a pixel filled
// here is never counted as a visible neighbour of a later one.
void AlphaColor(i32 w, i32 h, u8* pixels) {
    for (i32 y = 0; y < h; y++) {
        for (i32 x = 0; x < w; x++) {
            u8* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
            if (p[3] != 0) continue;
            i32 sum[3] = {0, 0, 0}, n = 0;
            for (i32 yy = (y > 0 ? y - 1 : 0); yy <= y + 1 && yy < h; yy++) {
                for (i32 xx = (x > 0 ? x - 1 : 0); xx <= x + 1 && xx < w; xx++) {
                    const u8* q = pixels + (static_cast<size_t>(yy) * w + xx) * 4;
                    if (q[3] == 0) continue;
                    sum[0] += q[0];
                    sum[1] += q[1];
                    sum[2] += q[2];
                    n++;
                }
            }
            // With no visible neighbour the previous fill colour is used again, so the inside of a
            // transparent area repeats the last mean found in scan order. At the start of an image
            // that can be a colour left by an earlier image.
            if (n > 0)
                for (int c = 0; c < 3; c++) fillcolour[c] = static_cast<u8>(sum[c] / n);
            p[0] = fillcolour[0];
            p[1] = fillcolour[1];
            p[2] = fillcolour[2];
        }
    }
}

i32 RGBA2Texture2(i32 w, i32 h, u8* pixels, i32 hasalpha, i32 wrap, i32 mipmaps, i32 minlinear, i32 maglinear,
                  i32 mipfilter, i32 compression) {
    const bool mip = mipmaps && w > 3 && h > 3;
    if (hasalpha) AlphaColor(w, h, pixels);
    // Rows are read without padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    bug2(tex == 0, "glGenTextures failed");
    glBindTexture(GL_TEXTURE_2D, tex);
    const GLint wrapmode = wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapmode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapmode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, maglinear ? GL_LINEAR : GL_NEAREST);
    // A mipmap filter may be chosen only when the levels are really built, since a texture lacking
    // them is incomplete and does not sample properly. It must also be set explicitly without
    // mipmaps, because OpenGL's default minifying filter expects them. A set mipfilter outranks
    // minlinear.
    GLint minf;
    if (mip)
        minf = mipfilter ? GL_LINEAR_MIPMAP_LINEAR : (minlinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    else
        minf = minlinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minf);
    GLint internal;
    // Without hasalpha the texture has no alpha channel, so whatever alpha the pixels hold is
    // dropped at upload.
    if (hasalpha) {
        internal = compression > 0 ? GL_RGBA4 : GL_RGBA;
        Dbg_printf3(compression > 0 ? "pixmode = GL_RGBA4\n" : "pixmode = GL_RGBA\n");
    } else {
        internal = compression > 0 ? GL_RGB5 : GL_RGB;
        Dbg_printf3(compression > 0 ? "pixmode = GL_RGB5\n" : "pixmode = GL_RGB\n");
    }
    // gluBuild2DMipmaps rescales the image to powers of two where needed and returns 0 on success.
    // The other branch uploads level 0 alone at exactly w x h.
    if (mip) {
        if (gluBuild2DMipmaps(GL_TEXTURE_2D, internal, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels) != 0)
            bug("error building mipmaps (out of memory?)");
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    ForgetGlStateTex();
    return static_cast<i32>(tex);
}

i32 RGBA2Texture(i32 w, i32 h, u8* pixels, i32 hasalpha, i32 wrap) {
    return RGBA2Texture2(w, h, pixels, hasalpha, wrap, usemipmaps, useminfilter, usemagfilter, usemipfilter,
                         usetexcompression);
}

// Works on its own RGBA copy, so the caller's pixels stay as they are even though AlphaColor
// changes the image during upload.
i32 RGB2Texture(i32 w, i32 h, const u8* rgb, i32 keymode, i32 wrap) {
    const i32 n = w * h;
    u8* img = static_cast<u8*>(mynicemalloc(n * 4));
    bug2(img == nullptr, "rgb2t: out of mem");
    for (i32 i = 0; i < n; i++) {
        const i32 r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
        i32 a = 255;
        switch (keymode) {
            case 1:
                if (r == 0 && g == 0 && b == 0) a = 0;
                break;
            case 2:
                if (r == 128 && g == 128 && b == 128) a = 0;
                break;
            case 3:
                // Fades near black: a channel sum of 10 gives alpha 80 and 31 gives 248; from 32
                // on the pixel is opaque.
                if (r + g + b < 32) a = 8 * (r + g + b);
                break;
            case 4: {
                // The distance from grey 64 is summed over the channels: (70, 60, 64) is 10 away
                // and gets alpha 80, while the exact grey gets 0.
                const i32 d = IABS(r - 64) + IABS(g - 64) + IABS(b - 64);
                if (d < 32) a = 8 * d;
                break;
            }
            default:
                break;
        }
        img[i * 4] = static_cast<u8>(r);
        img[i * 4 + 1] = static_cast<u8>(g);
        img[i * 4 + 2] = static_cast<u8>(b);
        img[i * 4 + 3] = static_cast<u8>(a);
    }
    i32 tex = RGBA2Texture2(w, h, img, keymode >= 1 ? 1 : 0, wrap, usemipmaps, useminfilter, usemagfilter, usemipfilter,
                            usetexcompression);
    myfree(img);
    return tex;
}

// Both edges are halved together, which keeps the proportions: 1024 x 300 with max 256 becomes 512
// x 150, then 256 x 75. A max below 1 means no limit. ZoomDown32 needs the old size, so the
// division comes after it.
void MaxSizeRGBA(u8* pixels, i32* w, i32* h, i32 max) {
    if (max < 1) return;
    while (*w > max || *h > max) {
        ZoomDown32(pixels, *w, *h);
        *w /= 2;
        *h /= 2;
    }
}

i32 CreateMaxTexture(const char* file, i32 alphamode, i32 brightness, i32 wrap, i32 max) {
    Dbg_printf2("CreateMaxTexture %s, alpha %d, mipmaps %d, magfilt %d, minfilt %d, compr %d, mx %d\n", file, alphamode,
                usemipmaps, usemagfilter, useminfilter, usetexcompression, max);
    i32 w = 0, h = 0;
    u8* img = anyfile2rgba32(file, &w, &h, alphamode);
    if (!img) return 0;
    createtexture_width = w;
    createtexture_height = h;
    MaxSizeRGBA(img, &w, &h, max);
    if (brightness != 100) brighten(img, w * h, brightness);
    // Grey comes after brightening here, and the order shows once a channel is capped: (200, 100,
    // 0) at 200 percent becomes (255, 200, 0) and then grey 189, whereas grey first would give
    // 240. CreateMirkTexture does it the other way round.
    if (alphamode == 5) greyout(img, w * h);
    i32 tex = RGBA2Texture2(w, h, img, alphamode != 0, wrap, usemipmaps, useminfilter, usemagfilter, usemipfilter,
                            usetexcompression);
    myfree(img);
    return tex;
}

i32 CreateTexture(const char* file, i32 alphamode, i32 brightness, i32 wrap) {
    return CreateMaxTexture(file, alphamode, brightness, wrap, opengl_maxtexsize);
}

// Decodes the sprite at full size, then runs each pixel through the alpha rule, the colour rule
// and brightness in that order, so alpha derives from the sprite's colours and not from the
// recoloured ones.
i32 CreateMirkTexture(const void* trs, i32 nr, i32 texmode, i32 colourmode, i32 brightness, i32 wrap) {
    bug2(trs == nullptr, "cst: bad spradr");
    bug2(memcmp(trs, "TCS", 3) != 0, "cst: bad sprite header");
    const i32 count = SprFileSize(trs);
    bug2(count > 19999, "cst: bad ant");
    bug2(nr < 0 || nr >= count, "cst: bad sprnr");
    i32 w = 0, h = 0, flags = 0;
    u32 unpacked = 0, packed = 0;
    SprMetadata(trs, nr, &w, &h, &flags, &unpacked, &packed);
    createtexture_width = w;
    createtexture_height = h;
    const i32 npix = w * h;
    u8* img = static_cast<u8*>(mynicemalloc(npix * 4));
    bug2(img == nullptr, "cst: out of mem");
    // Pixels that the decoder does not write stay black at alpha 0.
    memset(img, 0, static_cast<size_t>(npix) * 4);
    const u8* base = static_cast<const u8*>(trs);
    // Offsets count from the start of the archive and 0 means absent; the unpacked block wins when
    // both exist.
    if (unpacked)
        DrawMirkRGBABlockUnpacked(base + unpacked, img, w, h, w, h);
    else if (packed)
        DrawMirkRGBABlockPacked(base + packed, img, w, h);
    else
        bug("cst: no data");
    ymirror32(img, w, h);  // the sprite's top row becomes the top of the texture

    for (i32 i = 0; i < npix; i++) {
        u8* p = img + static_cast<size_t>(i) * 4;
        i32 r = p[0], g = p[1], b = p[2], a = p[3];
        switch (texmode) {
            case 0:
                a = 255;
                break;
            case 1:
                a = (r >= 247 && g >= 247 && b >= 247) ? 0 : 255;
                break;
            case 2:
                a = (r + g + b) / 3;
                if (a <= 7) a = 0;
                break;
            case 3:
                // The additions stay in the colour as well as lowering alpha. For white, (262 +
                // 258 + 262) / 3 is 260, so alpha is -5 until cap255 makes it 0.
                r += 7;
                g += 3;
                b += 7;
                a = 255 - (r + g + b) / 3;
                break;
            case 5:
                r = g = b = grey(r, g, b);
                break;
            default:
                break;
        }
        switch (colourmode) {
            case 1:
                r = 255 - r;
                g = 255 - g;
                b = 255 - b;
                break;
            case 2:
                // A tint of 256 leaves the channel unchanged; 128 turns 200 into 100.
                r = r * cst_red / 256;
                g = g * cst_green / 256;
                b = b * cst_blue / 256;
                break;
            case 3: {
                // One random value per pixel is the lower bound for both red and green, so a black
                // pixel becomes (t, t, 176) before brightness.
                const i32 t = 50 + vfxrealrand(100);
                r = IMAX(r * 3 / 2, t);
                g = IMAX(g * 3 / 2, t);
                b = IMAX(b * 3, 176);
                break;
            }
            default:
                break;
        }
        // Values are not capped until after this step, so excess from the colour rule still
        // counts: blue 150 tripled to 450 gives 225 at 50 percent, not 127.
        if (brightness != 100) {
            r = r * brightness / 100;
            g = g * brightness / 100;
            b = b * brightness / 100;
        }
        p[0] = cap255(r);
        p[1] = cap255(g);
        p[2] = cap255(b);
        p[3] = cap255(a);
    }
    // Shrinking waits until here so that the alpha rules judge the sprite's own pixels.
    MaxSizeRGBA(img, &w, &h, opengl_maxtexsize);
    i32 tex = RGBA2Texture2(w, h, img, texmode != 0, wrap, usemipmaps, useminfilter, usemagfilter, usemipfilter,
                            usetexcompression);
    myfree(img);
    return tex;
}

// The archive is checked once before the loop because the decoders trust its offsets. At most n
// entries of textures are written, yet the full count is returned: 40 sprites with n = 16 fill 16
// entries and return 40.
i32 CreateMirkTextures(const char* path, i32* textures, i32 n, i32 texmode, i32 colourmode, i32 brightness) {
    myblock trs(myloadmalloc("%s", path));
    bug2(!CheckMirkFile(trs.p, LMlength), "cst: damaged sprite file");
    Dbg_printf2("cst: %s\n", path);
    const i32 count = SprFileSize(trs.p);
    for (i32 i = 0; i < count && i < n; i++) {
        if (i > 0 && i % 64 == 0) Dbg_printf2("  %d\n", i);
        textures[i] = CreateMirkTexture(trs.p, i, texmode, colourmode, brightness, 0);
    }
    return count;
}
