// Spell table queries, the magic path names and a unit's level in its paths.
#include "magic/spell.h"

#include <strings.h>

#include <algorithm>
#include <string>

#include "base/dbg.h"
#include "base/random.h"
#include "world/weapon.h"
#include "gui/dialogs.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Keeps the spell table in play and answers questions about it and about the units that use it.
// The table is filled from the shipped rows during static initialisation, and the searches by
// name, path and level walk it from row 0 until endofspells stops them. A unit's level in a path
// comes from the spell slots among its type's attacks, with the unit's own boost added on top; the
// number of spells it should memorise follows from that level.
spellrec spell[MAXSPELLS];

void resetspells() {
    // Clears all 1000 rows before copying, so nothing added behind the shipped rows survives a
    // reset.
    std::fill(std::begin(spell), std::end(spell), spellrec{});
    std::copy(shippedspells().begin(), shippedspells().end(), spell);
}

// The table is in play from the start.
static const bool spellsfilled = (resetspells(), true);

// Indexed by path number, so the order is fixed: entry 18, for example, must stay the name of path
// 18.
const char* const pathname[MAXPATH + 1] = {
    "nopath",          "Infernal Magic",  "Elemental Magic", "Pyromancy",     "Hydromancy",    "Storm Magic",
    "Geomancy",        "Hedge Magic",     "Unlife",          "Dark Magic",    "Foul Magic",    "Blood Magic",
    "Crystal Sorcery", "Garnet Sorcery",  "Jade Sorcery",    "Onyx Sorcery",  "White Magic",   "Spiritism",
    "Fortune Magic",   "Solar Magic",     "Mysticism",       "Serpent Magic", "Golden Magic",  "Iron Arcana",
    "Kuro Do",         "Prayers",         "Enchantment",     "Frost Magic",   "Dark Prayers",  "Wizardry",
    "Shamanism",       "War and the Sun", "Night",           "Rain",          "Bloody Mother", "Nahualli Magic",
    "Command",         "Black Magic",     "Necromancy",      "Druidism",      "Witchery",      "Troll Magic",
    "Void Magic",      "Illusionism",     "Sage Magic",      "Dwarf Magic",   "Maladies",      "Beast Wards",
    "Warrior Wards",   "Paladin Magic",   "Famine Magic",    "High Arcana",   "Moon Magic",    "Silver Arcana",
    "Forest Magic",    "Alchemy",         "Gold Arcana",     "Metal Arcana",  "Sky",           "Death",
    "Tree Magic",      "Astrology",
};

// The bound is tested first so that spell[i] is never read past the array. An empty row also ends
// the table, because its name is null; rows behind a gap are therefore not found.
static bool endofspells(i32 i) { return i >= MAXSPELLS || spell[i].path == SPELLPATH_END || !spell[i].name; }

i32 spellname2nbr(const char* name) {
    (void)spellsfilled;
    // With duplicate names the lowest number wins. A null name matches nothing and takes the
    // failure path below.
    for (i32 i = 0; !endofspells(i); i++)
        if (name && strcasecmp(spell[i].name, name) == 0) return i;
    Dbg_printf0("*** No spell called %s\n", name ? name : "");
    return -1;
}

i32 getunititemspell(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS || unit[unr].hp <= 0) return -1;
    // An item whose spell name is not in the table is logged and passed over, so a later item can
    // still supply the spell.
    for (i16 it : unit[unr].items) {
        if (!itemvalid(it) || item[it].spellmode != SPELLMODE_CAST) continue;
        i32 s = spellname2nbr(item[it].spell);
        if (s >= 0) return s;
        Dbg_printf0("*** no spell called %s\n", item[it].spell ? item[it].spell : "");
    }
    return -1;
}

// Every bit of specmask must be present, so a mask of 0 accepts any spell.
static bool spellmatches(i32 i, i32 path, i32 level, i32 specmask) {
    return spell[i].path == path && (level == -1 || spell[i].level == level) && (spell[i].spec & specmask) == specmask;
}

i32 getrandomspell(i32 path, i32 level, i32 specmask) {
    if (path < 0) return -1;
    i32 n = 0;
    for (i32 i = 0; !endofspells(i); i++)
        if (spellmatches(i, path, level, specmask)) n++;
    if (n == 0) return -1;
    // Draws a position among the n matches, and the second pass counts down to it: with k = 1 the
    // first match lowers k to 0 and the second is returned. Both passes must use the same test, or
    // the draw could miss.
    i32 k = GFARAND(n);
    for (i32 i = 0; !endofspells(i); i++)
        if (spellmatches(i, path, level, specmask) && k-- == 0) return i;
    return -1;
}

i32 nofpathspells(i32 path, i32 level) {
    i32 n = 0;
    for (i32 i = 0; !endofspells(i); i++)
        if ((path == -1 || spell[i].path == path) && (level == -1 || spell[i].level == level)) n++;
    return n;
}

i32 getpathboost(i32 unr, i32 path) {
    if (!unitinuse(unr)) return 0;
    // The result can be negative: a feeble-minded unit without other boosts gets -1.
    i32 b = getunitfx(unr, fx_magicboost, 1);
    if (findunitfx(unr, fx_pathboost, path)) b++;
    if (getaff(unr) & AFF_FEEBLEMINDED) b--;
    return b;
}

// The largest slot level of the type's spell slots of that path (-1 any), with the boost added; -1 without one.
static i32 bestslot(i32 unr, i32 path, bool boosted) {
    if (unr < 0 || unr >= MAXUNITS || unit[unr].mnr < 0 || unit[unr].mnr >= MAXMONSTERS) return -1;
    const monrec& m = mondata[unit[unr].mnr];
    i32 best = -1;
    for (const monattack& a : m.att) {
        // A kind below 1 ends the attack list, so slots behind it do not count.
        if (a.kind < 1) break;
        if (!isspellslot(a.kind) || (path != -1 && a.weapon != path)) continue;
        // The boost is added only to slots the type has, so it never opens a new path. A slot of 2
        // with a boost of 1 gives 3.
        i32 l = static_cast<i32>(a.bonus) + (boosted ? getpathboost(unr, path) : 0);
        best = std::max(best, l);
    }
    return best;
}

// Turns the -1 for no slot, and any level pushed below zero, into 0.
i32 getpathlevel(i32 unr, i32 path) { return std::max(0, bestslot(unr, path, true)); }

i32 getnativepathlevel(i32 unr, i32 path) { return std::max(0, bestslot(unr, path, false)); }

i32 idealnofspells(i32 unr, i32 path) {
    i32 l = getpathlevel(unr, path);
    return l >= 1 ? l + 1 : 0;
}

i32 getmagicpath(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return -1;
    bug2(unit[unr].mnr < 0 || unit[unr].mnr >= MAXMONSTERS, "gmp");
    // Takes the first slot in attack order, even if a later one has a higher level.
    for (const monattack& a : mondata[unit[unr].mnr].att) {
        if (a.kind < 1) break;
        if (isspellslot(a.kind)) return static_cast<i32>(a.weapon);
    }
    return -1;
}

i64 getunitspellspec(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    i64 s = 0;
    for (i16 k : unit[unr].spells) {
        if (k < 0) break;
        if (k < MAXSPELLS && !endofspells(k)) s |= spell[k].spec;
    }
    return s;
}

void spellinfobox(i32 spl) {
    if (spl < 0 || spl >= MAXSPELLS) {
        Dbg_printf0("*** bad sib %d\n", spl);
        return;
    }
    const spellrec& s = spell[spl];
    if (s.weapon < 0 || s.weapon >= maxweapons || !s.name) return;
    const weaponrec& w = weapon[s.weapon];
    // The clamp keeps a path number outside 0..61 from indexing past the names.
    std::string text = std::string(pathname[std::clamp(s.path, 0, MAXPATH)]) + ", level " + std::to_string(s.level) +
                       "\n" + w.name + ", range " + std::to_string(w.range);
    // The dmg field can also hold affliction bits or a number summoned, so a damage figure is
    // shown only for the damage types let through here.
    if (w.dt <= dt_acid && w.dt != dt_fear) text += ", damage " + std::to_string(w.dmg + loword(s.dmg));
    if (s.spec & SPELLSPEC_TWOROUND) text += "\n\nThis spell takes 2 combat rounds to cast";
    if (s.spec & SPELLSPEC_BURN) text += "\n\nKnowing this spell grants the Burn Forest ability";
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    boxmsgtext(s.name, "%s", text.c_str());
}
