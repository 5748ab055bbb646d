// Start-up pass over the terrain table and the lookups by terrain number or square.
#include "world/terrain.h"

#include <cstdio>
#include <cstring>

#include "base/trstags.h"
#include "base/paths.h"
#include "world/squares.h"

// Counts the rows of the terrain table at start-up and answers questions about a terrain number or
// a square. initterrain must run first: until then highestterr is -1, so validterrain refuses
// every number and the square lookups give their no-terrain answers. terrisblessable, ruinshape
// and terrrelics check only against MAXTERRAIN.
i32 highestterr = -1;
u8 terrsprisblank[MAXTERRAIN];

void initterrain() {
    memset(terrsprisblank, 0, sizeof terrsprisblank);
    i32 rows = 0;
    while (rows < MAXTERRAIN && terrdata[rows].gold != TERRAIN_END) rows++;
    u8 blank[MAXTERRAIN] = {};
    char path[FILEPATH_SIZE + 32];
    datafile(path, "terrain.trs");
    // A failed read is only logged; the loop below still runs, because highestterr must be set
    // with or without the sprites.
    if (TRSFileBlankSprites(path, 0, rows, blank) < 0) Dbg_printf0("*** %s cannot be read\n", path);
    for (i32 t = 0; t < rows; t++) {
        highestterr = t;
        if (blank[t]) {
            Dbg_printf2("terr %d is blank\n", t);
            terrsprisblank[t] = 1;
        }
        terrdata[t].smokepts[0] = -2;
    }
}

// The square's terrain when it is on the map and names a row of the table, else -1.
static i32 squareterrain(i32 x, i32 y) {
    if (!onmap(x, y)) return -1;
    i32 t = square[x][y].tnr;
    return validterrain(t) ? t : -1;
}

const char* getterrname(i32 x, i32 y) {
    i32 t = squareterrain(x, y);
    if (t < 0) {
        Dbg_printf3("bad terrname at %d,%d (%d*%d)", x, y, worldxsize, worldysize);
        return "no terrain";
    }
    return terrdata[t].name;
}

i32 getterraintype(i32 x, i32 y) {
    if (!onmap(x, y)) return -1;
    i32 t = square[x][y].tnr;
    // A negative terrain number goes back as it stands.
    if (t < 0) return t;
    if (!validterrain(t)) return -1;
    if (t == TERR_COALMINE) return TERR_HILLS;
    if (t == TERR_MAHARAJAPALACE || t == TERR_LIONSPRITE2) return TERR_JUNGLE;
    // Mountain is tested before forest, so a row with both flags counts as mountains.
    if (terrdata[t].flags & TF_MOUNTAIN) return TERR_MOUNTAINS;
    if (terrdata[t].flags & TF_FOREST) return TERR_FOREST;
    return t;
}

i32 terrisblessable(i32 t) {
    if (t < 1 || t >= MAXTERRAIN) return 0;
    return terrdata[t].gold > 0 && terrdata[t].congregation > 0 ? 1 : 0;
}

u32 getterrspec(i32 x, i32 y) {
    i32 t = squareterrain(x, y);
    return t < 0 ? 0 : terrdata[t].flags;
}

i32 ruinshape(i32 t) {
    if (t < 1 || t >= MAXTERRAIN) return -1;
    switch (t) {
        case 22:   // Castle
        case 23:   // Citadel
        case 24:   // Dark Citadel
        case 30:   // Baron's Castle
        case 160:  // Desert Palace
            return TERR_OLDCASTLERUIN;
        case TERR_COASTALHAMLET:
            return TERR_HOUSERUINS;
        default:
            break;
    }
    // The sites named above are decided before this test and need no settlement flag. Of the rest,
    // a settlement with sacr 3 leaves town ruins, one with sacr 2 house ruins.
    if (!(terrdata[t].flags2 & TF2_SETTLEMENT)) return -1;
    return terrdata[t].sacr > 2 ? TERR_TOWNRUINS : TERR_HOUSERUINS;
}

i32 terrrelics(i32 t) {
    if (t < 0 || t >= MAXTERRAIN) return 0;
    const terrrec& r = terrdata[t];
    i32 n = (r.flags & TF_RELIC1) ? 1 : 0;
    // The temple's 2 is a floor, not a bonus: hands 1 gives 2, hands 3 stays 3.
    n += IMAX(r.hands, (r.flags & TF_TEMPLE) ? 2 : 0);
    if (r.flags & TF_RELIC2) n += 2;
    if (r.flags & TF_RELICMINUS1) n -= 1;
    if (r.flags & TF_RELICMINUS2) n -= 2;
    return n < 0 ? 0 : n;
}
