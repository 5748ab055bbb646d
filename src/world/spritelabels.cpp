// Sprite labels read from the tag tables of the sprite archives.
#include "world/spritelabels.h"

#include <cstdio>

#include "base/trstags.h"
#include "base/paths.h"
#include "base/switches.h"

static void logline(int level, const char* fmt, i32 n, i32 spr) {
    char text[200];
    snprintf(text, sizeof text, fmt, n, spr);
    if (level >= 2)
        Dbg_printf2("%s", text);
    else
        Dbg_printf("%s", text);
}

void readspritelabels(const char* archive, i32 label[LABELS], const char* logfmt, int loglevel) {
    for (int i = 0; i < LABELS; i++) label[i] = 0;
    // Read text-only too: the battles size their figures by the sprites, so a game played without
    // a window must resolve the same sprites as one played in a window, or it fights other battles.
    char path[FILEPATH_SIZE + 64];
    datafile(path, archive);
    i32 tags[LABELS - 1];
    i32 n = TRSFileTags(path, tags, LABELS - 1);
    if (n < 0) {
        Dbg_printf0("*** %s has no sprite tags\n", path);
        n = 0;
    }
    logline(loglevel, logfmt, 0, 0);
    for (i32 i = 1; i <= n; i++) {
        label[i] = tags[i - 1];
        logline(loglevel, logfmt, i, label[i]);
    }
}
