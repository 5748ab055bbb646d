// Attacks of units and monster types.
#include "battle/attacks.h"

#include "world/weapon.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/unit.h"

// Looks up one attack slot and reports it through optional pointers. getmonattack reads the
// monster table; getattack builds on it and swaps in the weapon the unit holds. Both write the "no
// attack" values first, so a caller sees those after any failure.
static void setout(i32* kind, i32* weapon, i64* bonus, i32 k, i32 w, i64 b) {
    if (kind) *kind = k;
    if (weapon) *weapon = w;
    if (bonus) *bonus = b;
}

i32 getmonattack(i32 mnr, i32 slot, i32* kind, i32* weaponnr, i64* bonus) {
    setout(kind, weaponnr, bonus, 0, -1, 0);
    if (mnr < 0 || mnr >= MAXMONSTERS || slot < 0 || slot >= MONATTACKS) return -1;
    // The list ends at the first kind below 1, so a filled slot behind a gap is refused.
    for (i32 s = 0; s <= slot; s++)
        if (static_cast<i32>(mondata[mnr].att[s].kind) < 1) return -1;
    const monattack& a = mondata[mnr].att[slot];
    setout(kind, weaponnr, bonus, static_cast<i32>(a.kind), static_cast<i32>(a.weapon), a.bonus);
    return static_cast<i32>(a.weapon);
}

// The weapon of the first weapon item the unit holds; -1 none.
static i32 heldweapon(const unitrec& u) {
    for (i16 it : u.items)
        if (itemvalid(it) && item[it].type == ITEM_WEAPON) return item[it].weapon;
    return -1;
}

// The range test must come first, as table weapon numbers may be -1.
static bool damaging(i32 w) { return w >= 0 && w < maxweapons && weapon[w].dmg != 0; }

i32 getattack(i32 unr, i32 slot, i32* kind, i32* weaponnr, i64* bonus) {
    setout(kind, weaponnr, bonus, 0, -1, 0);
    if (unr < 0 || unr >= MAXUNITS || unit[unr].mnr < 0) return -1;
    i32 mnr = unit[unr].mnr;
    i32 k = 0, w = -1;
    i64 b = 0;
    // A negative weapon alone is no failure: kind 1 or higher shows that the slot exists.
    if (getmonattack(mnr, slot, &k, &w, &b) < 0 && k < 1) return -1;
    i32 held = heldweapon(unit[unr]);
    if (held >= 0 && k == 1 && damaging(w)) {
        // Only the first damaging melee weapon is swapped, and every later slot that has it too.
        i32 first = -1;
        // With melee slots A, B, A, all damaging, and held weapon H, the unit attacks with H, B,
        // H.
        for (i32 s = 0; s <= slot; s++) {
            const monattack& a = mondata[mnr].att[s];
            i32 sw = static_cast<i32>(a.weapon);
            if (static_cast<i32>(a.kind) != 1 || !damaging(sw)) continue;
            if (first < 0) first = sw;
            if (s == slot && sw == first) w = held;
        }
    }
    setout(kind, weaponnr, bonus, k, w, b);
    return w;
}
