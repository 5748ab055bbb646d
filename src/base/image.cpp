// TGA reading and writing, the "tru?" writer, the alpha effects and the any-format loader.
#include "base/image.h"

#include <cstdio>
#include <cstring>

#include "base/sgi.h"
#include "base/short.h"

namespace {

using std::int32_t;
using std::int64_t;
using std::uint16_t;
using std::uint8_t;

// The size is worked out in 64 bits before it is narrowed: 2 x 3 pixels take 24 bytes. The result
// is null when memory is short and must be released with myfree.
inline uint8_t* rgba_alloc(int32_t w, int32_t h) {
    int64_t bytes = static_cast<int64_t>(w) * h * 4;
    return static_cast<uint8_t*>(mynicemalloc(static_cast<int32_t>(bytes > 0 ? bytes : 1)));
}

// Walks the pixels of a TGA file in file order, handing each one to put(index, b, g, r, a).
// Returns 0 when the run-length data ends before every pixel is produced.
template <typename Put>
int tgawalk(const uint8_t* p, const uint8_t* end, int64_t n, int bpp, bool rle, Put put) {
    // Plain data is read without looking at end; tgainfo has already checked that the file holds
    // all n pixels, so it must have accepted the file first.
    if (!rle) {
        for (int64_t i = 0; i < n; i++, p += bpp) put(i, p[0], p[1], p[2], bpp == 4 ? p[3] : 255);
        return 1;
    }
    int64_t i = 0;
    while (i < n) {
        if (p >= end) return 0;
        // The low seven bits hold the pixel count less one and the top bit marks a run. A head of
        // 0x83 gives (0x83 & 127) + 1 = 4 copies of the one pixel that follows; 0x03 means four
        // separate pixels follow.
        int head = *p++;
        int64_t count = (head & 127) + 1;
        if (count > n - i) count = n - i;  // a packet past the last pixel is cut there
        if (head & 128) {
            if (end - p < bpp) return 0;
            uint8_t a = bpp == 4 ? p[3] : 255;
            for (int64_t k = 0; k < count; k++) put(i + k, p[0], p[1], p[2], a);
            p += bpp;
        } else {
            // Compares whole pixels left, after the cut to n: 10 bytes at 3 bytes per pixel hold
            // 3, so a packet of 4 is refused before anything past end is read.
            if ((end - p) / bpp < count) return 0;
            for (int64_t k = 0; k < count; k++, p += bpp) put(i + k, p[0], p[1], p[2], bpp == 4 ? p[3] : 255);
        }
        i += count;
    }
    return 1;
}

FILE* openwrite(const char* path) { return path ? fopen(path, "wb") : nullptr; }

// Header of an uncompressed true-colour TGA. In the last byte 32 says that the top row comes
// first, the bit tgainfo tests, and 40 adds 8 alpha bits per pixel. The writers must therefore
// deliver row 0 as the top row.
void tgaheader(uint8_t* hd, int32_t w, int32_t h, int depth) {
    memset(hd, 0, 18);
    hd[2] = 2;
    putpcword(static_cast<uint32_t>(w), hd + 12);
    putpcword(static_cast<uint32_t>(h), hd + 14);
    hd[16] = static_cast<uint8_t>(depth);
    hd[17] = depth == 32 ? 40 : 32;
}

// Writes a header and the pixel bytes made by row(y, out); -1 when the file cannot be made.
template <typename Row>
int writetga(const char* path, int32_t w, int32_t h, int depth, Row row) {
    FILE* f = openwrite(path);
    if (!f) return -1;
    uint8_t hd[18];
    tgaheader(hd, w, h, depth);
    fwrite(hd, 1, 18, f);
    int bpp = depth / 8;
    // One row buffer is reused for the whole picture, so row() has to fill all w * bpp bytes each
    // time. mymalloc ends in a fatal error when memory is short, so there is no null to test.
    myblock line(mymalloc(w * bpp > 0 ? w * bpp : 1));
    for (int32_t y = 0; y < h; y++) {
        row(y, line.as<uint8_t>());
        fwrite(line.p, 1, static_cast<size_t>(w) * bpp, f);
    }
    fclose(f);
    return 1;
}

// rowlen counts elements of T, not pixels, so a 32-bit picture of bytes passes w * 4. With an odd
// height the middle row stays: for h = 5, rows 0 and 4 and rows 1 and 3 change places.
template <typename T>
void ymirror_rows(T* img, int32_t rowlen, int32_t h) {
    myblock tmp(mymalloc(static_cast<int32_t>(rowlen * sizeof(T))));
    for (int32_t y = 0; y < h / 2; y++) {
        T* a = img + static_cast<int64_t>(y) * rowlen;
        T* b = img + static_cast<int64_t>(h - 1 - y) * rowlen;
        memcpy(tmp.p, a, rowlen * sizeof(T));
        memcpy(a, b, rowlen * sizeof(T));
        memcpy(b, tmp.p, rowlen * sizeof(T));
    }
}

}  // namespace

// Checks the header and size without decoding. Returns the TGA type, plus 3200 for 32-bit pixels
// (2, 10, 3202 or 3210), or -1. Each output pointer may be null. Width and height are stored
// before the later checks, so they can be set even when the result is -1.
int tgainfo(const void* data, int32_t len, int32_t* w, int32_t* h, const uint8_t** pixels, int32_t* bottomup) {
    const uint8_t* d = static_cast<const uint8_t*>(data);
    if (!d || len < 18) {
        Dbg_printf("tgainfo: file too short\n");
        return -1;
    }
    // The second byte is the colour map type, and TGA defines 0 and 1. An SGI file has 218 there,
    // which turns it away at this point.
    if (d[1] > 1) {
        Dbg_printf2("tgainfo: no tga\n");
        return -1;
    }
    if (d[1] == 1) {
        Dbg_printf("tgainfo: col info not supported\n");
        return -1;
    }
    if (d[2] != 2 && d[2] != 10) {
        Dbg_printf("tgainfo: unsup tga type\n");
        return -1;
    }
    int32_t tw = static_cast<int32_t>(pcword(d + 12));
    int32_t th = static_cast<int32_t>(pcword(d + 14));
    if (w) *w = tw;
    if (h) *h = th;
    if (tw > IMAGE_MAXEDGE || th > IMAGE_MAXEDGE) {
        Dbg_printf("tgainfo: bad size w%d h%d\n", tw, th);
        return -1;
    }
    int kind = d[2];
    if (d[16] == 32) {
        kind += 3200;
    } else if (d[16] != 24) {
        Dbg_printf("tgainfo: not 24/32-bit\n");
        return -1;
    }
    // The first byte is the length of an optional ID field between the 18-byte header and the
    // pixels.
    int64_t start = 18 + static_cast<int64_t>(d[0]);
    // Uncompressed data holds every pixel; run-length data at least one packet (a count byte and
    // one pixel) per 128 pixels. Checked before any caller allocates the picture.
    int64_t npix = static_cast<int64_t>(tw) * th, bpp = d[16] / 8;
    // For 100 x 3 pixels of 24 bits, plain data needs 900 bytes, while run-length data needs at
    // least (300 + 127) / 128 = 3 packets of 4 bytes, 12 in all. This is only a lower bound for
    // run-length data, so tgawalk still has to watch the end.
    int64_t need = d[2] == 2 ? npix * bpp : (npix + 127) / 128 * (1 + bpp);
    if (start + need > len) {
        Dbg_printf("tgainfo: truncated file (w%d h%d, %d bytes)\n", tw, th, len);
        return -1;
    }
    if (pixels) *pixels = d + start;
    if (bottomup) *bottomup = (d[17] & 32) ? 0 : 1;
    return kind;
}

// Decodes into dst as RGBA, bottom row first. dst must have room for width x height x 4 bytes, so
// callers ask tgainfo for the size beforehand. On -1 from damaged run-length data, dst may already
// be partly filled.
int tga2rgba32(const void* data, int32_t len, uint8_t* dst, int32_t alphamode, int32_t* w, int32_t* h) {
    int32_t tw = 0, th = 0, bottomup = 0;
    const uint8_t* px = nullptr;
    int kind = tgainfo(data, len, &tw, &th, &px, &bottomup);
    Dbg_printf2("tga2rgba32 alphamode %d tgatype %d (%dx%d) tgalen%d\n", alphamode, kind, tw, th, len);
    if (w) *w = tw;
    if (h) *h = th;
    if (kind < 0) return -1;
    const uint8_t* end = static_cast<const uint8_t*>(data) + len;
    int bpp = kind > 3200 ? 4 : 3;
    bool rle = kind == TGA_RLE24 || kind == TGA_RLE32;
    int64_t n = static_cast<int64_t>(tw) * th;
    int ok = tgawalk(px, end, n, bpp, rle, [dst](int64_t i, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
        uint8_t* q = dst + i * 4;
        q[0] = r;
        q[1] = g;
        q[2] = b;
        q[3] = a;
    });
    if (!ok) {
        Dbg_printf0("tga2rgba32: run-length data ends before the last pixel\n");
        return -1;
    }
    // Pixels were stored in file order, so only a file with its top row first needs turning. This
    // comes before the alpha effects because mode 7 takes its key colour from the first pixel in
    // memory, here the lower left corner.
    if (!bottomup) ymirror32(dst, tw, th);
    // 24-bit files get their alpha from alphaeffects. 32-bit files keep the alpha they carry, and
    // of the modes only 5 touches them, for its grey conversion.
    if (bpp == 3) {
        if (alphamode != 0 && alphamode != 6) alphaeffects(dst, tw, th, alphamode);
    } else if (alphamode == 5) {
        greyscale32(dst, tw, th);
    }
    return kind;
}

// Decodes to 16-bit pixels with the top row first, the opposite of tga2rgba32, hence the opposite
// mirror test at the end. dst needs width x height elements.
int tga2raw16(const void* data, int32_t len, uint16_t* dst, int32_t* w, int32_t* h, int32_t dither, int32_t rgb15) {
    Dbg_printf2("tga2raw16 tgaadr%p dstadr%p dither%d rgb15%d\n", data, static_cast<void*>(dst), dither, rgb15);
    int32_t tw = 0, th = 0, bottomup = 0;
    const uint8_t* px = nullptr;
    int kind = tgainfo(data, len, &tw, &th, &px, &bottomup);
    if (w) *w = tw;
    if (h) *h = th;
    if (kind < 0) {
        Dbg_printf("tga2raw16: unsupported tga type (%d)\n", kind);
        return -1;
    }
    const uint8_t* end = static_cast<const uint8_t*>(data) + len;
    int bpp = kind > 3200 ? 4 : 3;
    bool rle = kind == TGA_RLE24 || kind == TGA_RLE32;
    int64_t n = static_cast<int64_t>(tw) * th;
    int ok = tgawalk(px, end, n, bpp, rle, [=](int64_t i, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
        // 16-bit pixels have no room for alpha, so fully transparent ones become black before
        // dithering, and any other alpha is ignored.
        if (a == 0) r = g = b = 0;
        dst[i] = dither16(static_cast<int32_t>(i % tw), static_cast<int32_t>(i / tw), r, g, b, dither, rgb15);
    });
    if (!ok) {
        Dbg_printf0("tga2raw16: run-length data ends before the last pixel\n");
        return -1;
    }
    if (bottomup) ymirror16(dst, tw, th);
    return kind;
}

int tgafileinfo(const char* path, int32_t* w, int32_t* h) {
    myblock data(myloadmalloc("%s", path));
    return tgainfo(data.p, LMlength, w, h, nullptr, nullptr);
}

// Trying TGA first does not hide SGI files, because tgainfo refuses them by their second byte. The
// result is a TGA kind or whatever sgiinfo returns.
int anyfileinfo(const char* path, int32_t* w, int32_t* h) {
    myblock data(myloadmalloc("%s", path));
    int32_t len = LMlength;
    int kind = tgainfo(data.p, len, w, h, nullptr, nullptr);
    if (kind != -1) return kind;
    int32_t c = 0;
    return sgiinfo(data.p, len, w, h, &c);
}

uint16_t* tgafile2raw16(const char* path, int32_t* w, int32_t* h, int32_t dither, int32_t rgb15) {
    myblock data(myloadmalloc("%s", path));
    int32_t len = LMlength;
    int32_t tw = 0, th = 0;
    if (len < 20 || tgainfo(data.p, len, &tw, &th, nullptr, nullptr) < 0) return nullptr;
    // Room for one row more than the picture: 4 x 3 pixels give (6 + 2) * 4 = 32 bytes, 24 for the
    // pixels and 8 for the extra row, which tga2raw16 does not fill.
    int64_t bytes = (2 * static_cast<int64_t>(th) + 2) * tw;
    myblock img(mynicemalloc(static_cast<int32_t>(bytes > 0 ? bytes : 1)));
    if (!img.p || tga2raw16(data.p, len, img.as<uint16_t>(), w, h, dither, rgb15) < 0) return nullptr;
    return static_cast<uint16_t*>(img.release());
}

// The header is read twice: first to size the block, then by tga2rgba32, which also stores w and
// h. The caller owns the result and releases it with myfree; on failure img frees the block
// itself.
uint8_t* tgafile2rgba32(const char* path, int32_t* w, int32_t* h, int32_t alphamode) {
    myblock data(myloadmalloc("%s", path));
    int32_t len = LMlength;
    int32_t tw = 0, th = 0;
    if (tgainfo(data.p, len, &tw, &th, nullptr, nullptr) < 0) return nullptr;
    myblock img(rgba_alloc(tw, th));
    if (!img.p || tga2rgba32(data.p, len, img.as<uint8_t>(), alphamode, w, h) < 0) return nullptr;
    return static_cast<uint8_t*>(img.release());
}

// Loads TGA or SGI as RGBA, returning a block the caller must myfree, or null. The file data and
// the unfinished picture are held by myblock, so each early return releases them.
uint8_t* anyfile2rgba32(const char* path, int32_t* w, int32_t* h, int32_t alphamode) {
    if (!path || !path[0]) {
        Dbg_printf0("anyfile2rgba32: no file name given\n");
        return nullptr;
    }
    myblock data(myniceloadmalloc2(path));
    int32_t len = LMlength;
    if (!data.p) {
        Dbg_printf0("anyfile2rgba32: cannot read %s\n", path);
        return nullptr;
    }
    int32_t iw = 0, ih = 0, comp = 0;
    int sgi = sgiinfo(data.p, len, &iw, &ih, &comp);
    Dbg_printf2("sgi %d\n", sgi);
    // -2 ends the attempt at once; other negative results mean that the data is tried as TGA.
    if (sgi == -2) return nullptr;
    if (sgi < 0) {
        int tga = len > 20 ? tgainfo(data.p, len, &iw, &ih, nullptr, nullptr) : -1;
        if (len > 20) Dbg_printf2("tga %d\n", tga);
        if (tga < 0) {
            Dbg_printf("Unsupported image format %s\n", path);
            return nullptr;
        }
    }
    myblock img(rgba_alloc(iw, ih));
    if (!img.p) {
        Dbg_printf0("anyfile2rgba32: out of memory for %s (%dx%d)\n", path, iw, ih);
        return nullptr;
    }
    int r = sgi > 0 ? sgi2rgba32(data.p, len, img.as<uint8_t>(), alphamode, w, h)
                    : tga2rgba32(data.p, len, img.as<uint8_t>(), alphamode, w, h);
    if (r < 0) {
        Dbg_printf0("anyfile2rgba32: %s is damaged\n", path);
        return nullptr;
    }
    return static_cast<uint8_t*>(img.release());
}

// Returns 1 and the pixel's colour, or 0 with all four outputs zero. The last picture stays loaded
// between calls, so many pixels of one file cost one load. The statics have no lock, so calls must
// not overlap.
int getimagefilepix(const char* path, int32_t x, int32_t y, int32_t* r, int32_t* g, int32_t* b, int32_t* a) {
    static char keptpath[PATH_SHORT];
    static myblock kept;
    static int32_t keptw, kepth;
    *r = *g = *b = *a = 0;
    if (!path || !path[0]) return 0;
    if (strcmp(path, keptpath) != 0) {
        // Assigning kept.p directly does not free the old block, so it has to be reset first.
        kept.reset();
        keptw = kepth = 0;
        kept.p = anyfile2rgba32(path, &keptw, &kepth, 0);
        // The name is kept even when loading failed, so asking again for the same bad file returns
        // 0 without reading it again.
        snprintf(keptpath, sizeof keptpath, "%s", path);
    }
    if (!kept.p || x < 0 || y < 0 || x >= keptw || y >= kepth) return 0;
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = kept.as<uint8_t>() + (static_cast<int64_t>(y) * keptw + x) * 4;
    *r = p[0];
    *g = p[1];
    *b = p[2];
    *a = p[3];
    return 1;
}

// Writes an 8-byte header and then 16-bit pixels row by row. Returns -1 when the file cannot be
// opened, -2 when fewer pixel bytes were written than the picture has, otherwise 1.
int raw16_2_trpfile(const uint16_t* img, int32_t w, int32_t h, int32_t from555, const char* path) {
    FILE* f = openwrite(path);
    if (!f) return -1;
    uint8_t hd[8] = {'t', 'r', 'u', '?'};
    putfalcword(static_cast<uint32_t>(w), hd + 4);
    putfalcword(static_cast<uint32_t>(h), hd + 6);
    size_t written = 0;
    fwrite(hd, 1, 8, f);
    myblock line(mymalloc(w * 2 > 0 ? w * 2 : 1));
    uint8_t* q = line.as<uint8_t>();
    for (int32_t y = 0; y < h; y++) {
        for (int32_t x = 0; x < w; x++) {
            uint32_t p = img[static_cast<int64_t>(y) * w + x];
            // Turns 5-5-5 into 5-6-5: red and green move up one bit, green's new low bit is 0 and
            // blue stays. White 0x7FFF becomes 0xFFC0 | 31 = 0xFFDF.
            if (from555) p = ((p * 2) & 0xFFC0) | (p & 31);
            putfalcword(p, q + 2 * x);
        }
        written += fwrite(q, 1, static_cast<size_t>(w) * 2, f);
    }
    fclose(f);
    return written < static_cast<size_t>(w) * h * 2 ? -2 : 1;
}

int raw16_2_tgafile(const uint16_t* img, int32_t w, int32_t h, const char* path) {
    Dbg_printf("Saving tga image w%d h%d\n", w, h);
    return writetga(path, w, h, 24, [=](int32_t y, uint8_t* out) {
        const uint16_t* row = img + static_cast<int64_t>(y) * w;
        for (int32_t x = 0; x < w; x++) {
            uint32_t p = row[x];
            // Splits a 5-6-5 pixel into blue, green, red, the byte order of TGA. The low bits stay
            // 0, so white 0xFFFF is written as 248, 252, 248.
            out[3 * x] = static_cast<uint8_t>((p * 8) & 0xF8);
            out[3 * x + 1] = static_cast<uint8_t>((p >> 3) & 0xFC);
            out[3 * x + 2] = static_cast<uint8_t>((p >> 8) & 0xF8);
        }
    });
}

int rgb24_2_tgafile(const uint8_t* img, int32_t w, int32_t h, const char* path) {
    Dbg_printf("Saving tga image w%d h%d\n", w, h);
    return writetga(path, w, h, 24, [=](int32_t y, uint8_t* out) {
        const uint8_t* row = img + static_cast<int64_t>(y) * w * 3;
        for (int32_t x = 0; x < w; x++) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    });
}

int rgba32_2_tgafile(const uint8_t* img, int32_t w, int32_t h, const char* path) {
    Dbg_printf("Saving tga32 image w%d h%d\n", w, h);
    return writetga(path, w, h, 32, [=](int32_t y, uint8_t* out) {
        const uint8_t* row = img + static_cast<int64_t>(y) * w * 4;
        for (int32_t x = 0; x < w; x++) {
            out[4 * x] = row[4 * x + 2];
            out[4 * x + 1] = row[4 * x + 1];
            out[4 * x + 2] = row[4 * x];
            out[4 * x + 3] = row[4 * x + 3];
        }
    });
}

// Sets alpha from each pixel's colour, in place; modes 0 and 6 leave the picture alone, and modes
// without a case make it opaque. Whatever alpha the picture had is overwritten.
void alphaeffects(uint8_t* img, int32_t w, int32_t h, int32_t mode) {
    if (mode == 0 || mode == 6 || !img) return;
    if (mode == 14 || mode == 24) mode = 4;
    int64_t n = static_cast<int64_t>(w) * h;
    if (n <= 0) return;
    const uint8_t k0 = img[0], k1 = img[1], k2 = img[2];
    for (int64_t i = 0; i < n; i++) {
        uint8_t* p = img + i * 4;
        // Taken before the switch because mode 8 blackens the colour and still needs it. For (30,
        // 60, 90) the mean is 60: mode 2 gives alpha 60, modes 3 and 8 give 195.
        int mean = (p[0] + p[1] + p[2]) / 3;
        switch (mode) {
            case 1:
                p[3] = (p[0] == 255 && p[1] == 255 && p[2] == 255) ? 0 : 255;
                break;
            case 2:
                p[3] = static_cast<uint8_t>(mean);
                break;
            case 3:
                p[3] = static_cast<uint8_t>(255 - mean);
                break;
            case 4:
            case 5:
                // Near-black becomes transparent, and magenta becomes half-transparent black. 248
                // is accepted beside 255 because a full 5-bit channel widened by a shift gives 31
                // * 8 = 248.
                if (p[0] <= 1 && p[1] <= 1 && p[2] <= 1) {
                    p[3] = 0;
                } else if ((p[0] == 255 && p[1] == 0 && p[2] == 255) || (p[0] == 248 && p[1] == 0 && p[2] == 248)) {
                    p[0] = p[1] = p[2] = 0;
                    p[3] = 128;
                } else {
                    p[3] = 255;
                }
                break;
            case 7:
                p[3] = (p[0] == k0 && p[1] == k1 && p[2] == k2) ? 0 : 255;
                break;
            case 8:
                p[0] = p[1] = p[2] = 0;
                p[3] = static_cast<uint8_t>(255 - mean);
                break;
            default:
                p[3] = 255;
                break;
        }
    }
    // Grey comes last because the tests above need the original colours: magenta would already be
    // grey 128 and would end up opaque.
    if (mode == 5) greyscale32(img, w, h);
}

void greyscale32(uint8_t* img, int32_t w, int32_t h) {
    int64_t n = static_cast<int64_t>(w) * h;
    for (int64_t i = 0; i < n; i++) {
        uint8_t* p = img + i * 4;
        // The weights add up to 100 and the 50 rounds to nearest, so white stays 255 and pure red
        // gives 8975 / 100 = 89. Alpha is not touched.
        uint8_t v = static_cast<uint8_t>((35 * p[0] + 50 * p[1] + 15 * p[2] + 50) / 100);
        p[0] = p[1] = p[2] = v;
    }
}

// Packs 8-bit channels into 5-6-5, or 5-5-5 with rgb15. Mode 1 raises every other pixel in a
// checkerboard, mode 2 adds a random amount, and other modes just cut the low bits. Channels must
// come in as 0 to 255, since only the upper end is capped.
uint16_t dither16(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b, int32_t mode, int32_t rgb15) {
    auto cap = [](int32_t v) { return v > 255 ? 255 : v; };
    if (mode == 1) {
        if ((x + y) & 1) {
            // Half a step of the target: 5-bit channels step by 8, 6-bit green by 4. Red 100 packs
            // as 12 on even squares and 104 >> 3 = 13 on odd ones. Without the cap, blue 252 + 4
            // would give 32 and spill into green.
            r = cap(r + 4);
            g = cap(g + (rgb15 ? 4 : 2));
            b = cap(b + 4);
        }
    } else if (mode == 2) {
        r = cap(r + vfxrealrand(8));
        g = cap(g + vfxrealrand(rgb15 ? 8 : 4));
        b = cap(b + vfxrealrand(8));
    }
    if (rgb15) return static_cast<uint16_t>((r >> 3) * 1024 + (g >> 3) * 32 + (b >> 3));
    return static_cast<uint16_t>((r >> 3) * 2048 + (g >> 2) * 32 + (b >> 3));
}

// Swaps element by element, so unlike the 24 and 32-bit versions it needs no row buffer and
// allocates nothing.
void ymirror16(uint16_t* img, int32_t w, int32_t h) {
    for (int32_t y = 0; y < h / 2; y++) {
        uint16_t* a = img + static_cast<int64_t>(y) * w;
        uint16_t* b = img + static_cast<int64_t>(h - 1 - y) * w;
        for (int32_t x = 0; x < w; x++) {
            uint16_t t = a[x];
            a[x] = b[x];
            b[x] = t;
        }
    }
}

void ymirror24(uint8_t* img, int32_t w, int32_t h) {
    // Empty and one-row pictures need no swap, so they skip the row buffer's allocation.
    if (w > 0 && h >= 2) ymirror_rows(img, w * 3, h);
}

void ymirror32(uint8_t* img, int32_t w, int32_t h) {
    if (w > 0 && h >= 2) ymirror_rows(img, w * 4, h);
}
