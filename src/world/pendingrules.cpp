// Stand-ins for rules built with the followers, unit lifecycle and plane shifting; each does what
// its declaration says and no more. Remove this file when those rules land.
#include "world/pendingrules.h"

#include "base/dbg.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/conquest.h"
#include "world/knownby.h"
#include "world/names.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "worldgen/plane.h"

// Works out army and unit rules by passes over the unit table up to lastunit(). Two numberings
// meet here: following holds a commander number, while com2unit and unit2com translate between
// commanders and the units that are their bodies. The tunnelling checks only read that link,
// killunit cuts it from both sides, and planeshiftcom cuts it for followers that fail a
// requirement. Shifted units go through moveunitto, which keeps the caches in step with the new
// position.
i32 getsquarefx(i32 owner, i32 x, i32 y, i32 fx, i32 sum) {
    if (x < 0 || y < 0) return 0;
    i32 r = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& t = unit[u];
        if (t.hp <= 0 || t.x != x || t.y != y || (owner != -1 && t.owner != owner)) continue;
        i32 v = getunitfx(u, fx, sum);
        if (v == 0) continue;
        // Values 3, -1 and 5 give 7 when summed and 5 otherwise; r starts at 0, so negative values
        // alone give 0 in the second case.
        if (sum)
            r += v;
        else if (v > r)
            r = v;
    }
    return r;
}

// One tunneller is enough for the whole army. Followers are scanned only when the commander's own
// body does not qualify, and they count wherever they stand.
i32 armycantunnel(i32 cnr) {
    i32 u = com2unit(cnr);
    if (u < 0) return 0;
    if (unit[u].hp > 0 && (getmt(u) & MT_TUNNELING)) return 1;
    for (i32 f = 0; f <= lastunit(); f++)
        if (unit[f].following == cnr && unit[f].hp > 0 && (getmt(f) & MT_TUNNELING)) return 1;
    return 0;
}

// Terrain that can be dug through: tested under the army going down, but at the arrival square
// going up.
static bool tunnelground(i32 t) { return t == 0 || t == 44 || t == 47 || t == 54 || t == 55 || t == 56 || t == 119; }

i32 cantunnel(i32 cnr, i32 dir) {
    i32 u = com2unit(cnr);
    if (u < 0 || unit[u].x < 0 || !armycantunnel(cnr)) return 0;
    i32 x = unit[u].x, y = unit[u].y;
    i32 t = getterrain(x, y), p = coord2plane(x, y);
    i32 x2 = x, y2 = y;
    // Down is -1 yet planes are numbered downwards, so the direction is subtracted: from plane 1,
    // up leads to plane 0 and down to plane 2.
    planeshiftcoords(p - dir, &x2, &y2);
    i32 t2 = getterrain(x2, y2);
    bool portal = onmap(x, y) && square[x][y].portal != 0;
    if (dir == -1) {
        if (portal || p == PLANE_HADES || p == PLANE_VOID) return 0;
        return tunnelground(t) ? 1 : 0;
    }
    if (dir == 1) {
        if (portal || p == PLANE_ORVANDE || p == PLANE_HADES || p == PLANE_VOID) return 0;
        if (!nearbyterr(x, y, 51)) return 0;
        return tunnelground(t2) ? 1 : 0;
    }
    return 1;
}

void killunit(i32 unr) {
    if (!unitinuse(unr)) return;
    i32 c = unit2com(unr);
    if (c >= 0) {
        // Followers are released while c is still known; otherwise they would go on naming a
        // commander without a body. They keep their own hp and square.
        for (i32 f = 0; f <= lastunit(); f++)
            if (unit[f].following == c) unit[f].following = -1;
        com[c].unr = -1;
    }
    unitrec& r = unit[unr];
    r.following = -1;
    r.hp = UNIT_KILLEDHP;
    // The old square is lost here, so a caller that must recount it has to save x and y before the
    // call.
    r.x = -1;
    r.y = -1;
}

// Moves one unit to (x, y) and brings the army cache, its owner's knowledge and the target
// square's owner up to date.
static void moveunitto(i32 u, i32 x, i32 y) {
    if (!onmap(x, y) || coord2plane(x, y) < 0) return;
    // Both squares need a recount, so the old one is kept before it is overwritten; the recounts
    // come after the write to see the unit in its new place.
    i32 ox = unit[u].x, oy = unit[u].y;
    unit[u].x = x;
    unit[u].y = y;
    calcarmyhere(ox, oy);
    calcarmyhere(x, y);
    updateknownbynear(unit[u].owner, x, y, 0);
    maybeconqsquare(x, y);
}

void planeshiftcom(i32 cnr, i32 pl, i32 fxreq, u32 mt1, u32 mt2, u32 ben1, u32 ben2) {
    i32 cu = com2unit(cnr);
    if (cu < 0 || pl < 0 || coord2plane(unit[cu].x, unit[cu].y) < 0) return;
    // The target is worked out once, from the commander's square, so every follower that passes
    // lands there wherever it stood before.
    i32 tx = unit[cu].x, ty = unit[cu].y;
    planeshiftcoords(pl, &tx, &ty);
    for (i32 u = 0; u <= lastunit(); u++) {
        if (unit[u].hp <= 0 || unit[u].following != cnr) continue;
        if (mt1 || mt2) {
            u64 mt = getmt(u);
            // mt1 tests the high word and mt2 the low word, and every bit asked for must be
            // present: a mask of 6 against a word of 2 fails. The dropped follower stays on its
            // old square.
            if ((hiword(mt) & mt1) != mt1 || (loword(mt) & mt2) != mt2) {
                Dbg_printf("planeshiftcom: %s removed because mtreq\n", unitname(u));
                unit[u].following = -1;
                continue;
            }
        }
        if (fxreq > 0 && getunitfx(u, fxreq, 1) < 1) {
            Dbg_printf("planeshiftcom: %s removed because fxreq %d\n", unitname(u), fxreq);
            unit[u].following = -1;
            continue;
        }
        if (ben1 || ben2) {
            u64 b = getben(u);
            if ((hiword(b) & ben1) != ben1 || (loword(b) & ben2) != ben2) {
                Dbg_printf("planeshiftcom: %s removed because benreq\n", unitname(u));
                unit[u].following = -1;
                continue;
            }
        }
        moveunitto(u, tx, ty);
    }
    moveunitto(cu, tx, ty);
}

void dumpunit(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) {
        Dbg_printf("unr %4d\n", unr);
        return;
    }
    const unitrec& r = unit[unr];
    Dbg_printf("unr %4d %20s HP %2d, own %d, cnr %d, fol %d, pos %2d,%2d\n", unr, unitname(unr), r.hp, r.owner,
               unit2com(unr), r.following, r.x, r.y);
}

// hp is not tested, so dead records are listed too; asking for -1,-1 shows the units killunit took
// off the map.
void dumparmy(i32 x, i32 y) {
    Dbg_printf("armydump %d,%d:\n", x, y);
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].x == x && unit[u].y == y) dumpunit(u);
}
