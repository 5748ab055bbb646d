// Conquest of squares.
#include "world/conquest.h"

#include "base/dbg.h"
#include "world/army.h"
#include "world/bugcheck.h"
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

// Hands squares to the side that holds them and carries out what follows from that.
// maybeconqsquare asks which player has the most hit points on a square and calls conqueredsquare
// unless an owner of that side still has some there. conqueredsquare sets defender and owner,
// removes dead players, then lets the conqueror find items. digsquare is separate and turns cave
// wall into rock ground.
i32 maybeconqsquare(i32 x, i32 y) {
    if (!onmap(x, y) || getarmyhere(x, y) < 1) return 0;
    i32 best = mosthphere(x, y);
    if (best == -1) return 0;
    squarerec& s = square[x][y];
    // Done before the owner test, so the defender is corrected even when the square keeps its
    // owner.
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
    // Losing a square to anyone numbered below 16 other than itself hands a sleeping player to the
    // computer.
    if (old >= 0 && old < MAXPLAYERS && controller[old] == CONTROLLER_SLEEPING && player < 16 && player != old)
        controller[old] = CONTROLLER_COMPUTER;
    if (player >= 0) {
        s.defender = static_cast<i16>(player);
        hook_checkenchconq(player, x, y);
        // Ownership goes in two steps: an enemy's square first falls to the independents, then to
        // the conqueror if it may own it. If it may not, an enemy loses the square all the same,
        // while an ally keeps it.
        if (!sameteam(player, old)) putsquareowner(x, y, PLAYER_INDEPENDENTS);
        if (canownsquare(player, x, y)) putsquareowner(x, y, player);
        removedeadplayers();
        finditems(player, x, y);
        if (player <= 20) s.knownby[player] = KNOWN_SEEN;
    } else {
        s.defender = -1;
        putsquareowner(x, y, PLAYER_INDEPENDENTS);
        removedeadplayers();
    }
    s.spec |= SPEC_ALTERED;
    // Income depends on who owns what, so the cached figures are dropped after the change.
    clearcachedinc();
    bugcheck("exit conqsq", dbglevel);
}

void finditems(i32 player, i32 x, i32 y) {
    if (x < 0 || y < 0 || !onmap(x, y) || player > 15) return;
    i16* list = itemhere[x][y];
    if (list[0] == -1) return;
    i32 n = 0;
    while (n < 4 && list[n] != -1) n++;
    i16 items[4];
    for (i32 i = 0; i < n; i++) items[i] = list[i];
    // Without an item service nothing can take the items: they stay on the square.
    for (i32 i = 0; i < n; i++) {
        Dbg_printf("finditems %d %d = %d\n", x, y, items[i]);
        if (!hook_founditem(x, y, items[i], 1)) return;
    }
    list[0] = -1;
    square[x][y].spec |= SPEC_ALTERED;
}

i32 digsquare(i32 player, i32 x, i32 y) {
    Dbg_printf("digsquare %d at %d,%d\n", player, x, y);
    if (getterrain(x, y) != TERR_CAVEWALL) return 0;
    alterterrainif(x, y, -1, -1, TERR_ROCKGROUND);
    altergroundif(x, y, 13);
    // In this plane the flood hook is called again until it returns 0, with 100 calls as the
    // limit.
    if (coord2plane(x, y) == PLANE_AGARTHA)
        for (i32 i = 0; i < 100 && hook_floodplane(PLANE_AGARTHA) != 0; i++) {
        }
    return 1;
}
