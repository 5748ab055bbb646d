// Damage type names and the small operations on the weapon table.
#include "world/weapon.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "world/monster.h"

const char* const dmgtypename[26] = {
    "nil dmg type", "Slash damage", "Blunt damage",  "Pierce damage", "Fire damage", "Cold damage", "Shock damage",
    "Magic damage", "Fear effect",  "Poison damage", "Acid damage",   "release",     "aff",         "ben",
    "charm",        "poly",         "sleep",         "paralyze",      "summon",      "enslave",     "swallow",
    "mirror",       "corrupt",      "banishment",    "dt...",         "dt...",
};

// The index of the end record is also the number of weapons in use; -1 means that no slot carries
// the end mode.
static int findendweapon() {
    for (int i = 0; i < maxweapons; i++) {
        if (weapon[i].mode == weapon_endmode) return i;
    }
    return -1;
}

i32 newweapon(const char* name) {
    if (!name) name = "";
    int n = findendweapon();
    // The new weapon takes over the end record's slot n and the end moves to n + 1, which must
    // exist: with 1000 slots n = 998 still fits, n = 999 is refused.
    if (n < 0 || n + 1 > maxweapons - 1) {
        Dbg_printf0("Out of weapons '%s'\n", name);
        return -1;
    }
    // Range, initiative and the missile fields keep what the end record held.
    weaponrec& w = weapon[n];
    snprintf(w.name, sizeof w.name, "%s", name);
    w.mode = 1;
    w.dt = dt_pierce;
    w.dmg = 0;
    w.aoe = 1;
    w.flags = 0;
    w.flags2 = 0;
    w.hitfx = -1;
    w.hitsnd = 1;
    w.next = -1;
    w.nextdmg = 0;
    // Setting w.mode erased the old end mark, so a new one must follow for findendweapon and
    // weaponname2nbr to stop at.
    weaponrec& end = weapon[n + 1];
    snprintf(end.name, sizeof end.name, "end");
    end.mode = weapon_endmode;
    end.next = -1;
    return n;
}

void addweapon(i32 mnr, i32 kind, i32 weapon, i32 bonus) {
    if (mnr < 0 || kind < 0 || weapon < 0 || bonus < 0 || mnr >= MAXMONSTERS) return;
    monattack* att = mondata[mnr].att;
    for (int slot = 0; slot < MONATTACKS; slot++) {
        if (att[slot].kind != 0) continue;
        att[slot].kind = kind;
        att[slot].weapon = weapon;
        att[slot].bonus = bonus;
        // Ends the list again in case the next slot held an old kind; after the last slot there is
        // nothing to end.
        if (slot + 1 < MONATTACKS) att[slot + 1].kind = 0;
        return;
    }
}

i32 weaponname2nbr(const char* name) {
    if (!name) return -1;
    // The mode is tested before the name, so neither the end record's "end" nor names behind it
    // can match.
    for (int i = 0; i < maxweapons && weapon[i].mode != weapon_endmode; i++) {
        if (strcasecmp(weapon[i].name, name) == 0) return i;
    }
    return -1;
}
