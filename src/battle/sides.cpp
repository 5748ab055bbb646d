// Changes of side and leaving the battlefield.
#include "battle/sides.h"

#include "battle/battlefield.h"
#include "battle/park.h"
#include "world/attributes.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// A main commander that changes side or is lost leaves its player without one; its followers
// follow nobody.
static void leavecommand(i32 unr) {
    i32 c = unit2com(unr);
    if (c < 0) return;
    losemaincom(c);
    removeallfollowers(c);
}

// The commander a unit joining master follows: master's own entry when master is a free
// commander, else whoever master follows.
static i32 followof(i32 master) {
    i32 mc = unit2com(master);
    // A master that itself follows someone passes on that leader: one following entry 7 yields 7.
    // A master that neither commands nor follows yields its own negative value, so the unit
    // follows nobody.
    if (mc >= 0 && unit[master].following < 0) return mc;
    return unit[master].following;
}

// Goes further than leavecommand: it also cuts the entry's link to the unit.
static void dropcommander(i32 unr) {
    i32 c = unit2com(unr);
    if (c < 0) return;
    removeallfollowers(c);
    com[c].unr = -1;
}

// The unit keeps its place on the field. Returns 1 after the change and 0 when refused; the
// refusals all come before the first write, so a refused unit is unchanged.
i32 switchowner(i32 unr, i32 master, i32 owner, i32 enslave) {
    if (unr < 0 || unr >= MAXUNITS || (master < 0 && owner < 0)) return 0;
    // An owner given by the caller wins over the master's.
    if (master >= 0 && owner < 0) owner = unitowner(master);
    if (owner < 0) return 0;
    if (getres(unr) & RES_CHARMIMMUNE) return 0;
    // Runs while u.owner still names the old owner.
    leavecommand(unr);
    unitrec& u = unit[unr];
    u.owner = static_cast<i16>(owner);
    bgchanged();
    if (master < 0) {
        setfollowing(unr, -1);
        u.aff |= AFF_CHANGEDSIDE;
    } else {
        setfollowing(unr, followof(master));
    }
    // Overrides the choice above: a stationary unit follows nobody, even with a master.
    if (isstationary(unr)) setfollowing(unr, -1);
    if (enslave) dropcommander(unr);
    return 1;
}

void charmunit(i32 unr, i32 master, i32 enslave) {
    if (unr < 0 || master < 0 || unr >= MAXUNITS || (getres(unr) & RES_CHARMIMMUNE)) return;
    leavecommand(unr);
    removefrombg(unr);
    unitrec& u = unit[unr];
    // A temporary unit is not handed over but killed, before its owner changes.
    if (u.aff & AFF_TEMPORARY) {
        killunit(unr);
        return;
    }
    // From here x holds a state marker in place of a map coordinate.
    u.x = UNITX_LEFTBATTLE;
    u.owner = unit[master].owner;
    bgchanged();
    setfollowing(unr, isstationary(unr) ? -1 : followof(master));
    if (enslave) dropcommander(unr);
}

// Common to fear and banishment, which differ only in the marker left in x; a temporary unit dies
// and gets none.
static void leavefield(i32 unr, i32 where) {
    if (unr < 0 || unr >= MAXUNITS) return;
    removefrombg(unr);
    if (unit[unr].aff & AFF_TEMPORARY)
        killunit(unr);
    else
        unit[unr].x = where;
}

void fearunit(i32 unr) { leavefield(unr, UNITX_LEFTBATTLE); }
void banishunit(i32 unr) { leavefield(unr, UNITX_BANISHED); }

void swallowunit(i32 swallower, i32 victim) {
    if (victim < 0 || victim >= MAXUNITS) return;
    removefrombg(victim);
    // While swallowed, y names the swallower and x holds the marker, so neither is a position.
    unit[victim].y = swallower;
    unit[victim].x = UNITX_SWALLOWED;
}

i32 countimagesof(i32 unr) {
    // Without this, a negative unr would count units whose imageof holds that same value.
    if (unr < 0) return 0;
    i32 n = 0;
    forbattleslots([&](i32 u) {
        if (unit[u].hp > 0 && unit[u].imageof == unr) n++;
    });
    return n;
}

i32 getawe(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    // The benefit bit counts 1 on top of the fx_awe amount, so the bit with an amount of 2 gives
    // 3.
    return ((getben(unr) & BEN_AWE) ? 1 : 0) + getunitfx(unr, fx_awe, 1);
}
