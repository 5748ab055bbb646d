// The item table's start-up pass and look-ups.
#include "world/item.h"

#include <cstdio>
#include <strings.h>

#include "gui/boxtext.h"
#include "magic/spell.h"
#include "ui/plural.h"
#include "world/spritelabels.h"
#include "world/unit.h"

i32 highestitem = -1;
i16 itemhere[500][160][4];
const char* const itemtypename[9] = {"no item type", "weapon", "missile weapon", "helmet",       "body armor",
                                     "gauntlets",    "boots",  "misc item",      "bad item type"};

static bool itemsprepared;

static bool itemok(i32 it) { return itemvalid(it); }

void inititems() {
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
        if (unit[u].hp <= 0) continue;
        for (i16 carried : unit[u].items)
            if (carried == it) return 1;
    }
    return 0;
}

i32 getunititemspell(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS || unit[unr].hp <= 0) return -1;
    for (i16 it : unit[unr].items) {
        if (!itemok(it) || item[it].spellmode != SPELLMODE_CAST) continue;
        i32 s = spellname2nbr(item[it].spell);
        if (s >= 0) return s;
        Dbg_printf0("*** no spell called %s\n", item[it].spell ? item[it].spell : "");
    }
    return -1;
}

i32 itemspellline(i32 it, char* out, i32 size) {
    if (!itemok(it) || item[it].spellmode == 0) return 0;
    const char* spell = item[it].spell ? item[it].spell : "";
    switch (item[it].spellmode) {
        case SPELLMODE_BATTLESTART:
            snprintf(out, size, "Casts %s at start of battle", spell);
            break;
        case SPELLMODE_CAST:
            snprintf(out, size, "Can be used to cast %s", spell);
            break;
        case SPELLMODE_AUTO:
            snprintf(out, size, "Casts %s automatically", spell);
            break;
        default:
            snprintf(out, size, "%d %s", item[it].spellmode, spell);
            break;
    }
    return 1;
}

i32 itemsummonline(i32 it, char* out, i32 size) {
    if (!itemok(it) || item[it].summons == 0) return 0;
    i32 n = item[it].summons < 0 ? -item[it].summons : item[it].summons;
    char name[80];
    plural(n, item[it].summon ? item[it].summon : "", name);
    if (item[it].summons < 0)
        snprintf(out, size, "Summons %d %s at start of battle", n, name);
    else
        snprintf(out, size, "Summons %d %s per round", n, name);
    return 1;
}

void printitemspells(i32 it) {
    char line[200];
    if (itemspellline(it, line, sizeof line)) AddBoxItem(0, "%s", line);
}

void printitemsummons(i32 it) {
    char line[200];
    if (itemsummonline(it, line, sizeof line)) AddBoxItem(0, "%s", line);
}
