// Terrain changes through the server. Outside a network game the change is made at once; a
// client asks the server first and makes the change on its word.
#include "net/squaresync.h"

#include "base/maths.h"
#include "base/switches.h"
#include "net/netunit.h"
#include "net/packet.h"
#include "net/transport.h"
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
    if (!switch_client) {
        alterterrain(x, y, to);
        return 1;
    }
    tcp_startpacket();
    tcp_putbyte(33);
    tcp_putshort(p);
    tcp_putshort(x);
    tcp_putshort(y);
    tcp_putshort(from);
    tcp_putshort(from2);
    tcp_putshort(to);
    tcp_sendpacket(-1);
    // The answer is the first packet 34; a server that does not answer within the time-out
    // counts as a refusal.
    for (const u32 start = Timer(); static_cast<i32>(Timer() - start) < TERRAINANSWER_MS;) {
        if (tcp_waitforpacketfor(TERRAINANSWER_MS) < 0) break;
        if (tcp_getbyte() != 34) continue;
        if (tcp_getbyte() == 0) return 0;
        const u32 spec = getsquarespec(x, y);
        alterterrain(x, y, to);
        putsquarespec(x, y, spec);
        return 1;
    }
    Dbg_printf("*** no terrain answer from the server\n");
    return 0;
}
