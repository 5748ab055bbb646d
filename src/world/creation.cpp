// Unit and commander creation, killing and conversion.
#include "world/orders.h"
#include "world/classes.h"
#include "world/creation.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/equip.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/unithooks.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/unit.h"
#include "world/unitplaces.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitslots.h"
#include "world/conditions.h"
#include "world/elimination.h"

u64 unitsmade = 0;
u64 commanderscut = 0;

static bool unique(i32 u) { return getunitfx(u, fx_unique, 0) >= 1; }

static i32 scanreserved(i32 player) {
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp < 1 && unit[u].owner == player && !unique(u) && !unitslotparked(u)) return u;
    return -1;
}

static i32 scanrecycled() {
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp < 1 && unit[u].owner < 0 && !unique(u) && !unitslotparked(u)) return u;
    return -1;
}

// The index must give what the scan gives; the checking builds compare the two on every call, so a
// write that left a record dead without telling the index is caught where it happens.
static i32 checkedindex(i32 indexed, i32 (*scan)(i32), i32 arg, const char* what) {
#ifndef NDEBUG
    i32 scanned = scan(arg);
    bug2v(indexed != scanned,
          "the free-record index gave %d for %s, the array %d (hit points or owner written "
          "without unitslotmaybefree?)",
          indexed, what, scanned);
#else
    (void)scan;
    (void)arg;
    (void)what;
#endif
    return indexed;
}

i32 getreservedunit(i32 player) {
    if (player < 0) return -1;
    if (unitslotsindexed() && player < MAXPLAYERS)
        return checkedindex(indexedreservedunit(player), scanreserved, player, "a reserved record");
    return scanreserved(player);
}

i32 getreservedcom(i32 player) {
    if (player < 0) return -1;
    for (i32 c = 0; c <= lastcom(); c++)
        if (com[c].unr < 0 && com[c].reserved == player && !comslotparked(c)) return c;
    return -1;
}

i32 freeman(i32 owner) {
    i32 r = getreservedunit(owner);
    if (r >= 0) {
        Dbg_printf2("  got reserved unit %d for player %d\n", r, owner);
        return r;
    }
    i32 recycled = unitslotsindexed()
                       ? checkedindex(
                             indexedrecycledunit(), [](i32) { return scanrecycled(); }, 0, "a recycled record")
                       : scanrecycled();
    if (recycled >= 0) {
        Dbg_printf2("  got recycled unit %d for player %d\n", recycled, owner);
        return recycled;
    }
    // Every record up to highestunit is taken: the next one above, if the array has it.
    i32 fresh = highestunit < 0 ? 0 : highestunit + 1;
    while (fresh < MAXUNITS && unitslotparked(fresh)) fresh++;
    if (fresh >= MAXUNITS) return -1;
    Dbg_printf2("  got new unit %d for player %d\n", fresh, owner);
    return fresh;
}

// The record of a unique type in play to be taken over by a new unit of that type: a living one,
// else any record of the type; -1 for a type that is not unique or has no record.
static i32 uniquerecord(i32 mnr) {
    if (getmonfx(mnr, fx_unique) < 1) return -1;
    return moninplay(mnr);
}

i32 newunit(i32 x, i32 y, i32 owner, i32 following, i32 mnr) {
    if (mnr < 0) return -1;
    if (!((owner >= 0 && owner < MAXPLAYERS) || owner == OWNER_RESERVE)) return -1;
    bug2v(mnr >= MAXMONSTERS, "bad mnr in newunit %d", mnr);
    i32 u = uniquerecord(mnr);
    bool fromfreeman = u < 0;
    if (u >= 0) {
        removeunit(u);
    } else {
        u = freeman(owner);
        if (u < 0) {
            Dbg_printf("mennen slut\n");
            return -1;
        }
    }
    unitrec& r = unit[u];
    const bool bodyalive = r.hp > 0;  // a unique type's living record
    std::memset(&r, 0, sizeof r);
    u64 mt = getmonmt(mnr);
    setfollowing(u, (mt & (MT_IMMOBILE | MT_STATIONARY)) ? -1 : following);
    r.x = x;
    r.y = y;
    if (fromfreeman) {
        r.bornx = static_cast<i16>(x);
        r.borny = static_cast<i16>(y);
    }
    r.mnr = static_cast<i16>(mnr);
    r.deathx = r.deathy = -1;
    r.owner = static_cast<i16>(owner);
    playerfxchanged();
    r.imageof = -1;
    r.battletarget = -1;
    r.lastbx = r.lastby = -1;
    for (i16& it : r.items) it = -1;
    r.spells[0] = -1;
    r.actspells[0] = -1;
    r.hp = mondata[mnr].hp;
    if (u > highestunit) highestunit = u;
    unitplacearrived(u);
    // A battle mark stays a battle mark; the largest count stays below it. A unit alone on its
    // square holds it, as a recount would decide: the square's defender is never left at -1
    // under a count (the rules that ask whose army stands there read it).
    if (x >= 0 && y >= 0 && x < MAXWORLDX && y < MAXWORLDY && armyhere[x][y] < ARMYHERE_BATTLE - 1) {
        if (armyhere[x][y] == 0 && owner >= 0) {
            square[x][y].defender = static_cast<i16>(owner);
            square[x][y].attacker = -1;
        }
        armyhere[x][y]++;
    }
    equipnewunit(u);
    if (unithook.learnstartspells) unithook.learnstartspells(u);
    i32 draw = GFARAND(100);
    if (getunitfx(u, fx_startaffliction, 1) > draw) getminoraffliction(u);
    if (unithook.enforceactivespells) unithook.enforceactivespells(u);
    for (i32 c = 0; c <= lastcom(); c++)
        if (com[c].unr == u) {
            // A stale link to a dead body loses nobody; a living body taken loses its commander.
            if (bodyalive) commanderscut++;
            std::snprintf(com[c].name, sizeof com[c].name, "(deleted com)");
            com[c].unr = -1;
            losemaincom(c);
        }
    r.hp = static_cast<i16>(getmaxhp(u));
    unitslotmaybefree(u);
    unitsmade++;
    playerfxchanged();
    return u;
}

i32 freecommander(i32 player) {
    i32 r = getreservedcom(player);
    if (r >= 0) {
        Dbg_printf("got reserved com %d for player %d\n", r, player);
        return r;
    }
    for (i32 c = 0; c < MAXCOMMANDERS; c++) {
        if (comslotparked(c)) continue;
        if (c > highestcommander || (com[c].unr < 0 && com[c].reserved < 0)) {
            if (c > highestcommander) highestcommander = c;
            com[c].unr = -1;
            return c;
        }
    }
    return -1;
}

i32 newcommander(i32 x, i32 y, i32 owner, i32 mnr) {
    if (mnr < 0 || owner < 0) return -1;
    i32 c = freecommander(owner);
    if (c < 0) {
        Dbg_printf("kommanderslut\n");
        return -1;
    }
    if (freeman(owner) < 0) {
        Dbg_printf("enheterslut\n");
        return -1;
    }
    if (c > highestcommander) highestcommander = c;
    comrec& k = com[c];
    k.replevel = 0;
    std::memset(k.rituals, 0, sizeof k.rituals);
    k.repritual = 0;
    k.airitual = 0;
    k.done = 0;
    k.reserved = -1;
    removeallfollowers(c);
    k.insanity = 0;
    k.unr = -1;
    k.group = getemptycomgroup();
    if (unithook.resetcomplan) unithook.resetcomplan(c);
    k.unr = newunit(x, y, owner, -1, mnr);
    char name[RANDOMNAMELEN];
    randomname(mon2nametype(mnr), name);
    std::snprintf(k.name, sizeof k.name, "%.47s", name);
    setuniquename(c);
    if (unithook.getstartrituals) unithook.getstartrituals(c);
    return c;
}

void killunit(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return;
    i32 c = unit2com(unr);
    unitrec& r = unit[unr];
    if (c >= 0) {
        removeallfollowers(c);
        com[c].unr = -1;  // the record is free for another commander
        losemaincom(c);
        // A living commander put to death by a rule: by nobody in particular unless its caller
        // names the killer after this.
        if (r.hp > 0) notecommanderloss(r.owner, -1, 0);
    }
    setfollowing(unr, -1);
    r.hp = UNIT_KILLEDHP;
    playerfxchanged();
    r.x = -1;
    r.y = -1;
    unitslotmaybefree(unr);
}

static bool named(i32 u, const char* name) {
    i32 m = unit[u].mnr;
    return name && m >= 0 && m < MAXMONSTERS && std::strcmp(mondata[m].name, name) == 0;
}

i32 killunits(i32 owner, i32 x, i32 y, const char* name, i32 max) {
    i32 n = 0;
    for (i32 u = 0; u <= lastunit() && n < max; u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0) continue;
        if (x != -1 && (r.x != x || r.y != y)) continue;
        if (owner != -1 && r.owner != owner) continue;
        if (!named(u, name)) continue;
        killunit(u);
        n++;
    }
    // killunit leaves the army cache to its caller: the one square asked for is recounted here.
    if (n > 0 && x != -1) calcarmyhere(x, y);
    return n;
}

void killcomwithmen(i32 cnr) {
    if (!cominuse(cnr)) return;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].following == cnr && unit[u].hp > 0) killunit(u);
    killunit(com[cnr].unr);
}

void convertunit2(i32 player, i32 unr, i32 mnr, i32 mkcom) {
    if (mnr < 0 || unr < 0 || unr >= MAXUNITS || mnr >= MAXMONSTERS) return;
    i32 c = unit2com(unr);
    i32 x = unit[unr].x, y = unit[unr].y;
    i32 school = 0, oldlevel = 0, newlevel = 0;
    if (c >= 0) {
        school = unit_getritpow(c, nullptr);
        oldlevel = getunitfx(unr, school, 0);
    }
    Dbg_printf("convertunit2 %s to %d (powtype %d, oldpow %d)\n", unitname(unr), mnr, school, oldlevel);
    unit[unr].mnr = static_cast<i16>(mnr);
    unit[unr].hp = static_cast<i16>(getmaxhp(unr));
    unitslotmaybefree(unr);
    playerfxchanged();
    if (unit[unr].spells[0] == -1 && unithook.learnstartspells) unithook.learnstartspells(unr);
    if (mkcom && c < 0) {
        i32 nc = newcommander(x, y, player, mnr);
        if (nc >= 0) {
            i32 fresh = com[nc].unr;
            com[nc].unr = unr;
            setfollowing(unr, -1);
            // A unique type's record is the converted unit itself: then it already is the body.
            if (fresh >= 0 && fresh != unr) {
                std::memcpy(unit[unr].spells, unit[fresh].spells, sizeof unit[unr].spells);
                std::memcpy(unit[unr].actspells, unit[fresh].actspells, sizeof unit[unr].actspells);
                killunit(fresh);
            }
            // The fresh body was counted on the square when it was made.
            calcarmyhere(x, y);
        }
    }
    if (school > 0) {
        newlevel = getunitfx(unr, school, 0);
        Dbg_printf("convertunit2 newpow %d\n", newlevel);
    }
    i32 body = unit2com(unr);
    if (body >= 0) {
        if (com[body].rituals[0] == 0) {
            if (unithook.getstartrituals) unithook.getstartrituals(body);
        } else if (newlevel > oldlevel && unithook.leveluprituals) {
            unithook.leveluprituals(body, school, newlevel);
        }
    }
    notechangedunit(unr);
}

i32 convertunit(i32 player, i32 x, i32 y, const char* fromname, const char* toname, i32 count, i32 mkcom, i32* last) {
    if (last) *last = -1;
    i32 to = monname2nbr(toname, 1);
    if (to < 0 || count < 1) return 0;
    i32 n = 0;
    for (i32 u = 0; u <= lastunit() && n < count; u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.x != x || r.y != y || r.owner != player || !named(u, fromname)) continue;
        convertunit2(player, u, to, mkcom);
        if (last) *last = u;
        n++;
    }
    return n;
}
