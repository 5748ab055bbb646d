// The computer player's turn (a stand-in that makes no move yet) and two small queries it shares
// with the turn driver.
#include "game/ai/aiturn.h"

#include <cstdio>

#include "magic/ritual.h"
#include "magic/seams.h"
#include "world/classes.h"
#include "world/squares.h"
#include "world/unit.h"

void runaiplayer(i32) {}

const char* aiplanstr(i32 cnr) {
    static char buf[1000];
    if (!cominuse(cnr))
        snprintf(buf, sizeof buf, "no com");
    else if (com[cnr].airitual > 0)
        snprintf(buf, sizeof buf, "planned ritual '%s'", ritualname(com[cnr].airitual));
    else
        snprintf(buf, sizeof buf, "no planned ritual");
    return buf;
}

i32 countcitadels(i32 p) {
    i32 n = 0;
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
            if (square[x][y].owner == p && isacitadel(p, x, y)) n++;
    return n;
}
