// Stand-ins for human-player screens that later work builds (see seams.h).
#include "ui/seams.h"

#include <cstdio>

#include "base/dbg.h"
#include "gui/textitems.h"
#include "gui/view.h"
#include "world/squares.h"
#include "world/descr.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/state.h"

// Gives callers empty or zero-returning bodies, apart from a description lookup by monster name
// and a listing of one player's stock as box lines.
void deletemessages(i32) {}
i32 getmondescr(i32 mnr) {
    if (mnr < 0 || mnr > highestmonster) return 0;
    return getdescr(monname(mnr));
}
i32 getritdescr(i32) { return 0; }

i32 viewarmy(i32, i32, i32, i32) { return 0; }

// Amounts of zero get no line, negative ones do; the loop stops at the smaller of 13 and
// RES_KINDS.
void printincome(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return;
    for (i32 k = 0; k < 13 && k < RES_KINDS; k++)
        if (cult[p].res[k] != 0) AddBoxItem(0, "%s: %d", resourcename[k], cult[p].res[k]);
}
void mergemessages(i32, const char*) {}

void usesquare(i32, i32, i32) {}
