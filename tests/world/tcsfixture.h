// Small sprite archives written for tests: a big-endian TCS header, one directory entry per sprite
// with its unpacked or packed block, and in version 3 a tag table.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A namespace of its own: test programs also link the generator's archive writer, whose tcssprite
// is another record (two layouts under one name break the program's vector code).
namespace tcsfixture {

struct tcssprite {
    int w = 1, h = 1;
    std::vector<std::uint16_t> unpacked;  // w * h pixels, or empty
    // Packed runs: skip in bytes, then the pixels (an empty run is written with count 65535).
    std::vector<std::pair<std::uint16_t, std::vector<std::uint16_t>>> runs;
};

inline void put16(std::vector<unsigned char>& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}
inline void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, v >> 16);
    put16(b, v & 0xffff);
}

// Writes the archive; tags are sprite numbers of tag records 1, 2, ... ending with a negative record.
inline void writetcs(const std::string& path, int version, const std::vector<tcssprite>& sprites,
                     const std::vector<std::int32_t>& tags) {
    std::vector<unsigned char> b = {'T', 'C', 'S', 0};
    put16(b, static_cast<std::uint32_t>(sprites.size()));
    put16(b, static_cast<std::uint32_t>(version));
    put16(b, 0);
    put16(b, 0);
    std::size_t dir = b.size();
    b.resize(dir + 12 * sprites.size());
    if (version >= 3) {
        for (std::int32_t t : tags) {
            put32(b, static_cast<std::uint32_t>(t));
            for (char c : std::string("tag")) b.push_back(static_cast<unsigned char>(c));
            b.push_back(0);
        }
        put32(b, 0xffffffffu);
    }
    for (std::size_t i = 0; i < sprites.size(); i++) {
        const tcssprite& s = sprites[i];
        std::uint32_t unp = 0, pk = 0;
        if (!s.unpacked.empty()) {
            unp = static_cast<std::uint32_t>(b.size());
            for (std::uint16_t p : s.unpacked) put16(b, p);
        } else if (!s.runs.empty()) {
            pk = static_cast<std::uint32_t>(b.size());
            put16(b, static_cast<std::uint32_t>(s.runs.size() - 1));
            for (const auto& r : s.runs) {
                put16(b, r.first);
                put16(b, r.second.empty() ? 65535u : static_cast<std::uint32_t>(r.second.size() - 1));
                for (std::uint16_t p : r.second) put16(b, p);
            }
        }
        std::vector<unsigned char> e;
        e.push_back(static_cast<unsigned char>(s.w & 255));
        e.push_back(static_cast<unsigned char>(s.h & 255));
        put16(e, 0);
        put32(e, unp);
        put32(e, pk);
        std::copy(e.begin(), e.end(), b.begin() + static_cast<long>(dir + 12 * i));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
}

}  // namespace tcsfixture
using namespace tcsfixture;
