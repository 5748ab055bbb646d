// The cache of the planes each player knows.
#include "worldgen/planeknown.h"

#include <cstring>

#include "world/squares.h"
#include "world/players.h"
#include "worldgen/plane.h"

// Answers from a table that is filled on demand: planeknownby scans a plane only when its entry is
// 255 and then keeps the 0 or 1. Until updateplanesknownby marks an entry stale, later changes to
// knownby go unseen. The table starts as zeros, so that call must also come before the first
// question.
u8 pkbdata[21][6];

static u8 workout(i32 player, i32 pl) {
    if (pl > highestplane) return 0;
    const planerec& p = plane[pl];
    for (i32 y = p.y; y < p.y + p.h; y++)
        for (i32 x = p.x; x < p.x + p.w; x++)
            if (onmap(x, y) && square[x][y].knownby[player] > 0) return 1;
    return 0;
}

i32 planeknownby(i32 player, i32 pl) {
    if (player < 0 || player >= MAXPLAYERS || pl < 0 || pl > 5) return 0;
    u8& c = pkbdata[player][pl];
    if (c == 255) c = workout(player, pl);
    return c;
}

void updateplanesknownby(i32 player) {
    if (player < 0) {
        memset(pkbdata, 255, sizeof pkbdata);
        return;
    }
    if (player >= MAXPLAYERS) return;
    memset(pkbdata[player], 255, sizeof pkbdata[player]);
}

i32 knownplanes(i32 player) {
    if (player < 0 || player >= MAXPLAYERS) return 0;
    i32 n = 0;
    for (i32 pl = 0; pl < MAXPLANES; pl++) n += planeknownby(player, pl);
    return n;
}
