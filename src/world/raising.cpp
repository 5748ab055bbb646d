// Raising the dead of a square.
#include "world/raising.h"

#include <cstdio>

#include "base/dbg.h"
#include "base/maths.h"
#include "base/random.h"
#include "world/deadgems.h"
#include "world/monthly.h"
#include "world/names.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/terrainnumbers.h"
#include "world/unit.h"
#include "world/orders.h"

// The caster's unit and square: 1 when it has a unit with an owner standing on the map.
static bool castersquare(i32 cnr, i32* u, i32* x, i32* y) {
    *u = cominuse(cnr) ? com[cnr].unr : -1;
    // On this path x and y stay unset, so callers must return without reading them.
    if (*u < 0 || *u >= MAXUNITS) return false;
    *x = unit[*u].x;
    *y = unit[*u].y;
    return *x >= 0 && *y >= 0 && unit[*u].owner >= 0;
}

i32 raisedead(i32 cnr) {
    Dbg_printf("raisedead %s\n", fullcomname(cnr));
    i32 u, x, y;
    if (!castersquare(cnr, &u, &x, &y)) return -1;
    const i32 h = getdead(x, y, DEAD_HUMAN), l = getdead(x, y, DEAD_SMALL);
    if (h + l < 1) {
        Dbg_printf("no dead\n");
        return 0;
    }
    // GFARAND(n) draws from 0 to n - 1, so a stays below h and b takes 1 up to what is left. With
    // h = 10, a = 4 and a second draw of 2, b is 3: 7 corpses rise and 3 remain. The sum cannot
    // exceed the corpses present.
    i32 a = GFARAND(h), b = h - a > 0 ? GFARAND(h - a) + 1 : 0;
    i32 c = GFARAND(l), d = l - c > 0 ? GFARAND(l - c) + 1 : 0;
    const i32 t = getterrain(x, y);
    if (t == TERR_PYRAMIDS || t == TERR_SPHINX) {
        // The Soulless are added to the Longdead, so the number raised stays the same.
        a += b;
        b = 0;
    }
    removedead(x, y, DEAD_HUMAN, a + b);
    removedead(x, y, DEAD_SMALL, c + d);
    const i32 n = a + b + c + d;
    Dbg_printf("dead to raise: %d/%d/%d/%d (sum %d)\n\n", a, b, c, d, n);
    notealteredsquare(x, y);
    char text[200];
    std::snprintf(text, sizeof text, "%d*Longdead & %d*Soulless & %d*Little Longdead & %d*Little Soulless", a, b, c, d);
    // Control 997: raised dead always obey; those that fail anyway go to the independents.
    hook_summonstr(u, 100, text, 997, 100, 0, 16);
    const i32 r = isqrt(n);
    // The cost grows with the root of the number raised: when r is 3, it is halfdie(6) + 6.
    gaininsanity(u, halfdie(2 * r) + r + 3);
    return n;
}

i32 raiseanimals(i32 cnr) {
    Dbg_printf("raiseanimals %s\n", fullcomname(cnr));
    i32 u, x, y;
    if (!castersquare(cnr, &u, &x, &y)) return -1;
    const i32 p = getdead(x, y, DEAD_ANIMAL), q = getdead(x, y, DEAD_BEAST);
    if (p + q < 1) {
        Dbg_printf("no dead animals\n");
        return 0;
    }
    // The rounded-up half is certain and the draw adds less than the other half. With p = 5 this
    // is GFARAND(2) + 3, so 3 or 4; with p = 1 it is 1.
    const i32 a = GFARAND(p / 2) + (p + 1) / 2;
    const i32 b = GFARAND(q / 2) + (q + 1) / 2;
    removedead(x, y, DEAD_ANIMAL, a);
    removedead(x, y, DEAD_BEAST, b);
    Dbg_printf("dead animals to raise: %d %d\n", a, b);
    notealteredsquare(x, y);
    // Either kind may be missing, as only their sum was tested above; a count of 0 summons
    // nothing.
    if (a > 0) hook_summoning(u, "Longdead Animal", 997, a);
    if (b > 0) hook_summoning(u, "Longdead Beast", 997, b);
    // With 7 raised, the cost is halfdie(3) + 4.
    gaininsanity(u, halfdie((a + b) / 2) + 4);
    return a + b;
}
