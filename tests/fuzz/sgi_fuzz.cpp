// SGI files in memory: the header check and the decoder into a picture sized from the header.
#include <cstdint>

#include "base/heap.h"
#include "base/sgi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::int32_t len = static_cast<std::int32_t>(size);
    std::int32_t w = 0, h = 0, comp = 0;
    if (sgiinfo(data, len, &w, &h, &comp) < 0) return 0;
    const std::int32_t opt = data[size - 1];
    myblock rgba(mymalloc(static_cast<std::int32_t>(static_cast<std::int64_t>(w) * h * 4)));
    if (sgi2rgba32(data, len, rgba.as<std::uint8_t>(), opt % 9, &w, &h) < 0) return 0;
    // Every pixel of an accepted picture is defined (MemorySanitizer aside, this reads them all).
    unsigned sum = 0;
    for (std::int64_t i = 0, n = static_cast<std::int64_t>(w) * h * 4; i < n; i++) sum += rgba.as<std::uint8_t>()[i];
    return sum == 0xFFFFFFFFu;
}
