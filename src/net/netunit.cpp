// The full unit record and the client's senders.
#include "net/netunit.h"

#include <cstring>

#include "base/dbg.h"
#include "base/switches.h"
#include "net/packet.h"
#include "net/socket.h"
#include "net/transport.h"
#include "world/battlesize.h"
#include "world/ground.h"
#include "world/names.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/unit.h"

namespace {

bool fits16(i32 v) { return v >= -32768 && v <= 32767; }

// True when the basic record would lose something: a bit in the upper half of aff or ben, or an
// effect value outside 16 bits. A ufxval of 32767 still fits, 40000 does not.
bool iswide(const unitrec& r) {
    if ((r.aff >> 32) || (r.ben >> 32)) return true;
    for (i32 k = 0; k < 4; k++)
        if (!fits16(r.ufxval[k])) return true;
    return false;
}

bool client() { return switch_client != 0; }

// Builds the packet but leaves the sending to the caller, which knows the connection. Negative
// entries are left out, and the closing -1 stands where the next index would be, which is how
// handlepacket42 finds the end.
void putunitlist(i32 nr, i32 p, i32 n, const i32* units) {
    tcp_startpacket();
    tcp_putbyte(nr);
    tcp_putshort(p);
    for (i32 i = 0; i < n; i++)
        if (units[i] >= 0) {
            tcp_putint(units[i]);
            net_putfullunit(units[i]);
        }
    tcp_putint(-1);
}

}  // namespace

// Writes the commander number, the commander's fields if there is one, the unit's fields and an
// end mark. net_getfullunit reads the same sequence with the same widths, limits and terminators,
// so a change to one needs the same change in the other.
void net_putfullunit(i32 u) {
    if (u < 0 || u >= MAXUNITS) bug("npfu: bad u");
    const i32 c = unit2com(u);
    if (c >= MAXCOMMANDERS) bug("npc");
    Dbg_printf("net_putfullunit: %s (%d %d)\n", fullunitname(u), c, u);
    const unitrec& r = unit[u];
    // A negative number tells the reader that no commander fields follow.
    tcp_putint(c);
    if (c >= 0) {
        const comrec& m = com[c];
        tcp_putstr(m.name);
        tcp_putint(m.unr);
        tcp_putint(m.group);
        tcp_putshort(m.insanity);
        tcp_putshort(m.reserved);
        tcp_putshort(m.repritual);
        tcp_putint(m.replevel);
        tcp_putterminatedshorts(m.rituals, 32, 0);
        tcp_putshort(m.airitual);
    }
    // The lower 32 bits go here and the upper ones in the wide tail: an aff of 0x100000002 sends 2
    // now and 1 later.
    tcp_putint(static_cast<i32>(static_cast<u32>(r.aff)));
    tcp_putint(static_cast<i32>(static_cast<u32>(r.ben)));
    tcp_putint(r.following);
    tcp_putint(r.x);
    tcp_putint(r.y);
    tcp_putshort(r.apused);
    tcp_putshort(r.poison);
    tcp_putterminatedshorts(r.spells, 40, -1);
    tcp_putterminatedshorts(r.actspells, 30, -1);
    tcp_putsparseshorts(r.items, 8);
    tcp_putshort(r.xp);
    tcp_putshort(r.hp);
    tcp_putshort(r.mnr);
    tcp_putshort(r.owner);
    tcp_putshort(r.kills);
    // A short cannot carry every effect value; when one does not fit, the wide tail sends all four
    // again as ints.
    for (i32 k = 0; k < 4; k++) tcp_putshort(r.ufx[k]), tcp_putshort(r.ufxval[k]);
    tcp_putshort(r.deathx), tcp_putshort(r.deathy), tcp_putshort(r.bornx), tcp_putshort(r.borny);
    if (!iswide(r)) {
        tcp_putshort(FULLUNIT_END);
        return;
    }
    // The tail is six ints, 24 bytes, the amount the reader asks for before it goes on.
    tcp_putshort(FULLUNIT_ENDWIDE);
    tcp_putint(static_cast<i32>(static_cast<u32>(r.aff >> 32)));
    tcp_putint(static_cast<i32>(static_cast<u32>(r.ben >> 32)));
    for (i32 k = 0; k < 4; k++) tcp_putint(r.ufxval[k]);
}

// On a 0 the received record has not been stored, and the read position may be anywhere inside it,
// so the caller cannot go on to another unit in the same packet.
i32 net_getfullunit(i32 u) {
    if (u < 0 || u >= MAXUNITS) {
        Dbg_printf("*** ngfu: bad u %d\n", u);
        return 0;
    }
    const i32 c = tcp_getint();
    Dbg_printf("net_getfullunit: %d %d\n", c, u);
    // -1 is a unit without a commander. The number is checked here because it later indexes com.
    if (c < -1 || c >= MAXCOMMANDERS) {
        Dbg_printf("*** ngfu: bad cnr %d\n", c);
        return 0;
    }
    // Filled on the side, since the checks further down can still refuse the record.
    comrec m{};
    if (c >= 0) {
        tcp_getstr(m.name, 48);
        m.unr = tcp_getint();
        m.group = tcp_getint();
        m.insanity = static_cast<i16>(tcp_getshort());
        m.reserved = static_cast<i16>(tcp_getshort());
        m.repritual = static_cast<i16>(tcp_getshort());
        m.replevel = tcp_getint();
        tcp_getterminatedshorts(m.rituals, 32, 0);
        m.airitual = static_cast<i16>(tcp_getshort());
    }
    // Read into a copy of an empty record; the unit table changes only once the record is whole.
    const unitrec saved = unit[u];
    // resetunit works on the table itself, so the slot is emptied, copied and put back. Fields
    // that are not sent thus start out empty instead of keeping old values.
    resetunit(u);
    unitrec r = unit[u];
    unit[u] = saved;
    // The cast to 32 unsigned bits stops sign extension: a lower half of 0x80000000 would
    // otherwise set all the upper bits too.
    r.aff = static_cast<u32>(tcp_getint());
    r.ben = static_cast<u32>(tcp_getint());
    r.following = tcp_getint();
    r.x = tcp_getint();
    r.y = tcp_getint();
    r.apused = static_cast<i16>(tcp_getshort());
    r.poison = static_cast<i16>(tcp_getshort());
    tcp_getterminatedshorts(r.spells, 40, -1);
    tcp_getterminatedshorts(r.actspells, 30, -1);
    tcp_getsparseshorts(r.items, 8);
    r.xp = static_cast<i16>(tcp_getshort());
    r.hp = static_cast<i16>(tcp_getshort());
    r.mnr = static_cast<i16>(tcp_getshort());
    r.owner = static_cast<i16>(tcp_getshort());
    r.kills = static_cast<i16>(tcp_getshort());
    for (i32 k = 0; k < 4; k++) r.ufx[k] = static_cast<i16>(tcp_getshort()), r.ufxval[k] = tcp_getshort();
    r.deathx = static_cast<i16>(tcp_getshort()), r.deathy = static_cast<i16>(tcp_getshort());
    r.bornx = static_cast<i16>(tcp_getshort()), r.borny = static_cast<i16>(tcp_getshort());
    if (tcp_recbufsizeleft() < 2) {
        Dbg_printf("*** net_getfullunit: record cut short\n");
        return 0;
    }
    // The mark also shows that reader and writer are still in step; any value but the two known
    // ones refuses the record.
    const i32 end = tcp_getshort();
    if (end == FULLUNIT_ENDWIDE) {
        if (tcp_recbufsizeleft() < 24) {
            Dbg_printf("*** net_getfullunit: record cut short\n");
            return 0;
        }
        r.aff |= static_cast<u64>(static_cast<u32>(tcp_getint())) << 32;
        r.ben |= static_cast<u64>(static_cast<u32>(tcp_getint())) << 32;
        // Replaces the values read as shorts above with the full ones.
        for (i32 k = 0; k < 4; k++) r.ufxval[k] = tcp_getint();
    } else if (end != FULLUNIT_END) {
        Dbg_printf("*** net_getfullunit, bad magic\n");
        return 0;
    }
    if (c >= 0) {
        // Keeps a unit tied to one commander: the record is refused if a different entry already
        // points to u.
        for (i32 k = 0; k <= lastcom(); k++)
            if (k != c && com[k].unr == u) {
                Dbg_printf("*** net_getfullunit: incon '%s' vs '%s'\n", com[k].name, m.name);
                return 0;
            }
        // Marks the skipped entries as unused before the limit is raised over them. With a highest
        // of 10 and c 13, entries 11 and 12 get -1.
        for (i32 k = highestcommander + 1; k < c; k++) com[k].unr = -1;
        if (c > highestcommander) highestcommander = c;
        // done is not part of the packet, so the local value is carried over.
        m.done = com[c].done;
        com[c] = m;
    }
    // Units between the old limit and u are emptied first, so raising highestunit does not bring
    // stale slots into use.
    for (i32 k = highestunit + 1; k < u; k++) resetunit(k);
    if (u > highestunit) highestunit = u;
    unit[u] = r;
    return 1;
}

// Picks p's units by where they stand now, so it has to be called once they are in (x, y). Each
// goes out as its index and the action points it has used, and -1 ends the list.
void sendmovetoserver(i32 p, i32 x, i32 y) {
    if (!client() || p < 0 || x < 0 || y < 0) return;
    tcp_startpacket();
    tcp_putbyte(27);
    tcp_putshort(x);
    tcp_putshort(y);
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].owner == p && unitishere(u, x, y)) tcp_putint(u), tcp_putshort(unit[u].apused);
    tcp_putint(-1);
    tcp_sendpacket(-1);
}

// Sends the square as it stands, so it belongs after the change. Behind the leading player number
// the fields run in the order handlepacket40 reads them.
void sendalteredsquaretoserver(i32 p, i32 x, i32 y) {
    if (!client() || p < 0 || !onmap(x, y)) return;
    const squarerec& s = square[x][y];
    tcp_startpacket();
    tcp_putbyte(39);
    tcp_putshort(p);
    tcp_putshort(x);
    tcp_putshort(y);
    tcp_putshort(s.burn);
    tcp_putint(static_cast<i32>(s.spec));
    for (i32 k = 0; k < 5; k++) tcp_putshort(s.dead[k]);
    tcp_putshort(getsquareowner(x, y));
    tcp_putshort(s.portal);
    tcp_sendpacket(-1);
}

// Goes over the whole map and picks the squares p knows at level 3, the level handlepacket32 sets
// for the scrying player.
void sendscryingstoserver(i32 p) {
    if (!client() || p < 0 || p >= MAXPLAYERS) return;
    tcp_startpacket();
    tcp_putbyte(31);
    tcp_putshort(p);
    i32 n = 0;
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++)
            if (square[x][y].knownby[p] == 3) tcp_putshort(x), tcp_putshort(y), n++;
    // The list carries no count; this off-map pair marks its end.
    tcp_putshort(-1);
    tcp_putshort(-1);
    Dbg_printf("sendscrying, sent %d squares\n", n);
    tcp_sendpacket(-1);
}

// units[0] is looked at for the log once n is known to be above 0; an empty list on a client still
// goes out, with just the end mark.
void sendunitstoserver(i32 p, i32 n, const i32* units) {
    if (n > 0) Dbg_printf("Sending %d units (%s) to server\n", n, units[0] >= 0 ? unitname(units[0]) : "");
    if (!client()) return;
    putunitlist(41, p, n, units);
    tcp_sendpacket(-1);
}

// The address of the parameter serves as a list of one, valid for the length of the call.
void sendunittoserver(i32 p, i32 u) { sendunitstoserver(p, 1, &u); }

// Tells the server and nothing more; the local unit table is left as it is.
void killunitonserver(i32 p, i32 u) {
    if (!client()) return;
    tcp_startpacket();
    tcp_putbyte(59);
    tcp_putshort(p);
    tcp_putint(u);
    tcp_sendpacket(-1);
}

void sendrichestoserver(i32 p) {
    if (!client()) return;
    // Tested after the client check, so a negative player is reported in network play and passes
    // unnoticed elsewhere.
    if (p < 0) bug("sr2s");
    tcp_startpacket();
    tcp_putbyte(43);
    tcp_putshort(p);
    for (i32 k = 0; k < 13; k++) tcp_putint(cult[p].res[k]);
    tcp_sendpacket(-1);
}

void startsomethingonserver(i32 p, i32 what, i32 value) {
    if (!client()) return;
    tcp_startpacket();
    tcp_putbyte(45);
    tcp_putshort(p);
    tcp_putshort(what);
    tcp_putint(value);
    tcp_sendpacket(-1);
}

void sendblessingstoserver(i32 p) {
    if (!client()) return;
    if (p < 0) bug("sb2s");
    tcp_startpacket();
    tcp_putbyte(47);
    tcp_putshort(p);
    tcp_putshort(cult[p].blesscount);
    // All pairs of the array are sent whatever blesscount says, which keeps the packet's length
    // fixed.
    for (const fxpair& b : cult[p].bless) tcp_putint(b.code), tcp_putint(b.value);
    tcp_putshort(cult[p].favor);
    tcp_sendpacket(-1);
}

void deleteservershopitem(i32 p, i32 k) {
    Dbg_printf("deleteservershopitem %d %d\n", p, k);
    if (!client()) return;
    tcp_startpacket();
    tcp_putbyte(55);
    tcp_putshort(p);
    tcp_putshort(k);
    tcp_sendpacket(-1);
}

i32 altergroundonserver(i32 p, i32 x, i32 y, i32 ground) {
    Dbg_printf("agos p%d (%d %d)\n", p, switch_client, switch_server);
    // A negative ground means there is nothing to alter at (x, y), so neither the server nor the
    // local map is touched.
    if (getground(x, y) < 0) return 0;
    if (ground < 0 || ground > 16) {
        Dbg_printf("*** bad to ground %d\n", ground);
        return 0;
    }
    if (client()) {
        tcp_startpacket();
        tcp_putbyte(57);
        tcp_putshort(p);
        tcp_putshort(x);
        tcp_putshort(y);
        tcp_putshort(ground);
        tcp_sendpacket(-1);
    }
    // Done with or without a server. A client does not wait for an answer, so the 1 returned means
    // that the change was made here.
    putground(x, y, ground);
    return 1;
}

void sendupdatedunits(i32 p, const i32* units, i32 n) {
    if (n < 1 || p < 0 || p >= MAXPLAYERS) return;
    // Marks connections, not players: if slots 2 and 3 share connection 4, the units go there
    // once.
    bool sent[MAXCONS] = {};
    for (i32 q = 0; q < MAXPLAYERS; q++) {
        // p is served whatever controls it, and its team-mates when they are human.
        if (q != p && !(controller[q] == CONTROLLER_HUMAN && sameteam(q, p))) continue;
        const i32 c = cult[q].connbr;
        if (c < 0 || c >= MAXCONS || !socket_isopen(c) || sent[c]) continue;
        sent[c] = true;
        Dbg_printf("Sending player %d units to connection %d\n", p, c);
        putunitlist(42, p, n, units);
        tcp_sendpacket(c);
    }
}

// Unlike sendupdatedunits, this reaches the human players of all teams, again once per connection.
void serversendunitsinsquare(i32 x, i32 y, i32 owner) {
    if (switch_server <= 0 || x < 0 || y < 0 || !onmap(x, y)) return;
    // Static to keep 10000 indices off the stack; the loop stops when the array is full, so units
    // beyond that are not sent.
    static i32 here[10000];
    i32 n = 0;
    for (i32 u = 0; u <= lastunit() && n < 10000; u++) {
        const unitrec& r = unit[u];
        // Units without hit points are passed over, and an owner of -1 takes the units of every
        // side.
        if (r.hp > 0 && r.x == x && r.y == y && (owner == -1 || r.owner == owner)) here[n++] = u;
    }
    if (n < 1) return;
    bool sent[MAXCONS] = {};
    for (i32 q = 0; q < MAXPLAYERS; q++) {
        if (controller[q] != CONTROLLER_HUMAN) continue;
        const i32 c = cult[q].connbr;
        if (c < 0 || c >= MAXCONS || !socket_isopen(c) || sent[c]) continue;
        sent[c] = true;
        Dbg_printf("Sending player %d %d new units in square %d,%d to connection %d\n", owner, n, x, y, c);
        putunitlist(42, owner, n, here);
        tcp_sendpacket(c);
    }
}
