// Forest fires.
#include "world/fires.h"

#include "base/random.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrainchange.h"

// Fires live in each square's burn field: burnsquare lights one square at once, and spreadallfires
// moves them all on by a month in three passes over the map, spreading, dying down and then
// turning newly caught squares into burning ones.
i32 burnsquare(i32 x, i32 y) {
    if (x < 0 || y < 0 || !isburnable(x, y)) return 0;
    square[x][y].burn = BURN_BURNING;
    addsquarespec(x, y, SPEC_ALTERED);
    return 1;
}

static i32 clampi(i32 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : v; }

void spreadallfires() {
    i32 w = worldxsize < MAXWORLDX ? worldxsize : MAXWORLDX;
    i32 h = worldysize < MAXWORLDY ? worldysize : MAXWORLDY;
    if (season != 2) {
        for (i32 y = 0; y < h; y++) {
            for (i32 x = 0; x < w; x++) {
                if (square[x][y].burn < BURN_BURNING) continue;
                // At x = 0 a draw of 0 gives -1, which is held at 0.
                i32 nx = clampi(x + GFARAND(3) - 1, 0, w - 1);
                i32 ny = clampi(y + GFARAND(3) - 1, 0, h - 1);
                // A square caught now stays below BURN_BURNING until the last pass, so it can
                // neither spread further nor burn out in the month it caught.
                if (isburnable(nx, ny) && square[nx][ny].burn == BURN_NONE) square[nx][ny].burn = BURN_CAUGHT;
            }
        }
    }
    for (i32 y = 0; y < h; y++) {
        for (i32 x = 0; x < w; x++) {
            squarerec& s = square[x][y];
            if (s.burn == BURN_BURNING) {
                if (GFARAND(100) < 50) {
                    witherwood(x, y);
                    s.burn = BURN_SMOULDERING;
                }
            } else if (s.burn == BURN_SMOULDERING) {
                if (GFARAND(100) < 50) s.burn = BURN_NONE;
            }
        }
    }
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++)
            if (square[x][y].burn == BURN_CAUGHT) square[x][y].burn = BURN_BURNING;
}
