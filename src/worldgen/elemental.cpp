// The Elemental Planes.
#include "worldgen/elemental.h"

#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"
#include "worldgen/temperaturemap.h"

namespace {

// Shapes four realms in a square of Void, then furnishes them and ties them to the other planes.
// Each realm is a marked walk turned into terrain, with patches laid over it and its Gateway put
// down last. Squares with the same portal number form a group, which is how a realm's centre meets
// its Gateway by the Nexus and how outside sites meet theirs. The second stage scans finished
// terrain on the main world and in Agartha, so their sites must be in place before it runs. Each
// patch has its own mark number, which keeps one terrain change from touching another's squares.
constexpr i32 MARK_FIRE = 301;
constexpr i32 MARK_AIR = 302;
constexpr i32 MARK_WATER = 303;
constexpr i32 MARK_EARTH = 304;
constexpr i32 MARK_EARTHCAVES = 305;
constexpr i32 MARK_FROZEN = 306;
constexpr i32 MARK_MAGMA = 307;
constexpr i32 MARK_SMALLMAGMA = 308;

constexpr i32 ELEMENTALSIZE = 64;

// Called once for each end with the same nr. The grid is indexed directly, hence the map test
// before the portal is written.
void putgateway(i32 x, i32 y, i32 nr) {
    putterrain(x, y, TERR_GATEWAY);
    if (onmap(x, y)) square[x][y].portal = static_cast<i16>(nr);
}

// A realm's main body: a walk of 200 squares that stays inside the Void, turned into terrain t.
void realmbody(i32 x, i32 y, i32 mark, i32 t) {
    // Walking only Void keeps realms apart: squares an earlier realm has turned into its own
    // terrain are closed to a later one.
    markmapcave(x, y, TERR_VOID, 200, mark);
    mapmarkchangeterr(mark, TERR_VOID, t);
}

// The gates from the main world and Agartha into the realms, by the site's second flag word; the
// first bit that a terrain has decides.
struct realmgate {
    u32 flag;
    i32 partner;     // terrain of the Gateway's square in the realm
    i32 changeable;  // the partner square must be changeable
    i32 nr;
    const char* log;
};
// Row order is the priority: a terrain with both the fire and earth bits gets a fire gate. Each
// log text takes five numbers: the terrain, the site and the partner square.
constexpr realmgate realmgates[] = {
    {TF2_FIREGATE, TERR_FLAMES, 1, PORTAL_FIREGATE, "firegate %d  %d,%d <-> %d,%d\n"},
    {TF2_WATERGATE, TERR_DEEPSEA, 0, PORTAL_WATERGATE, "watergate %d  %d,%d <-> %d,%d\n"},
    {TF2_EARTHGATE, TERR_ROCKGROUND, 1, PORTAL_EARTHGATE, "earthgate %d  %d,%d <-> %d,%d\n"},
    {TF2_AIRGATE, TERR_CLOUDS, 1, PORTAL_AIRGATE, "airgate %d  %d,%d <-> %d,%d\n"},
};

}  // namespace

i32 addelementalplane() {
    i32 pn = addplane("Elemental Planes", ELEMENTALSIZE, ELEMENTALSIZE);
    bug2(pn != PLANE_ELEMENTAL, "wrong elemental plane");
    const planerec& p = plane[pn];
    const i32 x0 = p.x, y0 = p.y;
    Dbg_printf("creating elemental plane %d,%d %dx%d\n", p.x, p.y, p.w, p.h);
    for (i32 x = x0; x < x0 + p.w; x++)
        for (i32 y = y0; y < y0 + p.h; y++) putterrain(x, y, TERR_VOID);

    // Fire, with a large magma patch south of its centre and a few small ones around it.
    realmbody(x0 + 20, y0 + 20, MARK_FIRE, TERR_FLAMES);
    // Unlike the realm body, this patch is not held to one terrain.
    markmapcave(x0 + 20, y0 + 26, -1, 33, MARK_MAGMA);
    mapmarkchangeterr(MARK_MAGMA, -1, TERR_MAGMA);
    i32 n = die(6) + 3;
    for (i32 i = 0; i < n; i++) {
        // Offsets run from -7 to 6 around the centre. Separate declarations fix the order of the
        // draws, which function arguments would not.
        i32 dx = GFARAND(14), dy = GFARAND(14), size = die(4);
        markmapcave(x0 + 20 + dx - 7, y0 + 20 + dy - 7, -1, size, MARK_SMALLMAGMA);
    }
    mapmarkchangeterr(MARK_SMALLMAGMA, -1, TERR_MAGMA);
    // Placed after the magma, which could otherwise cover the centre: dx and dy of 7 start a patch
    // right on it.
    putgateway(x0 + 20, y0 + 20, PORTAL_FIRE);

    realmbody(x0 + 44, y0 + 20, MARK_AIR, TERR_CLOUDS);
    putgateway(x0 + 44, y0 + 20, PORTAL_AIR);

    // Earth, hollowed by small caves.
    realmbody(x0 + 20, y0 + 44, MARK_EARTH, TERR_CAVEWALL);
    // These caves supply the realm's Rock Ground, which the granite citadels, the crystal forests
    // and the earth gates all look for later.
    for (i32 i = 0; i < 15; i++) {
        i32 dx = GFARAND(14), dy = GFARAND(14), size = die(6) + 1;
        markmapcave(x0 + 20 + dx - 7, y0 + 44 + dy - 7, -1, size, MARK_EARTHCAVES);
    }
    mapmarkchangeterr(MARK_EARTHCAVES, -1, TERR_ROCKGROUND);
    putgateway(x0 + 20, y0 + 44, PORTAL_EARTH);

    // Water, with a patch of ice inside the deep sea.
    realmbody(x0 + 44, y0 + 44, MARK_WATER, TERR_DEEPSEA);
    // Held to Deep Sea, so the ice cannot spill into the Void.
    markmapcave(x0 + 46, y0 + 46, TERR_DEEPSEA, 33, MARK_FROZEN);
    mapmarkchangeterr(MARK_FROZEN, TERR_DEEPSEA, TERR_FROZENWASTE);
    putgateway(x0 + 44, y0 + 44, PORTAL_WATER);

    // The Gateways stand diagonally off the Nexus, each towards its realm: fire, centred at (20,
    // 20), gets (31, 31).
    const i32 cx = x0 + 32, cy = y0 + 32;
    putterrain(cx, cy, TERR_NEXUS);
    putgateway(cx - 1, cy - 1, PORTAL_FIRE);
    putgateway(cx + 1, cy + 1, PORTAL_WATER);
    putgateway(cx + 1, cy - 1, PORTAL_AIR);
    putgateway(cx - 1, cy + 1, PORTAL_EARTH);
    settemperature(p.x, p.y, p.w, p.h);
    return pn;
}

i32 elementalplanespecterr() {
    const planerec& p = plane[PLANE_ELEMENTAL];
    Dbg_printf("creating elemental spec terr %d,%d %dx%d\n", p.x, p.y, p.w, p.h);
    struct citadel {
        i32 t, on;
    };
    // clang-format off
    constexpr citadel citadels[] = {
        {TERR_GRANITECITADEL2, TERR_ROCKGROUND}, {TERR_GRANITECITADEL3, TERR_ROCKGROUND},
        {TERR_FIRECITADEL, TERR_FLAMES}, {TERR_FIRECITADEL2, TERR_FLAMES}, {TERR_FIRECITADEL3, TERR_MAGMA},
        {TERR_CORALCITADEL, TERR_DEEPSEA}, {TERR_CORALCITADEL2, TERR_DEEPSEA}, {TERR_CORALCITADEL3, TERR_DEEPSEA},
        {TERR_FIMBULFORTRESS, TERR_FROZENWASTE},
        {TERR_CLOUDCITADEL, TERR_CLOUDS}, {TERR_CLOUDCITADEL2, TERR_CLOUDS}, {TERR_CLOUDCITADEL3, TERR_CLOUDS},
    };
    // clang-format on
    for (const citadel& c : citadels) {
        i32 x, y;
        if (randloc(PLANE_ELEMENTAL, c.on, &x, &y)) putterrain(x, y, c.t);
    }
    for (i32 y = p.y; y < p.y + p.h; y++)
        for (i32 x = p.x; x < p.x + p.w; x++) {
            i32 t = getterrain(x, y);
            if (t == TERR_CLOUDS && GFARAND(100) < 10) {
                putterrain(x, y, TERR_CLOUDFOREST);
                spreadterrain(x, y, die(3), TERR_CLOUDS);
            } else if (t == TERR_ROCKGROUND && GFARAND(100) < 10) {
                putterrain(x, y, TERR_CRYSTALFOREST);
            }
        }

    // The main world and Agartha together, columns outer.
    const i32 lastx = plane[PLANE_AGARTHA].x + plane[PLANE_AGARTHA].w;
    for (i32 x = plane[PLANE_ORVANDE].x; x < lastx; x++)
        for (i32 y = 0; y < plane[PLANE_ORVANDE].h; y++) {
            i32 t = getterrain(x, y);
            // Guards the index into terrdata.
            if (!validterrain(t)) continue;
            for (const realmgate& g : realmgates) {
                if (!(terrdata[t].flags2 & g.flag)) continue;
                i32 gx, gy;
                i32 found = randomlocation2(PLANE_ELEMENTAL, 0, 0, g.changeable, g.partner, -1, &gx, &gy);
                Dbg_printf(g.log, t, x, y, gx, gy);
                if (found) {
                    // The partner square stops being the searched terrain, so the next site finds
                    // another. Sites of one kind share a number: two fire sites and their two
                    // Gateways all carry PORTAL_FIREGATE.
                    putgateway(gx, gy, g.nr);
                    square[x][y].portal = static_cast<i16>(g.nr);
                }
                // Leaves even when no partner was found, so a site never falls back to a second
                // realm.
                break;
            }
        }
    return PLANE_ELEMENTAL;
}
