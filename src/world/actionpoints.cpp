// Action points: what units and armies have left, the charges, and the two commands that spend
// points to leave the plane.
#include <algorithm>

#include "base/dbg.h"
#include "world/attributes.h"
#include "world/conquest.h"
#include "world/movement.h"
#include "world/afterlife.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/pickers.h"
#include "world/portalnr.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/planes.h"
#include "world/orders.h"

// Keeps the action points of units through one counter, apused: what is left is worked out on
// demand as getmaxap less that counter, and every charge goes through payap. The army functions
// find the commander's unit and then walk its followers. No charge checks whether the points are
// there, so callers must ask first. passwallcom and tunnelcom move an army to another plane
// through a hook and charge it afterwards; tunnelcom also joins the two squares with a portal.
i32 getunitapleft(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    // Can be negative: a unit with a maximum of 3 that has been charged 12 has -9 left.
    return getmaxap(unr) - unit[unr].apused;
}

i32 getapleft(i32 cnr) {
    bug2(cnr >= MAXCOMMANDERS, "gapl");
    i32 u = com2unit(cnr);
    return u < 0 ? 0 : getunitapleft(u);
}

i32 getapleftwithunits(i32 cnr) {
    bug2(cnr >= MAXCOMMANDERS, "gaplwu");
    i32 u = com2unit(cnr);
    if (u < 0 || u >= MAXUNITS) return 0;
    i32 least = getunitapleft(u);
    forfollowers(cnr, [&](i32 f) {
        // The army has what its poorest living member has: 5 for the commander and 3 for a
        // follower give 3. Followers without hit points don't hold it back.
        if (f != u && unit[f].hp > 0) least = std::min(least, getunitapleft(f));
        return false;
    });
    return least;
}

// apused + n, held in 0..32767 (the sum saturates rather than wrapping into free points).
static void payap(i32 unr, i64 n) {
    // A negative n gives points back, but never below 0 used.
    unit[unr].apused = static_cast<i16>(std::clamp<i64>(unit[unr].apused + n, 0, INT16_MAX));
}

void useunitap(i32 unr, i32 n) {
    if (unitinuse(unr)) payap(unr, n);
}

static i32 comunit(i32 cnr) {
    i32 u = com2unit(cnr);
    // Folds every unusable unit number into -1, so callers need a single test.
    return u >= 0 && u < MAXUNITS ? u : -1;
}

// The commander's unit pays, and with followers every unit following cnr, each its own amount.
template <class F>
static void chargearmy(i32 cnr, i32 withfollowers, F amount) {
    i32 u = comunit(cnr);
    if (u < 0) return;
    payap(u, amount(u));
    if (!withfollowers) return;
    forfollowers(cnr, [&](i32 f) {
        // The commander's unit has already paid, so it is skipped here in case the walk meets it.
        if (f != u) payap(f, amount(f));
        return false;
    });
}

void usecomap(i32 cnr, i32 withfollowers, i32 ap) {
    chargearmy(cnr, withfollowers, [ap](i32) { return static_cast<i64>(ap); });
}

void usecomapmonths(i32 cnr, i32 withfollowers, i32 months) {
    // Each unit pays by its own maximum: 4 months cost a unit with 3 points 12. Widening before
    // the multiplication keeps the product from overflowing ahead of the clamp in payap.
    chargearmy(cnr, withfollowers, [months](i32 u) { return static_cast<i64>(getmaxap(u)) * months; });
}

void useallap(i32 player, i32 x, i32 y) {
    if (x < 0 || y < 0) return;
    for (i32 u = 0; u <= lastunit(); u++) {
        // Player -1 takes the units of every owner on the square.
        if (unit[u].x != x || unit[u].y != y || (player != -1 && unit[u].owner != player)) continue;
        i32 left = getunitapleft(u);
        // A unit already below zero is left alone; paying its negative rest would wipe out the
        // debt.
        if (left > 0) payap(u, left);
    }
}

i32 tunneltargetplane(i32 cnr, i32 dir) {
    i32 p = unit2plane(com2unit(cnr));
    i32 t = p;
    if (dir == 1) t = p - 1;
    if (dir == -1) t = p == PLANE_INFERNO ? PLANE_VOID : p + 1;
    // At the ends of the range the clamp gives back the plane itself, and a dir other than 1 or -1
    // does the same. tunnelcom reads an unchanged plane as nowhere to go.
    return std::clamp(t, 0, MAXPLANES - 1);
}

i32 passwallcom(i32 cnr, i32 dir) {
    orderscope order(comowner(cnr));
    if (comunit(cnr) < 0 || !worldhook.planeshiftcom) return 0;
    i32 target = tunneltargetplane(cnr, dir);
    hook_planeshiftcom(cnr, target, 0, 1, 0, 0, 0);
    usecomap(cnr, 1, 3);
    return 1;
}

// The terrains a tunnel opens into a Pit.
static bool pitground(i32 t) { return t == 0 || t == 44 || t == 47 || t == 54 || t == 55 || t == 56 || t == 119; }

static void setportalnr(i32 x, i32 y, i32 nr) {
    square[x][y].portal = static_cast<i16>(nr);
    notealteredsquare(x, y);
}

i32 tunnelcom(i32 cnr, i32 dir) {
    orderscope order(comowner(cnr));
    i32 u = comunit(cnr);
    if (u < 0 || !worldhook.planeshiftcom) return 0;
    i32 owner = unit[u].owner, x = unit[u].x, y = unit[u].y;
    if (x < 0 || !onmap(x, y)) return 0;
    i32 from = coord2plane(x, y);
    i32 target = tunneltargetplane(cnr, dir);
    // A tunnel needs another plane in use whose matching square lies on it.
    i32 ax = x, ay = y;
    planeshiftcoords(target, &ax, &ay);
    if (from < 0 || target == from || !planeinuse(target) || coord2plane(ax, ay) != target) {
        Dbg_printf("tunneling failed: no plane %d below or above %d,%d\n", target, x, y);
        return 0;
    }
    // Fetched before anything is altered, so running out of numbers costs neither points nor
    // terrain.
    i32 nr = newportalnumber();
    if (nr < 0) {
        Dbg_printf("tunneling failed: no free portal number\n");
        return 0;
    }
    setportalnr(x, y, nr);
    // With dir -1 the pit opens where the tunnel starts, with dir 1 where it comes out. Ground
    // that pitground doesn't list keeps its terrain and still gets the portal.
    if (dir == -1 && pitground(getterrain(x, y))) alterterrainif(x, y, -1, -1, TERR_PIT);
    hook_planeshiftcom(cnr, target, 0, 0, 0, 0, 0);
    usecomapmonths(cnr, 1, 4);
    // The hook's result isn't used; the unit's position, read again and compared with the old one,
    // tells whether the army arrived.
    i32 nx = unit[u].x, ny = unit[u].y;
    if (nx < 0 || !onmap(nx, ny) || (nx == x && ny == y)) {
        Dbg_printf("tunneling failed: commander %d did not arrive\n", cnr);
        // Clears the near end, so no portal is left without a partner.
        setportalnr(x, y, 0);
        return 0;
    }
    digsquare(owner, nx, ny);
    // The same number on both squares is what pairs them.
    setportalnr(nx, ny, nr);
    if (dir == 1 && pitground(getterrain(nx, ny))) alterterrainif(nx, ny, -1, -1, TERR_PIT);
    return 1;
}
