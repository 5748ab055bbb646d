// Reads the tag table of a TCS sprite archive: a big-endian header ("TCS", sprite count at offset 4,
// version at 6), a directory of 12-byte entries from offset 12 (versions 2 and 3), and in version 3
// the tag records right after it: a signed 32-bit sprite number and a zero-terminated name, ended by
// a negative number.
#include "base/trstags.h"

#include <cstdio>

#include "base/encode.h"

std::int32_t TRSFileTags(const char* path, std::int32_t* tags, std::int32_t max) {
    FILE* f = fopen(path, "rb");
    if (!f) return -1;
    unsigned char head[12];
    std::int32_t n = -1;
    if (fread(head, 1, sizeof head, f) == sizeof head && head[0] == 'T' && head[1] == 'C' && head[2] == 'S' &&
        falcword(head + 6) >= 3) {
        long table = 12 + 12 * static_cast<long>(falcword(head + 4));
        n = 0;
        if (fseek(f, table, SEEK_SET) == 0) {
            unsigned char nr[4];
            while (n < max && fread(nr, 1, 4, f) == 4) {
                std::int32_t spr = static_cast<std::int32_t>(falclongword(nr));
                if (spr < 0) break;
                int c;
                while ((c = fgetc(f)) > 0) {
                }
                if (c == EOF) break;  // a record cut off by the end of the file does not count
                tags[n++] = spr;
            }
        }
    }
    fclose(f);
    return n;
}

#include "base/files.h"
#include "base/heap.h"

namespace {

struct archive {
    const unsigned char* p;
    std::int64_t len;
    bool has(std::int64_t off, std::int64_t n) const { return off >= 0 && n >= 0 && off + n <= len; }
    std::uint32_t word(std::int64_t off) const { return has(off, 2) ? falcword(p + off) : 0; }
    std::uint32_t longword(std::int64_t off) const { return has(off, 4) ? falclongword(p + off) : 0; }
};

bool visible(std::uint32_t c) { return c != 0 && c != 0xF81F; }

bool spriteblank(const archive& a, std::int32_t nr) {
    std::int64_t entry = 12 + 12 * static_cast<std::int64_t>(nr);
    if (!a.has(entry, 12)) return true;
    std::int32_t w = a.p[entry] ? a.p[entry] : 256;
    std::int32_t h = a.p[entry + 1] ? a.p[entry + 1] : 256;
    std::int64_t unpacked = a.longword(entry + 4);
    std::int64_t packed = a.longword(entry + 8);
    if (unpacked) {
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(w) * h; i++) {
            if (!a.has(unpacked + 2 * i, 2)) return true;
            if (a.word(unpacked + 2 * i) != 0) return false;
        }
        return true;
    }
    if (!packed || !a.has(packed, 2)) return true;
    std::int64_t at = packed;
    std::int32_t runs = static_cast<std::int32_t>(a.word(at)) + 1;
    at += 2;
    std::int32_t row = 0, col = 0;
    for (std::int32_t r = 0; r < runs; r++) {
        if (!a.has(at, 4)) return true;
        std::int32_t d = static_cast<std::int32_t>(a.word(at)) / 2;
        std::uint32_t pc = a.word(at + 2);
        at += 4;
        std::int32_t k = (d + 400) / 800;
        row += k;
        col += d - 800 * k;
        if (pc == 65535) continue;
        for (std::uint32_t i = 0; i <= pc; i++, col++, at += 2) {
            if (!a.has(at, 2)) return true;
            if (row >= 0 && row < h && col >= 0 && col < w && visible(a.word(at))) return false;
        }
    }
    return true;
}

}  // namespace

std::int32_t TRSFileBlankSprites(const char* path, std::int32_t first, std::int32_t count, std::uint8_t* blank) {
    myblock buf(myniceloadmalloc2(path));
    if (!buf.p) return -1;
    archive a{buf.as<unsigned char>(), LMlength};
    if (a.len < 12 || a.p[0] != 'T' || a.p[1] != 'C' || a.p[2] != 'S' || a.word(6) < 2) return -1;
    std::int32_t sprites = static_cast<std::int32_t>(a.word(4));
    for (std::int32_t i = 0; i < count; i++) {
        std::int32_t nr = first + i;
        blank[i] = (nr < 0 || nr >= sprites || spriteblank(a, nr)) ? 1 : 0;
    }
    return 0;
}
