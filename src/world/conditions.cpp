// The unit conditions: afflictions, benefits, wounds, cures, experience and forms by hit points.
#include "world/conditions.h"

#include "base/dbg.h"
#include "base/random.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/predicates.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitslots.h"

// Changes a unit's afflictions, benefits, poison, experience and form, keeping hit points in step
// with the maximum. The wound pickers choose affliction bits and hand them to receiveaff, which
// applies the immunity and horror mark rules. Where a benefit or experience can move the maximum,
// the code measures getmaxhp before and after the change and shifts the hit points by the
// difference. removetempeffects strips battle effects in a fixed order, since forms and benefits
// affect the final cap.
static bool inrange(i32 unr) { return unr >= 0 && unr <= highestunit && unr < MAXUNITS; }

static void sethpclamped(unitrec& u, i64 hp) {
    // Callers add in 64 bits and the sum is limited here, so the narrowing to 16 bits cannot wrap.
    u.hp = static_cast<i16>(hp < -32768 ? -32768 : hp > 32767 ? 32767 : hp);
}

void receiveaff(i32 unr, u32 hi, u32 lo) {
    if (!inrange(unr)) return;
    u64 res = getres(unr);
    u64 bits = words2set(hi, lo);
    unitrec& u = unit[unr];
    // Applies only when the horror mark is the sole bit given and the unit's own record already
    // has it. Draws 0 to 9 of 100, a 10 percent chance, swap in the second mark; the draw is made
    // only in that case.
    if (bits == AFF_HORRORMARKED && (u.aff & AFF_HORRORMARKED) && GFARAND(100) < 10) bits = AFF_HORRORMARK;
    u.aff |= bits;
    // Tested after the OR, so an immune unit also loses a disease it already carried.
    if ((u.aff & AFF_DISEASE) && (res & RES_DISEASEIMMUNE)) u.aff &= ~AFF_DISEASE;
}

void receiveben(i32 unr, u32 hi, u32 lo) {
    if (!inrange(unr)) return;
    u64 bits = words2set(hi, lo);
    unitrec& u = unit[unr];
    if ((u.ben & bits) == bits) return;
    i32 before = getmaxhp(unr);
    u.ben |= bits;
    i32 after = getmaxhp(unr);
    // With a maximum going from 10 to 15, a unit at 7 goes to 12. A dead unit gets nothing, so a
    // benefit cannot revive it.
    if (after > before && u.hp > 0) sethpclamped(u, static_cast<i64>(u.hp) + (after - before));
}

void removeaff(i32 unr, u32 hi, u32 lo) {
    if (!inrange(unr)) return;
    unit[unr].aff &= ~words2set(hi, lo);
}

void removeben(i32 unr, u32 hi, u32 lo) {
    if (!inrange(unr)) return;
    u64 bits = words2set(hi, lo);
    unitrec& u = unit[unr];
    if (!(u.ben & bits)) return;
    i32 before = getmaxhp(unr);
    u.ben &= ~bits;
    i32 after = getmaxhp(unr);
    if (after != before && u.hp > 0) {
        i64 hp = static_cast<i64>(u.hp) + (after - before);
        // With a maximum falling from 15 to 10, a unit at 12 goes to 7, and one at 3 would reach
        // -2 but stays alive at 1.
        sethpclamped(u, hp < 1 ? 1 : hp);
    }
}

void poisonunit(i32 unr, i32 n) {
    if (unr < 0 || unr >= MAXUNITS || (getres(unr) & RES_POISONIMMUNE)) return;
    i32 p = unit[unr].poison + n;
    unit[unr].poison = static_cast<i16>(p > 32767 ? 32767 : p < -32768 ? -32768 : p);
}

i32 countafflictions(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    u64 a = getaff(unr);
    i32 n = 0;
    for (i32 b = 20; b <= 27; b++)
        if (a & LO(b)) n++;
    return n;
}

// The eye wound: the second eye when the first is gone already; none for the eyeless.
static u64 eyewound(i32 unr) {
    if (iseyeless(unr)) return 0;
    return (getaff(unr) & AFF_LOSTEYE) ? AFF_LOSTSECONDEYE : AFF_LOSTEYE;
}

// The afflictions both tables share, by roll 0 to 3: an eye, battle fright (not for the
// mindless), a chest wound, a never-healing wound.
static u64 woundaffliction(i32 unr, i32 roll) {
    switch (roll) {
        case 0:
            return eyewound(unr);
        case 1:
            return ismindless(unr) ? 0 : AFF_BATTLEFRIGHT;
        case 2:
            return AFF_CHESTWOUND;
        default:
            return AFF_NEVERHEALING;
    }
}

void getbattleaffliction(i32 unr) {
    if (!inrange(unr)) return;
    const i32 roll = GFARAND(5);
    u64 bits = 0;
    // Rolls 0 to 3 use the shared table and roll 4 is a wound of the mind. A roll that does not
    // suit the unit, such as an eye for the eyeless, gives no wound and is not drawn again.
    if (roll < 4) {
        bits = woundaffliction(unr, roll);
    } else if (!ismindless(unr)) {
        if (unit2com(unr) < 0) {
            bits = AFF_FEEBLEMINDED;
        } else if (GFARAND(100) > 49) {
            bits = AFF_FEEBLEMINDED;
        } else {
            bits = AFF_INSANITY;
            // An insane commander also leaves the army it was following.
            setfollowing(unr, -1);
        }
    }
    receiveaff(unr, hiword(bits), loword(bits));
}

void getminoraffliction(i32 unr) {
    if (!inrange(unr)) return;
    const u64 bits = woundaffliction(unr, GFARAND(4));
    receiveaff(unr, hiword(bits), loword(bits));
}

i32 cureoneaff(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    // Priority order of the affliction bits: the first one found is cured and the rest wait for
    // another call.
    static constexpr i32 order[] = {0, 26, 25, 24, 22, 21, 20, 27, 23};
    u64 a = getaff(unr);
    for (i32 b : order)
        if (a & LO(b)) {
            unit[unr].aff &= ~LO(b);
            return 1;
        }
    return 0;
}

void removetempeffects(i32 unr) {
    if (!inrange(unr)) return;
    unitrec& u = unit[unr];
    constexpr u64 keeplo = AFF_DISEASE | AFF_CURSE | 0x3E000ull | 0x3FF00000ull;  // 0, 1, 13..17, 20..29
    u.aff &= ~(AFF_NET | AFF_CHANGEDSIDE);
    u.aff = (u.aff & 0xFFFFFFFF00000000ull) | (u.aff & keeplo);
    // Goes through removeben so that hit points follow the lost maximum; the plain mask after it
    // moves no hit points, and leaves any excess to the cap below.
    removeben(unr, hiword(BEN_BLESSING), loword(BEN_BLESSING));
    u.ben &= 0x3F800000ull;  // low bits 23..29
    // Steps back one monster number at a time until the form is no longer temporary: if 205 and
    // 204 are temporary, a unit of type 205 ends as 203.
    while (getunitfx(unr, fx_tempform, 0) >= 1) {
        bug2(u.mnr < 1, "rte: ss");
        u.mnr--;
    }
    // Comes after the benefits and forms are settled, because both can change the maximum. Hit
    // points are only lowered here, never raised.
    if (!(getunitfx(unr, fx_nohpcap, 1) >= 1)) {
        i32 m = getmaxhp(unr);
        if (u.hp > m) {
            u.hp = static_cast<i16>(m);
            unitslotmaybefree(unr);  // a form without hit points leaves the record dead
        }
    }
    u.poison = 0;
    u.striketime = 0;
}

void gainxp(i32 unr, i32 n) {
    if (unr < 0 || unr >= MAXUNITS || ismindless(unr)) return;
    unitrec& u = unit[unr];
    i32 before = getmaxhp(unr);
    i32 xp = u.xp + n;
    // The sum is limited before it is narrowed: 9990 + 50 is stored as 9999.
    u.xp = static_cast<i16>(xp > 9999 ? 9999 : xp < 0 ? 0 : xp);
    i32 after = getmaxhp(unr);
    if (after > before && u.hp > 0) sethpclamped(u, static_cast<i64>(u.hp) + (after - before));
}

void growshrink(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS || unit[unr].hp < 1) return;
    unitrec& u = unit[unr];
    // Shrinking moves to higher monster numbers while hit points are at or below the form's
    // threshold; growing, below, moves to lower numbers while they are at or above it. At 15 hit
    // points a form with fx_shrinkhp 20 moves to the next one, and stays there if that form's
    // fx_growhp is 30. The guard ends a chain after 100 steps.
    for (i32 guard = 0; guard < 100 && u.mnr + 1 < MAXMONSTERS; guard++) {
        i32 s = getmonfx(u.mnr, fx_shrinkhp);
        if (s < 1 || s < u.hp) break;
        Dbg_printf2("shrink %d %d (%s)\n", s, u.hp, mondata[u.mnr].name);
        u.mnr++;
    }
    for (i32 guard = 0; guard < 100 && u.mnr > 0; guard++) {
        i32 g = getmonfx(u.mnr, fx_growhp);
        if (g < 1 || g > u.hp) break;
        Dbg_printf2("grow %d %d (%s)\n", g, u.hp, mondata[u.mnr].name);
        u.mnr--;
    }
}
