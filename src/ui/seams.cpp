// Stand-ins for human-player screens that later work builds (see seams.h).
#include "ui/seams.h"

#include <cstdio>

#include "base/dbg.h"
#include "world/descr.h"
#include "world/monster.h"
#include "world/names.h"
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
