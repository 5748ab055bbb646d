// Whether a recruitment offer can be bought at a square, and the queries around recruiting.
#include <strings.h>

#include "world/army.h"
#include "world/classes.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/planes.h"
#include "world/terrreq.h"

i32 recloc_x[MAXRECLOC];
i32 recloc_y[MAXRECLOC];
i32 highestrecloc = -1;

i32 canbuythis(i32 p, i32 k, i32 x, i32 y) {
    if (k < 0 || p < 0 || p >= MAXPLAYERS || k >= MAXSHOP) return BUY_BADARGS;
    const cultrec& c = cult[p];
    for (i32 kind = 0; kind < RES_KINDS; kind++)
        if (!hasresources(p, kind, c.shopcost[k][kind])) return BUY_CANTPAY;
    if (c.shopnbr[k] == 0) return BUY_SOLDOUT;
    if (x < 0) return BUY_OK;
    if (c.shoploc[k] != 0) {
        if (!terrreqok(c.shoploc[k], x, y)) return BUY_WRONGTERRAIN;
    } else if (coord2plane(x, y) != PLANE_ORVANDE) {
        return BUY_NOTMAINPLANE;
    }
    if (c.shopfrom[k][0] == '\0') return BUY_OK;
    return getplayermon(p, x, y, c.shopfrom[k]) >= 0 ? BUY_OK : BUY_NOCONVERT;
}

i32 getrecruitlocations(i32 p) {
    highestrecloc = -1;
    for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
            if (highestrecloc + 1 >= MAXRECLOC) return highestrecloc + 1;
            if (getsquareowner(x, y) != p || !isacitadel(p, x, y)) continue;
            highestrecloc++;
            recloc_x[highestrecloc] = x;
            recloc_y[highestrecloc] = y;
        }
    return highestrecloc + 1;
}

i32 terrainsowned(i32 p, const char* name) {
    i32 n = 0;
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            i32 t = square[x][y].tnr;
            if (square[x][y].owner != p || !validterrain(t)) continue;
            if (strcasecmp(terrdata[t].name, name) == 0) n++;
        }
    return n;
}

i32 nearestcitadel(i32 x, i32 y, i32 skip) {
    i32 best = 999;
    for (i32 p = 0; p < NOFWARLORDS; p++) {
        if (p == skip || citadelx[p] < 0 || citadely[p] < 0 || controller[p] < 0) continue;
        i32 d = (citadelx[p] > x ? citadelx[p] - x : x - citadelx[p]) +
                (citadely[p] > y ? citadely[p] - y : y - citadely[p]);
        if (d < best) best = d;
    }
    return best;
}
