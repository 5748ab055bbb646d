// Free portal pair numbers.
#include "world/portalnr.h"

#include <algorithm>
#include <bitset>

#include "base/random.h"
#include "world/squares.h"

// Finds portal numbers by scanning the world's squares, where a portal holds its number or the
// negative of it. newportalnumber reserves nothing: a number counts as used only once a square
// holds it.
i32 portalnrinuse(i32 nr) {
    if (nr == 0) return 0;
    for (i32 x = 0; x < std::min(worldxsize, MAXWORLDX); x++)
        for (i32 y = 0; y < std::min(worldysize, MAXWORLDY); y++)
            if (square[x][y].portal == nr || square[x][y].portal == -nr) return 1;
    return 0;
}

i32 newportalnumber() {
    // One pass marks the pair numbers in use; the draws then test the marks.
    static std::bitset<PORTALNR_COUNT> used;
    // The marks are static and would otherwise carry over from the last call.
    used.reset();
    for (i32 x = 0; x < std::min(worldxsize, MAXWORLDX); x++)
        for (i32 y = 0; y < std::min(worldysize, MAXWORLDY); y++) {
            i32 n = square[x][y].portal < 0 ? -square[x][y].portal : square[x][y].portal;
            if (n >= PORTALNR_FIRST && n < PORTALNR_FIRST + PORTALNR_COUNT) used.set(n - PORTALNR_FIRST);
        }
    // Without this test the stepping loop below would never end on a full set.
    if (used.all()) return -1;
    i32 k = 0;
    // After 100 failed draws the search steps on from the last one, wrapping at the end.
    for (i32 tries = 0; tries < 100; tries++) {
        k = GFARAND(PORTALNR_COUNT);
        if (!used.test(k)) return PORTALNR_FIRST + k;
    }
    while (used.test(k)) k = (k + 1) % PORTALNR_COUNT;
    return PORTALNR_FIRST + k;
}
