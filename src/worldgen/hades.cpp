// Hades and the Void.
#include "worldgen/hades.h"

#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/portal.h"
#include "worldgen/randloc.h"
#include "worldgen/temperaturemap.h"

namespace {

// mapmarks2terr takes a mark but no area, and the Inferno's marks (1 to 14 and 50) stay on their
// squares, so this number must differ from them.
constexpr i32 MARK_VOIDPLANE = 100;

// The shadow of a main-world terrain in Hades, in the order the tests are made.
i32 shadowterrain(i32 t) {
    switch (t) {
        // Open ground is caught here, so this function gives Plain only from its last line, for
        // terrain with none of the three flags tested there.
        case TERR_PLAIN:
        case TERR_TUNDRA:
        case TERR_DESERT:
        case TERR_SAVANNA:
            return TERR_SHADELAND;
        case TERR_ANCIENTFOREST:
            return TERR_SHADOWWOOD;
        case TERR_MAHARAJAPALACE:
            return TERR_JUNGLE;
        case TERR_VOID:
        case TERR_SWAMP:
        case TERR_IRONBOG:
            return t;
        case TERR_RIVER:
            return TERR_BLACKRIVER;
        default:
            break;
    }
    // An invalid number never indexes terrdata: it counts as having no flags and ends as Plain.
    // The first flag that fits decides, so terrain flagged both forest and mountain becomes Dead
    // Forest.
    u32 f = validterrain(t) ? terrdata[t].flags : 0;
    if (f & TF_WATER) return TERR_SEAOFTHEDEAD;
    if (f & TF_FOREST) return TERR_DEADFOREST;
    if (f & TF_MOUNTAIN) return TERR_MOUNTAINS;
    return TERR_PLAIN;
}

// The Hades site a main-world terrain leaves behind, or -1 to keep what the shadow copy made.
// Draws GFARAND(2) for a hamlet.
i32 hadessite(i32 t) {
    // Here t is the main world's own terrain, not its shadow, so returning t brings back a site
    // that the shadow copy had turned into something else.
    switch (t) {
        case TERR_MOUNTAINS:
        case TERR_MAGICLIBRARY:
        case TERR_IRONMINE:
        case TERR_SILVERMINE:
        case TERR_OLDBATTLEFIELD:
        case TERR_GOLDSTREAM:
        case TERR_GOLDMINE:
        case TERR_HILLS:
        case TERR_HILLS2:
        case TERR_ACADEMYOFHIGHERMAGIC:
        case TERR_PIT:
        case TERR_COALMINE:
        case TERR_GALLOWS:
        case TERR_SWAMP:
        case TERR_IRONBOG:
            return t;
        case TERR_FARM:
        case TERR_FARM2:
            return TERR_GHOSTFARM;
        case TERR_HAMLET:
        case TERR_HAMLET2:
            // Needs the two ghost hamlet terrains to have consecutive numbers.
            return TERR_GHOSTHAMLET + GFARAND(2);
        case TERR_VILLAGE:
        case TERR_MARKETVILLAGE:
            return TERR_GHOSTVILLAGE;
        case TERR_TOWN:
            return TERR_GHOSTTOWN;
        case TERR_CITY:
        case TERR_CAPITAL:
            return TERR_CITYOFTHEDEAD;
        case TERR_GUARDTOWER:
        case TERR_GUARDTOWER2:
            return TERR_DARKTOWER;
        case TERR_CASTLE:
        case TERR_OLDCASTLERUIN:
            return TERR_DARKCITADEL2;
        // The Capitolium and its districts, haunted or not, leave their ghosts in the same order.
        case TERR_CAPITOLIUM:
        case TERR_SLUMS:
        case TERR_TEMPLEDISTRICT:
        case TERR_TRADEDISTRICT:
            // Holds only while the living, haunted and ghost runs are numbered alike: the
            // Capitolium has offset 0 and becomes TERR_GHOSTCAPITOLIUM, and each district keeps
            // its distance from it.
            return TERR_GHOSTCAPITOLIUM + (t - TERR_CAPITOLIUM);
        case TERR_HAUNTEDCAPITOLIUM:
        case TERR_HAUNTEDSLUMS:
        case TERR_HAUNTEDTEMPLEDISTRICT:
        case TERR_HAUNTEDTRADEDISTRICT:
            return TERR_GHOSTCAPITOLIUM + (t - TERR_HAUNTEDCAPITOLIUM);
        default:
            return -1;
    }
}

// A square holds one signed portal number, so a second call on the same square replaces the first.
void setportal(i32 x, i32 y, i32 nr) {
    if (onmap(x, y)) square[x][y].portal = static_cast<i16>(nr);
}

}  // namespace

// Each shadow lands at the same offset from the plane's corner as its original. deathrealmspecterr
// relies on this match to put sites on the right squares.
i32 adddeathrealm() {
    const planerec& main = plane[PLANE_ORVANDE];
    i32 pn = addplane("Hades", main.w, main.h);
    bug2(pn != PLANE_HADES, "wrong hades plane");
    const planerec& p = plane[pn];
    Dbg_printf("creating Hades %d,%d %dx%d\n", p.x, p.y, p.w, p.h);
    for (i32 y = 0; y < main.h; y++)
        for (i32 x = 0; x < main.w; x++)
            putterrain(p.x + x, p.y + y, shadowterrain(getterrain(main.x + x, main.y + y)));
    settemperature(p.x, p.y, p.w, p.h);
    return pn;
}

// Reads the main world a second time, so its sites must already stand there, and adddeathrealm
// must have run first or its copy would overwrite them.
i32 deathrealmspecterr() {
    const planerec& main = plane[PLANE_ORVANDE];
    const planerec& p = plane[PLANE_HADES];
    Dbg_printf("Hades spec terr %d,%d %dx%d\n", p.x, p.y, p.w, p.h);
    // Stops at the smaller of the two sizes, so planes of unequal size never lead to a write
    // beyond Hades.
    for (i32 y = 0; y < main.h && y < p.h; y++)
        for (i32 x = 0; x < main.w && x < p.w; x++) {
            i32 t = getterrain(main.x + x, main.y + y);
            i32 site = hadessite(t);
            if (site < 0) continue;
            Dbg_printf("Hades spec changed terr %d -> %d\n", t, site);
            putterrain(p.x + x, p.y + y, site);
        }
    i32 x, y;
    // Both searches come after the mirroring, which could otherwise overwrite the two buildings. A
    // search that finds no square leaves its building out without an error.
    if (randomlocation2(PLANE_HADES, 1, 1, 1, -1, -1, &x, &y)) putterrain(x, y, TERR_SHEOLTEMPLE);
    if (randomlocation2(PLANE_HADES, 1, 1, 1, -1, -1, &x, &y)) putterrain(x, y, TERR_CITADELOFTHEDEAD);
    return PLANE_HADES;
}

i32 addvoidplane() {
    i32 pn = addplane("Void", 25, 25);
    bug2(pn != PLANE_VOID, "wrong void plane");
    const planerec& p = plane[pn];
    Dbg_printf("creating void %d,%d %dx%d\n", p.x, p.y, p.w, p.h);
    markmapsquare(p.x, p.y, p.w, p.h, MARK_VOIDPLANE);
    mapmarks2terr(MARK_VOIDPLANE, TERR_VOID);
    settemperature(p.x, p.y, p.w, p.h);
    return pn;
}

// Needs the Void plane and the wonders in place. The wonders are handled before the Nexus, so they
// get the first choice of Void squares.
i32 voidplanespecterr() {
    const planerec& v = plane[PLANE_VOID];
    Dbg_printf("creating void spec terr %d,%d %dx%d\n", v.x, v.y, v.w, v.h);
    // One Void square for each wonder (columns outer), then a Gateway for each Nexus.
    struct linkplane {
        i32 pl;
        bool nexus;
    };
    for (linkplane lp : {linkplane{PLANE_ORVANDE, false}, linkplane{PLANE_ELEMENTAL, true}}) {
        // A plane numbered above highestplane has not been made, so its record is not read.
        if (lp.pl > highestplane) continue;
        const planerec& p = plane[lp.pl];
        for (i32 x = p.x; x < p.x + p.w; x++)
            for (i32 y = p.y; y < p.y + p.h; y++) {
                i32 t = getterrain(x, y);
                if (!validterrain(t)) continue;
                if (lp.nexus ? t != TERR_NEXUS : !(terrdata[t].flags2 & TF2_VOIDLINK)) continue;
                i32 vx, vy;
                i32 found = randomlocation2(PLANE_VOID, 0, 0, 1, -1, -1, &vx, &vy);
                Dbg_printf("voidret %d  %d,%d\n", t, vx, vy);
                // With no square found, this wonder gets neither copy nor portal, and the scan
                // goes on with the next.
                if (!found) continue;
                putterrain(vx, vy, lp.nexus ? TERR_GATEWAY : t);
                // Both ends carry the same group number and the sign tells the sides apart: 4 in
                // the Void, -4 at the wonder. All links share that number, so it does not say
                // which copy belongs to which wonder.
                setportal(vx, vy, PORTAL_VOID);
                setportal(x, y, -PORTAL_VOID);
            }
    }
    return PLANE_VOID;
}
