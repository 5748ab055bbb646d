// The lines of the item information box: an item's spell and its summons.
#include "ui/iteminfo.h"

#include <cstdio>

#include "gui/boxtext.h"
#include "ui/plural.h"
#include "world/item.h"

i32 itemspellline(i32 it, char* out, i32 size) {
    if (!itemvalid(it) || item[it].spellmode == 0) return 0;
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
    if (!itemvalid(it) || item[it].summons == 0) return 0;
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
