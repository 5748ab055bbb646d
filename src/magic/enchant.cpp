// The enchantment table and its look-ups by square.
#include "magic/enchant.h"

#include "world/squares.h"
#include "world/unit.h"
#include "worldgen/plane.h"

enchrec ench[MAXENCH];
i32 highestench = -1;

static i32 lastench() { return highestench < MAXENCH ? highestench : MAXENCH - 1; }

static bool enchanted(i32 x, i32 y) { return onmap(x, y) && (square[x][y].spec & SPEC_ENCHANTED); }

i32 newench(i32 unr, i32 kind, i32 x, i32 y, i32 extra, i32 power, i32 rnr) {
    if (kind < 1) return -1;
    Dbg_printf("newench %d at %d,%d\n", kind, x, y);
    i32 slot = -1;
    for (i32 i = 0; i <= lastench(); i++) {
        if (ench[i].kind == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) slot = highestench + 1;
    if (slot >= MAXENCH) return -1;
    ench[slot] = {kind, unr, unitowner(unr), rnr, x, y, power, extra};
    if (x >= 0 && y >= 0 && onmap(x, y)) square[x][y].spec |= SPEC_ENCHANTED;
    if (slot > highestench) highestench = slot;
    return slot;
}

i32 countsquareench(i32 owner, i32 kind, i32 x, i32 y) {
    if (x >= 0 && y >= 0 && !enchanted(x, y)) return 0;
    i32 n = 0;
    for (i32 i = 0; i <= lastench(); i++) {
        const enchrec& e = ench[i];
        if (e.kind == 0) continue;
        if (kind != -1 && e.kind != kind) continue;
        if (owner != -1 && e.owner != owner) continue;
        bool here = x == -999 || (x == -2 ? e.x == -2 : e.x == x && e.y == y);
        if (!here) continue;
        n++;
    }
    return n;
}

// The answer of a walk over the box (columns outer, rows inner, a square replacing the best only when
// strictly nearer), found from the enchantment list instead: the nearest enchantment of the kind in
// the box, ties to the lowest column, then the lowest row. The temperature asks this for every
// square a way-finding flood meets, and the list is far shorter than the box.
i32 getclosestench(i32 kind, i32 x, i32 y, i32 r, i32* ex, i32* ey) {
    *ex = *ey = -1;
    i32 pl = coord2plane(x, y);
    if (pl < 0 || kind == 0) return 0;
    i32 best = 999999;
    for (i32 i = 0; i <= lastench(); i++) {
        const enchrec& e = ench[i];
        if (e.kind == 0 || (kind != -1 && e.kind != kind)) continue;
        const i32 sx = e.x, sy = e.y;
        if (sx < x - r || sx > x + r || sy < y - r || sy > y + r) continue;
        const i32 d2 = (sx - x) * (sx - x) + (sy - y) * (sy - y);
        if (d2 > best || (d2 == best && (sx > *ex || (sx == *ex && sy >= *ey)))) continue;
        if (!enchanted(sx, sy) || coord2plane(sx, sy) != pl) continue;
        best = d2;
        *ex = sx;
        *ey = sy;
    }
    return *ex >= 0 ? 1 : 0;
}

void updatesquareenchcache() {
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) square[x][y].spec &= ~SPEC_ENCHANTED;
    for (i32 i = 0; i <= lastench(); i++) {
        const enchrec& e = ench[i];
        if (e.kind != 0 && e.x >= 0 && e.y >= 0 && onmap(e.x, e.y)) square[e.x][e.y].spec |= SPEC_ENCHANTED;
    }
}
