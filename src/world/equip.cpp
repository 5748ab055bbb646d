// Item slots, giving and removing items, random items and start equipment.
#include "world/classes.h"
#include "world/equip.h"

#include <array>
#include <cstring>
#include <string_view>

#include "base/dbg.h"
#include "base/random.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/unithooks.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/orders.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Body bits of the high ability word that decide the slots.
inline constexpr u64 BODY_NOITEMS = HI(11);
inline constexpr u64 BODY_HANDS = RES_HUMANOID;  // HI(3)
inline constexpr u64 BODY_LARGE = HI(4);
inline constexpr u64 BODY_MOUNTED = HI(15);  // counts as having hands too

static bool unitok(i32 unr) { return unr >= 0 && unr < MAXUNITS; }

static const char* itemnameof(i32 it) { return itemvalid(it) && item[it].name ? item[it].name : "?"; }

// The tests run in order and the first that fits decides. A body with both BODY_LARGE and
// BODY_HANDS gets a weapon in slot 0 and ITEM_MISC in slots 6 and 7, but nothing in slots 2 to 5.
// Slot 1 falls to the default and takes nothing.
i32 equipslottype(i32 unr, i32 mnr, i32 slot) {
    if (!unitok(unr) || slot < 0 || slot >= ITEMSLOTS) return 0;
    u64 res = mnr < 0 ? getres(unr) : getmonres(mnr);
    if (res & BODY_NOITEMS) return 0;
    if (slot == 6 || slot == 7) return ITEM_MISC;
    if (res & BODY_LARGE) return slot == 0 ? ITEM_WEAPON : 0;
    if (!(res & (BODY_HANDS | BODY_MOUNTED))) return 0;
    switch (slot) {
        case 0:
            return ITEM_WEAPON;
        case 2:
            return ITEM_HELMET;
        case 3:
            return ITEM_ARMOR;
        case 4:
            return ITEM_GAUNTLETS;
        case 5:
            return (res & BODY_MOUNTED) ? 0 : ITEM_BOOTS;
        default:
            return 0;
    }
}

i32 getitem(i32 unr, i32 type, i32 n) {
    if (!unitok(unr) || n < 0) return -1;
    for (i32 s = 0; s < ITEMSLOTS; s++) {
        i32 it = unit[unr].items[s];
        if (it < 0) continue;
        if (type != -1 && equipslottype(unr, -1, s) != type) continue;
        if (n-- == 0) return it;
    }
    return -1;
}

i32 giveitem2(i32 unr, i32 it, i32 force) {
    if (!unitok(unr) || !itemvalid(it)) return -1;
    Dbg_printf("giveitem %d %s\n", unr, itemnameof(it));
    i32 type = item[it].type;
    i32 types[ITEMSLOTS];
    // Both passes below compare against this one reading of the slot types; 0 marks a closed slot,
    // which is why they also demand a type other than 0.
    for (i32 s = 0; s < ITEMSLOTS; s++) types[s] = equipslottype(unr, -1, s);
    for (i32 s = 0; s < ITEMSLOTS; s++)
        if (unit[unr].items[s] < 0 && types[s] == type && type != 0) {
            unit[unr].items[s] = static_cast<i16>(it);
            playerfxchanged();
            Dbg_printf("  equipped in slot %d\n", s);
            return s;
        }
    // Reached only when every slot of the type is filled or there is none. With slots 6 and 7 both
    // taken, a forced ITEM_MISC replaces the item in slot 6.
    if (force)
        for (i32 s = 0; s < ITEMSLOTS; s++)
            if (types[s] == type && type != 0) {
                unit[unr].items[s] = static_cast<i16>(it);
                playerfxchanged();
                Dbg_printf("  force equipped in slot %d\n", s);
                return s;
            }
    Dbg_printf("  giveitem failed because no suitable slot was found\n");
    return -1;
}

i32 giveitem(i32 unr, i32 it) {
    i32 s = giveitem2(unr, it, 0);
    enforceitems(unr);
    return s;
}

i32 giveitembyname(i32 unr, const char* name) { return giveitem(unr, itemname2nbr(name)); }

i32 removeitem(i32 unr, i32 it) {
    if (!unitok(unr) || it < 0) return -1;
    for (i32 s = 0; s < ITEMSLOTS; s++)
        if (unit[unr].items[s] == it) {
            unit[unr].items[s] = -1;
            playerfxchanged();
            return s;
        }
    return -1;
}

i32 removeitemwithres(i32 unr, u32 maskhi, u32 masklo) {
    if (!unitok(unr)) return -1;
    for (i32 s = 0; s < ITEMSLOTS; s++) {
        i32 it = unit[unr].items[s];
        if (!itemvalid(it)) continue;
        u64 res = item[it].res;
        // Each mask must be covered in full: maskhi 6 is not met by a high word of 2. Two zero
        // masks are met by the first valid item.
        if ((hiword(res) & maskhi) == maskhi && (loword(res) & masklo) == masklo) {
            unit[unr].items[s] = -1;
            playerfxchanged();
            return s;
        }
    }
    return -1;
}

i32 unithasitem(i32 unr, i32 it) {
    if (!unitok(unr) || it < 0) return 0;
    for (i16 carried : unit[unr].items)
        if (carried == it) return 1;
    return 0;
}

i32 enforceitems(i32 unr) {
    if (!unitok(unr)) return 0;
    i32 removed = 0;
    for (i32 s = 0; s < ITEMSLOTS; s++) {
        i32 it = unit[unr].items[s];
        if (it < 0) continue;
        i32 type = equipslottype(unr, -1, s);
        // A closed slot (type 0) keeps nothing, whatever its item's type, and an invalid item
        // number is cleared as well.
        if (type != 0 && itemvalid(it) && item[it].type == type) continue;
        Dbg_printf("*** enforceitems: %s removed from %s\n", itemnameof(it), unitname(unr));
        unit[unr].items[s] = -1;
        playerfxchanged();
        removed++;
    }
    return removed;
}

const char* giveitemcheck(i32 unr, i32 slot, i32 target) {
    if (!unitok(unr) || slot < 0 || slot >= ITEMSLOTS || unit[unr].items[slot] < 0) return "Not possible right now";
    const i32 it = unit[unr].items[slot];
    if (itemvalid(it) && (item[it].res & RES_CURSED)) return "That item is cursed and cannot be given away";
    if (target == -1) return nullptr;
    if (!unitok(target) || unit[target].owner != unit[unr].owner) return "Not possible right now";
    return nullptr;
}

i32 giveitemto(i32 unr, i32 slot, i32 target) {
    // A target of -1 passes giveitemcheck, which then looks at the giver's side only, so it is
    // refused here.
    if (target < 0 || giveitemcheck(unr, slot, target)) return 0;
    orderscope order(unit[unr].owner);
    const i32 it = unit[unr].items[slot];
    // The giver's slot is still filled here, so a target without a fitting empty slot leaves the
    // item where it was. A unit giving to itself from slot 6 with slot 7 empty moves the item to
    // 7; its only weapon finds no second weapon slot and stays.
    if (giveitem(target, it) < 0) return 0;
    // The target may be the giver itself: the item then sits in another slot already.
    unit[unr].items[slot] = -1;
    playerfxchanged();
    notechangedunit(unr);
    notechangedunit(target);
    return 1;
}

i32 randomitem(i32 type, i32 rarechance) {
    // The draw sets a ceiling, not a demand: with rarechance 2, a draw of 0 or 1 admits unique
    // items, yet a common one may still be picked.
    i32 maxrarity = GFARAND(100) < rarechance ? RARITY_UNIQUE : RARITY_COMMON;
    for (i32 tries = 0;; tries++) {
        // Drawn before the limit is tested, so a failed search uses 10,001 item draws, the last
        // unjudged. Swapping the two lines would shift the generator for later draws.
        i32 it = GFARAND(highestitem + 1);
        if (tries >= 10000) return -1;
        if (!itemvalid(it)) continue;
        const itemrec& r = item[it];
        if (r.rarity > maxrarity) continue;
        if (type != -1 && r.type != type) continue;
        if (r.rarity == RARITY_UNIQUE && iteminplay(it)) continue;
        return it;
    }
}

i32 giverandomitem(i32 unr, i32 type, i32 pct, i32 rarechance) {
    if (unr < 0) return -1;
    // A pct of 0 never passes and 100 always does, but the draw is spent either way; a failed roll
    // skips the draws of randomitem.
    if (GFARAND(100) >= pct) return -1;
    i32 it = randomitem(type, rarechance);
    if (it >= 0) giveitem(unr, it);
    return it;
}

namespace {

const namedequipment* namedrow(const char* typename_) {
    for (const namedequipment& row : namedtypes)
        for (const char* n : row.names)
            if (n && std::strcmp(n, typename_) == 0) return &row;
    return nullptr;
}

// The four "Apocalyptic Rider" records follow each other; each brings its own artefact.
void equiprider(i32 unr, i32 m) {
    auto same = [m](i32 back) { return m - back >= 0 && std::strcmp(mondata[m - back].name, mondata[m].name) == 0; };
    // Asked from the farthest record back: the fourth rider has namesakes one, two and three
    // places before it, the third one and two, so a nearer test first would catch both.
    if (same(3))
        giveitembyname(unr, "Soul Scythe");
    else if (same(2))
        giveitembyname(unr, "Balances of Famine");
    else if (same(1))
        return;
    else
        giveitembyname(unr, "Sword of War");
}

}  // namespace

// Every gift goes through giveitem, which fills empty slots only, so earlier steps win: a random
// weapon in slot 0 leaves no room for an artefact weapon named later. The order also fixes which
// generator draws each step gets.
void equipnewunit(i32 unr) {
    if (!unitinuse(unr)) return;
    i32 m = unit[unr].mnr;
    if (m < 0 || m >= MAXMONSTERS) return;
    Dbg_printf("equipnewunit %s\n", mondata[m].name);
    if (unit[unr].owner == 16) giverandomitem(unr, -1, getunitfx(unr, fx_indepitemchance, 0), 2);
    giverandomitem(unr, -1, getunitfx(unr, fx_itemchance, 0), 2);
    giverandomitem(unr, ITEM_WEAPON, getunitfx(unr, fx_weaponchance, 0), 2);
    giverandomitem(unr, ITEM_MISC, getunitfx(unr, fx_miscchance, 0), 2);
    i32 sure = getunitfx(unr, fx_sureitem, 0);
    // The fx value is the rare chance, not the odds of a gift: 10 always draws an item, with 10 in
    // 100 for rare ones being admitted.
    if (sure > 0) giverandomitem(unr, -1, 100, sure);
    if (const namedequipment* row = namedrow(mondata[m].name)) {
        for (const char* n : row->items)
            if (n) giveitembyname(unr, n);
        for (const randomstep& s : row->random)
            if (s.type != 0) giverandomitem(unr, s.type, s.chance, s.rare);
    }
    if (std::strcmp(mondata[m].name, "Apocalyptic Rider") == 0) equiprider(unr, m);
    for (i32 code : {fx_startitem1, fx_startitem2, fx_startitem3, fx_startitem4}) {
        i32 v = getunitfx(unr, code, 0);
        // The value is the item number itself; 0 means no item, so item 0 cannot be named this
        // way.
        if (v > 0) giveitem(unr, v);
    }
}
