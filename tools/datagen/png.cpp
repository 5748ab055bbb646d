// PNG writing: signature, IHDR, one zlib-compressed IDAT of unfiltered rows, IEND.
#include "png.h"

#include <zlib.h>

#include <cstdio>

namespace {

// Most significant byte first, as PNG stores its integers: 13 goes out as 00 00 00 0D.
void be32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int k = 3; k >= 0; k--) v.push_back(static_cast<std::uint8_t>(x >> (8 * k)));
}

// The type must point to at least four characters. The length counts the data alone, so an IHDR
// says 13 and IEND, with no data, says 0.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    be32(out, static_cast<std::uint32_t>(data.size()));
    // Marked after the length, because the CRC covers the type and the data but not the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    be32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

int write_png(const std::string& path, const std::uint8_t* rgba, int w, int h) {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<size_t>(w * 4 + 1) * h);
    for (int y = 0; y < h; y++) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgba + static_cast<size_t>(y) * w * 4, rgba + static_cast<size_t>(y + 1) * w * 4);
    }
    // Worst-case size for the buffer; compress2 then overwrites zlen with the real size, which the
    // resize below trims to.
    uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return 0;
    z.resize(zlen);
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, static_cast<std::uint32_t>(w));
    be32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter choice, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    size_t put = fwrite(out.data(), 1, out.size(), f);
    // The file is closed before the count is compared, so a short write still releases it, and a
    // failed final flush counts as failure.
    return (fclose(f) == 0 && put == out.size()) ? 1 : 0;
}
