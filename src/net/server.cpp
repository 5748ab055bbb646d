// The game server loop and its request table.
#include "net/server.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/encode.h"
#include "base/files.h"
#include "base/maths.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/random.h"
#include "base/switches.h"
#include "magic/enchant.h"
#include "magic/priests.h"
#include "net/netfile.h"
#include "net/netunit.h"
#include "net/packet.h"
#include "net/screen/serverscreens.h"
#include "net/socket.h"
#include "net/transport.h"
#include "persist/savegame.h"
#include "persist/seams.h"
#include "persist/unitfile.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/creation.h"
#include "world/fx.h"
#include "world/ground.h"
#include "world/hasowned.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/planes.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrainchange.h"
#include "world/unit.h"
#include "world/classes.h"
#include "world/players.h"
#include "world/state.h"
#include "world/team.h"
#include "world/worldrec.h"
#include "worldgen/planeknown.h"

netgamehooks nethook;
i32 netunique = 0;
i32 servermode = 0;
i32 serverwaitfor = -1;
i32 gamestatus = 0;

namespace {

i32 keepalive = KEEPALIVE_MS;
u32 lasttime = 0;
i32 lastshownmode = -1, lastshowncons = -1;
i32 reqcon = -1;     // connection of the request being handled
bool leave = false;  // the request ends the loop

bool isslot(i32 p) { return p >= 0 && p < MAXPLAYERS; }
bool fixedslot(i32 p) { return controller[p] == CONTROLLER_SPECIAL || controller[p] == CONTROLLER_NOTURN; }
bool humanlike(i32 p) { return controller[p] == CONTROLLER_HUMAN || controller[p] == CONTROLLER_BEATEN; }
bool conopen(i32 c) { return socket_isopen(c) != 0; }

// A change reported during a turn is accepted for slot p only from p's own connection, and only
// while p or a team-mate of p is the awaited player.
bool acting(i32 p) {
    if (!isslot(p) || cult[p].connbr != reqcon || reqcon < 0) return false;
    return p == serverwaitfor || (isslot(serverwaitfor) && sameteam(p, serverwaitfor));
}

// Queues the packet under construction for every human team-mate of p (not p), each connection once.
void relay(i32 p, const char* what) {
    bool sent[MAXCONS] = {};
    for (i32 q = 0; q < MAXPLAYERS; q++) {
        if (q == p || controller[q] != CONTROLLER_HUMAN || !sameteam(q, p)) continue;
        const i32 c = cult[q].connbr;
        if (c < 0 || c >= MAXCONS || !conopen(c) || sent[c]) continue;
        sent[c] = true;
        Dbg_printf("Sending player %d %s to connection %d\n", p, what, c);
        tcp_sendpacket(c);
    }
}

void tmppath(char* out, size_t n, const char* name) { snprintf(out, n, "%s/%s", filepath_temp, name); }

void sendstatus(i32 con, i32 mode, i32 waitfor, i32 turn, i32 disc, const char* name) {
    tcp_startpacket();
    tcp_putbyte(2);
    tcp_putbyte(mode);
    if (mode == SMODE_PLAYING) {
        tcp_putshort(waitfor);
        tcp_putshort(turn);
        tcp_putshort(disc);
        tcp_putstr(name);
    }
    if (con == -2)
        tcp_broadcastpacket();
    else
        tcp_sendpacket(con);
}

void forgetlostconnections(const char* fmt) {
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (humanlike(p) && cult[p].connbr >= 0 && !conopen(cult[p].connbr)) {
            Dbg_printf(fmt, p, cult[p].connbr);
            cult[p].connbr = -1;
        }
}

// The requests. Each reads its fields from the current packet; p and values out of range, or a
// slot held by another connection, drop the request without an answer.
void req_status() {
    const i32 w = serverwaitfor;
    if (servermode == SMODE_PLAYING)
        sendstatus(reqcon, SMODE_PLAYING, w, gameturn & 0xffff, isslot(w) && cult[w].connbr < 0 ? 1 : 0,
                   isslot(w) ? cult[w].name : "");
    else
        sendstatus(reqcon, servermode, -1, 0, 0, "");
}

void req_playerlist() {
    tcp_startpacket();
    tcp_putbyte(4);
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        tcp_putshort(p);
        tcp_putshort(cult[p].connbr == reqcon && humanlike(p) ? CONTROLLER_CLIENT : controller[p]);
        tcp_putshort(playerclass[p]);
        tcp_putshort(cult[p].team);
        tcp_putshort(cult[p].ailevel);
        tcp_putshort(cult[p].connbr);
    }
    tcp_putshort(-1);
    tcp_putbyte(netunique);
    tcp_sendpacket(reqcon);
}

void req_setcontroller() {
    const i32 p = tcp_getshort(), v = tcp_getshort();
    Dbg_printf("ccc %d %d\n", p, v);
    if (!isslot(p) || fixedslot(p) || !slotbelongsto(p, reqcon)) return;
    if (v != CONTROLLER_CLIENT && v != CONTROLLER_COMPUTER && v != CONTROLLER_OPEN && v != CONTROLLER_EMPTY) return;
    if (v == CONTROLLER_CLIENT) {
        controller[p] = CONTROLLER_HUMAN;
        cult[p].connbr = reqcon;
        return;
    }
    controller[p] = static_cast<i16>(v);
    cult[p].connbr = -1;
    if (v == CONTROLLER_EMPTY) {
        cult[p].team = -1;
        cult[p].ailevel = 3;
        playerclass[p] = 0;
    }
}

void req_setclass() {
    const i32 p = tcp_getshort(), c = tcp_getshort();
    if (isslot(p) && !fixedslot(p) && c >= 0 && c <= highestclass && slotbelongsto(p, reqcon))
        playerclass[p] = static_cast<i16>(c);
}

void req_setteam() {
    const i32 p = tcp_getshort(), t = tcp_getshort();
    if (isslot(p) && !fixedslot(p) && t >= -1 && t < 200 && slotbelongsto(p, reqcon))
        cult[p].team = static_cast<i16>(t);
}

void req_addopen() {
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (controller[p] == CONTROLLER_EMPTY) {
            controller[p] = CONTROLLER_OPEN;
            cult[p].ailevel = 3;
            playerclass[p] = -1;
            return;
        }
}

void req_ailevel() {
    const i32 p = tcp_getshort(), lv = tcp_getshort();
    Dbg_printf("  change ailevel %d %d (ctrl %d)", p, lv, isslot(p) ? controller[p] : 0);
    if (isslot(p) && controller[p] == CONTROLLER_COMPUTER && lv >= 1 && lv <= 10)
        cult[p].ailevel = static_cast<i16>(lv);
}

void req_name() {
    const i32 p = tcp_getshort();
    char name[48];
    tcp_getstr(name, sizeof name);
    Dbg_printf("  got player name '%s' for %d\n", name, p);
    if (!isslot(p) || controller[p] != CONTROLLER_HUMAN || cult[p].connbr != reqcon) return;
    if (!name[0])
        setrandomplayername(p);
    else
        snprintf(cult[p].name, sizeof cult[p].name, "%s", name);
}

void req_start() {
    Dbg_printf("got start game\n");
    if (servermode == SMODE_SETUP && countcontrollers(CONTROLLER_HUMAN) == 0) return;
    if (servermode == SMODE_LOADED && countcontrollers(CONTROLLER_OPEN) > 0) return;
    changecontrollers(CONTROLLER_OPEN, CONTROLLER_EMPTY);
    fixteams();
    if (!simulpossible()) {
        Dbg_printf("Simultaneous turns not possible due to gap in team\n");
        return;
    }
    if (servermode == SMODE_SETUP) {
        servermode = SMODE_NAMES;
        sendstatus(-2, SMODE_NAMES, -1, 0, 0, "");
        return;
    }
    servermode = SMODE_PLAYING;
    sendstatus(-2, SMODE_PLAYING, -1, -1, 0, "");
    Dbg_printf("Starting loaded game\n");
    leave = true;
}

// The whole saved game goes only to the connection that holds the awaited slot p.
void req_turnfile() {
    const i32 p = tcp_getshort();
    bugcheck("srv, get trn", dbglevel);
    Dbg_printf("got turn file request from player %d (waitfor %d)\n", p, serverwaitfor);
    if (!isslot(p) || cult[p].connbr != reqcon || (servermode == SMODE_PLAYING && p != serverwaitfor)) {
        Dbg_printf("*** turn file refused for %d from connection %d\n", p, reqcon);
        return;
    }
    char path[FILEPATH_SIZE + 16];
    tmppath(path, sizeof path, "tmp_turn");
    if (!save(path, "aaa")) {
        fprintf(stderr, "turn save failed\n");
        return;
    }
    // Packed straight from the file: the whole game is never held a second time, plain, beside
    // the game itself; nor is a copy left in the temporary folder, whose clean-up at the exit does
    // not know this name.
    const u8 head[3] = {12, static_cast<u8>(p), static_cast<u8>(p >> 8)};
    if (!tcp_sendfilepacket(reqcon, head, 3, path))
        fprintf(stderr, "The turn file (%d bytes) is too large to send.\n", filelen2(path));
    remove(path);
}

void req_turnresult() {
    const i32 p = tcp_getshort();
    bugcheck("srv, before 2h", dbglevel);
    Dbg_printf("got 2h file from player %d (waitfor %d)\n", p, serverwaitfor);
    if (p != serverwaitfor || !isslot(p) || cult[p].connbr != reqcon) {
        Dbg_printf("*** Bad 2h file %d %d\n", p, serverwaitfor);
        return;
    }
    char path[FILEPATH_SIZE + 16];
    tmppath(path, sizeof path, "tmp_2h");
    if (tcp_getfile2(path) != 1) {
        Dbg_printf("*** 2h file of %d is cut short\n", p);
        remove(path);
        return;
    }
    const i32 ok = load2h(p, path);
    remove(path);
    if (!ok) {
        Dbg_printf("*** 2h file of %d refused: %s\n", p, loaderror());
        return;
    }
    bugcheck("srv, after 2h", dbglevel);
    sendstatus(-2, SMODE_PLAYING, -1, gameturn & 0xffff, 0, "");
    leave = true;
}

void req_kick() {
    const i32 p = tcp_getshort();
    Dbg_printf("  kick player %d\n", p);
    // Only the wait for a player who has no connection ends; a connected player keeps his turn.
    if (!isslot(p) || p != serverwaitfor || !humanlike(p) || cult[p].connbr >= 0) return;
    Dbg_printf("  for real\n");
    controller[p] = CONTROLLER_COMPUTER;
    cult[p].ailevel = 2;
    leave = true;
}

void req_take() {
    for (i32 k = 0; k < MAXPLAYERS + 1; k++) {
        const i32 p = tcp_getshort2() - 1;
        if (!isslot(p)) break;
        if (controller[p] == CONTROLLER_HUMAN && cult[p].connbr < 0) cult[p].connbr = reqcon;
    }
}

void req_ping() {
    tcp_startpacket();
    tcp_putbyte(38);
    tcp_putstr(NETVERSION);
    tcp_sendpacket(reqcon);
}

void req_riches() {
    const i32 p = tcp_getshort();
    Dbg_printf("riches from p %d\n", p);
    i32 r[13];
    for (i32& v : r) v = tcp_getint();
    if (!acting(p)) return;
    std::memcpy(cult[p].res, r, sizeof r);
}

void req_blessings() {
    const i32 p = tcp_getshort();
    Dbg_printf("blessings from p %d\n", p);
    const i32 count = tcp_getshort();
    fxpair b[8];
    for (fxpair& e : b) e.code = tcp_getint(), e.value = tcp_getint();
    const i32 favour = tcp_getshort();
    if (!acting(p) || favour < 0 || favour > 4) return;
    cult[p].blesscount = count;
    std::memcpy(cult[p].bless, b, sizeof b);
    cult[p].favor = favour;
}

void req_disconnect() {
    tcp_closecon(reqcon);
    forgetlostconnections("Player %d has disconnected (connbr %d)\n");
}

void req_unique() {
    netunique = tcp_getbyte() ? 1 : 0;
    Dbg_printf("server got netunique %d\n", netunique);
}

void req_deleteoffer() {
    const i32 p = tcp_getshort(), k = tcp_getshort();
    Dbg_printf("delete shopitem p%d, sn%d\n", p, k);
    if (acting(p) && k >= 0 && k < MAXSHOP) cult[p].shopnbr[k] = 0;
}

void req_event() {
    const i32 p = tcp_getshort(), what = tcp_getshort();
    const i32 value = tcp_getint();
    Dbg_printf(" p %d starting %d\n", p, what);
    if (!acting(p)) return;
    if (what == 3 && world.seals <= 6) world.seals++;
    if (what == 4 && isslot(value) && value != p) startcrusade(p, value);
    if (what == 5) startinquisition(p);
}

void req_scrying() {
    const i32 p = tcp_getshort();
    static i16 sq[2 * 1000];
    i32 n = 0;
    const bool ok = acting(p);
    for (i32 guard = 0; guard < MAXWORLDX * MAXWORLDY; guard++) {
        const i32 x = tcp_getshort2(), y = tcp_getshort2();
        if (!onmap(x, y)) break;
        if (!ok) continue;
        square[x][y].knownby[p] = 3;
        if (n < 1000) sq[2 * n] = static_cast<i16>(x), sq[2 * n + 1] = static_cast<i16>(y), n++;
    }
    if (!ok) return;
    updateplanesknownby(p);
    tcp_startpacket();
    tcp_putbyte(32);
    tcp_putshort(p);
    for (i32 i = 0; i < n; i++) tcp_putshort(sq[2 * i]), tcp_putshort(sq[2 * i + 1]);
    tcp_putshort(-1);
    tcp_putshort(-1);
    relay(p, "scrying");
    // What the team-mates are sent they now see.
    for (i32 q = 0; q < MAXPLAYERS; q++)
        if (q != p && controller[q] == CONTROLLER_HUMAN && sameteam(q, p))
            for (i32 i = 0; i < n; i++) square[sq[2 * i]][sq[2 * i + 1]].knownby[q] = 2;
}

// A new enchantment: laid by a unit of the sender's slot; every connection gets the whole table.
void req_enchant() {
    i32 f[8];
    for (i32& v : f) v = tcp_getint();
    const i32 kind = f[0], u = f[1], owner = f[2], rnr = f[3], x = f[4], y = f[5], power = f[6], extra = f[7];
    if (!unitinuse(u)) return;
    Dbg_printf("createserverench from p%d by %s @ %d,%d\n", owner, unitname(u), x, y);
    if (!acting(unitowner(u)) || kind < 1 || kind > 13) return;
    newench(u, kind, x, y, extra, power, rnr);
    tcp_startpacket();
    tcp_putbyte(52);
    tcp_putint(highestench);
    for (i32 k = 0; k <= highestench && k < MAXENCH; k++) {
        const enchrec& e = ench[k];
        for (i32 v : {e.kind, e.unit, e.owner, e.rnr, e.x, e.y, e.power, e.extra}) tcp_putint(v);
    }
    tcp_broadcastpacket();
}

void req_move() {
    const i32 x = tcp_getshort(), y = tcp_getshort();
    if (!onmap(x, y)) {
        Dbg_printf("bad movement %d %d\n", x, y);
        return;
    }
    static i32 moved[10000];
    static i16 ap[10000];
    i32 n = 0;
    for (i32 u = tcp_getint2(); u >= 0 && n < 10000; u = tcp_getint2())
        moved[n] = u, ap[n++] = static_cast<i16>(tcp_getshort());
    if (n == 0 || !unitinuse(moved[0]) || !acting(unit[moved[0]].owner)) return;
    const i32 p = unit[moved[0]].owner;
    tcp_startpacket();
    tcp_putbyte(28);
    tcp_putshort(x);
    tcp_putshort(y);
    for (i32 i = 0; i < n; i++) {
        unitrec& r = unit[moved[i]];
        if (!unitinuse(moved[i]) || r.owner != p || r.hp <= 0 || r.x < 0 || r.y < 0) continue;
        const i32 ox = r.x, oy = r.y;
        r.apused = ap[i] < 0 ? 0 : ap[i];
        r.x = x, r.y = y;
        calcarmyhere(ox, oy);
        tcp_putint(moved[i]);
    }
    tcp_putint(-1);
    calcarmyhere(x, y);
    relay(p, "move");
}

void req_terrain() {
    const i32 p = tcp_getshort(), x = tcp_getshort(), y = tcp_getshort();
    const i32 from = tcp_getshort(), from2 = tcp_getshort(), to = tcp_getshort();
    if (!acting(p)) return;
    const i32 t = getterrain(x, y);
    const bool ok = t >= 0 && (from == -1 || t == from || t == from2) && to >= 0 && to < 250;
    if (ok) alterterrain(x, y, to);
    tcp_startpacket();
    tcp_putbyte(34);
    tcp_putshort(ok ? 1 : 0);
    tcp_sendpacket(reqcon);
    if (!ok) return;
    tcp_startpacket();
    tcp_putbyte(36);
    tcp_putshort(x);
    tcp_putshort(y);
    tcp_putshort(to);
    relay(p, "terrain alteration");
}

void req_square() {
    const i32 p = tcp_getshort(), x = tcp_getshort(), y = tcp_getshort();
    const i32 burn = tcp_getshort();
    const u32 spec = static_cast<u32>(tcp_getint());
    i16 dead[5];
    for (i16& d : dead) d = static_cast<i16>(tcp_getshort());
    const i32 owner = tcp_getshort(), portal = tcp_getshort();
    if (!onmap(x, y) || !acting(p) || owner < 0 || owner >= MAXPLAYERS || tcp_recbufsizeleft() < 0) return;
    squarerec& s = square[x][y];
    s.burn = static_cast<i16>(burn);
    s.spec = spec;
    std::memcpy(s.dead, dead, sizeof dead);
    s.owner = static_cast<i8>(owner);
    squareownerwritten(x, y);
    s.portal = static_cast<i16>(portal);
    tcp_startpacket();
    tcp_putbyte(40);
    tcp_putshort(x);
    tcp_putshort(y);
    tcp_putshort(burn);
    tcp_putint(static_cast<i32>(spec));
    for (i16 d : dead) tcp_putshort(d);
    tcp_putshort(getsquareowner(x, y));
    tcp_putshort(portal);
    relay(p, "square alteration");
}

// The slots whose living units p's own actions may make: p, and the slots that are no warlord's,
// which p's rituals summon for (the independents and the special monsters keep a summon whose
// control failed, the horrors get those sent at a square).
bool summonsfor(i32 p, i32 owner) { return owner == p || (owner >= NOFWARLORDS && owner < MAXPLAYERS); }

// Units of p: each record must be a free slot or one of p's own units, now p's or summoned for a
// slot that no warlord holds; or a unique monster that p's summoning took (its only record,
// whoever held it); or (a kill report) a unit p's record shows dead. It lies at most one record
// past the table's end. Anything else ends the list unread.
void req_units() {
    const i32 p = tcp_getshort();
    bugcheck("server41", dbglevel);
    Dbg_printf("server received summoned unit from player %d\n", p);
    if (!acting(p)) return;
    static i32 got[10000];
    i32 n = 0;
    for (i32 u = tcp_getint2(); u >= 0 && u < MAXUNITS; u = tcp_getint2()) {
        // A client's new units come from its reserved records, or else extend the table by one
        // record at a time: a number further on would make every scan of the table walk the gap.
        if (u > highestunit + 1) {
            Dbg_printf("*** unit %d beyond the table's end (%d) refused from %d\n", u, highestunit, p);
            break;
        }
        const bool mine = !unitinuse(u) || unit[u].owner == p || unit[u].owner < 0 || unit[u].hp <= 0;
        const i32 oldmnr = unitinuse(u) ? unit[u].mnr : -1;
        // What a refused record would overwrite: the unit, the counters and the commander it
        // names (its number comes first in the record).
        const unitrec before = unit[u];
        const i32 oldhigh = highestunit, oldhighcom = highestcommander;
        const i32 c = tcp_recbufsizeleft() >= 4 ? static_cast<i32>(pclongword(tcp_recadr())) : -1;
        const bool hascom = c >= 0 && c < MAXCOMMANDERS;
        const comrec beforecom = hascom ? com[c] : comrec{};
        if (!net_getfullunit(u)) break;
        // The summoning of a unique monster takes it only from another plane.
        const bool taken = oldmnr >= 0 && unit[u].mnr == oldmnr && getmonfx(oldmnr, fx_unique) > 0 &&
                           (before.x < 0 || coord2plane(before.x, before.y) != coord2plane(unit[u].x, unit[u].y));
        if (unit[u].hp > 0 && (!(mine || taken) || !summonsfor(p, unit[u].owner))) {
            Dbg_printf("*** unit %d (owner %d, was player %d's) refused from %d\n", u, unit[u].owner, before.owner, p);
            unit[u] = before;
            highestunit = oldhigh;
            if (hascom) com[c] = beforecom;
            highestcommander = oldhighcom;
            break;
        }
        if (n < 10000) got[n++] = u;
        const unitrec& r = unit[u];
        if (onmap(r.x, r.y)) {
            if (r.owner == 16) {
                square[r.x][r.y].defender = 16;
                square[r.x][r.y].attacker = static_cast<i16>(p);
                square[r.x][r.y].spec |= 2;
            }
            calcarmyhere(r.x, r.y);
        }
    }
    bugcheck("server41b", dbglevel);
    sendupdatedunits(p, got, n);
}

void req_ground() {
    const i32 p = tcp_getshort(), x = tcp_getshort(), y = tcp_getshort(), g = tcp_getshort();
    if (!acting(p) || getground(x, y) < 0 || g < 0 || g > 16) return;
    putground(x, y, g);
    tcp_startpacket();
    tcp_putbyte(58);
    tcp_putshort(x);
    tcp_putshort(y);
    tcp_putshort(g);
    relay(p, "ground alteration");
}

void req_kill() {
    const i32 p = tcp_getshort(), u = tcp_getint();
    if (!unitinuse(u)) return;
    Dbg_printf("kill unit '%s'\n", unitname(u));
    if (!acting(p) || unitowner(u) != p) return;
    killunit(u);
    sendupdatedunits(p, &u, 1);
}

constexpr i32 M(i32 m) { return 1 << m; }
constexpr i32 ALLMODES = M(1) | M(2) | M(3) | M(4) | M(5);

// One row per request the server answers: its number, the modes that accept it, its handler.
// Requests whose rules live elsewhere (moves, scrying, squares, units, enchantments, grounds)
// join this table as their order functions land.
struct request {
    i32 nr;
    i32 modes;
    void (*handle)();
};
constexpr request requests[] = {
    {1, ALLMODES, req_status},   {3, ALLMODES, req_playerlist},  {5, M(1) | M(2), req_setcontroller},
    {7, M(1), req_setclass},     {9, M(1) | M(2), req_start},    {11, M(3) | M(5), req_turnfile},
    {13, M(3), req_turnresult},  {15, M(1), req_setteam},        {17, M(1), req_addopen},
    {19, M(1), req_ailevel},     {21, M(1) | M(4), req_name},    {23, M(3), req_kick},
    {25, M(3) | M(5), req_take}, {27, M(3), req_move},           {31, M(3), req_scrying},
    {33, M(3), req_terrain},     {37, ALLMODES, req_ping},       {39, M(3), req_square},
    {41, M(3), req_units},       {43, M(3), req_riches},         {45, M(3), req_event},
    {47, M(3), req_blessings},   {49, ALLMODES, req_disconnect}, {51, M(3), req_enchant},
    {53, M(1), req_unique},      {55, M(3), req_deleteoffer},    {57, M(3), req_ground},
    {59, M(3), req_kill},
};

}  // namespace

void serverhandle(i32 con) {
    reqcon = con;
    const i32 nr = tcp_getbyte();
    Dbg_printf2("gameserver got packet %d\n", nr);
    for (const request& r : requests)
        if (r.nr == nr && (r.modes & M(servermode))) {
            r.handle();
            return;
        }
    Dbg_printf("Server got unknown packet %d (gamemode %d)\n", nr, servermode);
}

namespace {

// Prints the status when the mode or the number of connections changed; an idle pass (no
// request taken, nothing to print) sleeps 50 ms, a busy one goes on at once.
void showstatus(bool idle) {
    const i32 cons = sock_nbrofcons();
    if (servermode == lastshownmode && cons == lastshowncons) {
        if (idle) SLEEP(50);
        return;
    }
    lastshownmode = servermode;
    lastshowncons = cons;
    printf("\n%s\n", servermode == SMODE_PLAYING ? "Playing"
                     : servermode == SMODE_NAMES ? "Waiting on player names"
                                                 : "Waiting on game setup");
    printf("Port: %d, Connections: %d\n", myport, cons);
    fflush(stdout);
}

}  // namespace

i32 slotbelongsto(i32 p, i32 con) {
    if (!isslot(p)) return 0;
    if (cult[p].connbr == con && con >= 0) return 1;
    return (servermode == SMODE_SETUP || servermode == SMODE_LOADED) && !conopen(cult[p].connbr);
}

void changecontrollers(i32 from, i32 to) {
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (controller[p] == from) controller[p] = static_cast<i16>(to);
}

i32 simulpossible() {
    Dbg_printf2("simulpossible\n");
    for (i32 t = 1; t < 200; t++) {
        i32 last = -1;
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            const i32 c = controller[p];
            if (cult[p].team != t || !(c == CONTROLLER_CLIENT || (c < 2 && c != CONTROLLER_EMPTY))) continue;
            if (last >= 0 && p != last + 1) return 0;
            last = p;
        }
    }
    Dbg_printf2("  simulpossible yes\n");
    return 1;
}

i32 serverpass() {
    // Connections that are gone are forgotten before a new one can take their number.
    forgetlostconnections("Lost connection to player %d (connbr %d)\n");
    const i32 c = tcp_accept();
    if (c >= 0) Dbg_printf("Got connection %d\n", c);
    const u32 now = Timer();
    keepalive -= static_cast<i32>(now - lasttime);
    lasttime = now;
    if (keepalive < 1) {
        Dbg_printf2("check alive\n");
        for (i32 k = 0; k < MAXCONS; k++)
            if (conopen(k)) tcp_sendlifecheck(k);
        keepalive = KEEPALIVE_MS;
    }
    leave = false;
    reqcon = tcp_anypacket();
    if (reqcon >= 0) serverhandle(reqcon);
    tcp_setrecpacket(nullptr, 0);
    if (leave) return 1;
    if (servermode == SMODE_NAMES) {
        bool named = true;
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            if (controller[p] != CONTROLLER_HUMAN || cult[p].name[0]) continue;
            if (cult[p].connbr < 0) setrandomplayername(p);
            if (!cult[p].name[0]) named = false;
        }
        if (named) {
            sendstatus(-2, SMODE_PLAYING, -1, gameturn & 0xffff, 0, "");
            return 1;
        }
    }
    if (switch_textonly || !ogl_sdlinited)
        showstatus(reqcon < 0);
    else
        serverstatusbox(servermode, serverwaitfor);
    return 0;
}

void serverscreen(i32 mode, i32 waitfor) {
    const i32 oldmode = servermode, oldwait = serverwaitfor;
    servermode = mode;
    serverwaitfor = waitfor;
    lasttime = Timer();
    Dbg_printf("serverscreen: gamemode %d, gameturn %d, waitfor %d\n", mode, gameturn, waitfor);
    while (!serverpass()) {
    }
    servermode = oldmode;
    serverwaitfor = oldwait;
}

[[noreturn]] static void serverfails(const char* why) {
    fprintf(stderr, "%s\n", why);
    quitprogram(1);
}

i32 startserver() {
    if (nethook.initvars) nethook.initvars();
    const bool windowed = !switch_textonly && ogl_sdlinited;
    i32 port = switch_port;
    if (port < 1) port = windowed ? askserverport() : DEFAULTPORT;
    if (port == -1) return 0;
    // A server that cannot start says why and ends as a failure, with the usual clean-up.
    if (port < MINSERVERPORT || port > 65535) serverfails("Bad port number");
    if (!socket_init(port, 1, 0)) serverfails("Socket init failed");
    tcp_init(4);
    if (!socket_gethostipadr(switch_ipadr)) snprintf(switch_ipadr, SWITCH_IPADRSIZE, "127.0.0.1");
    // With a window and neither switch, the user chooses; a load names its game or picks it.
    if (windowed && !switch_newgame && !switch_loadgame[0]) {
        auto close = [] {
            tcp_deinit();
            socket_deinit();
            return 0;
        };
        const i32 c = askservergame();
        if (c == 0 || (c == 2 && loadscreen() < 1)) return close();
        if (c == 2) {
            laddat_global = 1;
            for (i32 p = 0; p < MAXPLAYERS; p++)
                if (controller[p] == CONTROLLER_HUMAN || controller[p] == CONTROLLER_CLIENT)
                    controller[p] = CONTROLLER_OPEN;
            serverscreen(SMODE_LOADED, -1);
        } else if (!nethook.chooseyourgame || !nethook.chooseyourgame(1)) {
            return close();
        }
    } else if (switch_loadgame[0]) {
        if (!load(switch_loadgame, 0)) {
            fprintf(stderr, "Failed to load %s: %s\n", switch_loadgame, loaderror());
            serverfails("The saved game could not be loaded.");
        }
        laddat_global = 1;
        for (i32 p = 0; p < MAXPLAYERS; p++)
            if (controller[p] == CONTROLLER_HUMAN || controller[p] == CONTROLLER_CLIENT)
                controller[p] = CONTROLLER_OPEN;
        serverscreen(SMODE_LOADED, -1);
        Dbg_printf("Exit server screen 1\n");
    } else if (!nethook.chooseyourgame || !nethook.chooseyourgame(1)) {
        serverfails("The new game could not be set up.");
    }
    if (nethook.start) nethook.start(1);
    for (;;) serverscreen(countcontrollers(CONTROLLER_BEATEN) > 0 ? SMODE_PLAYING : SMODE_OVER, -1);
}
