// The TCS archive writer of the data generator.
#include "tcswrite.h"

#include <cstdio>

#include "base/short.h"
#include "base/tcs.h"

namespace {

// Turns RGBA images into 16-bit sprites and serialises an archive of them in memory before a
// single write to disk. Pixels are reduced first, so that packing only has to test for zero to
// find the gaps between runs. The encoder lays down header, blank directory and tags, then appends
// each sprite's blocks and goes back to fill in their file offsets. Multi-byte numbers go out high
// byte first.
void put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(static_cast<std::uint8_t>(x >> 8));
    v.push_back(static_cast<std::uint8_t>(x));
}

void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    put16(v, x >> 16);
    put16(v, x & 0xFFFF);
}

// Overwrites four bytes that must already exist; used for offsets known only once the directory
// has been laid out.
void set32(std::vector<std::uint8_t>& v, size_t at, std::uint32_t x) {
    v[at] = static_cast<std::uint8_t>(x >> 24);
    v[at + 1] = static_cast<std::uint8_t>(x >> 16);
    v[at + 2] = static_cast<std::uint8_t>(x >> 8);
    v[at + 3] = static_cast<std::uint8_t>(x);
}

}  // namespace

// The tests run in order: (10, 10, 10) at alpha 128 becomes a shadow, while (24, 10, 10) at the
// same alpha is stored as fully opaque 0x1841, since RGB565 has no room for partial alpha.
std::uint16_t tcs_pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (a < 64) return 0;
    if (a < 192 && r < 24 && g < 24 && b < 24) return TCS_SHADOW;
    std::uint16_t c = static_cast<std::uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
    if (c == 0) return 0x0841;           // opaque black must not read as transparent
    if (c == TCS_SHADOW) return 0xF83F;  // nor full magenta as a shadow
    return c;
}

tcssprite tcs_fromrgba(const std::uint8_t* rgba, std::int32_t w, std::int32_t h, std::uint16_t flags) {
    tcssprite s;
    s.w = w;
    s.h = h;
    s.flags = flags;
    s.px.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < s.px.size(); i++) {
        const std::uint8_t* p = rgba + 4 * i;
        s.px[i] = tcs_pixel(p[0], p[1], p[2], p[3]);
    }
    return s;
}

std::vector<std::uint8_t> tcs_packblock(const tcssprite& s) {
    // The largest distance one skip covers, kept in whole rows of the raster plus a column step.
    constexpr std::int32_t maxskip = 32767;
    std::vector<std::uint8_t> runs;
    std::int32_t nruns = 0, row = 0, col = 0;
    auto skipto = [&](std::int32_t r, std::int32_t c) {
        // Distance in pixels from the end of the last run; from row 0, column 10 to row 1, column
        // 4 it is 800 + 4 - 10 = 794, written below doubled as 1588.
        std::int32_t d = (r - row) * TCS_RASTER + (c - col);
        while (d > maxskip) {  // too far for one skip: empty runs move down a block of rows
            // 32767 / 800 - 1 gives 39 rows, or 31200 pixels, less than any d that gets here, so
            // the remainder stays positive.
            std::int32_t rows = maxskip / TCS_RASTER - 1;
            put16(runs, static_cast<std::uint32_t>(2 * rows * TCS_RASTER));
            // Run lengths are stored less one, so 65535 stands for a length of zero.
            put16(runs, 65535);
            nruns++;
            row += rows;
            d = (r - row) * TCS_RASTER + (c - col);
        }
        put16(runs, static_cast<std::uint32_t>(2 * d));
        row = r;
        col = c;
    };
    for (std::int32_t y = 0; y < s.h; y++) {
        const std::uint16_t* line = s.px.data() + static_cast<size_t>(y) * s.w;
        for (std::int32_t x = 0; x < s.w;) {
            if (!line[x]) {
                x++;
                continue;
            }
            std::int32_t end = x;
            while (end < s.w && line[end]) end++;
            skipto(y, x);
            put16(runs, static_cast<std::uint32_t>(end - x - 1));
            for (std::int32_t k = x; k < end; k++) put16(runs, line[k]);
            nruns++;
            col = end;
            x = end;
        }
    }
    if (nruns == 0) {  // a blank sprite: one run without pixels
        put16(runs, 0);
        put16(runs, 65535);
        nruns = 1;
    }
    std::vector<std::uint8_t> block;
    put16(block, static_cast<std::uint32_t>(nruns - 1));
    block.insert(block.end(), runs.begin(), runs.end());
    return block;
}

std::vector<std::uint8_t> tcs_encode(const tcsarchive& a) {
    const bool v1 = a.version < 2;
    const size_t n = a.sprites.size();
    std::vector<std::uint8_t> f = {'T', 'C', 'S', 0};
    put16(f, static_cast<std::uint32_t>(n));
    put16(f, static_cast<std::uint32_t>(a.version));
    put16(f, 0);
    if (!v1) put16(f, 0);
    const size_t dir = f.size();
    // Entries start zeroed, so the offset of a block that isn't written stays 0.
    f.resize(dir + n * (v1 ? 10 : 12), 0);
    if (a.version >= 3) {
        for (const auto& [nr, name] : a.tags) {
            put32(f, static_cast<std::uint32_t>(nr));
            f.insert(f.end(), name.begin(), name.end());
            f.push_back(0);
        }
        put32(f, 0xFFFFFFFFu);
    }
    for (size_t i = 0; i < n; i++) {
        const tcssprite& s = a.sprites[i];
        size_t e = dir + i * (v1 ? 10 : 12);
        // One byte each, so a size of 256 is stored as 0.
        f[e] = static_cast<std::uint8_t>(s.w & 255);
        f[e + 1] = static_cast<std::uint8_t>(s.h & 255);
        if (!v1) {
            f[e + 2] = static_cast<std::uint8_t>(s.flags >> 8);
            f[e + 3] = static_cast<std::uint8_t>(s.flags);
        }
        size_t offs = e + (v1 ? 2 : 4);
        if (s.unpacked) {
            // The current size of f is where the block is about to begin, so the offset must be
            // set before appending.
            set32(f, offs, static_cast<std::uint32_t>(f.size()));
            for (std::uint16_t p : s.px) put16(f, p);
        }
        if (s.packed) {
            std::vector<std::uint8_t> block = tcs_packblock(s);
            set32(f, offs + 4, static_cast<std::uint32_t>(f.size()));
            f.insert(f.end(), block.begin(), block.end());
        }
    }
    return f;
}

int tcs_write(const tcsarchive& a, const char* path) {
    std::vector<std::uint8_t> f = tcs_encode(a);
    return savefile(path, f.data(), static_cast<std::int32_t>(f.size()));
}
