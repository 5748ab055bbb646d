// Nearby-terrain queries, terrain counts and the worth of owning a square.
#include "world/terrainquery.h"

#include "world/classes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/rulehooks.h"
#include "world/terrreq.h"
#include "world/square.h"
#include "world/terrain.h"

// These three are a side result of countterrain2, and so of countterrain, which calls it. Each
// call overwrites them, so read them before the next count. To learn whether a square was found,
// test the returned count or x rather than the owner, because a search for anyone copies the owner
// of the square unfiltered.
i32 countterrain_x = -1;
i32 countterrain_y = -1;
i32 countterrain_aplayer = -1;

// Owner filter of countterrainspec and findterrain: -1 anyone, -2 any slot but 16.
static bool ownedbyspec(i32 owner, i32 o) {
    // Since -1 is taken as the wildcard, a caller cannot ask for squares whose stored owner is -1.
    if (owner == -1) return true;
    // Negative owners are ruled out as well as the independents. There is no upper limit here,
    // whereas countterrain2 reads its own -2 as the range below NOFWARLORDS, so the two filters
    // are not interchangeable.
    if (owner == -2) return o >= 0 && o != PLAYER_INDEPENDENTS;
    return o == owner;
}

// Calls f(x, y) for every square of the world in use, x outer.
template <typename F>
static void eachsquare(F f) {
    // Both limits apply: the world size says which squares are in use, and MAXWORLDX and MAXWORLDY
    // bound the indices whatever that size holds. The order matters too, as countterrain2 reports
    // the first square it meets. A return inside f skips one square only and cannot end the walk.
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) f(x, y);
}

// Both masks are all-bits tests, and a mask of 0 asks nothing. With both at 0 the result is the
// number of squares with a valid terrain that pass the owner filter.
i32 countterrainspec(i32 owner, u32 mask2, u32 mask) {
    i32 n = 0;
    eachsquare([&](i32 x, i32 y) {
        i32 t = square[x][y].tnr;
        // The terrain number indexes terrdata below, so it has to be checked first; squares with a
        // bad number are skipped, not counted.
        if (!validterrain(t) || !ownedbyspec(owner, square[x][y].owner)) return;
        // The comparison with the mask itself demands every bit: mask2 = 12 counts only terrains
        // having both bit 4 and bit 8, not those with just one of them. The truth value is added
        // as 0 or 1.
        n += (terrdata[t].flags2 & mask2) == mask2 && (terrdata[t].flags & mask) == mask;
    });
    return n;
}

// Sums locally and stores both results at the end, so libraries and temples are written even when
// no square matches, and both pointers must be valid.
void countlibrariesandtemples(i32 owner, i32* libraries, i32* temples) {
    i32 l = 0, t = 0;
    eachsquare([&](i32 x, i32 y) {
        const i32 tnr = square[x][y].tnr;
        if (!validterrain(tnr) || !ownedbyspec(owner, square[x][y].owner)) return;
        const terrrec& T = terrdata[tnr];
        // The two bits are weighed separately and add up. Two squares with bit 4 and one with bit
        // 8 give 1 + 1 + 2 = 4, and a terrain with both bits would count 3.
        l += ((T.flags2 & 4) ? 1 : 0) + ((T.flags2 & 8) ? 2 : 0);
        t += (T.flags & TF_TEMPLE) ? 1 : 0;
    });
    *libraries = l;
    *temples = t;
}

i32 countterrain2(i32 owner, i32 t1, i32 t2, u32 specmask) {
    // Cleared before the walk, so that a search without a match does not leave the square of an
    // earlier call behind.
    countterrain_x = countterrain_y = countterrain_aplayer = -1;
    i32 n = 0;
    eachsquare([&](i32 x, i32 y) {
        const squarerec& s = square[x][y];
        // The terrain number is only compared here and never used as an index, so it needs no
        // validity check. A caller after a single terrain can pass it as both t1 and t2; the
        // square still counts once.
        if (s.tnr != t1 && s.tnr != t2) return;
        if ((s.spec & specmask) != specmask) return;
        // For -2 the owner must lie in 0 to NOFWARLORDS - 1; any other value except -1 must match
        // exactly.
        if (owner == -2 ? (s.owner < 0 || s.owner >= NOFWARLORDS) : (owner != -1 && s.owner != owner)) return;
        // Must run before n is raised: n is 0 only at the first match, so later matches leave the
        // recorded square alone.
        if (n == 0) {
            countterrain_x = x;
            countterrain_y = y;
            countterrain_aplayer = s.owner;
        }
        n++;
    });
    return n;
}

i32 findterrain(i32 owner, i32 t, i32* x, i32* y) {
    for (i32 i = 0; i < worldxsize && i < MAXWORLDX; i++)
        for (i32 j = 0; j < worldysize && j < MAXWORLDY; j++)
            if (square[i][j].tnr == t && ownedbyspec(owner, square[i][j].owner)) {
                *x = i;
                *y = j;
                // Leaves both loops at once, which a function passed to eachsquare could not do.
                // The walk has the same order as there, so the match has the lowest x and, within
                // that column, the lowest y.
                return 1;
            }
    return 0;
}

// A chain of independent reasons where the first that holds answers 1. The map and terrain checks
// must stay in front, because the later tests index square and terrdata.
i32 canownsquare(i32 p, i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    i32 t = square[x][y].tnr;
    if (!validterrain(t)) return 0;
    const terrrec& r = terrdata[t];
    if (isacitadel(p, x, y)) return 1;
    if (r.gold > 0 || r.res > 0) return 1;
    // From here on a yield counts only if the player can use it, unlike gold and res above, which
    // are worth having for everybody.
    if (r.fungus > 0 && usesfungus(p)) return 1;
    if (r.herbs > 0 && usesherbs(p)) return 1;
    if (r.weed > 0 && usesweed(p)) return 1;
    if (r.sacr > 0 && usessacr(p)) return 1;
    if (r.hands > 0 && useshands(p)) return 1;
    const i8* g = square[x][y].gems;
    // One positive count among the four gem types is enough; the test does not match the type
    // found on the square against the type the player uses.
    if ((g[0] > 0 || g[1] > 0 || g[2] > 0 || g[3] > 0) && (usesgems(p) || usesanygems(p))) return 1;
    if ((r.flags & (TF_OWNWORTH | TF_TEMPLE)) || (r.flags2 & (TF2_LIBRARY1 | TF2_LIBRARY2))) return 1;
    // The hook may be unset, so it is tested before the call.
    if (worldhook.countsquareench && worldhook.countsquareench(p, -1, x, y) > 0) return 1;
    // The slot indexes playerclass next, so it is range-checked here. The reasons above do not
    // depend on this check: a gold square answers 1 even for p = -1.
    if (p < 0 || p >= MAXPLAYERS) return 0;
    i32 treq = getclassfx(playerclass[p], fx_ownterrain);
    // A treq of 0 means the class names no terrain of its own. It must be excluded here, since a
    // requirement of 0 asks nothing and is no reason to own the square.
    return treq != 0 && terrreqok(treq, x, y) ? 1 : 0;
}

i32 issea(i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    const i32 t = getterrain(x, y);
    // The conditional applies to the whole or-expression, so flooding alone is enough, even on a
    // terrain without the water flag. Lakes and rivers are not singled out here as they are in
    // sealook.
    return (validterrain(t) && (terrdata[t].flags & TF_WATER)) || (square[x][y].spec & SPEC_FLOODED) ? 1 : 0;
}

i32 sealook(i32 x, i32 y) {
    // Off the map answers 1 here but 0 in issea, so a caller cannot swap one for the other at the
    // edge of the world.
    if (!onmap(x, y)) return 1;
    i32 t = getterrain(x, y);
    if (!validterrain(t)) return 1;
    // The named terrains are decided before the water flag is read, so their answer holds whatever
    // flags they carry. Flooding is not looked at: a flooded Plain, if its terrain lacks the water
    // flag, is sea to issea but not to sealook.
    if (t == TERR_RIVER || t == TERR_FROZENRIVER) return 0;
    // A range test over the four port numbers, 79 to 82, which relies on their being neighbours in
    // the terrain list.
    if (t >= TERR_PORTEAST && t <= TERR_PORTNORTH) return 1;
    if (t == TERR_LAKE || t == TERR_LAKE2) return 0;
    if (t == TERR_FERRY || t == TERR_IRONBOG || t == TERR_OASIS) return 1;
    return (terrdata[t].flags & TF_WATER) ? 1 : 0;
}

// Terrain of a square on the map that names a table row, else -1.
static i32 terrat(i32 x, i32 y) {
    i32 t = getterrain(x, y);
    // Folding every bad number into -1 lets callers test the sign before they index terrdata.
    return validterrain(t) ? t : -1;
}

// Accepts the -1 of terrat and answers false for it.
static bool water(i32 t) { return t >= 0 && (terrdata[t].flags & TF_WATER); }

i32 issaltwatersea(i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    // Comes before the lake test, so a flooded lake does count as salt water. Rivers are not
    // excluded below: one with the water flag counts too.
    if (square[x][y].spec & SPEC_FLOODED) return 1;
    i32 t = terrat(x, y);
    if (t < 0 || t == TERR_LAKE || t == TERR_LAKE2) return 0;
    return water(t) ? 1 : 0;
}

i32 issolidground(i32 x, i32 y) {
    i32 t = terrat(x, y);
    // Without terrain the answer is 0. Flooding is not examined, so flooded land still counts as
    // solid ground.
    return t >= 0 && !water(t) && t != TERR_VOID ? 1 : 0;
}

// Both halves are needed. A port or ferry without the water flag is solid ground yet looks like
// sea, and a river with the flag does not look like sea yet is not solid.
static bool land(i32 x, i32 y) { return issolidground(x, y) && !sealook(x, y); }

static i32 coast(i32 x, i32 y, i32 lx, i32 ly) {
    // Keeps one square clear on each side, so the neighbour passed as (lx, ly) is on the map. In a
    // world 50 wide, x runs from 1 to 48 and the neighbour from 0 to 49.
    if (x < 1 || x > worldxsize - 2 || y < 1 || y > worldysize - 2) return 0;
    return issea(x, y) && land(lx, ly) ? 1 : 0;
}

// The land is looked for on the side opposite the name: sea at (10, 5) with land at (9, 5) is an
// east coast. In the same way the south coast checks y - 1, so y grows towards the south.
i32 iseastcoast(i32 x, i32 y) { return coast(x, y, x - 1, y); }
i32 iswestcoast(i32 x, i32 y) { return coast(x, y, x + 1, y); }
i32 issouthcoast(i32 x, i32 y) { return coast(x, y, x, y - 1); }
i32 isnorthcoast(i32 x, i32 y) { return coast(x, y, x, y + 1); }

i32 iscoast(i32 x, i32 y) {
    // Only the four straight neighbours count; land touching at a corner makes no coast. A square
    // can be several coasts at once, such as a strait with land on both sides, and still gives 1.
    return issouthcoast(x, y) || isnorthcoast(x, y) || iswestcoast(x, y) || iseastcoast(x, y) ? 1 : 0;
}
