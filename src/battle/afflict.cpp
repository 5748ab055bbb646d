// Afflictions and benefits in battle.
#include "battle/afflict.h"

#include "base/dbg.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/show.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/fx.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitslots.h"

static bool inrange(i32 unr) { return unr >= 0 && unr <= highestunit && unr < MAXUNITS; }

static void sethpclamped(unitrec& u, i64 hp) {
    u.hp = static_cast<i16>(hp < -32768 ? -32768 : hp > 32767 ? 32767 : hp);
}

void receiveaff(i32 unr, u32 hi, u32 lo) {
    if (!inrange(unr)) return;
    u64 res = getres(unr);
    u64 bits = words2set(hi, lo);
    unitrec& u = unit[unr];
    if (bits == LO(14) && (u.aff & LO(14)) && GFARAND(100) < 10) bits = LO(14) | LO(15);
    u.aff |= bits;
    if ((u.aff & AFF_DISEASE) && (res & LO(18))) u.aff &= ~AFF_DISEASE;
}

void receiveben(i32 unr, u32 hi, u32 lo) {
    if (!inrange(unr)) return;
    u64 bits = words2set(hi, lo);
    unitrec& u = unit[unr];
    if ((u.ben & bits) == bits) return;
    i32 before = getmaxhp(unr);
    u.ben |= bits;
    i32 after = getmaxhp(unr);
    if (after > before && u.hp > 0) sethpclamped(u, static_cast<i64>(u.hp) + (after - before));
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
    return (getaff(unr) & LO(20)) ? LO(21) : LO(20);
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
    if (roll < 4) {
        bits = woundaffliction(unr, roll);
    } else if (!ismindless(unr)) {
        if (unit2com(unr) < 0) {
            bits = AFF_FEEBLEMINDED;
        } else if (GFARAND(100) > 49) {
            bits = AFF_FEEBLEMINDED;
        } else {
            bits = AFF_INSANITY;
            unit[unr].following = -1;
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
    constexpr u64 keeplo = LO(0) | LO(1) | 0x3E000ull | 0x3FF00000ull;  // 0, 1, 13..17, 20..29
    u.aff &= ~(HI(0) | HI(1));
    u.aff = (u.aff & 0xFFFFFFFF00000000ull) | (u.aff & keeplo);
    removeben(unr, hiword(BEN_BLESSING), loword(BEN_BLESSING));
    u.ben &= 0x3F800000ull;  // low bits 23..29
    while (getunitfx(unr, fx_tempform, 0) >= 1) {
        bug2(u.mnr < 1, "rte: ss");
        u.mnr--;
    }
    if (!(getunitfx(unr, fx_nohpcap, 1) >= 1)) {
        i32 m = getmaxhp(unr);
        if (u.hp > m) {
            u.hp = static_cast<i16>(m);
            unitslotmaybefree(unr);  // a form without hit points leaves the record dead
        }
    }
    u.poison = 0;
    u.striketime = 0;
    bgchanged();
}

void gainxp(i32 unr, i32 n) {
    if (unr < 0 || unr >= MAXUNITS || ismindless(unr)) return;
    unitrec& u = unit[unr];
    i32 before = getmaxhp(unr);
    i32 xp = u.xp + n;
    u.xp = static_cast<i16>(xp > 9999 ? 9999 : xp < 0 ? 0 : xp);
    i32 after = getmaxhp(unr);
    if (after > before && u.hp > 0) sethpclamped(u, static_cast<i64>(u.hp) + (after - before));
}

static bool heldfast(i32 unr) { return getaff(unr) & (AFF_PARALYSIS | AFF_STUN | AFF_TREE | AFF_ICEPRISON | AFF_GOLD); }

// Clears an own affliction bit with its log line and a short pause.
static void breakfree(i32 unr, u64 bit, const char* text) {
    BATTLETEXT(1, text, unitname(unr));
    Pause(delay / 2);
    unit[unr].aff &= ~bit;
}

void doprestrikeeffects(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS || heldfast(unr)) return;
    u64 a = getaff(unr);
    if ((a & AFF_EARTHGRIP) && die(6) + 7 <= getstr(unr))
        breakfree(unr, AFF_EARTHGRIP, "%s is not hindered by the earth grip at all");
    if ((a & AFF_NET) && die(6) + 6 <= getstr(unr)) breakfree(unr, AFF_NET, "%s is not hindered by the net at all");
    if ((a & AFF_ENTANGLED) && die(6) + 5 <= getstr(unr))
        breakfree(unr, AFF_ENTANGLED, "%s is not hindered by the tangle vines at all");
}

void dopoststrikeeffects(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return;
    if (dbglevel >= 2) Dbg_printf2("poststrikeeffects %s\n", unitname(unr));
    if (!heldfast(unr)) {
        u64 a = getaff(unr);
        if ((a & AFF_EARTHGRIP) && dice(6, 2) <= getstr(unr))
            breakfree(unr, AFF_EARTHGRIP, "%s is no longer earth gripped");
        if ((a & AFF_ENTANGLED) && die(11) <= getstr(unr)) breakfree(unr, AFF_ENTANGLED, "%s is no longer tangled");
        if ((a & AFF_NET) && die(10) <= getstr(unr)) breakfree(unr, AFF_NET, "%s is no longer stuck in net");
    }
    if ((unit[unr].aff & AFF_STUN) && GFARAND(100) < 75) breakfree(unr, AFF_STUN, "%s is no longer stunned");
}

