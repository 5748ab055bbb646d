// Moving commanders and groups.
#include "world/armymove.h"

#include <cstdlib>

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "base/sampletable.h"
#include "world/afterlife.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/conquest.h"
#include "world/fires.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/hazards.h"
#include "world/knownby.h"
#include "world/monthly.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/rulehooks.h"
#include "world/spies.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitplaces.h"
#include "world/planes.h"
#include "world/orders.h"

// Moves a commander, or a whole command group, one step across the map, and keeps the links
// between units and the commander they follow. movecheck only decides; move runs it first, then
// changes positions, drops stragglers, recounts the two squares and renews the owner's sight, in
// that order. groupmove asks maymove about its members before it lets move touch one of them.
// Joining, leaving and picking up go through setfollowing and flush the commander's entry in
// comunitcache, which countcomunits fills again on demand.
i32 movecheck(i32 cnr, i32 x, i32 y) {
    if (cnr < 0) {
        Dbg_printf("move: neg cnr\n");
        return MOVE_NOCOMMANDER;
    }
    // The two upper bounds must be tested before com[cnr] is read; a negative unr marks a record
    // without a commander.
    if (cnr > highestcommander || cnr >= MAXCOMMANDERS || com[cnr].unr < 0) return MOVE_NOCOMMANDER;
    const i32 u = com[cnr].unr;
    const i32 owner = u <= lastunit() ? unit[u].owner : -1;
    const i32 x0 = getxpos(u), y0 = getypos(u);
    if (x0 == x && y0 == y) return MOVE_SAMESQUARE;
    if (coord2plane(x0, y0) < 0 || coord2plane(x, y) < 0) return MOVE_NOPLANE;
    // The distance is taken per axis, so diagonal steps count as adjacent: (4,4) to (5,5) passes
    // here, while (4,4) to (6,4) needs a portal.
    if (std::abs(x - x0) > 1 || std::abs(y - y0) > 1) {
        // The start must hold a positive portal number, but the far end may hold the same number
        // negated: 7 to -7 passes, -7 to 7 does not. That makes such a portal one-way.
        i32 from = square[x0][y0].portal, to = square[x][y].portal;
        if (owner < 0 || from < 1 || from != std::abs(to) || getknownby(owner, x, y) < 1) return MOVE_NOTADJACENT;
    }
    if (getapleftwithunits(cnr) < 1) return MOVE_NOPOINTS;
    if (getaff(u) & AFF_INSANEFIT) return MOVE_INSANEFIT;
    // maymove, whose action points of the army were counted just above.
    if (!mayspec(cnr)) return MOVE_MAYNOTMOVE;
    if (mayentersquare(cnr, x, y) <= 0) return MOVE_MAYNOTENTER;
    if (getmt(u) & MT_STATIONARY) return MOVE_STATIONARY;
    return MOVE_OK;
}

const char* moverefusal(i32 result) {
    switch (result) {
        case MOVE_OK:
            return nullptr;
        case MOVE_NOPOINTS:
            return "No action points left";
        case MOVE_INSANEFIT:
            return "The commander is insane and doesn't want to move";
        default:
            return "Not possible right now";
    }
}

i32 move(i32 cnr, i32 x, i32 y) {
    const i32 check = movecheck(cnr, x, y);
    if (check != MOVE_OK) return check;
    const i32 u = com[cnr].unr;
    const i32 owner = u <= lastunit() ? unit[u].owner : -1;
    orderscope order(owner);
    // The old square is saved before the body moves, because the follower test and the recount
    // below still need it.
    const i32 x0 = getxpos(u), y0 = getypos(u);
    // Decided from the square that was asked for, before the Void can replace x and y. An adjacent
    // step that falls into the Void plane is therefore priced by its landing square and not as a
    // portal step.
    const bool portalstep = std::abs(x - x0) > 1 || std::abs(y - y0) > 1;
    if (portalstep) Dbg_printf("Moving through portal\n");

    // The Void of another plane swallows the army into the middle of the Void plane.
    if (coord2plane(x, y) != PLANE_VOID && getterrain(x, y) == TERR_VOID && planeinuse(PLANE_VOID)) {
        const planerec& v = plane[PLANE_VOID];
        // The landing square starts a quarter of the way into the plane: with v.w 40 the offset is
        // 10 plus a draw bounded by 20. x and y are overwritten, so everything below works on the
        // landing square.
        x = v.x + v.w / 4 + GFARAND(v.w / 2);
        y = v.y + v.h / 4 + GFARAND(v.h / 2);
        Dbg_printf("going into void -> %d,%d\n", x, y);
    }
    unit[u].x = x;
    unit[u].y = y;
    unitplacearrived(u);  // the computer player's walk keeps an index of units by square over its steps
    i32 cost = MPCOST(cnr, x, y);
    // A portal step costs 1 point; other steps are capped at 10, so a cost of 14 pays 10.
    usecomap(cnr, 1, portalstep ? 1 : (cost < 10 ? cost : 10));
    shapeshiftunit(u);
    // The army on its new square, in unit order: the commander's unit and the followers brought
    // along; every other follower is dropped below.
    static std::vector<i32> army;
    // The buffer is static and keeps the previous step's units until it is cleared.
    army.clear();
    bool bodylisted = false;
    for (i32 f = 0; f <= lastunit(); f++) {
        unitrec& r = unit[f];
        if (f == u) {
            army.push_back(u);
            bodylisted = true;
        }
        if (r.following != cnr || f == u) continue;
        // Followers are compared with the old square, since the body already stands on the new
        // one. Only living units that stood with the commander come along.
        if (r.hp > 0 && r.x == x0 && r.y == y0) {
            r.x = x;
            r.y = y;
            unitplacearrived(f);
            shapeshiftunit(f);
            army.push_back(f);
        } else {
            if (r.hp > 0) {
                Dbg_printf("*** %s was following %s from a distance\n", unitname(f), unitname(u));
                dumpunit(f);
                dumpunit(u);
            } else {
                Dbg_printf("%s was following %s despite being dead\n", unitname(f), unitname(u));
            }
            setfollowing(f, -1);
        }
    }
    const i32 t = getterrain(x, y);
    Dbg_printf("terr %d cantun %d\n", t, cantunnel(cnr, 0));
    if (t == TERR_CAVEWALL && cantunnel(cnr, 0)) digsquare(owner, x, y);
    // The loop misses the body when its number lies above lastunit(). Appending it last still
    // keeps the list in ascending unit order.
    if (!bodylisted) army.push_back(u);
    terraindamagearmy(owner, cnr, x, y, army);

    // Must be read before the recount, which rewrites the battle mark. If a battle was already
    // standing here with an attacker, that attacker is kept; otherwise the mover's owner is
    // entered below.
    const i32 earlierattacker = armyhere[x][y] == ARMYHERE_BATTLE ? square[x][y].attacker : -1;
    calcarmyhere2(x0, y0, x, y);
    if (armyhere[x][y] != ARMYHERE_BATTLE) {
        maybeconqsquare(x, y);
        killnoncombatants(owner, x, y, SPIES_NOTICE);
    } else {
        // Entering a battle uses up the action points here, while a square without one goes
        // through conquest instead.
        useallap(owner, x, y);
        if (earlierattacker == -1) square[x][y].attacker = static_cast<i16>(owner);
    }
    if (getcomarmyfx(cnr, fx_burn, 0, 1) > 99 && season != 2) burnsquare(x, y);
    // Only the army's new square can show anything new after a step.
    updateknownbynear(owner, x, y, 0);
    hook_clearmiucache();
    return MOVE_OK;
}

i32 groupmove(i32 group, i32 x, i32 y) {
    if (group < 0) {
        Dbg_printf("groupmove: neg cgnr\n");
        return MOVE_NOCOMMANDER;
    }
    enforcecomgroup(group);
    i32 members = 0, first = -1;
    bool allmay = true;
    for (i32 c = 0; c <= lastcom(); c++) {
        if (com[c].unr < 0 || com[c].group != group) continue;
        if (first < 0) first = c;
        members++;
        if (!maymove(c)) allmay = false;
    }
    const i32 owner = first >= 0 ? comowner(first) : -1;
    orderscope order(owner);
    // One member that may not move holds back a group of two or more, before anybody has left the
    // square. A lone commander is let through, so that move can return the exact reason for its
    // refusal.
    if (!allmay && members >= 2) {
        notemove(x, y);
        return MOVE_NOTADJACENT;
    }
    i32 result = MOVE_NOCOMMANDER;
    bool started = false;
    for (i32 c = 0; c <= lastcom(); c++) {
        if (com[c].unr < 0 || com[c].group != group) continue;
        // The view is told once, before the first member changes position, and follows the first
        // member's unit.
        if (!started) {
            hook_startviewmove(com[first].unr, x, y, switch_movedelay);
            started = true;
        }
        result = move(c, x, y);
        // Rituals are cancelled even for a member whose own step was refused.
        com[c].repritual = 0;
        com[c].replevel = 0;
    }
    // Refusals are negative and MOVE_OK is 0, so the sound depends on the last member's result
    // alone.
    if (result >= 0) hook_soundfx(sfx_swosh);
    hook_endviewmove(result, 0);
    enforcecomgroup(group);
    notemove(x, y);
    return result;
}

const char* joincheck(i32 cnr, i32 unr) {
    const i32 c = com2unit(cnr);
    if (c < 0 || unr < 0 || unr > lastunit() || unr == c) return "Not possible right now";
    const unitrec& r = unit[unr];
    if (r.hp <= 0 || r.owner != unit[c].owner || r.x != unit[c].x || r.y != unit[c].y) return "Not possible right now";
    return nullptr;
}

i32 joinarmy(i32 cnr, i32 unr) {
    if (joincheck(cnr, unr)) return 0;
    orderscope order(unit[unr].owner);
    setfollowing(unr, cnr);
    flushcomunitcache(cnr);
    notechangedunit(unr);
    return 1;
}

void leavearmy(i32 unr) {
    if (unr < 0 || unr > lastunit()) return;
    orderscope order(unit[unr].owner);
    // Read before setfollowing clears the link, or the commander whose count must be flushed would
    // be lost.
    const i32 cnr = unit[unr].following;
    setfollowing(unr, -1);
    if (cnr >= 0) flushcomunitcache(cnr);
    notechangedunit(unr);
}

void setguard(i32 unr, i32 on) {
    if (unr < 0 || unr > lastunit()) return;
    orderscope order(unit[unr].owner);
    notechangedunit(unr);
    if (on)
        unit[unr].aff |= AFF_GUARD;
    else
        unit[unr].aff &= ~AFF_GUARD;
}

void setsentry(i32 p, i32 group) {
    if (group < 0) return;
    for (i32 c = 0; c <= lastcom(); c++)
        if (com[c].unr >= 0 && com[c].group == group && comowner(c) == p) com[c].group = -2;
}

// Until the first count fills comunitcache with -1, a zero in it would pass for a known count of
// no followers.
static bool comunitcacheready = false;

// When unr is itself a commander's body, his followers are handed over too, and both commanders'
// counts are flushed. With five followers of which two are stationary, three change over and the
// result is 4.
i32 pickupunit(i32 cnr, i32 unr) {
    if (cnr < 0 || unr < 0 || cnr >= MAXCOMMANDERS || unr >= MAXUNITS) return 0;
    setfollowing(unr, cnr);
    flushcomunitcache(cnr);
    i32 c = unit2com(unr);
    if (c < 0) return 1;
    flushcomunitcache(c);
    const i32 owner = comowner(cnr);
    i32 n = 0;
    for (i32 f = 0; f <= lastunit(); f++) {
        unitrec& r = unit[f];
        if (r.following != c || r.owner != owner || r.mnr < 0) continue;
        if (isstationary(f) || isstupid(f)) continue;
        setfollowing(f, cnr);
        n++;
    }
    return 1 + n;
}

// A count stays valid until flushcomunitcache drops it, so code that changes a unit's following or
// lets a follower die has to flush the commander's entry. -1 means unknown; 0 is a real count.
i32 countcomunits(i32 cnr) {
    if (!comunitcacheready) {
        for (i32& e : comunitcache) e = -1;
        comunitcacheready = true;
    }
    if (cnr < 0 || cnr >= MAXCOMMANDERS) return 0;
    if (comunitcache[cnr] >= 0) return comunitcache[cnr];
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].following == cnr && unit[u].hp > 0) n++;
    comunitcache[cnr] = n;
    return n;
}
