// Unit attributes: the sets with their items folded in, and the formulas of the derived values.
#include "world/attributes.h"

#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/square.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Derives a unit's effective values from its type, its record, its items and its fx pairs. itemsof
// ORs the item sets together, and getaff, getben, getmt and getres combine them with the unit's
// own. The numeric getters start from the type's value in mondata and add experience, the bits of
// those sets and the sums from getunitfx. Unit numbers are range-checked before the arrays are
// read, so a bad one yields 0.
i32 xplevel(i32 xp) {
    i32 level = 0;
    // The last threshold reached wins: 130 experience passes 20 and 60 and 120 but not 200, which
    // gives level 3.
    for (i32 n = 1; n <= 4; n++)
        if (xp >= xplevel_xp[n]) level = n;
    return level;
}

static bool inarray(i32 unr) { return unr >= 0 && unr < MAXUNITS; }
// Needed before mondata is indexed; inarray alone says nothing about the type.
static bool typed(i32 unr) { return inarray(unr) && unit[unr].mnr >= 0 && unit[unr].mnr < MAXMONSTERS; }

// The sets of the unit's items, ORed.
struct itemsets {
    u64 aff = 0, ben = 0, res = 0, mt = 0;
};
static itemsets itemsof(const unitrec& u) {
    itemsets s;
    for (i16 it : u.items) {
        // Slots without a valid item must be skipped, since their number cannot index item[].
        if (!itemvalid(it)) continue;
        s.aff |= item[it].aff;
        s.ben |= item[it].ben;
        s.res |= item[it].res;
        s.mt |= item[it].mt;
    }
    return s;
}

u64 getaff(i32 unr) { return inarray(unr) ? unit[unr].aff | itemsof(unit[unr]).aff : 0; }
u64 getben(i32 unr) { return inarray(unr) ? unit[unr].ben | itemsof(unit[unr]).ben : 0; }

u64 getmt(i32 unr) {
    if (!inarray(unr)) return 0;
    bug2(unit[unr].mnr < 0, "gmt");
    return getmonmt(unit[unr].mnr) | itemsof(unit[unr]).mt;
}

u64 getres(i32 unr) {
    if (!typed(unr)) return 0;
    const unitrec& u = unit[unr];
    itemsets s = itemsof(u);
    u64 r = getmonres(u.mnr) | s.res;
    // Only the low 32 bits of both sets are looked at from here on, so a bit above them would go
    // unnoticed in these tests.
    u32 b = loword(u.ben | s.ben);
    u32 a = loword(u.aff | s.aff);
    if (b & BEN_INVULNERABLE) r |= RES_INVULNERABLE;
    if (b & BEN_MUNDANEINVULNERABLE) r |= RES_MUNDANEINVULNERABLE;
    if (b & BEN_FIRERES) r |= RES_FIREIMMUNE;
    if (b & BEN_COLDRES) r |= RES_COLDIMMUNE;
    if (b & BEN_SHOCKRES) r |= RES_SHOCKIMMUNE;
    if (b & BEN_POISONRES) r |= RES_POISONIMMUNE;
    if (b & BEN_ETHEREAL) r |= RES_ETHEREAL;
    if (a & AFF_TREE) r |= RES_BLUNTRES | RES_PIERCERES;
    if (a & AFF_GOLD) r |= RES_FIREIMMUNE | RES_BLUNTRES | RES_SLASHRES | RES_PIERCERES;
    // Runs after the item abilities are merged, so an item that makes its bearer sacred also opens
    // the owner's blessing.
    if (((r & RES_SACRED) || (b & BEN_BLESSING)) && getblessfx(u.owner, fx_pierceres) != 0) r |= RES_PIERCERES;
    return r;
}

// The percentages apply in sequence with rounding down, and the fx bonuses come afterwards
// unscaled. Base 10 at level 3 gives 13, a chest wound makes it 10, berserk 12, and a blessing of
// 1 adds 1 plus (10 + 19) / 20 = 1, for 14.
i32 getmaxhp(i32 unr) {
    if (!typed(unr)) return 0;
    const unitrec& u = unit[unr];
    i32 base = mondata[u.mnr].hp;
    static constexpr i32 levelhp[5] = {0, 1, 2, 3, 5};  // hit points gained by level 0..4
    i32 h = base + levelhp[xplevel(u.xp)];
    u64 aff = getaff(unr);
    if (aff & AFF_CHESTWOUND) h = h * 8 / 10;
    if (aff & AFF_NEVERHEALING) h = h * 8 / 10;
    if (getben(unr) & BEN_BERSERK) h = h * 12 / 10;
    i32 p = getunitfx(unr, fx_blesshp, 1);
    if (p > 0) h += p + (base + 19) / 20;
    h += getunitfx(unr, fx_extrahp, 1);
    return h < 1 ? 1 : h;
}

i32 getarmor(i32 unr) {
    if (!unitinuse(unr) || !typed(unr)) return 0;
    const unitrec& u = unit[unr];
    // fx_armor competes with the type's own armour and the larger counts; only fx_armorbonus adds
    // to it.
    i32 a = IMAX(mondata[u.mnr].armor, getunitfx(unr, fx_armor, 1));
    u64 aff = getaff(unr), ben = getben(unr);
    // Gold form and the stronger armour benefit share a single +2, and the weaker benefit counts
    // only without either.
    if ((aff & AFF_GOLD) || (ben & BEN_ARMOR2))
        a += 2;
    else if (ben & BEN_ARMOR1)
        a += 1;
    if (aff & AFF_ICEPRISON) a += 2;
    a += getunitfx(unr, fx_armorbonus, 1);
    // Whether the square is snowy takes a look at its surroundings: asked only for ice armour.
    i32 ice = getunitfx(unr, fx_icearmor, 1);
    if (ice != 0 && issnowy(u.x, u.y)) a += ice;
    return a;
}

i32 getmorale(i32 unr) {
    if (!unitinuse(unr) || !typed(unr)) return 0;
    const unitrec& u = unit[unr];
    i32 m = mondata[u.mnr].mor;
    // Returned before the modifiers, so neither fright nor leadership can shift a 99.
    if (m == 99) return 99;
    i32 level = xplevel(u.xp);
    // The two steps add up: levels 1 and 2 give +1, levels 3 and 4 give +2.
    if (level >= 1) m++;
    if (level >= 3) m++;
    m += getunitfx(unr, fx_moralebonus, 1);
    u64 aff = getaff(unr);
    if (aff & AFF_BATTLEFRIGHT) m -= 2;
    if (aff & AFF_FEEBLEMINDED) m += 2;
    if (getben(unr) & BEN_BERSERK) m += 10;
    if (u.following >= 0) m += getcomfx(u.following, fx_leadership, 1);
    if (worldhook.battleleadership) m += worldhook.battleleadership(unr);
    return m;
}

i32 getmr(i32 unr) {
    if (!typed(unr)) return 0;
    const unitrec& u = unit[unr];
    i32 m = mondata[u.mnr].mr;
    if (xplevel(u.xp) >= 4) m++;
    if (getben(unr) & BEN_MR2) m += 2;
    if (getaff(unr) & AFF_FEEBLEMINDED) m -= 2;
    m += getunitfx(unr, fx_mrbonus, 1);
    return m < 1 ? 1 : m;
}

i32 getdmgbonus(i32 unr) {
    if (!unitinuse(unr) || !typed(unr)) return 0;
    i32 d = getunitfx(unr, fx_strbonus, 1);
    if (xplevel(unit[unr].xp) >= 2) d++;
    u64 aff = getaff(unr), ben = getben(unr);
    if ((aff & AFF_DISEASE) && !(getres(unr) & RES_UNDEAD)) d--;
    if (aff & AFF_WEAKNESS) d -= 2;
    if (aff & AFF_CHESTWOUND) d--;
    if (ben & BEN_STRENGTH2) d += 2;
    if (ben & BEN_BERSERK) d++;
    return d;
}

i32 getstr(i32 unr) {
    if (!unitinuse(unr) || !typed(unr)) return 0;
    return mondata[unit[unr].mnr].str + getdmgbonus(unr);
}

// 100 with the immunity, plus the summed resistance code.
static i32 resistance(i32 unr, u64 immunity, i32 code) {
    if (!typed(unr)) return 0;
    // Immunity is a term of 100 and not a cap: an immune unit with fx of -25 ends at 75.
    return ((getres(unr) & immunity) ? 100 : 0) + getunitfx(unr, code, 1);
}

i32 getfireres(i32 unr) {
    if (!typed(unr)) return 0;
    // Tree form takes 50 away even from an immune unit, leaving 50 without other fx.
    return resistance(unr, RES_FIREIMMUNE, fx_fireres) - ((getaff(unr) & AFF_TREE) ? 50 : 0);
}
i32 getcoldres(i32 unr) { return resistance(unr, RES_COLDIMMUNE, fx_coldres); }
i32 getshockres(i32 unr) { return resistance(unr, RES_SHOCKIMMUNE, fx_shockres); }
i32 getpoisonres(i32 unr) { return resistance(unr, RES_POISONIMMUNE, fx_poisonres); }

i32 getmaxap(i32 unr) {
    if (!typed(unr)) return 0;
    u64 mt = getmt(unr);
    // Fast is tested first and wins when a unit has both bits.
    if (mt & MT_FAST) return 4;
    if (mt & MT_SLOW) return 2;
    return 3;
}

u64 getcommt(i32 cnr) {
    i32 self = com2unit(cnr);
    if (!inarray(self)) return 0;
    // Starts from the body's bits and ANDs in the living followers, so a single follower without a
    // movement bit takes it from the whole army.
    u64 mt = getmt(self);
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].following == cnr && unit[u].hp > 0) mt &= getmt(u);
    return mt;
}

i32 isstealthy(i32 unr) {
    if (!typed(unr)) return 0;
    const unitrec& u = unit[unr];
    u64 res = getres(unr);
    if (res & RES_INVISIBLE) return 2;
    if (res & RES_STEALTH) return 1;
    i32 t = getterrain(u.x, u.y);
    // The terrain number has to be valid before it indexes terrdata. Forest stealth is tried ahead
    // of snow, whose result is final.
    if (t > 0 && validterrain(t) && (terrdata[t].flags & TF_FOREST)) {
        if (res & RES_FORESTSTEALTH) return 1;
        if ((res & RES_ANIMAL) && u.following >= 0 && getcomfx(u.following, fx_animalstealth, 1) > 0) return 1;
    }
    if (res & RES_SNOWSTEALTH) return issnowy(u.x, u.y) ? 1 : 0;
    return 0;
}
