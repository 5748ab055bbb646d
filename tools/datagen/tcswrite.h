// Writing TCS sprite archives: sprites as RGB565 pixels, stored unpacked, packed or both, with an
// optional tag table (version 3).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct tcssprite {
    std::int32_t w = 0, h = 0;      // stored size, 1 .. 256
    std::uint16_t flags = 0;        // bit 0: stored at double size
    bool unpacked = false;          // write an unpacked block
    bool packed = true;             // write a packed block
    std::vector<std::uint16_t> px;  // w x h RGB565 pixels, top row first; 0 transparent
};

struct tcsarchive {
    std::int32_t version = 3;
    std::vector<tcssprite> sprites;
    std::vector<std::pair<std::int32_t, std::string>> tags;  // (sprite number, name), version 3
};

// RGB565 of an RGBA pixel as the archives store it: alpha below 64 is transparent, alpha 64 .. 191
// on a black pixel is a shadow pixel, and colours that would read as transparent or shadow are
// nudged to their nearest neighbour.
std::uint16_t tcs_pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// A sprite from an RGBA image whose first row is the top row; packed unless told otherwise.
tcssprite tcs_fromrgba(const std::uint8_t* rgba, std::int32_t w, std::int32_t h, std::uint16_t flags = 0);

// The packed block of a sprite: runs of visible pixels with skips in the 800-pixel raster, empty
// runs where a gap is too long for one skip.
std::vector<std::uint8_t> tcs_packblock(const tcssprite& s);
// The whole archive file; deterministic.
std::vector<std::uint8_t> tcs_encode(const tcsarchive& a);
// 1 on success, 0 when the file cannot be written.
int tcs_write(const tcsarchive& a, const char* path);
