// The usefulness test of battle spells for target choice and casting.
#include "battle/spelluse.h"

#include <cstring>

#include "base/dbg.h"
#include "battle/battlefield.h"
#include "battle/target.h"
#include "world/weapon.h"
#include "magic/spell.h"
#include "world/monster.h"

// Looks up the spell's weapon and leaves everything except summonings to weaponisuseful; a
// summoning is decided here from the monster named after "Summon " in its weapon, without reading
// target.
i32 spellisuseful(i32 unr, i32 spl, i32 target) {
    if (unr < 0 || spl < 0 || spl >= MAXSPELLS) return -1;
    i32 w = spell[spl].weapon;
    if (w < 0 || w >= maxweapons) return -1;
    if (weapon[w].dt != dt_summon) return weaponisuseful(unr, 3, w, spell[spl].dmg, target);
    const char* name = weapon[w].name;
    if (std::strncmp(name, "Summon ", 7) != 0) return 1;
    i32 m = monname2nbr(name + 7, 0);
    // An unknown monster name passes as useful.
    if (m < 0 || summonedmons[m] >= 0) return 1;
    Dbg_printf2("spell '%s' not useful, out of monsters (%d=%d)\n", name, m, summonedmons[m]);
    return 0;
}
