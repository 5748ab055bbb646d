// Agartha.
#include "worldgen/agartha.h"

#include "world/portalnr.h"

#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/portal.h"
#include "worldgen/randloc.h"
#include "worldgen/sea.h"
#include "worldgen/temperaturemap.h"

namespace {

// Builds the underground in two stages. The first copies the outline of the main world's Void and
// Deep Sea, fills the rest with Cave Wall and hollows it by marking squares first and changing
// their terrain afterwards. The second scatters features over the ground the caves opened, so it
// must run after the first. Both stages share the plane table and the square grid, and pits link
// the two planes by one portal number written on both squares.
constexpr i32 MARK_SMALLCAVES = 200;
constexpr i32 MARK_CAVERN = 201;

// Fungus Forest for 0, Crystal Forest for 1 of GFARAND(2).
i32 undergroundforest() { return GFARAND(2) == 0 ? TERR_FUNGUSFOREST : TERR_CRYSTALFOREST; }

// A deposit by GFARAND(9): four gem deposits, iron, silver, gold.
i32 deepdeposit() {
    // Rolls 0 to 3 of nine give gems, 4 and 5 iron, 6 and 7 silver, 8 gold. The second draw is
    // added to the first gem terrain, so the four gem terrains must stay consecutive.
    i32 r = GFARAND(9);
    if (r <= 3) return TERR_DEEPEARTHGEMDEPOSIT + GFARAND(4);
    if (r <= 5) return TERR_DEEPEARTHIRONDEPOSIT;
    if (r <= 7) return TERR_DEEPEARTHSILVERDEPOSIT;
    return TERR_DEEPEARTHGOLDDEPOSIT;
}

}  // namespace

i32 addagarthaplane() {
    const planerec& main = plane[PLANE_ORVANDE];
    i32 pn = addplane("Agartha", main.w, main.h);
    // The later stage looks the plane up by PLANE_AGARTHA, not by the returned number, so the two
    // must agree.
    bug2(pn != PLANE_AGARTHA, "wrong agartha plane");
    const planerec& p = plane[pn];
    Dbg_printf("creating agartha %d,%d %dx%d\n", p.x, p.y, p.w, p.h);
    for (i32 y = 0; y < main.h; y++)
        for (i32 x = 0; x < main.w; x++) {
            i32 t = getterrain(main.x + x, main.y + y);
            putterrain(p.x + x, p.y + y, t == TERR_VOID || t == TERR_DEEPSEA ? t : TERR_CAVEWALL);
        }
    i32 x = -1, y = -1;
    for (i32 tries = 0; tries < 10; tries++)
        if (randomclusterloc(pn, TERR_CAVEWALL, 9, &x, &y)) break;
    // x still at -1 means no site was found in ten tries, and the map goes without the large
    // cavern.
    if (x >= 0) {
        i32 size = dice(4, 2) + 25;
        markmapcave(x, y, TERR_CAVEWALL, size, MARK_CAVERN);
        mapmarkchangeterr(MARK_CAVERN, TERR_CAVEWALL, TERR_CAVERNGROUND);
    }
    // One small cave per 120 squares plus a die: 12,000 squares give 100 and the roll.
    i32 n = (p.w * p.h) / 120 + die(6);
    for (i32 i = 0; i < n; i++)
        if (randomclusterloc(pn, TERR_CAVEWALL, 9, &x, &y)) markmapcave(x, y, -1, dice(4, 2), MARK_SMALLCAVES);
    // Only Cave Wall is changed, so marks that run into the large cavern, the Void or Deep Sea
    // leave those squares alone.
    mapmarkchangeterr(MARK_SMALLCAVES, TERR_CAVEWALL, TERR_ROCKGROUND);
    settemperature(p.x, p.y, p.w, p.h);
    maybefloodplane(pn);
    return pn;
}

i32 agarthaplanespecterr() {
    const planerec& p = plane[PLANE_AGARTHA];
    Dbg_printf("creating agartha spec terr %d,%d %dx%d\n", p.x, p.y, p.w, p.h);
    i32 x, y;
    if (randomlocation2(PLANE_AGARTHA, 0, 0, 1, TERR_CAVERNGROUND, -1, &x, &y)) putterrain(x, y, TERR_LAKE);
    if (randomlocation2(PLANE_AGARTHA, 0, 0, 1, TERR_CAVERNGROUND, -1, &x, &y)) putterrain(x, y, TERR_GRANITECITADEL);
    if (GFARAND(100) < 30 && randlocnear(PLANE_AGARTHA, TERR_CAVEWALL, TERR_ROCKGROUND, 2, 3, &x, &y))
        putterrain(x, y, TERR_SEALEDCHAMBER);
    // Terrain is read as each square is reached, so ground already covered by a spreading forest
    // is not rolled again.
    for (y = p.y; y < p.y + p.h; y++)
        for (x = p.x; x < p.x + p.w; x++) {
            i32 t = getterrain(x, y);
            if (t == TERR_CAVERNGROUND) {
                if (GFARAND(100) < 20) {
                    putterrain(x, y, undergroundforest());
                    spreadterrain(x, y, 3, TERR_CAVERNGROUND);
                }
            } else if (t == TERR_ROCKGROUND) {
                // Forest takes 5 in 100; the second roll applies to the other 95, so deposits come
                // to about 7.6 in 100.
                if (GFARAND(100) <= 4)
                    putterrain(x, y, undergroundforest());
                else if (GFARAND(100) < 8)
                    putterrain(x, y, deepdeposit());
            }
        }
    // Two pits, each tried once: only over a small cave does the pit reach Agartha.
    for (int pit = 0; pit < 2; pit++) {
        randomlocation2(PLANE_ORVANDE, 1, 1, 1, -1, -1, &x, &y);
        i32 ax = x, ay = y;
        planeshiftcoords(PLANE_AGARTHA, &ax, &ay);
        // Rock Ground comes from the small caves, so a pit over solid wall, the large cavern, or a
        // forest or deposit just placed is dropped.
        if (getterrain(ax, ay) != TERR_ROCKGROUND) continue;
        // A number no other group carries, so the two pits never merge into one group.
        i32 nr = newportalnumber();
        // Tested before any square is touched, so running out of numbers leaves both planes
        // unchanged.
        if (nr < 0) continue;
        putterrain(x, y, TERR_PIT);
        square[x][y].portal = static_cast<i16>(nr);
        square[ax][ay].portal = static_cast<i16>(nr);
    }
    return PLANE_AGARTHA;
}
