// Return after death, banishment, and passage through the cave wall and by tunnel.
#include "world/afterlife.h"

#include <cstring>

#include "world/attributes.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/nearby.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unithooks.h"
#include "world/unitfx.h"
#include "world/planes.h"
#include "world/terrreq.h"

namespace {

constexpr i32 SCHOOL_NECROMANCY = 501;    // ritual school of the corpse mages
constexpr i32 SCHOOL_NEKROMANTIC = 539;   // ritual school of the corpse nekromants
constexpr i32 TREQ_SWAMPS = -20;          // swamps and bogs
constexpr i32 REFORM_BIRTHSQUARE = 1000;  // fx_reformterrain: back where it was made

// Open ground a tunnel may come out on or start from: Plain, Tundra, Rock Ground, Frozen Waste,
// Infernal Waste, Ash Field, Savanna.
constexpr i32 tunnelground[] = {TERR_PLAIN, 44, TERR_ROCKGROUND, 54, 55, 56, 119};

bool istunnelground(i32 t) {
    for (i32 g : tunnelground)
        if (t == g) return true;
    return false;
}

// Tests only the index, so a dead unit passes, which reformloc needs. Hit points and position are
// checked separately wherever they matter.
bool unitok(i32 unr) { return unr >= 0 && unr < MAXUNITS; }

// The unit's benefit low word with its items'.
u32 benefits(i32 unr) { return loword(getben(unr)); }

bool undeadtype(i32 m) { return m >= 0 && undead(m); }

// The return form of a twiceborn unit: a corpse mage (or, as a ghost, a ghost) of its school level.
i32 twicebornform(i32 m, bool ghost) {
    // This school is asked first, so a unit with levels in both schools takes the nekromant form.
    i32 level = getmonfx(m, SCHOOL_NEKROMANTIC);
    const char* base;
    if (level >= 1) {
        base = ghost ? "Small Ghost" : "Corpse Nekromant";
        // Capped at 2 here, so these forms span two type numbers, while the mage forms below span
        // three.
        if (level > 2) level = 2;
    } else {
        level = getmonfx(m, SCHOOL_NECROMANCY);
        base = ghost ? "Ghost" : "Corpse Mage";
    }
    i32 b = monname2nbr(base, 0);
    if (b < 0) return -1;
    // Level 0 or 1 gives the base type, 2 the next and 3 or more the one after, so each family's
    // forms must stand in consecutive type numbers.
    i32 add = level - 1;
    if (add < 0) add = 0;
    if (add > 2) add = 2;
    return b + add;
}

// The living simulacrum that receives a unit bound to it; -1 none.
i32 vesselof(i32 unr) {
    const unitrec& d = unit[unr];
    i32 dc = unit2com(unr);
    for (i32 v = 0; v <= lastunit(); v++) {
        const unitrec& r = unit[v];
        // Candidates must be alive, on a square, and of the same owner and type; the lowest unit
        // number wins.
        if (v == unr || r.hp <= 0 || r.x < 0 || r.owner != d.owner || r.mnr != d.mnr) continue;
        if (!(r.ben & BEN_SIMULACRUM)) continue;
        // A commander needs a vessel that is itself a commander of the same name. Other units take
        // the first match.
        if (dc >= 0) {
            i32 vc = unit2com(v);
            if (vc < 0 || std::strcmp(com[vc].name, com[dc].name) != 0) continue;
        }
        return v;
    }
    return -1;
}

}  // namespace

// Tells only that a way back exists in principle. reformloc may still find no square, for instance
// when no vessel is left.
i32 isimmortal(i32 unr) {
    if (!unitok(unr)) return 0;
    u32 b = benefits(unr);
    if ((getres(unr) & RES_IMMORTAL) || (b & BEN_BOUNDTOVESSEL)) return 1;
    if ((b & (BEN_TWICEBORN | BEN_SWAMPSOUL)) && !undeadtype(unit[unr].mnr)) return 1;
    return getunitfx(unr, fx_planeimmortal, 0) > 0 ? 1 : 0;
}

// The unit's fx_reformterrain value picks the rule: 1000 its birth square, another nonzero value a
// random owned square, 0 the owner's citadel. The result stays (-1, -1) when the rule fails; no
// other rule is tried.
void stdreformloc(i32 owner, i32 unr, i32 pl, i32* x, i32* y) {
    *x = -1;
    *y = -1;
    if (!unitok(unr)) return;
    i32 t = getunitfx(unr, fx_reformterrain, 0);
    if (t == REFORM_BIRTHSQUARE) {
        i32 bx = unit[unr].bornx, by = unit[unr].borny;
        if (pl != -1 && coord2plane(bx, by) != pl) return;
        if (!onmap(bx, by) || !sameteam(getsquareowner(bx, by), owner)) return;
        *x = bx;
        *y = by;
    } else if (t != 0) {
        randownedloc(owner, pl, t, x, y);
    } else if (owner >= 0 && owner < NOFWARLORDS) {
        // The citadel arrays are indexed by warlord, hence the range test above; another owner
        // gets no square without an fx_reformterrain value.
        i32 cx = citadelx[owner], cy = citadely[owner];
        i32 cp = coord2plane(cx, cy);
        if (cp < 0 || (pl != -1 && cp != pl) || !sameteam(getsquareowner(cx, cy), owner)) return;
        *x = cx;
        *y = cy;
    }
}

// Tries the routes in a fixed order and stops at the first that yields a square; a failed route
// falls through to the next. mnr and owner stay -1 unless a route changes them.
void reformloc(i32 unr, i32 pl, i32* x, i32* y, i32* mnr, i32* owner, i32 kill) {
    *x = *y = *mnr = *owner = -1;
    if (!unitok(unr) || unit[unr].owner < 0) return;
    const i32 o = unit[unr].owner;
    const i32 m = unit[unr].mnr;
    const u32 b = benefits(unr);
    if (getres(unr) & RES_IMMORTAL) {
        stdreformloc(o, unr, pl, x, y);
        if (*x >= 0) return;
    }
    if (b & BEN_BOUNDTOVESSEL) {
        // The vessel may stand on any plane, as pl is not consulted. Its square is read before it
        // is killed, and kill = 0 lets a caller ask without side effects.
        i32 v = vesselof(unr);
        if (v >= 0) {
            *x = unit[v].x;
            *y = unit[v].y;
            if (kill) killunit(v);
            return;
        }
    }
    if ((b & BEN_TWICEBORN) && !undeadtype(m)) {
        bool ghost = (b & BEN_TWICEBORNGHOST) != 0;
        if (ghost) {
            // A ghost prefers a graveyard of its owner, then takes one without regard to the
            // owner.
            if (!randownedloc(o, pl, TERR_GRAVEYARD, x, y)) randloc(pl, TERR_GRAVEYARD, x, y);
        } else {
            stdreformloc(o, unr, pl, x, y);
        }
        if (*x >= 0) {
            *mnr = twicebornform(m, ghost);
            return;
        }
    }
    if ((b & BEN_SWAMPSOUL) && !undeadtype(m)) {
        if (randownedloc(o, pl, TREQ_SWAMPS, x, y)) {
            *mnr = monname2nbr("Bog Witch", 0);
            return;
        }
    }
    // 0 means no such effect. With p = 3 the search runs on plane 3, unless the caller is already
    // looking there, and the unit changes owner only if a square is found.
    i32 p = getunitfx(unr, fx_planeimmortal, 0);
    if (p >= 1 && p != pl) {
        i32 io = plane2indepplayer(p);
        stdreformloc(io, unr, p, x, y);
        if (*x >= 0) *owner = io;
    }
}

i32 isbanishable(i32 unr) {
    if (!unitok(unr)) return 0;
    i32 m = unit[unr].mnr;
    bug2(m < 0, "ib: bad m");
    // Reads the monster type's bits, not the unit's. A type both demon and undead is exempt in
    // Hades as well as in Inferno.
    u64 res = getmonres(m);
    bool demon = (res & RES_DEMON) != 0, dead = (res & RES_UNDEAD) != 0;
    if (!demon && !dead) return 0;
    i32 pl = unit2plane(unr);
    if (pl == PLANE_HADES && dead) return 0;
    if (pl == PLANE_INFERNO && demon) return 0;
    return (res & RES_BANISHEDAWAY) ? 1 : 2;
}

// Only the commander's own unit needs the ability; followers are not asked. Going up also requires
// standing on a cave wall.
i32 canpasswall(i32 cnr, i32 dir) {
    i32 u = com2unit(cnr);
    if (!unitok(u) || !(getmt(u) & MT_PASSWALL)) return 0;
    i32 pl = unit2plane(u);
    if (dir == 1) {
        if (pl == PLANE_ORVANDE || pl == PLANE_HADES || pl == PLANE_VOID) return 0;
        return getterrain(unit[u].x, unit[u].y) == TERR_CAVEWALL ? 1 : 0;
    }
    if (dir == -1) return (pl == PLANE_HADES || pl == PLANE_VOID) ? 0 : 1;
    return 1;
}

static i32 armycantunnelscan(i32 cnr) {
    i32 u = com2unit(cnr);
    if (!unitok(u)) return 0;
    if (unit[u].hp > 0 && (getmt(u) & MT_TUNNELING)) return 1;
    return forfollowers(cnr, [](i32 f) { return unit[f].hp > 0 && (getmt(f) & MT_TUNNELING); }) >= 0 ? 1 : 0;
}

namespace {
i32 tunneldepth = 0;
u32 tunnelgen = 0;  // the outermost scope's number; an answer is kept while its stamp equals it
struct tunnelmemo {
    u32 gen;
    i32 answer;
};
// Stamps start at 0, which tunnelgen never equals inside a scope, so an unasked entry cannot pass
// for an answer.
tunnelmemo tunnelanswers[MAXCOMMANDERS];
}  // namespace

tunnelscope::tunnelscope() {
    // Only the outermost scope takes a new number, which makes all older stamps stale at once.
    // After 4294967295 the number wraps to 0, so stamps are cleared and counting restarts at 1.
    if (tunneldepth++ == 0 && ++tunnelgen == 0) {  // the stamps wrapped: forget them all
        for (tunnelmemo& m : tunnelanswers) m.gen = 0;
        tunnelgen = 1;
    }
}

tunnelscope::~tunnelscope() { tunneldepth--; }

i32 armycantunnel(i32 cnr) {
    if (tunneldepth <= 0 || cnr < 0 || cnr >= MAXCOMMANDERS) return armycantunnelscan(cnr);
    tunnelmemo& m = tunnelanswers[cnr];
    if (m.gen != tunnelgen) m = {tunnelgen, armycantunnelscan(cnr)};
#ifndef NDEBUG
    // Debug builds rescan on every call to catch a stale answer, so the memo saves time only with
    // NDEBUG.
    bug2(m.answer != armycantunnelscan(cnr), "armycantunnel: the army changed inside a tunnelscope");
#endif
    return m.answer;
}

i32 cantunnel(i32 cnr, i32 dir) {
    i32 u = com2unit(cnr);
    if (!unitok(u) || unit[u].x < 0 || !armycantunnel(cnr)) return 0;
    i32 x = unit[u].x, y = unit[u].y;
    i32 t = getterrain(x, y);
    i32 p = coord2plane(x, y);
    i32 x2 = x, y2 = y;
    // Up lowers the plane number: from plane 1, dir 1 looks at plane 0 and dir -1 at plane 2.
    planeshiftcoords(p - dir, &x2, &y2);
    i32 t2 = getterrain(x2, y2);
    bool portal = onmap(x, y) && square[x][y].portal != 0;
    if (dir == -1) {
        if (portal || p == PLANE_HADES || p == PLANE_VOID) return 0;
        // Going down tests the ground underfoot; going up tests the ground at the exit and needs a
        // cave wall near the start.
        return istunnelground(t) ? 1 : 0;
    }
    if (dir == 1) {
        if (portal || p == PLANE_ORVANDE || p == PLANE_HADES || p == PLANE_VOID) return 0;
        if (nearbyterr(x, y, TERR_CAVEWALL) == 0) return 0;
        return istunnelground(t2) ? 1 : 0;
    }
    return 1;
}
