// The enchantment table and its look-ups by square.
#include "magic/enchant.h"

#include "base/dbg.h"
#include "base/platform.h"
#include "magic/ritual.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/orders.h"
#include "worldgen/plane.h"

enchrec ench[MAXENCH];
i32 highestench = -1;

i32 lastench() { return highestench < MAXENCH ? highestench : MAXENCH - 1; }

static bool enchanted(i32 x, i32 y) { return onmap(x, y) && (square[x][y].spec & SPEC_ENCHANTED); }

i32 newench(i32 unr, i32 kind, i32 x, i32 y, i32 extra, i32 power, i32 rnr) {
    if (kind < 1) return -1;
    Dbg_printf("newench %d at %d,%d\n", kind, x, y);
    // A square off the map (a client may ask for any) gets nothing: only global ones lie nowhere.
    if (!(x == -2 && y == -2) && !onmap(x, y)) return -1;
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

i32 enchroom() {
    for (i32 i = 0; i <= lastench(); i++)
        if (ench[i].kind == 0) return 1;
    return highestench + 1 < MAXENCH ? 1 : 0;
}

i32 countsquareench(i32 owner, i32 kind, i32 x, i32 y) {
    if (x != -999 && x != -2 && !enchanted(x, y)) return 0;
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
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            // Only a marked square is written: the rest of the grid stays clean in the cache.
            u32& spec = square[x][y].spec;
            if (spec & SPEC_ENCHANTED) spec &= ~SPEC_ENCHANTED;
        }
    for (i32 i = 0; i <= lastench(); i++) {
        const enchrec& e = ench[i];
        if (e.kind != 0 && e.x >= 0 && e.y >= 0 && onmap(e.x, e.y)) square[e.x][e.y].spec |= SPEC_ENCHANTED;
    }
}

// Clears a slot; highestench stays where it is.
static void removeench(i32 i) {
    ench[i].kind = 0;
    ench[i].x = -1;
}

void checkenchconq(i32 player, i32 x, i32 y) {
    if (!enchanted(x, y)) return;
    bool removed = false;
    for (i32 i = 0; i <= lastench(); i++) {
        enchrec& e = ench[i];
        if (e.kind == 0 || e.x != x || e.y != y || sameteam(e.owner, player)) continue;
        Dbg_printf("ceq: ench destroyed at %d,%d\n", x, y);
        removeench(i);
        removed = true;
    }
    if (removed) updatesquareenchcache();
}

i32 checkallench() {
    i32 n = 0;
    for (i32 i = 0; i <= lastench(); i++) {
        enchrec& e = ench[i];
        if (e.kind == 0 || e.x < 0 || e.y < 0 || !onmap(e.x, e.y)) continue;
        i32 o = getsquareowner(e.x, e.y);
        if (o < 0 || o == PLAYER_INDEPENDENTS || sameteam(o, e.owner)) continue;
        Dbg_printf("cae: ench destroyed at %d,%d\n", e.x, e.y);
        removeench(i);
        n++;
    }
    updatesquareenchcache();
    return n;
}

i32 getglobalenchfx(i32, i32) { return 0; }

// The ruined form of each terrain that has one (terrains first..last become to); Plain for the rest.
struct ruin {
    i16 first, last, to;
};
inline constexpr ruin ruins[] = {
    {105, 105, 73},   // Coal Mine: Hills
    {14, 15, 12},     // Iron and Silver Mine: Mountains
    {33, 34, 12},     // Gold Stream and Gold Mine: Mountains
    {2, 2, 36},       // Forest: Dead Forest
    {4, 4, 37},       // Ancient Forest: Shadow Wood
    {10, 11, 107},    // Lake: Swamp
    {132, 133, 107},  // Frozen Lake: Swamp
    {40, 43, 117},    // Gem Deposit: Desert
    {115, 115, 116},  // Jungle: Destroyed Jungle
    {170, 173, 68},   // Deep Sea Gem Deposit: Deep Sea
    {174, 177, 47},   // Deep Earth Gem Deposit: Rock Ground
};

static i32 ruinedterrain(i32 t) {
    for (const ruin& r : ruins)
        if (t >= r.first && t <= r.last) return r.to;
    return 0;
}

i32 destroyterr(i32 player, i32 x, i32 y) {
    (void)player;  // the order under way sends the change for its player
    if (x < 0 || y < 0 || !onmap(x, y)) return 0;
    return alterterrainif(x, y, -1, -1, ruinedterrain(square[x][y].tnr));
}
