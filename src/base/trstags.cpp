// Reads a sprite archive file whole and asks the archive format for its tags and blank sprites.
#include "base/trstags.h"

#include "base/encode.h"
#include "base/files.h"
#include "base/heap.h"
#include "base/tcs.h"

namespace {

// The archive of the file when it is a sound TCS archive of at least the version, else null.
myblock loadarchive(const char* path, std::uint32_t minversion) {
    myblock buf(myniceloadmalloc2(path));
    if (!buf.p) return buf;
    const unsigned char* p = buf.as<unsigned char>();
    std::int32_t len = LMlength;
    bool ok = len >= 12 && p[0] == 'T' && p[1] == 'C' && p[2] == 'S' && falcword(p + 6) >= minversion &&
              static_cast<std::int32_t>(falcword(p + 4)) <= TCS_MAXSPRITES && CheckMirkFile(p, len);
    if (!ok) buf.reset();
    return buf;
}

}  // namespace

std::int32_t TRSFileTags(const char* path, std::int32_t* tags, std::int32_t max) {
    myblock trs = loadarchive(path, 3);
    if (!trs.p) return -1;
    std::int32_t n = 0;
    while (n < max) {
        std::int32_t spr = MirkTagByNbr(trs.p, n + 1);
        if (spr < 0) break;
        tags[n++] = spr;
    }
    return n;
}

std::int32_t TRSFileBlankSprites(const char* path, std::int32_t first, std::int32_t count, std::uint8_t* blank) {
    myblock trs = loadarchive(path, 2);
    if (!trs.p) return -1;
    std::int32_t sprites = SprFileSize(trs.p);
    for (std::int32_t i = 0; i < count; i++) {
        std::int32_t nr = first + i;
        blank[i] = (nr < 0 || nr >= sprites || IsMirkBlank(trs.p, nr)) ? 1 : 0;
    }
    return 0;
}
