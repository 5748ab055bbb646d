// ImageMagick as the independent reference of the image-file tests: it writes files for the
// decoders and reads the files the writers make.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/short.h"

// The real converter: a wrapper earlier in PATH may flatten transparency.
inline std::string magick_convert() { return access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert" : "convert"; }

inline int magick_run(const std::string& args) {
    std::string cmd = magick_convert() + " " + args + " 2>/dev/null";
    return system(cmd.c_str());
}

inline std::vector<std::uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& path, const std::vector<std::uint8_t>& b) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A w x h RGBA test picture, top row first: gradients, a few transparent and half-transparent
// pixels, and rows that repeat, so run-length coders meet runs, literals and equal rows.
inline std::vector<std::uint8_t> test_picture(int w, int h, bool alpha) {
    std::vector<std::uint8_t> p(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            std::uint8_t* q = &p[(static_cast<size_t>(y) * w + x) * 4];
            int yy = y < h / 2 ? y : h / 2;  // the lower half repeats one row
            q[0] = static_cast<std::uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));
            q[1] = static_cast<std::uint8_t>(yy * 37);
            q[2] = static_cast<std::uint8_t>(x < w / 3 ? 200 : (x * 7 + yy) & 255);
            q[3] = alpha ? static_cast<std::uint8_t>((x + y) % 5 == 0 ? 0 : (x % 3 == 0 ? 128 : 255)) : 255;
            if (alpha && q[3] == 0) q[0] = q[1] = q[2] = 0;  // keep colours of invisible pixels defined
        }
    return p;
}

// ImageMagick's own decode of an image file as raw RGBA bytes, the picture's top row first (a
// bottom-up TGA is turned upright by -auto-orient; ImageMagick keeps stored order otherwise).
inline std::vector<std::uint8_t> magick_pixels(const std::string& file, const std::string& scratch) {
    std::string raw = scratch + ".rgba";
    if (magick_run(file + " -auto-orient -depth 8 rgba:" + raw) != 0) return {};
    return read_bytes(raw);
}

// The rows of an RGBA image in the opposite order.
inline std::vector<std::uint8_t> flip_rows(const std::vector<std::uint8_t>& p, int w, int h) {
    std::vector<std::uint8_t> out(p.size());
    for (int y = 0; y < h; y++)
        std::copy(p.begin() + static_cast<long>(y) * w * 4, p.begin() + static_cast<long>(y + 1) * w * 4,
                  out.begin() + static_cast<long>(h - 1 - y) * w * 4);
    return out;
}

// An RGBA image owned by the guarded heap, for the loaders' results.
struct rgbaimage {
    std::uint8_t* p = nullptr;
    std::int32_t w = 0, h = 0;
    ~rgbaimage() {
        if (p) myfree(p);
    }
    std::vector<std::uint8_t> bytes() const {
        return p ? std::vector<std::uint8_t>(p, p + static_cast<size_t>(w) * h * 4) : std::vector<std::uint8_t>{};
    }
};
