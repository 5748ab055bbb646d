// Battle size, ranges and presence.
#include "world/battlesize.h"

#include "world/rulehooks.h"
#include "world/attributes.h"
#include "world/monster.h"
#include "world/unit.h"
#include "world/unitbits.h"

// Answers questions about a single unit for the battle and other rules: cells covered, weapon
// reach, ranged attacks, walls, and presence on or near a square. Figure sizes, attack slots and
// weapon ranges come through worldhook callbacks, and each has a fallback when its hook is not
// set. unitmaxrange and israngedunit walk the slots given by the hook, while israngedmon and
// hasrangedattack read the type's own list.
static i32 typeofunit(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return -1;
    i32 m = unit[unr].mnr;
    // A negative type passes through unchanged, so callers must test for below 0 and not for
    // exactly -1.
    return m < MAXMONSTERS ? m : -1;
}

// Cells covered along one axis: the size abilities first, then giants, then the figure's pixels.
static i32 cells(i32 unr, bool across) {
    i32 m = typeofunit(unr);
    if (m < 0) return 1;
    u64 res = getmonres(m);
    if (res & RES_SIZE1) return 1;
    if (res & RES_SIZE2) return 2;
    if (getmonmt(m) & MT_GIANT) return 3;
    // Both stay 0 without the hook, which ends in one cell. A figure 120 wide and 160 high covers
    // 2 by 3 cells, so unitsize gives 6.
    i32 w = 0, h = 0;
    if (worldhook.figuresize) worldhook.figuresize(mondata[m].spr, &w, &h);
    i32 px = across ? w : h;
    return px > 150 ? 3 : px > 100 ? 2 : 1;
}

i32 unitwidth(i32 unr) { return cells(unr, true); }
i32 unitheight(i32 unr) { return cells(unr, false); }
i32 unitsize(i32 unr) { return unitwidth(unr) * unitheight(unr); }

// The unit's attack slot through the battle's getattack; no weapon (-1) without it.
static void attackslot(i32 unr, i32 slot, i32* kind, i32* w, i64* bonus) {
    *kind = 0;
    *w = -1;
    *bonus = 0;
    // Without the hook the weapon remains -1, which ends the slot loops of the callers at once.
    if (worldhook.getattack) worldhook.getattack(unr, slot, kind, w, bonus);
}

static bool rangedorspell(i32 kind) { return weapontypeisranged(kind) || weapontypeisspell(kind); }

i32 getweaponrange(i32 unr, i32 kind, i32 wnr) {
    if (unr < 0 || wnr < 0 || !worldhook.weaponrange) return 0;
    i32 r = worldhook.weaponrange(wnr);
    // Weapons of range 0 or 1 gain nothing from a battlement, even when their kind is ranged.
    if (r >= 2 && rangedorspell(kind) && worldhook.battlementrange) {
        const i32 more = worldhook.battlementrange(unr);
        if (more) return r + more;
    }
    return r;
}

i32 unitmaxrange(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    bug2(unit[unr].mnr < 0, "umr");
    i32 best = 0;
    for (i32 s = 0; s < MONATTACKS; s++) {
        i32 kind, w;
        i64 bonus;
        attackslot(unr, s, &kind, &w, &bonus);
        // The first slot without a weapon ends the list; later slots are not looked at.
        if (w < 0) break;
        if (rangedorspell(kind)) best = IMAX(best, getweaponrange(unr, kind, w));
    }
    return best;
}

i32 israngedunit(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    bug2(unit[unr].mnr < 0, "iru");
    i32 m = typeofunit(unr);
    if (m < 0 || mondata[m].rank == 1) return 0;
    for (i32 s = 0; s < MONATTACKS; s++) {
        i32 kind, w;
        i64 bonus;
        attackslot(unr, s, &kind, &w, &bonus);
        if (w < 0) break;
        if (rangedorspell(kind)) return 1;
    }
    return 0;
}

i32 israngedmon(i32 mnr) {
    if (mnr < 0 || mnr >= MAXMONSTERS || mondata[mnr].rank == 1) return 0;
    for (const monattack& a : mondata[mnr].att) {
        i32 kind = static_cast<i32>(a.kind);
        if (kind < 1) break;
        if (rangedorspell(kind)) return 1;
    }
    return 0;
}

i32 hasrangedattack(i32 unr) {
    i32 m = typeofunit(unr);
    if (m < 0) return 0;
    for (const monattack& a : mondata[m].att) {
        i32 kind = static_cast<i32>(a.kind);
        if (kind < 1 || a.weapon < 0) break;
        // Narrower than weapontypeisranged: kind 7, for example, counts for israngedmon but not
        // here.
        if (weapontypeisspell(kind) || kind == 2 || kind == 5) return 1;
    }
    return 0;
}

i32 canenterwall(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    if ((getmt(unr) & (MT_WALLCLIMB | MT_PASSWALL | MT_GIANT | MT_FLYING)) || (getres(unr) & RES_ETHEREAL)) return 1;
    return 0;
}

i32 unitishere(i32 unr, i32 x, i32 y) {
    if (unr < 0 || unr >= MAXUNITS || x < 0) return 0;
    const unitrec& u = unit[unr];
    return u.hp > 0 && u.x == x && u.y == y ? 1 : 0;
}

i32 unitisnearby(i32 unr, i32 x, i32 y, i32 dist) {
    if (unr < 0 || unr >= MAXUNITS || x < 0) return 0;
    const unitrec& u = unit[unr];
    // A unit off the map (negative x) is near no square, whatever the distance.
    if (u.hp <= 0 || u.x < 0) return 0;
    i32 dx = u.x - x, dy = u.y - y;
    // Compares each axis in both directions, so the area is a square: with dist 2 an offset of
    // (-2, 2) is near and (3, 0) is not. dist 0 leaves just the square itself.
    return dx <= dist && -dx <= dist && dy <= dist && -dy <= dist ? 1 : 0;
}
