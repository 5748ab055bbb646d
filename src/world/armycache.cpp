// The army cache: recounting one square, rebuilding the whole world, and the readers of the cache.
// A recount gathers the living units of the square in unit order into a scratch list once and
// settles the count, defender and attacker from that list; the rebuild buckets all units by
// square in one pass and settles every occupied square from its bucket, so both give exactly the
// same answer and neither allocates.
#include "world/army.h"

#include "world/players.h"
#include "world/squares.h"
#include "world/attributes.h"
#include "world/predicates.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitplaces.h"

u16 armyhere[500][160];

static i32 squareunits[MAXUNITS];  // the living units of the square being settled, in unit order
static i32 squareunits2[MAXUNITS];  // those of the second square of calcarmyhere2

// Gathers the living units on (x, y) in unit order; returns how many. The position is asked before
// the hit points: it lies in the record's first cache line and the hit points three lines on, so
// the scan reads the second line only for the few records on the square.
static i32 gathersquare(i32 x, i32 y) {
    i32 n = 0;
    forunitsat(x, y, [&n](i32 u) {
        if (unit[u].hp > 0) squareunits[n++] = u;
        return false;
    });
    return n;
}

static bool isslot(i32 p) { return p >= 0 && p < MAXPLAYERS; }

// The strongest side among the listed units: most summed maximum hit points of fighters.
static i32 mosthp(const i32* list, i32 n) {
    i32 sum[MAXPLAYERS] = {};
    for (i32 i = 0; i < n; i++) {
        i32 u = list[i];
        if (isslot(unit[u].owner) && canfight(u)) sum[unit[u].owner] += getmaxhp(u);
    }
    i32 best = -1, bestsum = 0;
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (sum[p] > bestsum) {
            bestsum = sum[p];
            best = p;
        }
    return best;
}

// Owner of the first fighter in the list not on the defender's team; -1 none.
static i32 firsthostile(const i32* list, i32 n, i32 defender) {
    for (i32 i = 0; i < n; i++) {
        i32 u = list[i];
        i32 o = unit[u].owner;
        if (o >= 0 && canfight(u) && !sameteam(o, defender)) return o;
    }
    return -1;
}

static void settle(i32 x, i32 y, const i32* list, i32 n) {
    squarerec& sq = square[x][y];
    sq.attacker = -1;
    i32 first = -1, total = 0;
    i32 fighters[MAXPLAYERS] = {};
    for (i32 i = 0; i < n; i++) {
        i32 u = list[i];
        i32 o = unit[u].owner;
        if (o < 0) continue;
        if (first < 0) first = o;
        if (isslot(o) && canfight(u)) fighters[o]++;
        total++;
    }
    if (total == 0) {
        sq.defender = -1;
        armyhere[x][y] = 0;
        return;
    }
    // 65535 is the battle mark; no real count reaches it.
    u16 count = static_cast<u16>(total < ARMYHERE_BATTLE ? total : ARMYHERE_BATTLE - 1);
    if (!(isslot(sq.defender) && fighters[sq.defender] > 0)) {
        i32 d = mosthp(list, n);
        if (d < 0) {
            sq.defender = static_cast<i16>(first);
            armyhere[x][y] = count;
            return;
        }
        sq.defender = static_cast<i16>(d);
    }
    armyhere[x][y] = count;
    i32 a = firsthostile(list, n, sq.defender);
    if (a >= 0) {
        sq.attacker = static_cast<i16>(a);
        armyhere[x][y] = ARMYHERE_BATTLE;
    }
}

void calcarmyhere(i32 x, i32 y) {
    if (!onmap(x, y)) return;
    settle(x, y, squareunits, gathersquare(x, y));
}

void calcarmyhere2(i32 x0, i32 y0, i32 x1, i32 y1) {
    // Inside a scope each square reads its own list of the index; a square off the world or twice
    // is settled by the one-square rule.
    if (unitplacedepth > 0 || !onmap(x0, y0) || !onmap(x1, y1) || (x0 == x1 && y0 == y1)) {
        calcarmyhere(x0, y0);
        calcarmyhere(x1, y1);
        return;
    }
    // Gathering reads the units, settling writes only the square and its count: both squares'
    // lists can be gathered before either is settled.
    i32 n0 = 0, n1 = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.x == x0 && r.y == y0) {
            if (r.hp > 0) squareunits[n0++] = u;
        } else if (r.x == x1 && r.y == y1) {
            if (r.hp > 0) squareunits2[n1++] = u;
        }
    }
    settle(x0, y0, squareunits, n0);
    settle(x1, y1, squareunits2, n1);
}

void recalcarmyhere() {
    // Each square's units as a list threaded through next[], in unit order.
    static i32 head[MAXWORLDX * MAXWORLDY];
    static i32 next[MAXUNITS];
    i32 w = worldxsize < MAXWORLDX ? worldxsize : MAXWORLDX;
    i32 h = worldysize < MAXWORLDY ? worldysize : MAXWORLDY;
    for (i32 x = 0; x < w; x++)
        for (i32 y = 0; y < h; y++) head[x * MAXWORLDY + y] = -1;
    for (i32 u = lastunit(); u >= 0; u--) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || !onmap(r.x, r.y)) continue;
        i32& first = head[r.x * MAXWORLDY + r.y];
        next[u] = first;
        first = u;
    }
    for (i32 x = 0; x < w; x++)
        for (i32 y = 0; y < h; y++) {
            i32 n = 0;
            for (i32 u = head[x * MAXWORLDY + y]; u >= 0; u = next[u]) squareunits[n++] = u;
            if (n == 0) {
                square[x][y].defender = -1;
                square[x][y].attacker = -1;
                armyhere[x][y] = 0;
            } else {
                settle(x, y, squareunits, n);
            }
        }
}

void calcattacker(i32 x, i32 y) {
    if (!onmap(x, y)) return;
    square[x][y].attacker = static_cast<i16>(firsthostile(squareunits, gathersquare(x, y), square[x][y].defender));
}

i32 getarmyhere(i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    return static_cast<i16>(armyhere[x][y]);
}

i32 anybattledue() {
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
            if (armyhere[x][y] == ARMYHERE_BATTLE) return 1;
    return 0;
}

i32 mosthphere(i32 x, i32 y) { return mosthp(squareunits, gathersquare(x, y)); }

i32 counthphere(i32 player, i32 x, i32 y) {
    if (player < 0) return 0;
    i32 sum = 0;
    forunitsat(x, y, [&](i32 u) {
        if (unit[u].hp > 0 && unit[u].owner == player && canfight(u)) sum += getmaxhp(u);
        return false;
    });
    return sum;
}
