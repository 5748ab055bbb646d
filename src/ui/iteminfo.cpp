// The item information box, the item browser and the lines they show.
#include "ui/iteminfo.h"

#include <cstdio>

#include "base/platform.h"
#include "gui/boxitems.h"
#include "gui/boxtext.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "ui/abiltexts.h"
#include "ui/infohooks.h"
#include "ui/plural.h"
#include "ui/weapontext.h"
#include "world/descr.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/unitbits.h"

namespace {
// Turns an item's record into text and shows it in an information box, or lets the player pick an
// item from a list. The two line builders write into a caller's buffer and report whether there
// was anything to say; thin printers add the result to the box under construction. iteminfobox
// joins these with the weapon, ability and description parts, and browseitems opens it on request
// and then shows its list again. Both screens rebuild their box after an event until one ends the
// loop.
constexpr i32 SPR_ITEMS = 2;        // "item.trs"
constexpr i32 fx_ironincome = 167;  // iron a month from an item
}  // namespace

// Returns 0 with the buffer untouched for an invalid item or one without a spell mode, so callers
// may read it only after a 1.
i32 itemspellline(i32 it, char* out, i32 size) {
    if (!itemvalid(it) || item[it].spellmode == 0) return 0;
    // A null name becomes empty text, since "%s" must not be given a null pointer.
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
            // A mode without wording of its own still gets a line, with its raw number before the
            // spell.
            snprintf(out, size, "%d %s", item[it].spellmode, spell);
            break;
    }
    return 1;
}

i32 itemsummonline(i32 it, char* out, i32 size) {
    if (!itemvalid(it) || item[it].summons == 0) return 0;
    // The sign tells when and the size how many: -3 is three at the start of battle, 2 is two per
    // round.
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

void printitemfx(i32 it) {
    if (it < 0 || !itemvalid(it)) return;
    // Zero prints nothing. A loss is negated so that the sign stands apart: -2 reads "Str: - 2".
    i32 v = getitemfx(it, fx_strbonus);
    if (v > 0) AddBoxItem(0, "Str: + %d", v);
    if (v < 0) AddBoxItem(0, "Str: - %d", -v);
    v = getitemfx(it, fx_mrbonus);
    if (v > 0) AddBoxItem(0, "MR: + %d", v);
    if (v < 0) AddBoxItem(0, "MR: - %d", -v);
    if ((v = getitemfx(it, fx_magicboost)) != 0) {
        AddBoxItem(0, "Magic Boost: + %d", v);
        AddBoxPopup("Spell casters will have their spell casting skills increased");
    }
    v = getitemfx(it, fx_pathboost);
    // The value is a path number, not an amount, so it is range checked before the name lookup and
    // the boost shown is a fixed + 1.
    if (v >= 1 && v <= 61) {
        AddBoxItem(0, "Path Boost: %s + 1", infopathname(v));
        AddBoxPopup("Spell casters that are already skilled in this path will have their skill increased");
    }
    if ((v = getitemfx(it, fx_extrahp)) != 0) AddBoxItem(0, "HP: + %d", v);
    if ((v = getitemfx(it, fx_armor)) != 0) AddBoxItem(0, "Armor: %d", v);
    if ((v = getitemfx(it, fx_armorbonus)) != 0) AddBoxItem(0, "Armor Bonus: + %d", v);
    if ((v = getitemfx(it, fx_goldincome)) != 0) AddBoxItem(0, "Gold: + %d / month", v);
    if ((v = getitemfx(it, fx_ironincome)) != 0) AddBoxItem(0, "Iron: + %d / month", v);
    if ((v = getitemfx(it, fx_tradeincome)) != 0) AddBoxItem(0, "Trade: %d / month", v);
    if (getitemfx(it, fx_farsight) > 0) AddBoxItem(0, "Farsight");
    // An exact match, so other discount values print no line. The percent sign is doubled because
    // this text is itself the format.
    if (getitemfx(it, fx_schooldiscount) == 505) AddBoxItem(0, "Rebate 20%% for Druid rituals");
    if (item[it].res & RES_CURSED) {
        AddBoxItem(0, "Cursed Item");
        AddBoxPopup("The use of a cursed item is very seductive and it cannot be given away freely.");
    }
}

void iteminfobox(i32 it) {
    // Must come before the reference below, which indexes the item table.
    if (!itemvalid(it)) return;
    const itemrec& r = item[it];
    for (;;) {
        ResetGUI();
        SetBoxTitle("%s", r.name);
        SetMinBoxWidth(300);
        SetMaxBoxWidth(300);
        AddBoxMode(BOX_LEFTALIGN);
        // Weapon 0 counts as a weapon; only a negative number means the item has none.
        if (r.weapon >= 0) {
            printweaponstats(r.weapon, 0);
            AddBoxSpace(6);
        }
        printitemspells(it);
        printitemsummons(it);
        printitemfx(it);
        AddBoxSpace(4);
        // Newlines are switched off so that the ability entries can sit side by side;
        // SetBoxNewline(1) ends the row after them.
        boxnewline = 0;
        printabilities(-1, it, r.res, r.ben);
        printbens(-1, r.res, r.ben);
        printaffs(-1, r.aff);
        printmt(r.mt);
        SetBoxNewline(1);
        // The description is found by the item's name; an index of 0 or less skips the text and
        // its spacing.
        if (const i32 d = getdescr(r.name); d > 0) {
            AddBoxSpace(6);
            AddBoxItemStatic2(0, 290, 2, descr[d]);
        }
        AddBoxSpace(8);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Ok");
        AddShortcut(1, ogl_esc);
        AddShortcut(1, ogl_ret);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return;
    }
}

// Returns the number of the chosen item, or -1 on Cancel.
i32 browseitems() {
    for (;;) {
        ResetGUI();
        SetBoxTitle("Magic Items");
        SetMinBoxWidth(400);
        SetMaxBoxWidth(400);
        AddBoxMode(BOX_LEFTALIGN);
        for (i32 it = 0; it <= highestitem && it < MAXITEMS; it++) {
            // The icon is added without a line break and the name with one, so each item takes one
            // line, and both parts carry the same id.
            boxnewline = 0;
            AddBoxSprite(1000 + it, SPR_ITEMS, item[it].spr, 4);
            boxnewline = 1;
            AddBoxItem(1000 + it, "%s", item[it].name);
        }
        AddBoxSpace(4);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Cancel");
        AddShortcut(1, ogl_esc);
        AddShortcut(1, ogl_ret);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return -1;
        // The offset of 1000 keeps item 0 apart from Cancel's id 1; 1007 returns item 7.
        if (id >= 1000) return id - 1000;
        // A negated id asks for information instead of choosing: -1007 gives -1000 + 1007 = 7, and
        // the list returns once that box closes.
        if (id <= -1000) iteminfobox(-1000 - id);
    }
}
