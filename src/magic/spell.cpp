// The spell table. Its rows come with the spells; until then it holds only the end record.
#include "magic/spell.h"

#include <strings.h>

spellrec spell[MAXSPELLS] = {{"end", SPELLPATH_END, SPELLPATH_END, SPELLPATH_END, SPELLPATH_END, 0}};

i32 spellname2nbr(const char* name) {
    for (i32 i = 0; i < MAXSPELLS && spell[i].path != SPELLPATH_END; i++)
        if (spell[i].name && name && strcasecmp(spell[i].name, name) == 0) return i;
    Dbg_printf0("*** No spell called %s\n", name ? name : "");
    return -1;
}
