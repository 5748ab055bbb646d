// The description table and its look-ups. The texts live in the descr_*.inc files, each a run of
// string literals pasted into the one table here in a fixed order: the order decides which key a
// prefix look-up meets first, so the ability labels come before the monster names.
#include "world/descr.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "world/monster.h"

// clang-format off
const char* const descr[] = {
    "No description",
#include "world/descr_societies.inc"
#include "world/descr_abilities.inc"
#include "world/descr_classes.inc"
#include "world/descr_powers.inc"
#include "world/descr_rituals.inc"
#include "world/descr_items.inc"
#include "world/descr_monsters_humans.inc"
#include "world/descr_monsters_barbarians.inc"
#include "world/descr_monsters_tribes.inc"
#include "world/descr_monsters_hoburgs.inc"
#include "world/descr_monsters_nature.inc"
#include "world/descr_monsters_swamp.inc"
#include "world/descr_monsters_deep.inc"
#include "world/descr_monsters_underground.inc"
#include "world/descr_monsters_undead.inc"
#include "world/descr_monsters_demons.inc"
#include "world/descr_monsters_elementals.inc"
#include "world/descr_monsters_constructs.inc"
#include "world/descr_monsters_holy.inc"
#include "world/descr_monsters_illusions.inc"
#include "world/descr_monsters_bakemono.inc"
    ":end",
};
// clang-format on

const i32 descrcount = static_cast<i32>(sizeof descr / sizeof descr[0]);

namespace {

// From the key line at i over the rest of its run to the run's text; 0 when ":end" comes first.
i32 runtext(i32 i) {
    while (descr[i][0] == ':') {
        if (strcmp(descr[i], ":end") == 0) return 0;
        i++;
    }
    return i;
}

// The text of the first key line agreeing with key in its first n characters (n < 0: the whole
// key), case ignored; 0 when none.
i32 findkey(const char* key, i32 n) {
    for (i32 i = 0; strcmp(descr[i], ":end") != 0; i++) {
        if (descr[i][0] != ':') continue;
        if (n < 0 ? strcasecmp(descr[i] + 1, key) != 0 : strncasecmp(descr[i] + 1, key, static_cast<size_t>(n)) != 0)
            continue;
        return runtext(i);
    }
    return 0;
}

}  // namespace

i32 getdescr(const char* key) { return findkey(key, -1); }

i32 getdescr2(const char* a, const char* b) {
    char key[200];
    snprintf(key, sizeof key, "%s %s", a, b);
    return getdescr(key);
}

i32 getdescrfuzzy(const char* key) {
    i32 d = getdescr(key);
    if (d > 0) return d;
    for (i32 n : {15, 12, 9, 6, 3}) {
        d = findkey(key, n);
        if (d > 0) return d;
    }
    return 0;
}

i32 getmondescr(i32 mnr) {
    char key[200];
    snprintf(key, sizeof key, "mon%d", mnr);
    i32 d = getdescr(key);
    if (d > 0) return d;
    if (mnr < 0 || mnr >= MAXMONSTERS) return 0;
    const char* name = mondata[mnr].name;
    i32 n = 0;
    for (i32 m = mnr - 1; m >= 0 && strcmp(mondata[m].name, name) == 0; m--) n++;
    snprintf(key, sizeof key, "+%d %s", n, name);
    d = getdescr(key);
    if (d > 0) return d;
    return getdescr(name);
}
