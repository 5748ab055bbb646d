// Monster figure sizes read from the sprite directory of "monster.trs".
#include "battle/figures.h"

#include <cstdio>

#include "base/tcs.h"
#include "base/paths.h"
#include "base/switches.h"

static i16 dimcache[MONSPRDIMCACHE][3];
static bool cacheready;
static void* archive;      // the archive loaded whole, null when not (yet) read
static bool archivetried;  // a failed load is not retried on every call

static const void* monsterarchive() {
    if (archivetried) return archive;
    archivetried = true;
    char path[FILEPATH_SIZE + 32];
    datafile(path, "monster.trs");
    i32 len = filelen2(path);
    void* buf = len > 0 ? myniceloadmalloc2(path) : nullptr;
    if (buf && !CheckMirkFile(buf, len)) {
        myfree(buf);
        buf = nullptr;
    }
    if (!buf) Dbg_printf0("*** cannot read the figure sizes of %s\n", path);
    archive = buf;
    return archive;
}

void resetmonsprdim() {
    if (archive) myfree(archive);
    archive = nullptr;
    archivetried = false;
    cacheready = false;
}

// Height from the first row with a visible pixel down to the bottom edge; 0 for a blank sprite.
// Archives of format version 1 cannot be read by pixel: their figures count at full height.
static i32 drawnheight(const void* trs, i32 spr, i32 w, i32 h) {
    const u8* t = static_cast<const u8*>(trs);
    if ((t[6] << 8 | t[7]) < 2 || w < 1 || h < 1) return h;
    for (i32 row = 0; row < h; row++)
        if (GetMirkPixels(trs, spr, 0, row, w - 1, row) > 0) return h - row;
    return 0;
}

void monsprdim(i32 spr, i32* w, i32* h, i32* realh) {
    if (spr < 0) return;
    if (!cacheready) {
        for (auto& e : dimcache) e[0] = e[1] = e[2] = -1;
        cacheready = true;
    }
    i16 dims[3] = {0, 0, 0};
    i16* e = spr < MONSPRDIMCACHE ? dimcache[spr] : dims;
    if (e[0] < 0 || e == dims) {
        const void* trs = monsterarchive();
        i32 sw = 0, sh = 0, rh = 0;
        if (trs && spr < SprFileSize(trs)) {
            sw = SprWidth(trs, spr);
            sh = SprHeight(trs, spr);
            rh = switch_textonly ? sh : drawnheight(trs, spr, sw, sh);
        }
        e[0] = static_cast<i16>(sw);
        e[1] = static_cast<i16>(sh);
        e[2] = static_cast<i16>(rh);
    }
    if (w) *w = e[0];
    if (h) *h = e[1];
    if (realh) *realh = e[2];
}
