// Item use by computer players: spell scrolls.
#include "world/itemuse.h"

#include "world/item.h"
#include "world/monster.h"
#include "world/rulehooks.h"
#include "world/unit.h"
#include "world/orders.h"

// Lets a computer player's commander learn spells from carried items. useallmagicitems walks the
// eight slots, usefulmagicitem filters each item, and usemagicitem teaches and may empty the slot.
// Both rely on unitmagicpath, which takes the path from the first spell attack before any entry of
// kind 0.
i32 unitmagicpath(i32 unr) {
    const i32 m = getmnr(unr);
    if (m < 0 || m >= MAXMONSTERS) return -1;
    for (const monattack& a : mondata[m].att) {
        if (a.kind == 0) break;
        if (a.kind == ATTACK_SPELL) return static_cast<i32>(a.weapon);
    }
    return -1;
}

i32 usefulmagicitem(i32 unr, i32 item) {
    if (item < 0) return 0;
    if (getitemfx(item, fx_spellscroll1) <= 0 && getitemfx(item, fx_usable) <= 0) return 0;
    // Being usable is not enough: fx_usable without a scroll effect gives 0.
    const bool teaches = getitemfx(item, fx_spellscroll1) > 0 || getitemfx(item, fx_spellscroll2) > 0 ||
                         getitemfx(item, fx_spellscroll3) > 0;
    return teaches && unitmagicpath(unr) >= 0 ? 1 : 0;
}

i32 usemagicitem(i32 unr, i32 item) {
    orderscope order(unitowner(unr));
    const i32 path = unitmagicpath(unr);
    const i32 codes[3] = {fx_spellscroll1, fx_spellscroll2, fx_spellscroll3};
    for (i32 level = 1; level <= 3; level++) {
        const i32 n = getitemfx(item, codes[level - 1]);
        // The effect's value is a count: fx_spellscroll2 at 2 calls the hook twice with level 2.
        for (i32 k = 0; k < n; k++)
            if (path >= 0) hook_learnnewspell(unr, path, level);
    }
    if (getitemfx(item, fx_spellscroll1) >= 1 && unitinuse(unr))
        for (i32 s = 0; s < 8; s++)
            if (unit[unr].items[s] == item) {
                unit[unr].items[s] = -1;
                return s;
            }
    return -1;
}

i32 useallmagicitems(i32 cnr) {
    const i32 u = com2unit(cnr);
    if (!unitinuse(u)) return 0;
    i32 n = 0;
    for (i32 s = 0; s < 8; s++) {
        const i32 it = unit[u].items[s];
        if (it >= 0 && usefulmagicitem(u, it)) {
            usemagicitem(u, it);
            n++;
        }
    }
    return n;
}
