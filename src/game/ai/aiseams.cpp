// Stand-ins for the computer player's services that other work builds (see aiseams.h).
#include "game/ai/aiseams.h"

#include "battle/strength.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "world/followers.h"
#include "world/planes.h"
#include "world/predicates.h"
#include "world/unit.h"

// Gives the computer player's services a minimal form: buying, trading, rituals, special powers
// and the start guard do nothing, while the army functions work on the unit records. airallymen
// lets aipickupunit judge each unled unit on the commander's square and links the accepted ones
// through their following field.
void airecruit(i32) {}
void aisetuptrade(i32) {}
void airituals(i32) {}
void computerspec(i32) {}
void createaiguard(i32, i32) {}

i32 worldsstrongestarmy(i32 p) {
    i32 best = 0;
    for (i32 c = 0; c <= lastcom(); c++) {
        const i32 u = com2unit(c);
        if (u < 0 || unit[u].hp <= 0 || unit[u].owner == p || unit[u].owner < 0 || unit[u].owner > 15) continue;
        if (coord2plane(unit[u].x, unit[u].y) != PLANE_ORVANDE) continue;
        // Each commander's army is measured alone, so two armies on one square are not added
        // together.
        const i32 s = manstrength(u) + followerstrength(c);
        if (s > best) best = s;
    }
    return best;
}

i32 aipickupunit(i32 cnr, i32 unr) {
    const i32 u = com2unit(cnr);
    if (u < 0 || unr < 0 || unr > lastunit() || unit[unr].owner != unit[u].owner) return 0;
    return isstationary(unr) ? 0 : 1;
}

void airallymen(i32 cnr) {
    const i32 u = com2unit(cnr);
    if (u < 0 || unit[u].hp <= 0 || isstationary(u)) return;
    const i32 x = unit[u].x, y = unit[u].y;
    for (i32 f = 0; f <= lastunit(); f++)
        if (f != u && unitishere(f, x, y) && unit[f].following < 0 && unit2com(f) < 0 && aipickupunit(cnr, f) > 0)
            unit[f].following = cnr;
    // Must come after the loop, once the links have changed.
    flushcomunitcache(cnr);
}

i32 airitualtreq(i32) { return -1; }
i32 airituallevel(i32) { return 0; }
i32 aicanpayritual(i32, i32) { return 0; }
i32 aisquarelibrary(i32, i32) { return 0; }
