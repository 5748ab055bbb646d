// Unit predicates.
#include "world/predicates.h"

#include <strings.h>

#include "world/players.h"
#include "world/rulehooks.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// The unit's type, or -1 for a bad unit or type.
static i32 mtypeof(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return -1;
    i32 m = unit[unr].mnr;
    // Only the upper bound is cut here, so a negative mnr passes through unchanged; test the
    // result with m >= 0, not against -1 alone.
    return m < MAXMONSTERS ? m : -1;
}

// The unit's type; stops the program with the tag for a negative type.
static i32 checkedtype(i32 unr, const char* tag) {
    bug2(unit[unr].mnr < 0, tag);
    return mtypeof(unr);
}

// typeres and typemt read the type's own sets, so nothing an item grants shows up in them. A bad
// unit or type gives 0 before any type lookup.
static i32 typeres(i32 unr, u64 bit) {
    i32 m = mtypeof(unr);
    return m >= 0 && (getmonres(m) & bit) ? 1 : 0;
}
static i32 typemt(i32 unr, u64 bit) {
    i32 m = mtypeof(unr);
    return m >= 0 && (getmonmt(m) & bit) ? 1 : 0;
}
static bool badunit(i32 unr) { return unr < 0 || unr >= MAXUNITS; }

i32 isundead(i32 unr) { return typeres(unr, RES_UNDEAD); }
i32 isdemon(i32 unr) { return typeres(unr, RES_DEMON); }
i32 isanimal(i32 unr) { return typeres(unr, RES_ANIMAL); }

i32 islifeless(i32 unr) {
    if (badunit(unr)) return 0;
    checkedtype(unr, "isll");
    return typeres(unr, RES_LIFELESS);
}

i32 ismindless(i32 unr) {
    if (badunit(unr)) return 0;
    i32 m = checkedtype(unr, "isml");
    return m >= 0 && mondata[m].mor == 99 ? 1 : 0;
}

i32 ishumanoid(i32 unr) {
    if (badunit(unr)) return 0;
    i32 m = checkedtype(unr, "ishu");
    u64 r = getmonres(m);
    if (!(r & RES_HUMANOID)) return 0;
    // RES_HUMANOIDLO outranks the exclusions below: a type with RES_HUMANOID, RES_HUMANOIDLO and
    // RES_UNDEAD gives 1, and without RES_HUMANOIDLO it gives 0.
    if (r & RES_HUMANOIDLO) return 1;
    return (r & (RES_ANIMAL | RES_DEMON | RES_UNDEAD | RES_LIFELESS | RES_ETHEREAL)) ? 0 : 1;
}

// A movement bit of the unit with its items; stops with the tag for a negative type.
static i32 unitmt(i32 unr, u64 bits, const char* tag) {
    if (badunit(unr)) return 0;
    checkedtype(unr, tag);
    return (getmt(unr) & bits) ? 1 : 0;
}

// Both bits go into one mask and unitmt asks for any overlap, so either of them is enough.
i32 isstupid(i32 unr) { return unitmt(unr, MT_STUPID | MT_RANDOMMOVER, "iss"); }
i32 isimmobile(i32 unr) { return unitmt(unr, MT_IMMOBILE, "isim"); }
i32 isstationary(i32 unr) { return unitmt(unr, MT_STATIONARY, "isst"); }
i32 iswaterbreather(i32 unr) { return unitmt(unr, MT_AMPHIBIOUS, "iswb"); }
i32 islandbreather(i32 unr) {
    // Needed because the answer is negated: unitmt gives 0 for a bad unit, which would otherwise
    // come out as 1.
    if (badunit(unr)) return 0;
    return unitmt(unr, MT_AQUATIC, "islb") ? 0 : 1;
}
i32 unitisamphibious(i32 unr) { return mtypeof(unr) >= 0 && (getmt(unr) & MT_AMPHIBIOUS) ? 1 : 0; }
i32 unitiswateronly(i32 unr) { return mtypeof(unr) >= 0 && (getmt(unr) & MT_AQUATIC) ? 1 : 0; }

i32 isflying(i32 unr) { return typemt(unr, MT_FLYING); }
i32 isbattleslow(i32 unr) { return typemt(unr, MT_BATTLESLOW); }
i32 isbattlefast(i32 unr) { return typemt(unr, MT_BATTLEFAST | MT_FAST); }

i32 unitissacred(i32 unr) { return (getres(unr) & RES_SACRED) ? 1 : 0; }
// A sum of exactly -1 does not count; it takes -2 or lower.
i32 iseyeless(i32 unr) { return getunitfx(unr, fx_eyes, 1) < -1 ? 1 : 0; }
i32 unitislarge(i32 unr) { return !badunit(unr) && unitsize(unr) > 1 ? 1 : 0; }

i32 ismon(i32 unr, const char* name) {
    i32 m = mtypeof(unr);
    return m >= 0 && name && strcasecmp(mondata[m].name, name) == 0 ? 1 : 0;
}

i32 canfight(i32 unr) {
    i32 m = mtypeof(unr);
    return m >= 0 && !(getmonres(m) & RES_NONCOMBATANT) ? 1 : 0;
}

i32 armycanfight(i32 player, i32 x, i32 y) {
    // The loop includes lastunit() itself. Slots with hp of 0 or less are passed over, so dead
    // units cannot make an army able to fight.
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.x != x || r.y != y || (player != -1 && r.owner != player)) continue;
        if (canfight(u)) return 1;
    }
    return 0;
}

i32 bodyguard(i32 cnr) { return worldhook.ritualpower && worldhook.ritualpower(cnr) >= 1 ? 50 : 0; }

i32 ismaincom(i32 unr) {
    // Turned away first, so that a negative number cannot match a slot for which com2unit gives
    // that same number.
    if (unr < 0) return -1;
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (com2unit(cult[p].maincom) == unr) return p;
    return -1;
}

i32 isaplayer(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return 0;
    // The cast turns -1 into 65535, so a single comparison accepts 0 and 1 and refuses -1.
    return static_cast<u16>(controller[p]) < 2 ? 1 : 0;
}

i32 teamsize(i32 team) {
    if (team < 0) return 0;
    i32 n = 0;
    // Membership is read from the team field alone, whether or not the slot is in the game.
    for (i32 p = 0; p < NOFWARLORDS; p++)
        if (cult[p].team == team) n++;
    return n;
}
