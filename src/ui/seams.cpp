// Stand-ins for human-player screens that later work builds (see seams.h).
#include "ui/seams.h"

#include <cstdio>

#include "base/dbg.h"
#include "gui/textitems.h"
#include "world/descr.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/state.h"

void runhumanplayer(i32) {}
void deletemessages(i32) {}
void draw_nextcharacter() { Dbg_printf("%s's turn\n", playername(activeplayer)); }

void draw_victory(i32 winner) {
    if (winner == 999)
        printf("Everyone was defeated\n");
    else if (winner < 0)
        printf("Unknown player has won\n");
    else
        printf("%s has won\n", playername(winner));
}

i32 getmondescr(i32 mnr) {
    if (mnr < 0 || mnr > highestmonster) return 0;
    return getdescr(monname(mnr));
}
i32 getritdescr(i32) { return 0; }
void showstats(i32, i32) {}

void chooselocation(const char*, i32* x, i32* y) { *x = *y = -1; }
void centerview(i32, i32) {}
void maybecenterview(i32) {}

void printincome(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return;
    for (i32 k = 0; k < 13 && k < RES_KINDS; k++)
        if (cult[p].res[k] != 0) AddBoxItem(0, "%s: %d", resourcename[k], cult[p].res[k]);
}
