// The client's relays, polls, turn-file choice and fatal end.
#include "net/client.h"

#include <cstdarg>
#include <cstdio>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/dialogs.h"
#include "magic/enchant.h"
#include "net/netunit.h"
#include "net/packet.h"
#include "net/socket.h"
#include "net/transport.h"
#include "world/army.h"
#include "world/ground.h"
#include "world/knownby.h"
#include "world/names.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/terrainquery.h"
#include "world/unit.h"
#include "world/worldrec.h"
#include "worldgen/planeknown.h"

// Applies the changes a server relays to this client's copy of the world and waits for the
// server's replies. waitfornetworkevent draws packets through clientpoll and reads the number
// byte; it then returns with the wanted packet's fields still unread, or passes the packet to
// applyrelay. The handlers take their fields from that one current packet in a fixed order, then
// refresh what is derived from them, such as army marks and knowledge. Both ways out,
// disconnectfromserver and clientfatal, close the transport before the socket layer. The limit
// below measures silence, not the whole length of a wait.
i32 serverwait_ms = 60000;

namespace {

bool isclient() { return switch_client > 0; }
bool isslot(i32 p) { return p >= 0 && p < MAXPLAYERS; }

}  // namespace

// The search does not wrap round: with own slots 2 and 5, waitingon 3 gives 5 and waitingon 6
// gives -1.
i32 mineslot(i32 waitingon) {
    for (i32 p = waitingon < 0 ? 0 : waitingon; p < MAXPLAYERS; p++)
        if (controller[p] == CONTROLLER_CLIENT) return p;
    return -1;
}

i32 turntorequest(const clientturnrec& s, i32 mine) {
    if (s.requested != -1 || s.waitingon < 0 || mine < 0 || s.servergt < 0) return -1;
    if (s.waitingon != mine && !sameteam(s.waitingon, mine)) return -1;
    if (s.pending2h == mine) return -1;
    // Both turns are cut to 16 bits before they are compared, so 65537 and 1 count as the same
    // turn and a stored short still matches a full count.
    if (s.lastplayed == mine && static_cast<i16>(s.lastgt) == static_cast<i16>(s.servergt)) return -1;
    return mine;
}

// p is the player whose knowledge is refreshed; the player who moved is found from the units
// themselves.
void handlepacket28(i32 p) {
    // Each declarator is complete before the next begins, so x is read before y. As two arguments
    // of one call their order would not be fixed.
    const i32 x = tcp_getshort(), y = tcp_getshort();
    Dbg_printf("received allied movement to %d,%d\n", x, y);
    if (!onmap(x, y)) clientfatal("bad p28");
    // Taken before any unit is moved, as the choice below depends on whether the square was empty
    // beforehand.
    const u16 before = armyhere[x][y];
    const i32 oldowner = getsquareowner(x, y);
    i32 mover = -1;
    for (i32 u = tcp_getint2(); u >= 0; u = tcp_getint2()) {
        // An index beyond the local table is skipped, but the list is still read on to its
        // negative end.
        if (u > highestunit || u >= MAXUNITS) continue;
        unitrec& r = unit[u];
        const i32 ox = r.x, oy = r.y;
        r.x = x;
        r.y = y;
        mover = r.owner;
        // The old square is recounted after the unit's coordinates have changed, so the unit no
        // longer counts there.
        calcarmyhere(ox, oy);
    }
    calcarmyhere(x, y);
    if (isslot(mover)) {
        if (before == 0 && armyhere[x][y] != 0) {
            // The world's "nobody" is the independents' slot.
            if (canownsquare(mover, x, y))
                putsquareowner(x, y, mover);
            else if (!sameteam(mover, oldowner))
                putsquareowner(x, y, PLAYER_INDEPENDENTS);
            // Comes after the owner has been settled, so the check sees the square's new owner.
            checkenchconq(mover, x, y);
        } else if (before != 0 && armyhere[x][y] == ARMYHERE_BATTLE) {
            square[x][y].attacker = static_cast<i16>(mover);
        }
    }
    // Knowledge is worked out last, from the new positions and ownership.
    if (isslot(p)) updateknownby(p);
    hook_clearmiucache();
}

void handlepacket32(i32 p) {
    const i32 q = tcp_getshort();
    Dbg_printf("received allied scrying from p %d\n", q);
    // Both slots are range-checked before sameteam sees them.
    const bool mate = isslot(q) && isslot(p) && sameteam(p, q);
    for (;;) {
        const i32 x = tcp_getshort2(), y = tcp_getshort2();
        // An off-map pair ends the list; sendscryingstoserver closes its own list with -1, -1 in
        // the same way.
        if (!onmap(x, y)) break;
        if (isslot(q)) square[x][y].knownby[q] = 3;
        if (mate) setknownby1(x, y, p);
    }
    // The planes are brought up to date once per player, after all the squares are marked.
    if (isslot(q)) updateplanesknownby(q);
    if (mate) updateplanesknownby(p);
}

void handlepacket36(i32) {
    Dbg_printf("received terrain alteration\n");
    const i32 x = tcp_getshort(), y = tcp_getshort(), t = tcp_getshort();
    putterrain(x, y, t);
}

void handlepacket40(i32) {
    Dbg_printf("received square alteration\n");
    const i32 x = tcp_getshort(), y = tcp_getshort();
    if (!onmap(x, y)) return;
    squarerec& s = square[x][y];
    s.burn = static_cast<i16>(tcp_getshort());
    s.spec = static_cast<u32>(tcp_getint());
    // Reads one short for each element of the array, so its length has to agree with the number
    // sent. The order from burn to portal is the one sendalteredsquaretoserver writes.
    for (i16& d : s.dead) d = static_cast<i16>(tcp_getshort());
    putsquareowner(x, y, tcp_getshort());
    s.portal = static_cast<i16>(tcp_getshort());
}

void handlepacket42(i32) {
    const i32 q = tcp_getshort();
    i32 n = 0, first = -1, last = -1;
    for (i32 u = tcp_getint2(); u >= 0 && u < MAXUNITS; u = tcp_getint2()) {
        // A record that fails leaves no way to find where the next index starts, so reading stops;
        // units already stored stay.
        if (!net_getfullunit(u)) break;
        if (first < 0) first = u;
        last = u;
        n++;
        calcarmyhere(unit[u].x, unit[u].y);
    }
    const i32 lx = last >= 0 ? unit[last].x : -1, ly = last >= 0 ? unit[last].y : -1;
    Dbg_printf("received %d summoned units (%s) p %d (%d,%d  ah %d)\n", n, first >= 0 ? unitname(first) : "", q, lx, ly,
               onmap(lx, ly) ? armyhere[lx][ly] : 0);
    // Looks at the square of the last unit read, and acts while no attacker is on record there, so
    // one set earlier, for example by handlepacket28, is kept.
    if (n > 0 && onmap(lx, ly) && armyhere[lx][ly] == ARMYHERE_BATTLE && square[lx][ly].attacker < 0 &&
        unit[last].owner >= 0) {
        square[lx][ly].attacker = static_cast<i16>(q);
        square[lx][ly].defender = unit[last].owner;
    }
    hook_clearmiucache();
}

void handlepacket52(i32) {
    const i32 he = tcp_getint();
    // Checked before the loop, which uses it as an index into ench. It is the highest index, not a
    // count: 4 means five records follow, and both -2 and -1 mean none.
    if (he < -2 || he > MAXENCH - 1) clientfatal("got bad highestench");
    Dbg_printf("received ench update he%d\n", he);
    highestench = he < -1 ? -1 : he;
    for (i32 k = 0; k <= highestench; k++) {
        enchrec& e = ench[k];
        e.kind = tcp_getint();
        e.unit = tcp_getint();
        e.owner = tcp_getint();
        e.rnr = tcp_getint();
        e.x = tcp_getint();
        e.y = tcp_getint();
        e.power = tcp_getint();
        e.extra = tcp_getint();
    }
    // Must follow the loop, since the cache is rebuilt from the new table.
    updatesquareenchcache();
}

void handlepacket58(i32) {
    Dbg_printf("received ground alteration\n");
    const i32 x = tcp_getshort(), y = tcp_getshort(), g = tcp_getshort();
    if (onmap(x, y) && g >= 0 && g <= MAXGROUND) putground(x, y, g);
}

// For an unknown number nothing is read and 0 is returned, which lets the caller log it.
i32 applyrelay(i32 nr, i32 p) {
    switch (nr) {
        case 28:
            handlepacket28(p);
            return 1;
        case 32:
            handlepacket32(p);
            return 1;
        case 36:
            handlepacket36(activeplayer);
            return 1;
        case 40:
            handlepacket40(activeplayer);
            return 1;
        case 42:
            handlepacket42(activeplayer);
            return 1;
        case 52:
            handlepacket52(activeplayer);
            return 1;
        case 58:
            handlepacket58(activeplayer);
            return 1;
        default:
            return 0;
    }
}

i32 clientpoll() {
    if (const char* f = tcp_serverfault()) clientfatal("%s", f);
    if (tcp_anypacket() != -2) return 1;
    // Asked a second time because the poll in between may itself have come upon a bad frame.
    if (const char* f = tcp_serverfault()) clientfatal("%s", f);
    // A lost connection is reported once no packet is waiting, so what arrived before the loss is
    // still handled.
    return tcp_serverlost() ? -1 : 0;
}

i32 waitfornetworkevent(i32 p, i32 number) {
    if (!isclient()) return 0;
    u32 start = Timer();
    for (;;) {
        const i32 r = clientpoll();
        if (r > 0) {
            const i32 nr = tcp_getbyte();
            Dbg_printf2("cne: got packet type %d\n", nr);
            // Tested before the relays, so a packet that is waited for by number is handed to the
            // caller and not applied here.
            if (nr == number) return 1;
            start = Timer();  // the server is there
            if (nr == 2) continue;
            if (nr == 28 || nr == 32)
                applyrelay(nr, p);
            else if (!applyrelay(nr, activeplayer))
                Dbg_printf("checknetworkevents: unknown packet %d\n", nr);
            continue;
        }
        // Comes before the test for a lost server: a plain poll ends quietly in either case.
        if (number == -1) return 0;
        if (r < 0) {
            Dbg_printf("waitfornetworkevent %d: the server has gone\n", number);
            return 0;
        }
        // The unsigned difference survives the timer's wrap: a start of 4294967290 and a present
        // 10 give 16 ms.
        if (static_cast<i32>(Timer() - start) > serverwait_ms) {
            if (!askwaiton("The game server has not answered.")) {
                disconnectfromserver();
                quitprogram(0);
            }
            // Restarted after the answer, so the time spent in the dialog does not count as
            // silence.
            start = Timer();
        }
        // Reached when nothing was waiting; a backlog of packets is worked through without pauses.
        SLEEP(5);
    }
}

void checknetworkevents(i32 p) { waitfornetworkevent(p, -1); }

i32 askserverterrain(i32 p, i32 x, i32 y, i32 from, i32 from2, i32 to) {
    if (!isclient()) return -1;
    Dbg_printf("atos p%d (%d %d)\n", p, switch_client, switch_server);
    tcp_startpacket();
    tcp_putbyte(33);
    tcp_putshort(p);
    tcp_putshort(x);
    tcp_putshort(y);
    tcp_putshort(from);
    tcp_putshort(from2);
    tcp_putshort(to);
    tcp_sendpacket(-1);
    // Relays that arrive ahead of the reply are applied during this wait, so units and squares may
    // have changed by the time the caller goes on.
    if (!waitfornetworkevent(p, 34)) return 0;
    return tcp_getbyte() != 0 ? 1 : 0;
}

void disconnectfromserver() {
    if (switch_client < 1) return;
    Dbg_printf("Disconnecting from server\n");
    tcp_startpacket();
    tcp_putbyte(49);
    tcp_sendpacket(-1);
    // Gives the farewell packet time to leave before the transport is closed.
    SLEEP(100);
    tcp_deinit();
    socket_deinit();
    // With the switch cleared a second call does nothing, and the client's senders fall silent.
    switch_client = 0;
}

// Callers rely on this not returning: handlepacket28 goes on to index the map with the coordinates
// it has just refused.
void clientfatal(const char* fmt, ...) {
    char msg[400];
    va_list a;
    va_start(a, fmt);
    // Cuts a longer message to 399 characters and the closing zero.
    vsnprintf(msg, sizeof msg, fmt, a);
    va_end(a);
    Dbg_printf("%s\n", msg);
    fprintf(stderr, "%s\n", msg);
    fflush(stderr);
    if (!switch_textonly && ogl_sdlinited) boxmsg("%s", msg);
    // The receive thread is joined first: a running thread at exit would abort the program.
    if (tcp_inited) tcp_deinit();
    socket_deinit();
    quitprogram(1);
}
