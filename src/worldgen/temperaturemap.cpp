// Base temperatures of new planes and the hot and cold terrain of the main world.
#include "worldgen/temperaturemap.h"

#include <cstring>

#include "world/squares.h"
#include "worldgen/worldparts.h"
#include "worldgen/fractal.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/plane.h"

// Squares already changed by the current blob: a square is marked when its stamp equals blobstamp,
// so a new blob needs no clearing.
i32 worldnorthpart = 25;
// On a height of 100 without noise, parts of 25 and 35 put the two lines at rows 25 and 65.
i32 worldsouthpart = 35;

static u32 blobgrid[MAXWORLDX][MAXWORLDY];
// Starts at 0 like the grid and is raised before use, so the first blob has stamp 1 and matches no
// untouched square.
static u32 blobstamp;

static bool mountain(i32 t) { return validterrain(t) && (terrdata[t].flags & TF_MOUNTAIN); }

void coldblob(i32 x, i32 y, i32 n, i32 delta) {
    // When the counter wraps to 0 the old stamps could match again, so the grid is cleared once
    // and counting restarts at 1.
    if (++blobstamp == 0) {
        memset(blobgrid, 0, sizeof blobgrid);
        blobstamp = 1;
    }
    i32 wx = x, wy = y, count = 0;
    // Stepping onto an already changed square counts nothing and the walk goes on from there, so
    // the visit limit is what ends a walk that finds no new squares.
    for (i32 visit = 0; visit < 1001; visit++) {
        if (!onmap(wx, wy)) {
            count++;
            wx = x;
            wy = y;
        } else if (blobgrid[wx][wy] != blobstamp) {
            blobgrid[wx][wy] = blobstamp;
            square[wx][wy].basetemp = static_cast<i16>(square[wx][wy].basetemp + delta);
            count++;
            wx = x;
            wy = y;
        }
        // Leaving before the step is drawn is what keeps a blob of one square free of draws.
        if (count >= n) break;
        if (GFARAND(100) > 49)
            wy += GFARAND(3) - 1;
        else
            wx += GFARAND(3) - 1;
    }
}

// Latitude rule of the main world for row r between the northern line n and the southern line s.
static i32 latitudetemp(i32 r, i32 n, i32 s) {
    // With lines n = 25 and s = 65, row 24 gives -3, row 25 gives 1, rows 31 to 59 give 25, row 65
    // gives 49 and row 66 gives 53.
    i32 dn = IABS(r - n), ds = IABS(r - s), t;
    if (r < n)
        t = 1 - 4 * dn;
    else if (r > s)
        t = 49 + 4 * ds;
    else if (dn < ds)
        t = IMIN(4 * dn + 1, 25);
    else
        t = IMAX(49 - 4 * ds, 25);
    // The limits are reached nine rows beyond either line: 1 - 36 = -35 and 49 + 36 = 85.
    return ICLAMP(t, -35, 85);
}

void settemperature(i32 x, i32 y, i32 w, i32 h) {
    i32 pn = coord2plane(x, y);
    bug2(pn < 0, "settemp: bad pn");
    i32 xs = ICLAMP(x, 0, MAXWORLDX - 1);
    i32 ph = plane[pn].h;
    i32 north[MAXWORLDX] = {}, south[MAXWORLDX] = {};
    fraktalisera(north, 0, MAXWORLDX - 1, static_cast<float>(ph / 6), 0.75f);
    fraktalisera(south, 0, MAXWORLDX - 1, static_cast<float>(ph / 6), 0.75f);
    for (i32 c = xs; c < xs + w; c++) {
        for (i32 r = y; r < y + h; r++) {
            // Also guards the noise arrays, since xs + w may run past their last column.
            if (!onmap(c, r)) continue;
            i32 t;
            if (pn == PLANE_ORVANDE) {
                i32 n = ph * worldnorthpart / 100 + north[c];
                i32 s = ph - ph * worldsouthpart / 100 - south[c];
                t = latitudetemp(r, n, s);
            } else {
                t = square[c][r].tnr == TERR_FROZENWASTE ? -10 : 25;
            }
            square[c][r].basetemp = static_cast<i16>(t);
        }
    }
    // The blobs add to basetemp and can spread to neighbouring squares, so they must wait until
    // the whole rectangle has its base value, or later assignments would wipe them out.
    for (i32 c = xs; c < xs + w; c++)
        for (i32 r = y; r < y + h; r++)
            if (mountain(getterrain(c, r))) coldblob(c, r, 5, -2);
    for (i32 c = xs; c < xs + w; c++) {
        for (i32 r = y; r < y + h; r++) {
            i32 t = getterrain(c, r);
            if (t == TERR_DESERT)
                coldblob(c, r, 1, 10);
            else if (t == TERR_JUNGLE)
                coldblob(c, r, 1, 5);
        }
    }
}

// The bends add to the temperatures already there, so a second call on the same rectangle bends
// them again. Hills and volcanoes are tested first and so never get the general mountain bend as
// well.
void adjusttemperature(i32 x, i32 y, i32 w, i32 h) {
    bug2(coord2plane(x, y) < 0, "adjtemp: bad pn");
    for (i32 c = x; c < x + w; c++) {
        for (i32 r = y; r < y + h; r++) {
            i32 t = getterrain(c, r);
            if (t == TERR_HILLS)
                coldblob(c, r, 1, -2);
            else if (t == TERR_VOLCANO)
                coldblob(c, r, 9, 4);
            else if (mountain(t))
                coldblob(c, r, 5, -2);
        }
    }
}

void makedesert() {
    if (worldnorthpart < 1 && worldsouthpart < 1) return;
    for (i32 y = 0; y < worldysize; y++) {
        for (i32 x = 0; x < worldxsize; x++) {
            if (!onmap(x, y)) continue;
            i32 t = square[x][y].tnr, bt = square[x][y].basetemp;
            // The latitude rule gives exactly 49 on the southern line and 1 on the northern, so
            // without local bends terrain changes only beyond the lines.
            if (bt > 49) {
                if (t == TERR_PLAIN)
                    t = TERR_SAVANNA;
                else if (t == TERR_FOREST || t == TERR_ANCIENTFOREST)
                    t = TERR_JUNGLE;
                else if (t == TERR_DEADFOREST || t == TERR_SHADOWWOOD)
                    t = TERR_DESTROYEDJUNGLE;
            } else if (bt < 1 && t == TERR_PLAIN) {
                t = TERR_TUNDRA;
            }
            square[x][y].tnr = static_cast<i16>(t);
        }
    }
}
