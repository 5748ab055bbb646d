// Conquest of squares.
#include "world/conquest.h"

#include <cstdio>

#include "base/dbg.h"
#include "gui/dialogs.h"
#include "world/commanders.h"
#include "world/equip.h"
#include "world/names.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/income.h"
#include "world/item.h"
#include "world/knownby.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/terrainquery.h"
#include "world/planes.h"
#include "world/orders.h"

i32 conquestinbattle = 0;
citadelloss lastcitadelloss[MAXPLAYERS];

i32 maybeconqsquare(i32 x, i32 y) {
    if (!onmap(x, y) || getarmyhere(x, y) < 1) return 0;
    i32 best = mosthphere(x, y);
    if (best == -1) return 0;
    squarerec& s = square[x][y];
    if (!sameteam(s.defender, best)) s.defender = static_cast<i16>(best);
    i32 o = s.owner;
    if (sameteam(o, best) && counthphere(o, x, y) > 0) return 0;
    conqueredsquare(x, y, best);
    return 1;
}

void conqueredsquare(i32 x, i32 y, i32 player) {
    Dbg_printf2("conqsq %d,%d by %d\n", x, y, player);
    if (!onmap(x, y)) return;
    squarerec& s = square[x][y];
    i32 old = s.owner;
    if (old >= 0 && old < MAXPLAYERS && controller[old] == CONTROLLER_SLEEPING && player < NOFWARLORDS && player != old)
        controller[old] = CONTROLLER_COMPUTER;
    // Losing a citadel is remembered before anything can eliminate its owner.
    if (old >= 0 && old < MAXPLAYERS && player != old && !sameteam(player, old) && isacitadel(old, x, y))
        lastcitadelloss[old] = {player, conquestinbattle};
    if (player >= 0) {
        s.defender = static_cast<i16>(player);
        hook_checkenchconq(player, x, y);
        if (!sameteam(player, old)) putsquareowner(x, y, PLAYER_INDEPENDENTS);
        if (canownsquare(player, x, y)) putsquareowner(x, y, player);
        removedeadplayers();
        finditems(player, x, y);
        if (player < MAXPLAYERS) s.knownby[player] = KNOWN_SEEN;
    } else {
        s.defender = -1;
        putsquareowner(x, y, PLAYER_INDEPENDENTS);
        removedeadplayers();
    }
    s.spec |= SPEC_ALTERED;
    clearcachedinc();
    bugcheck("exit conqsq", dbglevel);
}

void founditem(i32 x, i32 y, i32 it, i32 report) {
    if (it < 0) return;
    i32 taker = -1, bycom = -1;
    for (i32 k = 0; k < 100; k++) {
        i32 c = getrandomcommander(x, y);
        if (c < 0) {
            Dbg_printf2("founditem, no com (%d,%d)\n", x, y);
            break;
        }
        if (giveitem(com[c].unr, it) >= 0) {
            taker = com[c].unr;
            bycom = c;
            break;
        }
    }
    if (taker < 0)
        for (i32 k = 0; k < 100; k++) {
            i32 u = getrandomunit(x, y);
            if (u < 0) {
                Dbg_printf2("founditem, no unit (%d,%d)\n", x, y);
                break;
            }
            if (giveitem(u, it) >= 0) {
                taker = u;
                break;
            }
        }
    if (taker < 0 || !report) return;
    i32 owner = unitowner(taker);
    if (owner < 0 || controller[owner] != CONTROLLER_HUMAN) return;
    char who[160], text[400];
    if (bycom >= 0)
        snprintf(who, sizeof who, "%s", fullcomname(bycom));
    else
        snprintf(who, sizeof who, "A %s", unitname(taker));
    const char* iname = itemvalid(it) ? item[it].name : "?";
    // A player who reads no battle reports learns of the find at once; the others read it with
    // their reports (the server's players on their own machines). An unattended game never
    // waits on a box.
    if (newsinabox()) {
        boxmsg("%s has found a magic item. It was a %s.", who, iname);
        return;
    }
    snprintf(text, sizeof text, "%s has found a magic item.\nIt was a %s.", who, iname);
    hook_newmessage(-1, owner, x, y, 1, bycom, "Good News", text);
}

void finditems(i32 player, i32 x, i32 y) {
    if (x < 0 || y < 0 || !onmap(x, y) || player >= NOFWARLORDS) return;
    i16* list = itemhere[x][y];
    if (list[0] == -1) return;
    i32 n = 0;
    while (n < 4 && list[n] != -1) n++;
    i16 items[4];
    for (i32 i = 0; i < n; i++) items[i] = list[i];
    for (i32 i = 0; i < n; i++) {
        Dbg_printf("finditems %d %d = %d\n", x, y, items[i]);
        founditem(x, y, items[i], 1);
    }
    list[0] = -1;
    square[x][y].spec |= SPEC_ALTERED;
}

i32 digsquare(i32 player, i32 x, i32 y) {
    Dbg_printf("digsquare %d at %d,%d\n", player, x, y);
    if (getterrain(x, y) != TERR_CAVEWALL) return 0;
    alterterrainif(x, y, -1, -1, TERR_ROCKGROUND);
    altergroundif(x, y, 13);
    if (coord2plane(x, y) == PLANE_AGARTHA)
        for (i32 i = 0; i < 100 && hook_floodplane(PLANE_AGARTHA) != 0; i++) {
        }
    return 1;
}
