// The mark map and its one saved copy.
#include "worldgen/markmap.h"

#include <cstring>

#include "game/squares.h"

i16 markmapdata[500 * 160];
i16* savedmmdata;

void clearmapmarks() { memset(markmapdata, 0, sizeof markmapdata); }

void putmapmark(i32 x, i32 y, i32 mark) {
    if (onmap(x, y)) markmapdata[x * MAXWORLDY + y] = static_cast<i16>(mark);
}

i32 getmapmark(i32 x, i32 y) { return onmap(x, y) ? markmapdata[x * MAXWORLDY + y] : 0; }

void savemapmarks() {
    if (!savedmmdata) savedmmdata = static_cast<i16*>(mymalloc(static_cast<i32>(sizeof markmapdata)));
    memcpy(savedmmdata, markmapdata, sizeof markmapdata);
}

void restoremapmarks() {
    if (!savedmmdata) return;
    memcpy(markmapdata, savedmmdata, sizeof markmapdata);
    myfree(savedmmdata);
    savedmmdata = nullptr;
}
