// SGI image files: the 512-byte header, verbatim and run-length planes, and the 4-channel writer.
#include "base/sgi.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/image.h"
#include "base/short.h"

namespace {

using std::int32_t;
using std::int64_t;
using std::uint8_t;

// Reads and writes SGI pictures, converting between the file's separate channel planes and
// interleaved RGBA. sgiinfo checks the header and is the gate for reading: sgi2rgba32 calls it
// before touching pixels, and sgifile2rgba32 calls it first to size the image. Run-length rows are
// decoded one by one by sgirow, which checks each step against the file's end and the row's width.
// rgba32_2_sgifile builds the whole file in memory, using sgiencoderow for compressed rows, and
// writes it in one go. Rows keep their order in both directions, so row 0 in memory is the file's
// first row, which SGI defines as the bottom one.
constexpr int32_t SGI_HEADER = 512;
constexpr int32_t SGI_MAGIC = 474;

// Decodes one run-length row of one channel into dst (stride 4). 0 when the row points or runs
// outside the file or its data would land beyond the row's end.
int sgirow(const uint8_t* d, int32_t len, int64_t offs, uint8_t* dst, int32_t w) {
    if (offs < 0 || offs >= len) {
        Dbg_printf0("SGI: bad offs (row data outside the file)\n");
        return 0;
    }
    const uint8_t* p = d + offs;
    const uint8_t* end = d + len;
    int32_t x = 0;
    for (;;) {
        if (p >= end) {
            Dbg_printf0("SGI: bad data (row runs past the end of the file)\n");
            return 0;
        }
        // Each packet starts with a code byte: 0 ends the row, the low 7 bits give a count, and
        // the top bit tells literal bytes from a run. So 131 is followed by 3 bytes to copy, and 5
        // by one byte to repeat 5 times. A full row still needs its closing 0.
        int c = *p++;
        if (c == 0) {
            // A row that ends early: its rest is black, never what the buffer held before.
            for (; x < w; x++) dst[4 * x] = 0;
            return 1;
        }
        int n = c & 127;
        if (c & 128) {
            if (n > w - x) {
                Dbg_printf0("SGI: bad data (literal past the row's end)\n");
                return 0;
            }
            // Compares with the bytes left instead of forming p + n, which could point beyond the
            // buffer.
            if (end - p < n) {
                Dbg_printf0("SGI: bad data (row runs past the end of the file)\n");
                return 0;
            }
            for (int k = 0; k < n; k++) dst[4 * (x + k)] = p[k];
            p += n;
        } else {
            if (n > w - x) {
                Dbg_printf0("SGI: bad run (run past the row's end)\n");
                return 0;
            }
            if (p >= end) {
                Dbg_printf0("SGI: bad data (row runs past the end of the file)\n");
                return 0;
            }
            uint8_t v = *p++;
            for (int k = 0; k < n; k++) dst[4 * (x + k)] = v;
        }
        // Both branches have checked n against w - x, so x cannot pass w.
        x += n;
    }
}

// Run-length codes one row of bytes as the writer's rules say; returns the bytes appended.
int32_t sgiencoderow(const uint8_t* row, int32_t w, std::vector<uint8_t>& out) {
    // out already holds earlier data, so the row's length is measured from here.
    size_t start = out.size();
    int32_t x = 0;
    auto runat = [&](int32_t i) {
        int32_t r = 1;
        while (i + r < w && row[i + r] == row[i]) r++;
        return r;
    };
    while (x < w) {
        int32_t r = runat(x);
        // Shorter repeats go into literals, where they do not split the packet. The row 7 7 7 7 1
        // 2 becomes 4 7, 130 1 2, 0.
        if (r >= 3) {
            // The count has 7 bits, so 300 equal bytes become runs of 127, 127 and 46.
            int32_t n = r < 127 ? r : 127;
            out.push_back(static_cast<uint8_t>(n));
            out.push_back(row[x]);
            x += n;
            continue;
        }
        int32_t n = 0;
        while (x + n < w && n < 127) {
            // Ends the literal where three equal bytes begin, so the next round codes them as a
            // run.
            if (x + n + 2 < w && row[x + n] == row[x + n + 1] && row[x + n] == row[x + n + 2]) break;
            n++;
        }
        if (n < 1) n = 1;
        out.push_back(static_cast<uint8_t>(n + 128));
        out.insert(out.end(), row + x, row + x + n);
        x += n;
    }
    // The closing 0 is part of the returned length; a row of width 0 consists of it alone.
    out.push_back(0);
    return static_cast<int32_t>(out.size() - start);
}

}  // namespace

// Returns the channel count, 3 or 4, or -1 when the data is no SGI picture and -2 when it is one
// that cannot be read. A -2 found after the size was read still leaves that size in w and h.
int sgiinfo(const void* data, int32_t len, int32_t* w, int32_t* h, int32_t* compression) {
    const uint8_t* d = static_cast<const uint8_t*>(data);
    if (w) *w = 0;
    if (h) *h = 0;
    if (!d || len < SGI_HEADER) {
        Dbg_printf("Too small for sgi pic\n");
        return -1;
    }
    int32_t magic = static_cast<int32_t>(falcword(d));
    if (magic != SGI_MAGIC) {
        Dbg_printf2("Not a sgi pic, %d\n", magic);
        return -1;
    }
    int32_t storage = d[2];
    if (compression) *compression = storage;
    if (storage > 1) {
        Dbg_printf("sgi: unknown compression %d\n", storage);
        return -2;
    }
    if (d[3] != 1) {
        Dbg_printf("sgi: bad bpc %d\n", d[3]);
        return -2;
    }
    int32_t dim = static_cast<int32_t>(falcword(d + 4));
    if (dim != 3) {
        Dbg_printf("sgi: bad dim %d\n", dim);
        return -2;
    }
    int32_t sw = static_cast<int32_t>(falcword(d + 6));
    int32_t sh = static_cast<int32_t>(falcword(d + 8));
    if (w) *w = sw;
    if (h) *h = sh;
    if (sw == 0 || sh == 0) {
        Dbg_printf("sgi: empty pic\n");
        return -2;
    }
    int32_t ch = static_cast<int32_t>(falcword(d + 10));
    if (ch != 3 && ch != 4) {
        Dbg_printf("sgi: channels %d\n", ch);
        return -2;
    }
    if (sw > IMAGE_MAXEDGE || sh > IMAGE_MAXEDGE) {
        Dbg_printf0("sgi: picture too large (%dx%d)\n", sw, sh);
        return -2;
    }
    // Verbatim planes, or the two row tables of run-length data, must lie inside the file.
    int64_t need = storage == 0 ? static_cast<int64_t>(sw) * sh * ch : static_cast<int64_t>(sh) * ch * 8;
    if (SGI_HEADER + need > len) {
        Dbg_printf0("sgi: truncated file (%dx%dx%d, %d bytes)\n", sw, sh, ch, len);
        return -2;
    }
    return ch;
}

// dst must have room for w * h * 4 bytes as sgiinfo reports them. On failure w and h stay
// unwritten, and dst may be partly filled.
int sgi2rgba32(const void* data, int32_t len, uint8_t* dst, int32_t alphamode, int32_t* w, int32_t* h) {
    int32_t sw = 0, sh = 0, storage = 0;
    int ch = sgiinfo(data, len, &sw, &sh, &storage);
    if (ch < 0) return ch;
    Dbg_printf2("SGI %dx%dx%d compr%d\n", sw, sh, ch, storage);
    const uint8_t* d = static_cast<const uint8_t*>(data);
    int64_t n = static_cast<int64_t>(sw) * sh;
    if (storage == 0) {
        const uint8_t* p = d + SGI_HEADER;
        for (int c = 0; c < ch; c++)
            for (int64_t i = 0; i < n; i++) dst[i * 4 + c] = *p++;
    } else {
        const uint8_t* table = d + SGI_HEADER;
        for (int c = 0; c < ch; c++) {
            for (int32_t y = 0; y < sh; y++) {
                // Offsets are ordered by channel, then row: with 50 rows, channel 2 row 3 is entry
                // 103. The length table is not consulted, as each row ends with its own 0.
                int64_t offs = falclongword(table + 4 * (static_cast<int64_t>(c) * sh + y));
                if (!sgirow(d, len, offs, dst + static_cast<int64_t>(y) * sw * 4 + c, sw)) return -2;
            }
        }
    }
    if (ch == 3) {
        // The file has no alpha, so pixels start opaque before alphaeffects gets them.
        // Four-channel files keep their own alpha.
        for (int64_t i = 0; i < n; i++) dst[i * 4 + 3] = 255;
        alphaeffects(dst, sw, sh, alphamode);
    } else if (alphamode == 5) {
        greyscale32(dst, sw, sh);
    }
    if (w) *w = sw;
    if (h) *h = sh;
    return ch;
}

// Returns a block the caller owns, or null on failure. w and h are written only on success.
uint8_t* sgifile2rgba32(const char* path, int32_t* w, int32_t* h, int32_t alphamode) {
    myblock data(myloadmalloc("%s", path));
    int32_t len = LMlength;
    int32_t sw = 0, sh = 0, storage = 0;
    int ch = sgiinfo(data.p, len, &sw, &sh, &storage);
    Dbg_printf2("sgiinfo %d w%d h%d\n", ch, sw, sh);
    if (ch < 0) return nullptr;
    myblock img(mynicemalloc(static_cast<int32_t>(static_cast<int64_t>(sw) * sh * 4)));
    if (!img.p || sgi2rgba32(data.p, len, img.as<uint8_t>(), alphamode, w, h) < 0) return nullptr;
    return static_cast<uint8_t*>(img.release());
}

int rgba32_2_sgifile(const uint8_t* img, int32_t w, int32_t h, const char* path, int32_t compression) {
    if (compression != 0 && compression != 1) bug("unsupported compression type");
    Dbg_printf("Saving sgi32 image w%d h%d\n", w, h);
    FILE* f = path ? fopen(path, "wb") : nullptr;
    if (!f) return -1;
    // Zeroed, so header fields not set below read as 0.
    std::vector<uint8_t> out(SGI_HEADER, 0);
    putfalcword(SGI_MAGIC, out.data());
    out[2] = static_cast<uint8_t>(compression);
    out[3] = 1;
    putfalcword(3, out.data() + 4);
    putfalcword(static_cast<uint32_t>(w), out.data() + 6);
    putfalcword(static_cast<uint32_t>(h), out.data() + 8);
    putfalcword(4, out.data() + 10);
    putfalclongword(255, out.data() + 16);
    // At least one byte each, so data() is a usable pointer even at width 0.
    std::vector<uint8_t> row(w > 0 ? w : 1), prev(w > 0 ? w : 1);
    auto channelrow = [&](int c, int32_t y, std::vector<uint8_t>& dst) {
        const uint8_t* p = img + static_cast<int64_t>(y) * w * 4 + c;
        for (int32_t x = 0; x < w; x++) dst[x] = p[4 * x];
    };
    if (compression == 0) {
        for (int c = 0; c < 4; c++)
            for (int32_t y = 0; y < h; y++) {
                channelrow(c, y, row);
                out.insert(out.end(), row.begin(), row.begin() + w);
            }
    } else {
        int64_t entries = static_cast<int64_t>(h) * 4;
        // Both tables are reserved before any row is coded, because a row's offset is the size of
        // out at that moment.
        out.resize(SGI_HEADER + entries * 8, 0);
        uint32_t lastoffs = 0, lastlen = 0;
        for (int c = 0; c < 4; c++) {
            for (int32_t y = 0; y < h; y++) {
                channelrow(c, y, row);
                // Equal neighbouring rows of a channel share one coded copy, so a plain picture
                // stores one row per channel. Row 0 is excluded because prev then holds zeros or
                // the previous channel's last row.
                bool same = y >= 1 && memcmp(row.data(), prev.data(), static_cast<size_t>(w)) == 0;
                if (!same) {
                    lastoffs = static_cast<uint32_t>(out.size());
                    lastlen = static_cast<uint32_t>(sgiencoderow(row.data(), w, out));
                }
                int64_t e = static_cast<int64_t>(c) * h + y;
                putfalclongword(lastoffs, out.data() + SGI_HEADER + 4 * e);
                // Lengths follow the complete offset table, hence the shift by entries. out.data()
                // is fetched anew because coding a row may move the buffer.
                putfalclongword(lastlen, out.data() + SGI_HEADER + 4 * (entries + e));
                row.swap(prev);
            }
        }
    }
    size_t put = fwrite(out.data(), 1, out.size(), f);
    int closed = fclose(f);
    // Buffered data may fail to reach the disk only at fclose, so both results count.
    return put == out.size() && closed == 0 ? 1 : -1;
}
