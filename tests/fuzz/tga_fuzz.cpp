// TGA files in memory: the header check, then both decoders into pictures sized from the header.
#include <cstdint>
#include <cstring>

#include "base/heap.h"
#include "base/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::int32_t len = static_cast<std::int32_t>(size);
    std::int32_t w = 0, h = 0;
    if (tgainfo(data, len, &w, &h, nullptr, nullptr) < 0) return 0;
    // The last byte picks the load options, so that every alpha effect and 16-bit form is reached.
    const std::int32_t opt = size ? data[size - 1] : 0;
    myblock rgba(mymalloc(static_cast<std::int32_t>(static_cast<std::int64_t>(w) * h * 4 + 1)));
    tga2rgba32(data, len, rgba.as<std::uint8_t>(), opt % 9, &w, &h);
    myblock raw(mymalloc(static_cast<std::int32_t>((2 * static_cast<std::int64_t>(h) + 2) * w + 1)));
    tga2raw16(data, len, raw.as<std::uint16_t>(), &w, &h, (opt >> 4) & 1, (opt >> 5) & 1);
    return 0;
}
