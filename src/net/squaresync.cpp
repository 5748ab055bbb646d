// Terrain changes through the server. Outside a network game the change is made at once; the
// client's packets come with the network game.
#include "net/squaresync.h"

#include "base/switches.h"
#include "world/square.h"
#include "world/terrainchange.h"

i32 alterterrainonserver(i32 p, i32 x, i32 y, i32 from, i32 from2, i32 to) {
    Dbg_printf("atos p%d (%d %d)\n", p, switch_client, switch_server);
    i32 t = getterrain(x, y);
    if (t < 0) return 0;
    if (from != -1 && t != from && t != from2) return 0;
    if (to < 0 || to > 249) {
        Dbg_printf("*** bad to terr %d\n", to);
        return 0;
    }
    alterterrain(x, y, to);
    return 1;
}

void sendalteredsquaretoserver(i32 p, i32 x, i32 y) {
    (void)p;
    (void)x;
    (void)y;
}
