// Plane shifting and the Void's monthly step.
#include "worldgen/planeshift.h"

#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/commanders.h"
#include "world/followers.h"
#include "world/unithooks.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/squares.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/players.h"
#include "worldgen/plane.h"

// Moves units between planes in two steps: planeshiftcoords turns the unit's square into one on
// the target plane, and the teleport hook carries out the move. planeshiftcom and
// planeshiftmonsters only choose units and pass them to planeshiftunit one by one, while
// updatethevoid moves whole squares through its own hook. With a hook unset, the choosing still
// runs but nothing is moved.
void planeshiftunit(i32 unr, i32 pl) {
    if (unr < 0 || unr >= MAXUNITS || pl < 0) return;
    i32 x = unit[unr].x, y = unit[unr].y;
    planeshiftcoords(pl, &x, &y);
    Dbg_printf("planeshiftunit %s to %d (%d,%d)\n", unitname(unr), pl, x, y);
    if (unithook.teleportunit) unithook.teleportunit(unr, x, y);
}

// Whether a follower may come along; logs why and lets it go when not.
static bool mayshift(i32 u, i32 fxreq, u32 mt1, u32 mt2, u32 ben1, u32 ben2) {
    // Both masks 0 means no demand. Otherwise each wanted bit must be present: a mask of 6 accepts
    // a word of 7 but refuses 4, where a plain non-zero test would let 4 through.
    if (mt1 != 0 || mt2 != 0) {
        u64 mt = getmt(u);
        if ((hiword(mt) & mt1) != mt1 || (loword(mt) & mt2) != mt2) {
            Dbg_printf("planeshiftcom: %s removed because mtreq\n", unitname(u));
            return false;
        }
    }
    if (fxreq > 0 && getunitfx(u, fxreq, 1) < 1) {
        Dbg_printf("planeshiftcom: %s removed because fxreq %d\n", unitname(u), fxreq);
        return false;
    }
    if (ben1 == 0 && ben2 == 0) return true;
    u64 ben = getben(u);
    if ((hiword(ben) & ben1) == ben1 && (loword(ben) & ben2) == ben2) return true;
    Dbg_printf("planeshiftcom: %s removed because benreq\n", unitname(u));
    return false;
}

void planeshiftcom(i32 cnr, i32 pl, i32 fxreq, u32 mt1, u32 mt2, u32 ben1, u32 ben2) {
    i32 c = com2unit(cnr);
    if (c < 0 || c >= MAXUNITS || pl < 0 || unit2plane(c) < 0) return;
    for (i32 u = 0; u <= lastunit(); u++) {
        // following holds a commander number, so it is compared with cnr and not with the unit
        // index c.
        if (unit[u].hp <= 0 || unit[u].following != cnr) continue;
        if (mayshift(u, fxreq, mt1, mt2, ben1, ben2))
            planeshiftunit(u, pl);
        else
            setfollowing(u, -1);
    }
    planeshiftunit(c, pl);
}

void planeshiftmonsters(i32 from, i32 to, i32 sqchance, i32 unitchance, const char* monname) {
    Dbg_printf("planeshiftmonsters\n");
    if (from < 0 || to < 0 || !planeinuse(from) || !monname) return;
    const planerec& p = plane[from];
    for (i32 row = 0; row < p.h; row++) {
        i32 y = p.y + row;
        for (i32 x = p.x; x < p.x + p.w; x++) {
            // The draw comes before the army test, so an empty square uses up a random number as
            // well.
            if (GFARAND(100) >= sqchance || getarmyhere(x, y) == 0) continue;
            for (i32 u = 0; u <= lastunit(); u++) {
                const unitrec& r = unit[u];
                // The type range is checked here because mnr indexes mondata on the next line.
                if (r.hp <= 0 || r.x != x || r.y != y || r.mnr < 0 || r.mnr >= MAXMONSTERS) continue;
                if (coord2plane(r.x, r.y) != from || std::strcmp(mondata[r.mnr].name, monname) != 0) continue;
                if (GFARAND(100) < unitchance) planeshiftunit(u, to);
            }
        }
    }
}

void updatethevoid() {
    Dbg_printf("updatevoid\n");
    if (!planeinuse(PLANE_VOID)) return;
    const planerec& v = plane[PLANE_VOID];
    for (i32 y = v.y; y < v.y + v.h; y++)
        for (i32 x = v.x; x < v.x + v.w; x++) {
            if (!onmap(x, y)) continue;
            std::memset(square[x][y].knownby, 0, sizeof square[x][y].knownby);
            if (getarmyhere(x, y) == 0) continue;
            i32 owner = getarmyowner(x, y);
            if (owner < 0 || owner >= NOFWARLORDS || GFARAND(100) >= 25) continue;
            // The offset of 3 and the width less 6 keep a border of three squares free: with v.w
            // 20 the offset runs from 3 to 16 out of 0 to 19. The Void must therefore be wider and
            // higher than 6. If the target is occupied, the army stays where it is.
            i32 tx = v.x + 3 + GFARAND(v.w - 6);
            i32 ty = v.y + 3 + GFARAND(v.h - 6);
            if (getarmyhere(tx, ty) == 0 && unithook.teleportsquare) unithook.teleportsquare(x, y, tx, ty);
        }
}
