// The item table's start-up pass and look-ups.
#include "world/item.h"

#include <cstdio>
#include <strings.h>

#include "world/spritelabels.h"
#include "world/unit.h"

// Finds the extent of the item table, turns its sprite labels into picture numbers, and answers
// look-ups by name, fx and bearer. inititems must run first: until it sets highestitem, itemvalid
// rejects every number and a name search finds nothing. The fx look-ups read the item table, while
// getnofitems and iteminplay read the units' item slots.
i32 highestitem = -1;
i16 itemhere[500][160][4];
const char* const itemtypename[9] = {"no item type", "weapon", "missile weapon", "helmet",       "body armor",
                                     "gauntlets",    "boots",  "misc item",      "bad item type"};

static bool itemsprepared;

static bool itemok(i32 it) { return itemvalid(it); }

void inititems() {
    // Without this guard a second pass would take a resolved picture number above 999 for a label
    // again.
    if (itemsprepared) return;
    highestitem = -1;
    for (i32 i = 0; i < MAXITEMS && item[i].spr != ITEMSPR_END; i++) highestitem = i;
    i32 label[LABELS];
    readspritelabels("item.trs", label, "Item sprite label %d = %d\n", 1);
    for (i32 i = 0; i <= highestitem; i++) {
        i32 spr = item[i].spr;
        if (spr <= 999) continue;
        i32 n = spr / 1000;
        bug2(n >= 100, "bad item label");
        // Label 7059 becomes label[7] + 59.
        item[i].spr = static_cast<i16>(label[n] + spr % 1000);
    }
    itemsprepared = true;
}

i32 itemname2nbr(const char* name) {
    for (i32 i = 0; i <= highestitem && i < MAXITEMS; i++)
        if (name && strcasecmp(item[i].name, name) == 0) return i;
    Dbg_printf("*** No item called %s\n", name ? name : "");
    return -1;
}

i32 getitemfx(i32 it, i32 code) {
    if (!itemok(it) || code < 1) return 0;
    for (const itemfxpair& p : item[it].fx) {
        if (p.code == 0) break;
        // The first match wins: a scroll listing code 23 twice yields 1, not 2.
        if (p.code == code) return p.value;
    }
    return 0;
}

i32 finditemfx(i32 it, i32 code, i32 value) {
    if (!itemok(it) || code < 1) return 0;
    for (const itemfxpair& p : item[it].fx) {
        if (p.code == 0) break;
        if (p.code == code && p.value == value) return 1;
    }
    return 0;
}

i32 getnofitems(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    i32 n = 0;
    for (i16 it : unit[unr].items)
        if (it >= 0) n++;
    return n;
}

i32 iteminplay(i32 it) {
    if (it < 0) return 0;
    for (i32 u = 0; u <= highestunit && u < MAXUNITS; u++) {
        // A unit with no hp left does not keep its item in play.
        if (unit[u].hp <= 0) continue;
        for (i16 carried : unit[u].items)
            if (carried == it) return 1;
    }
    return 0;
}
