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

constexpr i32 MARK_VOIDPLANE = 100;

// The shadow of a main-world terrain in Hades, in the order the tests are made.
i32 shadowterrain(i32 t) {
    switch (t) {
        case 0:          // Plain
        case 44:         // Tundra
        case 117:        // Desert
        case 119:        // Savanna
            return 150;  // Shade Land
        case 4:
            return 37;  // Ancient Forest: Shadow Wood
        case 114:
            return 115;  // Maharaja Palace: Jungle
        case 50:         // Void
        case 107:        // Swamp
        case 97:         // Iron Bog
            return t;
        case 67:
            return 77;  // River: Black River
        default:
            break;
    }
    u32 f = validterrain(t) ? terrdata[t].flags : 0;
    if (f & TF_WATER) return 76;     // Sea of the Dead
    if (f & TF_FOREST) return 36;    // Dead Forest
    if (f & TF_MOUNTAIN) return 12;  // Mountains
    return 0;
}

// The Hades site a main-world terrain leaves behind, or -1 to keep what the shadow copy made.
// Draws GFARAND(2) for a hamlet.
i32 hadessite(i32 t) {
    switch (t) {
        case 12:   // Mountains
        case 13:   // Magic Library
        case 14:   // Iron Mine
        case 15:   // Silver Mine
        case 19:   // Old Battlefield
        case 33:   // Gold Stream
        case 34:   // Gold Mine
        case 73:   // Hills
        case 74:   // Hills
        case 88:   // Academy of Higher Magic
        case 104:  // Pit
        case 105:  // Coal Mine
        case 153:  // Gallows
        case 107:  // Swamp
        case 97:   // Iron Bog
            return t;
        case 5:
        case 6:
            return 144;  // Farm: Ghost Farm
        case 7:
        case 8:
            return 145 + GFARAND(2);  // Hamlet: Ghost Hamlet
        case 18:
        case 206:
            return 147;  // Village, Market Village: Ghost Village
        case 17:
            return 148;  // Town: Ghost Town
        case 9:
        case 207:
            return 149;  // City, Capital: City of the Dead
        case 20:
        case 21:
            return 151;  // Guard tower: Dark Tower
        case 22:
        case 38:
            return 152;  // Castle, Old Castle Ruin: Dark Citadel
        case 83:
        case 84:
        case 85:
        case 86:
            return t + 97;  // Capitolium and its districts: their ghosts
        case 135:
        case 136:
        case 137:
        case 138:
            return t + 45;  // the haunted ones: the same ghosts
        default:
            return -1;
    }
}

void setportal(i32 x, i32 y, i32 nr) {
    if (onmap(x, y)) square[x][y].portal = static_cast<i16>(nr);
}

}  // namespace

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

i32 deathrealmspecterr() {
    const planerec& main = plane[PLANE_ORVANDE];
    const planerec& p = plane[PLANE_HADES];
    Dbg_printf("Hades spec terr %d,%d %dx%d\n", p.x, p.y, p.w, p.h);
    for (i32 y = 0; y < main.h && y < p.h; y++)
        for (i32 x = 0; x < main.w && x < p.w; x++) {
            i32 t = getterrain(main.x + x, main.y + y);
            i32 site = hadessite(t);
            if (site < 0) continue;
            Dbg_printf("Hades spec changed terr %d -> %d\n", t, site);
            putterrain(p.x + x, p.y + y, site);
        }
    i32 x, y;
    if (randomlocation2(PLANE_HADES, 1, 1, 1, -1, -1, &x, &y)) putterrain(x, y, 224);  // Sheol Temple
    if (randomlocation2(PLANE_HADES, 1, 1, 1, -1, -1, &x, &y)) putterrain(x, y, 65);   // Citadel of the Dead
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

i32 voidplanespecterr() {
    const planerec& v = plane[PLANE_VOID];
    Dbg_printf("creating void spec terr %d,%d %dx%d\n", v.x, v.y, v.w, v.h);
    // One Void square for each wonder (columns outer), then a Gateway for each Nexus.
    struct linkplane {
        i32 pl;
        bool nexus;
    };
    for (linkplane lp : {linkplane{PLANE_ORVANDE, false}, linkplane{PLANE_ELEMENTAL, true}}) {
        if (lp.pl > highestplane) continue;
        const planerec& p = plane[lp.pl];
        for (i32 x = p.x; x < p.x + p.w; x++)
            for (i32 y = p.y; y < p.y + p.h; y++) {
                i32 t = getterrain(x, y);
                if (!validterrain(t)) continue;
                if (lp.nexus ? t != 223 : !(terrdata[t].flags2 & TF2_VOIDLINK)) continue;
                i32 vx, vy;
                i32 found = randomlocation2(PLANE_VOID, 0, 0, 1, -1, -1, &vx, &vy);
                Dbg_printf("voidret %d  %d,%d\n", t, vx, vy);
                if (!found) continue;
                putterrain(vx, vy, lp.nexus ? TERR_GATEWAY : t);
                setportal(vx, vy, PORTAL_VOID);
                setportal(x, y, -PORTAL_VOID);
            }
    }
    return PLANE_VOID;
}
