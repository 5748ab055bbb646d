// The spell table. Its rows come with the spells; until then it holds only the end record.
#include "magic/spell.h"

#include <strings.h>

#include "world/item.h"
#include "world/unit.h"

spellrec spell[MAXSPELLS] = {{"end", SPELLPATH_END, SPELLPATH_END, SPELLPATH_END, SPELLPATH_END, 0}};

i32 spellname2nbr(const char* name) {
    for (i32 i = 0; i < MAXSPELLS && spell[i].path != SPELLPATH_END; i++)
        if (spell[i].name && name && strcasecmp(spell[i].name, name) == 0) return i;
    Dbg_printf0("*** No spell called %s\n", name ? name : "");
    return -1;
}

i32 getunititemspell(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS || unit[unr].hp <= 0) return -1;
    for (i16 it : unit[unr].items) {
        if (!itemvalid(it) || item[it].spellmode != SPELLMODE_CAST) continue;
        i32 s = spellname2nbr(item[it].spell);
        if (s >= 0) return s;
        Dbg_printf0("*** no spell called %s\n", item[it].spell ? item[it].spell : "");
    }
    return -1;
}
