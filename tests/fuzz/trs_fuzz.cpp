// Sprite archives: the check the sprite store runs once per load, then every reader the game uses
// on an archive that passed it: every sprite decoded, pixel queries, blank tests and the tags.
#include <cstdint>
#include <cstring>

#include "base/heap.h"
#include "base/tcs.h"
#include "base/trstags.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::int32_t len = static_cast<std::int32_t>(size);
    if (!CheckMirkFile(data, len)) return 0;
    // A heap block, as the sprite store holds it, so that the decode caches key it as they do there.
    myblock trs(mymalloc(len));
    memcpy(trs.p, data, size);
    const std::int32_t count = SprFileSize(trs.p);
    const std::int32_t version = (data[6] << 8) | data[7];
    for (std::int32_t nr = 0; nr < count; nr++) {
        std::int32_t w = 0, h = 0, flags = 0;
        std::uint32_t unp = 0, pk = 0;
        if (!SprMetadata(trs.p, nr, &w, &h, &flags, &unp, &pk)) __builtin_trap();
        if (!unp && !pk) continue;
        myblock img(mymalloc(w * h * 4));
        DrawMirkRGBA(trs.p, nr, img.as<std::uint8_t>(), w, h);
        if (version < 2) continue;
        GetMirkPix(trs.p, nr, w / 2, h / 2);
        GetMirkPixels(trs.p, nr, -1, -1, w, h);
        IsMirkBlank(trs.p, nr);
    }
    if (version >= 3) {
        for (std::int32_t n = 1; MirkTagByNbr(trs.p, n) >= 0; n++) {
        }
        MirkTag(trs.p, "fuzz");
    }
    // The file readers of the start-up passes.
    const std::string path = fuzzfile("archive.trs", data, size);
    std::int32_t tags[64];
    TRSFileTags(path.c_str(), tags, 64);
    std::uint8_t blank[16];
    TRSFileBlankSprites(path.c_str(), count > 8 ? count - 8 : 0, 16, blank);
    return 0;
}
