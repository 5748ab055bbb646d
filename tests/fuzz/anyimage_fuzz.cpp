// The any-format image loader on a file: SGI or TGA, as the background loader threads use it.
#include <cstdint>

#include "base/heap.h"
#include "base/image.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = fuzzfile("image", data, size);
    std::int32_t w = 0, h = 0;
    std::uint8_t* img = anyfile2rgba32(path.c_str(), &w, &h, size ? data[size - 1] % 9 : 0);
    if (img) myfree(img);
    std::int32_t r, g, b, a;
    getimagefilepix(path.c_str(), size % 7, size % 5, &r, &g, &b, &a);
    getimagefilepix("", 0, 0, &r, &g, &b, &a);  // lets the next input be read afresh
    return 0;
}
