// RGBA pixel operations: scaling, copies, filters, conversions, measurements, shifts and crops.
#include "base/rgba.h"

#include <cstring>
#include <vector>

#include "base/short.h"

namespace {

using std::int32_t;
using std::int64_t;
using std::uint16_t;
using std::uint8_t;

// Counts in 64 bits and gives 0 when either side is zero or negative, so the pixel loops built on
// it simply don't run for an empty image.
inline int64_t npix(int32_t w, int32_t h) { return w > 0 && h > 0 ? static_cast<int64_t>(w) * h : 0; }

// With blend 0 all four bytes are copied, alpha included. Otherwise the source is mixed in by its
// own alpha: 200 over 100 at alpha 128 gives (100 * 127 + 200 * 128) / 255 = 150. The
// destination's old alpha plays no part in the mix.
inline void putpixel(const uint8_t* s, uint8_t* d, int32_t blend) {
    if (!blend) {
        memcpy(d, s, 4);
        return;
    }
    uint32_t a = s[3];
    // Without this exit a fully transparent source pixel would keep the destination's colour but
    // still make it opaque below.
    if (a == 0) return;
    for (int c = 0; c < 3; c++) d[c] = static_cast<uint8_t>((d[c] * (255 - a) + s[c] * a) / 255);
    d[3] = 255;
}

// A temporary copy of a whole image, freed when it goes out of scope.
myblock copyof(const uint8_t* img, int64_t bytes) {
    // At least one byte is requested, so an empty image also gets a block. The size passes through
    // an int32_t, so an image must stay below 2^31 bytes.
    myblock b(mymalloc(static_cast<int32_t>(bytes > 0 ? bytes : 1)));
    if (bytes > 0) memcpy(b.p, img, static_cast<size_t>(bytes));
    return b;
}

}  // namespace

// Doubles both sides by repeating pixels, then optionally smooths the result where it lies. dst
// needs room for 2w * 2h * 4 bytes and must not overlap src, since the enlarged rows would
// overwrite source rows still to be read.
void ZoomUp32Copy(const uint8_t* src, int32_t w, int32_t h, uint8_t* dst, int32_t smooth) {
    bug2(!src || !dst, "zoomup32c");
    int32_t dw = 2 * w, dh = 2 * h;
    for (int32_t y = 0; y < dh; y++) {
        const uint8_t* s = src + static_cast<int64_t>(y / 2) * w * 4;
        uint8_t* d = dst + static_cast<int64_t>(y) * dw * 4;
        for (int32_t x = 0; x < w; x++) {
            memcpy(d + 8 * x, s + 4 * x, 4);
            memcpy(d + 8 * x + 4, s + 4 * x, 4);
        }
    }
    if (!smooth) return;
    // Smoothing needs no second buffer: a pixel is averaged with its right, lower right and lower
    // neighbours, which this row by row order has not changed yet. Turning either loop round would
    // feed smoothed values back in.
    for (int32_t y = 0; y < dh; y++) {
        for (int32_t x = 0; x < dw; x++) {
            uint8_t* p = dst + (static_cast<int64_t>(y) * dw + x) * 4;
            const uint8_t* nb[4] = {p, nullptr, nullptr, nullptr};
            // Neighbours beyond the right or bottom edge are left out, so n drops to 2 along those
            // edges and to 1 in the last corner.
            int n = 1;
            if (x + 1 < dw) nb[n++] = p + 4;
            if (x + 1 < dw && y + 1 < dh) nb[n++] = p + static_cast<int64_t>(dw) * 4 + 4;
            if (y + 1 < dh) nb[n++] = p + static_cast<int64_t>(dw) * 4;
            int32_t sum[3] = {0, 0, 0}, vis = 0, asum = 0;
            for (int k = 0; k < n; k++) {
                // Alpha is averaged over all n pixels but colour over the visible ones, so the
                // hidden colour of transparent pixels doesn't bleed into edges. One opaque pixel
                // of red 200 among three transparent ones gives red 200 and alpha 255 / 4 = 63.
                asum += nb[k][3];
                if (nb[k][3] == 0) continue;
                vis++;
                for (int c = 0; c < 3; c++) sum[c] += nb[k][c];
            }
            if (vis > 0)
                for (int c = 0; c < 3; c++) p[c] = static_cast<uint8_t>(sum[c] / vis);
            p[3] = static_cast<uint8_t>(asum / n);
        }
    }
}

// Turns each 2 x 2 block into one pixel; an odd last column or row is dropped. dst may be src
// itself, because a pixel is written at or before the place of its own block and later blocks lie
// further on.
void ZoomDown32Copy(const uint8_t* src, int32_t w, int32_t h, uint8_t* dst) {
    int32_t dw = w / 2, dh = h / 2;
    for (int32_t y = 0; y < dh; y++) {
        const uint8_t* r0 = src + static_cast<int64_t>(2 * y) * w * 4;
        const uint8_t* r1 = r0 + static_cast<int64_t>(w) * 4;
        uint8_t* d = dst + static_cast<int64_t>(y) * dw * 4;
        for (int32_t x = 0; x < dw; x++) {
            const uint8_t* q[4] = {r0 + 8 * x, r0 + 8 * x + 4, r1 + 8 * x, r1 + 8 * x + 4};
            uint32_t a0 = q[0][3], a1 = q[1][3], a2 = q[2][3], a3 = q[3][3];
            uint32_t n = (a0 != 0) + (a1 != 0) + (a2 != 0) + (a3 != 0);
            uint8_t out[4];
            // Adding 2 before dividing by 4 rounds to the nearest value: 1, 2, 2, 2 sum to 7 and
            // give 2 instead of 1.
            if (n == 4) {
                for (int c = 0; c < 3; c++)
                    out[c] = static_cast<uint8_t>((q[0][c] + q[1][c] + q[2][c] + q[3][c] + 2u) / 4u);
            } else if (n == 0) {
                // With no visible pixel there is no colour to average; grey is stored, and the
                // alpha below comes out as 0.
                out[0] = out[1] = out[2] = 128;
            } else {
                // Colour is taken from the n visible pixels, rounded by n / 2: 200 and 101 give
                // (301 + 1) / 2 = 151.
                for (int c = 0; c < 3; c++) {
                    uint32_t s = (a0 ? q[0][c] : 0u) + (a1 ? q[1][c] : 0u) + (a2 ? q[2][c] : 0u) + (a3 ? q[3][c] : 0u);
                    out[c] = static_cast<uint8_t>((s + n / 2) / n);
                }
            }
            // Alpha counts transparent pixels too, so a block with one opaque pixel fades to (255
            // + 2) / 4 = 64.
            out[3] = static_cast<uint8_t>((a0 + a1 + a2 + a3 + 2u) / 4u);
            memcpy(d + 4 * x, out, 4);  // every source pixel of this one has been read already
        }
    }
}

// The smaller image ends up packed at the start of img with rows of w / 2 pixels; the bytes after
// it keep their old content.
void ZoomDown32(uint8_t* img, int32_t w, int32_t h) { ZoomDown32Copy(img, w, h, img); }

// Scales by picking one source pixel for each destination pixel, without averaging. From 4 to 8
// columns fx is 0.5, so column 5 takes source column 2 (2.5 cut off). The column table spares
// repeating the float work on every row.
void VariableZoom32(const uint8_t* src, int32_t sw, int32_t sh, uint8_t* dst, int32_t dw, int32_t dh) {
    if (!src || !dst || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    float fy = static_cast<float>(sh) / static_cast<float>(dh);
    float fx = static_cast<float>(sw) / static_cast<float>(dw);
    std::vector<int32_t> cols(static_cast<size_t>(dw));  // the source column of every destination column
    for (int32_t x = 0; x < dw; x++) {
        cols[x] = static_cast<int32_t>(fx * static_cast<float>(x));
        bug2(cols[x] < 0 || cols[x] >= sw, "vz32-w");
    }
    for (int32_t y = 0; y < dh; y++) {
        int32_t sy = static_cast<int32_t>(fy * static_cast<float>(y));
        bug2(sy < 0 || sy >= sh, "vz32-h");
        const uint8_t* srow = src + static_cast<int64_t>(sy) * sw * 4;
        uint8_t* drow = dst + static_cast<int64_t>(y) * dw * 4;
        for (int32_t x = 0; x < dw; x++) memcpy(drow + 4 * x, srow + 4 * static_cast<int64_t>(cols[x]), 4);
    }
}

// Stretches the srw x srh rectangle at (sx, sy) over w x h at (dx, dy), taking one source pixel
// per destination pixel. Both images clip: destination pixels outside dst are not visited, and
// those whose source falls outside src stay as they were.
void CopyRGBA(const uint8_t* src, int32_t sw, int32_t sh, int32_t sx, int32_t sy, int32_t srw, int32_t srh,
              uint8_t* dst, int32_t dw, int32_t dh, int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t blend) {
    // A zero w or h has to leave here, as both are divisors below.
    if (!src || !dst || w == 0 || h == 0) return;
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    int32_t x0 = dx > 0 ? dx : 0, x1 = dx + w < dw ? dx + w : dw;
    if (x1 <= x0) return;
    // The source column of every destination column, -1 outside the source.
    std::vector<int32_t> cols(static_cast<size_t>(x1 - x0));
    for (int32_t x = x0; x < x1; x++) {
        // The position is measured from dx, not from the clipped x0, so clipping on the left
        // doesn't shift the picture. With srw 2 and w 4, the fourth column reads 3 / 4 * 2 = 1.5,
        // thus source column 1.
        int32_t rx =
            static_cast<int32_t>(static_cast<float>(x - dx) / fw * static_cast<float>(srw) + static_cast<float>(sx));
        cols[x - x0] = rx >= 0 && rx < sw ? rx : -1;
    }
    for (int32_t y = dy > 0 ? dy : 0; y < dy + h && y < dh; y++) {
        int32_t ry =
            static_cast<int32_t>(static_cast<float>(y - dy) / fh * static_cast<float>(srh) + static_cast<float>(sy));
        if (ry < 0 || ry >= sh) continue;
        const uint8_t* srow = src + static_cast<int64_t>(ry) * sw * 4;
        uint8_t* drow = dst + static_cast<int64_t>(y) * dw * 4;
        for (int32_t x = x0; x < x1; x++) {
            int32_t rx = cols[x - x0];
            if (rx >= 0) putpixel(srow + 4 * static_cast<int64_t>(rx), drow + 4 * static_cast<int64_t>(x), blend);
        }
    }
}

// The unscaled counterpart of CopyRGBA, in whole numbers throughout. A negative dx or dy cuts off
// the start of the source: with dx -3 and sx 0, destination column 0 reads source column 3.
void SimpleCopyRGBA(const uint8_t* src, int32_t sw, int32_t sh, int32_t sx, int32_t sy, int32_t w, int32_t h,
                    uint8_t* dst, int32_t dw, int32_t dh, int32_t dx, int32_t dy, int32_t blend) {
    if (!src || !dst) return;
    for (int32_t y = dy > 0 ? dy : 0; y < dy + h && y < dh; y++) {
        int32_t ry = sy + y - dy;
        if (ry < 0 || ry >= sh) continue;
        const uint8_t* srow = src + static_cast<int64_t>(ry) * sw * 4;
        uint8_t* drow = dst + static_cast<int64_t>(y) * dw * 4;
        for (int32_t x = dx > 0 ? dx : 0; x < dx + w && x < dw; x++) {
            int32_t rx = sx + x - dx;
            if (rx < 0 || rx >= sw) continue;
            putpixel(srow + 4 * static_cast<int64_t>(rx), drow + 4 * static_cast<int64_t>(x), blend);
        }
    }
}

// Smooth scaling: the source is stretched to samples times the target size, halved with averaging
// until s reaches 1, then copied to dst. The halvings end at exactly w x h when samples is a power
// of two: 4 goes from 4w to 2w to w.
void CopyRGBAMultisample(const uint8_t* src, int32_t sw, int32_t sh, int32_t sx, int32_t sy, int32_t srw, int32_t srh,
                         uint8_t* dst, int32_t dw, int32_t dh, int32_t dx, int32_t dy, int32_t w, int32_t h,
                         int32_t blend, int32_t samples) {
    if (samples < 2 || w <= 0 || h <= 0) {
        CopyRGBA(src, sw, sh, sx, sy, srw, srh, dst, dw, dh, dx, dy, w, h, blend);
        return;
    }
    int32_t s = samples;
    int32_t tw = s * w, th = s * h;
    // Pixels that no source pixel reaches stay transparent black.
    myblock tmp(mymalloc(static_cast<int32_t>(npix(tw, th) * 4)));
    memset(tmp.p, 0, static_cast<size_t>(npix(tw, th) * 4));
    uint8_t* t = tmp.as<uint8_t>();
    // Blend is 0 here so that the source alpha survives into the averaging; blending happens once,
    // in the last copy.
    CopyRGBA(src, sw, sh, sx, sy, srw, srh, t, tw, th, 0, 0, tw, th, 0);
    while (s > 1) {
        ZoomDown32Copy(t, tw, th, t);
        tw /= 2;
        th /= 2;
        s /= 2;
    }
    CopyRGBA(t, tw, th, 0, 0, w, h, dst, dw, dh, dx, dy, w, h, blend);
}

void TileImage32(uint8_t* img, int32_t w, int32_t h, const uint8_t* tile, int32_t tw, int32_t th) {
    bug2(!img, "TileImage32: bad img");
    bug2(!tile, "TileImage32: bad tileimg");
    // A tile without size would leave the loops below stepping by zero.
    if (tw <= 0 || th <= 0) return;
    for (int32_t y = 0; y < h; y += th) {
        for (int32_t x = 0; x < w; x += tw) {
            // The last tile of a row or column is cut, not squeezed, because the same cw and ch
            // serve as source and target size. A 64 wide tile on a 100 wide image gives pieces of
            // 64 and 36.
            int32_t cw = tw < w - x ? tw : w - x;
            int32_t ch = th < h - y ? th : h - y;
            CopyRGBA(tile, tw, th, 0, 0, cw, ch, img, w, h, x, y, cw, ch, 0);
        }
    }
}

// Flattens the image onto a background colour (channels 0 to 255), leaving every pixel opaque. At
// alpha 51, 200 over 100 gives (51 * 200 + 204 * 100) / 255 = 120.
void BlendRGBA(uint8_t* img, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) {
    bug2(!img, "blendrgba: bad img");
    const int32_t bg[3] = {r, g, b};
    for (int64_t i = 0, n = npix(w, h); i < n; i++) {
        uint8_t* p = img + 4 * i;
        int32_t a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; c++) p[c] = static_cast<uint8_t>((a * p[c] + (255 - a) * bg[c]) / 255);
        p[3] = 255;
    }
}

// Multiplies by a tint in which 255 leaves a channel unchanged; 128 turns 200 into 100. Factors of
// 0 to 255 keep the result within a byte. Alpha is untouched.
void FilterRGBA(uint8_t* img, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) {
    bug2(!img, "filtrgba: bad img");
    for (int64_t i = 0, n = npix(w, h); i < n; i++) {
        uint8_t* p = img + 4 * i;
        if (p[3] == 0) continue;
        p[0] = static_cast<uint8_t>(p[0] * r / 255);
        p[1] = static_cast<uint8_t>(p[1] * g / 255);
        p[2] = static_cast<uint8_t>(p[2] * b / 255);
    }
}

// Alpha is dropped without blending, so transparent pixels show whatever colour they hold;
// BlendRGBA beforehand gives them a background.
void RGBA2RGB(const uint8_t* src, uint8_t* dst, int32_t w, int32_t h) {
    bug2(!src, "rgba2rgb: bad src");
    bug2(!dst, "rgba2rgb: bad dst");
    for (int64_t i = 0, n = npix(w, h); i < n; i++) memcpy(dst + 3 * i, src + 4 * i, 3);
}

// A pixel turns transparent when all three channels equal key, so the key colour is a grey tone. A
// key outside 0 to 255 matches nothing and leaves the image opaque.
void RGB2RGBA(const uint8_t* src, uint8_t* dst, int32_t w, int32_t h, int32_t key) {
    bug2(!src, "rgb2rgba: bad src");
    bug2(!dst, "rgb2rgba: bad dst");
    for (int64_t i = 0, n = npix(w, h); i < n; i++) {
        const uint8_t* s = src + 3 * i;
        uint8_t* d = dst + 4 * i;
        memcpy(d, s, 3);
        d[3] = (s[0] == key && s[1] == key && s[2] == key) ? 0 : 255;
    }
}

// Packs to 5 bits red, 6 green, 5 blue: (255, 128, 64) becomes 63488 + 1024 + 8 = 64520. Value 0
// stands for transparent, so opaque black comes back transparent from Raw16_2_RGBA32. Any other
// alpha is lost.
void RGBA_2_Raw16(const uint8_t* src, uint16_t* dst, int32_t w, int32_t h) {
    bug2(!src, "rgba2r: bad src");
    bug2(!dst, "rgba2r: bad dst");
    for (int64_t i = 0, n = npix(w, h); i < n; i++) {
        const uint8_t* s = src + 4 * i;
        dst[i] = s[3] == 0 ? 0 : static_cast<uint16_t>((s[0] & 0xF8) * 256 + (s[1] & 0xFC) * 8 + s[2] / 8);
    }
}

// Unpacks 5-6-5 with the lost low bits left at zero: 64520 becomes (248, 128, 64), and white comes
// back as (248, 252, 248).
void Raw16_2_RGBA32(const uint16_t* src, uint8_t* dst, int32_t w, int32_t h) {
    bug2(!src, "r2rgba: bad src");
    bug2(!dst, "r2rgba: bad dst");
    for (int64_t i = 0, n = npix(w, h); i < n; i++) {
        uint32_t p = src[i];
        uint8_t* d = dst + 4 * i;
        d[0] = static_cast<uint8_t>((p >> 8) & 0xF8);
        d[1] = static_cast<uint8_t>((p >> 3) & 0xFC);
        d[2] = static_cast<uint8_t>((p * 8) & 0xF8);
        // Full red and blue without green is a marker, turned into black at half alpha. The 0
        // value becomes alpha 0, other colours become opaque.
        if (d[0] == 248 && d[1] == 0 && d[2] == 248) {
            d[0] = d[2] = 0;
            d[3] = 128;
        } else {
            d[3] = (d[0] | d[1] | d[2]) ? 255 : 0;
        }
    }
}

// Finds the inclusive bounds of the pixels that differ from the key grey, in an image of three
// bytes per pixel. If none differs, the starting values remain, so minx exceeds maxx when w is
// above 1, and likewise for the rows.
void GetImageDimensions(const uint8_t* img, int32_t w, int32_t h, int32_t key, int32_t* minx, int32_t* maxx,
                        int32_t* miny, int32_t* maxy) {
    *minx = w - 1;
    *maxx = 0;
    *miny = h - 1;
    *maxy = 0;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            const uint8_t* p = img + (static_cast<int64_t>(y) * w + x) * 3;
            if (p[0] == key && p[1] == key && p[2] == key) continue;
            if (x < *minx) *minx = x;
            if (x > *maxx) *maxx = x;
            if (y < *miny) *miny = y;
            if (y > *maxy) *maxy = y;
        }
}

// As GetImageDimensions, but for four bytes per pixel and judged by alpha: even alpha 1 counts as
// content.
void GetImageDimensions32(const uint8_t* img, int32_t w, int32_t h, int32_t* minx, int32_t* maxx, int32_t* miny,
                          int32_t* maxy) {
    *minx = w - 1;
    *maxx = 0;
    *miny = h - 1;
    *maxy = 0;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            if (img[(static_cast<int64_t>(y) * w + x) * 4 + 3] == 0) continue;
            if (x < *minx) *minx = x;
            if (x > *maxx) *maxx = x;
            if (y < *miny) *miny = y;
            if (y > *maxy) *maxy = y;
        }
}

// Colour is averaged over visible pixels, alpha over the whole image, so a half-empty picture
// keeps its true colour but reports about half the alpha.
void AvgCol32(const uint8_t* img, int32_t w, int32_t h, int32_t* r, int32_t* g, int32_t* b, int32_t* a) {
    bug2(!img, "AvgCol32: bad img");
    int64_t sum[3] = {0, 0, 0}, asum = 0, vis = 0, n = npix(w, h);
    for (int64_t i = 0; i < n; i++) {
        const uint8_t* p = img + 4 * i;
        asum += p[3];
        if (p[3] == 0) continue;
        vis++;
        for (int c = 0; c < 3; c++) sum[c] += p[c];
    }
    // Avoids a division by zero; a fully transparent or empty image reports colour 0, 0, 0.
    if (vis < 1) vis = 1;
    *r = static_cast<int32_t>(sum[0] / vis);
    *g = static_cast<int32_t>(sum[1] / vis);
    *b = static_cast<int32_t>(sum[2] / vis);
    *a = static_cast<int32_t>(asum / (n > 0 ? n : 1));
}

// An empty image gives 255, which agrees with Transparent32 calling it opaque.
int32_t MinAlpha32(const uint8_t* img, int32_t w, int32_t h) {
    int32_t m = 255;
    for (int64_t i = 0, n = npix(w, h); i < n; i++)
        if (img[4 * i + 3] < m) m = img[4 * i + 3];
    return m;
}

int32_t Transparent32(const uint8_t* img, int32_t w, int32_t h) {
    for (int64_t i = 0, n = npix(w, h); i < n; i++)
        if (img[4 * i + 3] < 255) return 1;
    return 0;
}

// Moves the picture right by dx, or left if negative, without wrapping; uncovered columns become
// transparent black. With dx 3, column 5 takes old column 2 and columns 0 to 2 are cleared.
// Reading from a copy keeps a move to the right from picking up pixels already overwritten.
void XScrollImage32(uint8_t* img, int32_t w, int32_t h, int32_t dx) {
    int64_t bytes = npix(w, h) * 4;
    myblock old = copyof(img, bytes);
    const uint8_t* o = old.as<uint8_t>();
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            // Subtracting in 64 bits keeps an extreme dx from overflowing.
            int64_t from = static_cast<int64_t>(x) - dx;
            uint8_t* d = img + (static_cast<int64_t>(y) * w + x) * 4;
            if (from < 0 || from >= w)
                memset(d, 0, 4);
            else
                memcpy(d, o + (static_cast<int64_t>(y) * w + from) * 4, 4);
        }
}

// As XScrollImage32 for whole rows: a positive dy moves the picture down and clears the rows
// uncovered at the top.
void YScrollImage32(uint8_t* img, int32_t w, int32_t h, int32_t dy) {
    int64_t bytes = npix(w, h) * 4;
    myblock old = copyof(img, bytes);
    const uint8_t* o = old.as<uint8_t>();
    for (int32_t y = 0; y < h; y++) {
        int64_t from = static_cast<int64_t>(y) - dy;
        uint8_t* d = img + static_cast<int64_t>(y) * w * 4;
        if (from < 0 || from >= h)
            memset(d, 0, static_cast<size_t>(w) * 4);
        else
            memcpy(d, o + from * w * 4, static_cast<size_t>(w) * 4);
    }
}

void ShrinkImage32(uint8_t* img, int32_t w, int32_t h, int32_t nw, int32_t nh) {
    // The result is written back into the same buffer, so the new area must fit in the old one.
    // One side may still grow: 4 x 4 to 8 x 2 is allowed.
    bug2(npix(nw, nh) > npix(w, h), "SI32: new img larger");
    myblock old = copyof(img, npix(w, h) * 4);
    const uint8_t* o = old.as<uint8_t>();
    int32_t keep = nw < w ? nw : w;
    for (int32_t y = 0; y < nh && y < h; y++) {
        uint8_t* d = img + static_cast<int64_t>(y) * nw * 4;
        // Rows are packed again at the new width, keeping the top left part. When nw is larger
        // than w, a written row reaches into old rows still needed, hence the copy.
        memcpy(d, o + static_cast<int64_t>(y) * w * 4, static_cast<size_t>(keep) * 4);
        // Columns beyond the old width become transparent black: in the 4 x 4 to 8 x 2 case, the
        // right four of each row.
        if (nw > keep) memset(d + static_cast<int64_t>(keep) * 4, 0, static_cast<size_t>(nw - keep) * 4);
    }
}
