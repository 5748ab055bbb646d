// Special terrain of the main world.
#include "worldgen/specterrain.h"

#include "worldgen/raresquare.h"
#include "world/squares.h"
#include "magic/society.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/bridges.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"
#include "worldgen/sea.h"

namespace {

// Terrains placed here.
constexpr i32 T_FARM = 5;
constexpr i32 T_HAMLET = 7;
constexpr i32 T_CITY = 9;
constexpr i32 T_IRONMINE = 14;
constexpr i32 T_SILVERMINE = 15;
constexpr i32 T_TOWN = 17;
constexpr i32 T_VILLAGE = 18;
constexpr i32 T_OLDBATTLEFIELD = 19;
constexpr i32 T_GUARDTOWER = 20;
constexpr i32 T_CASTLE = 22;
constexpr i32 T_SEA = 27;
constexpr i32 T_GOLDSTREAM = 33;
constexpr i32 T_DEADFOREST = 36;
constexpr i32 T_ANCIENTTEMPLE = 39;
constexpr i32 T_GEMDEPOSIT = 40;
constexpr i32 T_TUNDRA = 44;
constexpr i32 T_REDCORALS = 45;
constexpr i32 T_HOBURGVILLAGE = 70;
constexpr i32 T_WATCHTOWER = 72;
constexpr i32 T_PORTEAST = 79;
constexpr i32 T_PORTWEST = 80;
constexpr i32 T_PORTSOUTH = 81;
constexpr i32 T_PORTNORTH = 82;
constexpr i32 T_CAPITOLIUM = 83;
constexpr i32 T_IRONBOG = 97;
constexpr i32 T_OASIS = 98;
constexpr i32 T_PLACEHOLDER = 99;
constexpr i32 T_SWAMP = 107;
constexpr i32 T_TENTVILLAGE = 109;
constexpr i32 T_DESERT = 117;
constexpr i32 T_SAVANNA = 119;
constexpr i32 T_BRIGANDLAIR = 125;
constexpr i32 T_GALLOWS = 153;
constexpr i32 T_SKULLCAVE = 157;
constexpr i32 T_LIONTRIBE = 158;
constexpr i32 T_DESERTPALACE = 160;
constexpr i32 T_SPHINX = 166;
constexpr i32 T_ZIGGURAT = 167;
constexpr i32 T_DEEPSEAGEMS = 170;
constexpr i32 T_PEARLS = 178;
constexpr i32 T_HYENATRIBE = 188;
constexpr i32 T_FAIRYCIRCLE = 197;
constexpr i32 T_MARKETVILLAGE = 206;

void put(i32 x, i32 y, i32 t) { putterrain(x, y, t); }

void arcticsettlement(i32 x, i32 y) {
    i32 r = GFARAND(15);
    if (r <= 1)
        put(x, y, T_FARM + GFARAND(2));
    else if (r <= 5)
        put(x, y, T_HAMLET + GFARAND(2));
    else if (r <= 7)
        put(x, y, T_VILLAGE);
    else if (r == 8)
        put(x, y, T_MARKETVILLAGE);
    else
        put(x, y, T_TENTVILLAGE);
}

void openlandsettlement(i32 x, i32 y, bool warm) {
    i32 r = GFARAND(25);
    if (r <= 9) {
        put(x, y, T_FARM + GFARAND(2));
    } else if (r <= 21) {
        // In the hot south a village may be a tribe's instead.
        if (GFARAND(1000) < 500 && warm)
            put(x, y, T_HYENATRIBE);
        else if (r <= 17)
            put(x, y, T_HAMLET + GFARAND(2));
        else
            put(x, y, T_VILLAGE);
    } else if (r <= 23) {
        put(x, y, T_MARKETVILLAGE);
    } else {
        put(x, y, T_HOBURGVILLAGE);
    }
}

// A Town or City five squares or more from every other, with villages around it.
void townorcity(i32 x, i32 y) {
    if (closestterr(x, y, T_TOWN, T_CITY, T_CAPITOLIUM, -1) <= 4) return;
    i32 r = GFARAND(3);
    put(x, y, r <= 1 ? T_TOWN : T_CITY);
    sprinklevillages(x, y, 1, 1);
    sprinklevillages(x, y, 2, r <= 1 ? die(3) : die(3) + 1);
}

void openland(i32 x, i32 y, bool arctic, bool warm, i32 seanear) {
    if (GFARAND(1000) < 17 && waternearby(x, y, 1) == 0) put(x, y, TERR_LAKE + GFARAND(2));
    if (GFARAND(1000) < 10 && !warm) put(x, y, T_FAIRYCIRCLE);
    if (arctic) {
        if (GFARAND(1000) < villagechance) arcticsettlement(x, y);
    } else if (seanear > 1) {
        if (GFARAND(500) < villagechance) put(x, y, TERR_COASTALHAMLET);
    } else if (GFARAND(1000) < villagechance) {
        if (GFARAND(1000) < townpart)
            townorcity(x, y);
        else
            openlandsettlement(x, y, warm);
    }
    if (GFARAND(1000) < graveyardchance) {
        if (GFARAND(1000) < battlefieldpart)
            put(x, y, T_OLDBATTLEFIELD);
        else
            put(x, y, GFARAND(100) < 25 ? T_GALLOWS : TERR_GRAVEYARD);
    }
}

void forest(i32 x, i32 y, bool arctic) {
    if (arctic) {
        if (GFARAND(1000) < marshchance)
            put(x, y, T_IRONBOG);
        else if (GFARAND(750) < marshchance)
            put(x, y, T_SWAMP);
    } else if (GFARAND(1000) < marshchance) {
        put(x, y, T_SWAMP);
    }
    if (GFARAND(1000) < deadforestchance) put(x, y, T_DEADFOREST);
    i32 bandits = getsocfx(fx_banditpct);
    if (GFARAND(1000) < (500 + 5 * bandits) / 100) put(x, y, T_BRIGANDLAIR);
}

void mountains(i32 x, i32 y, i32 pl) {
    put(x, y, TERR_MOUNTAINS);
    if (GFARAND(1000) < hillpart && pl != PLANE_AGARTHA) put(x, y, TERR_HILLS + GFARAND(2));
    if (GFARAND(1000) < minechance) {
        i32 r = GFARAND(15);
        if (pl == PLANE_AGARTHA)
            put(x, y, GFARAND(100) < 20 ? T_SILVERMINE : T_IRONMINE);
        else if (r <= 6)
            put(x, y, TERR_COALMINE);
        else if (r <= 11)
            put(x, y, T_IRONMINE);
        else if (r <= 13)
            put(x, y, T_SILVERMINE);
        else
            put(x, y, T_GOLDSTREAM);
    }
}

void desert(i32 x, i32 y) {
    if (GFARAND(1000) < 50) put(x, y, T_GEMDEPOSIT + GFARAND(4));
    if (GFARAND(1000) < towerchance && closestterr(x, y, T_DESERTPALACE, -1, -1, -1) > 2) put(x, y, T_DESERTPALACE);
    if (GFARAND(2000) < villagechance && closestterr(x, y, T_OASIS, -1, -1, -1) > 2) put(x, y, T_OASIS);
}

// A port on a coast whose sea runs on beyond it, six squares or more from every other port.
void ports(i32 x, i32 y) {
    struct coast {
        i32 (*test)(i32, i32);
        i32 dx, dy;  // the second sea square
        i32 port;
    };
    const coast coasts[] = {
        {iseastcoast, 1, 0, T_PORTEAST},
        {iswestcoast, -1, 0, T_PORTWEST},
        {issouthcoast, 0, 1, T_PORTSOUTH},
        {isnorthcoast, 0, -1, T_PORTNORTH},
    };
    for (const coast& c : coasts) {
        if (!c.test(x, y) || !issea(x + c.dx, y + c.dy)) continue;
        if (GFARAND(1000) < (villagechance * 13) / 10 && x < plane[PLANE_ORVANDE].w - 1 && GFARAND(1000) < townpart &&
            closestterr(x, y, T_PORTEAST, T_PORTWEST, T_PORTSOUTH, T_PORTNORTH) > 5)
            put(x, y, c.port);
    }
}

void towersandruins(i32 x, i32 y, i32 pl) {
    i32 t = getterrain(x, y);
    if (t < 0 || (terrdata[t].flags & TF_WATER) || t == TERR_VOID || pl != PLANE_ORVANDE || !changeablesquare(x, y))
        return;
    if (GFARAND(1000) < towerchance) {
        i32 r = GFARAND(10);
        if (r <= 4)
            put(x, y, T_GUARDTOWER + GFARAND(2));
        else if (r <= 8)
            put(x, y, T_WATCHTOWER);
        else
            put(x, y, T_CASTLE);
    }
    if (GFARAND(1000) < oldiechance) {
        if (onmap(x, y) && square[x][y].basetemp >= 50)
            put(x, y, GFARAND(1000) < templeruinpart ? T_SPHINX : T_ZIGGURAT);
        else
            put(x, y, GFARAND(1000) < templeruinpart ? T_ANCIENTTEMPLE : TERR_OLDCASTLERUIN);
    }
}

}  // namespace

void specterrain(i32 x, i32 y) {
    const i32 t = getterrain(x, y);
    if (t == TERR_VOID) return;
    const i32 pl = coord2plane(x, y);
    const bool arctic = innorth(x, y);
    const bool warm = insouth(x, y);
    const i32 seanear = nearbyterr(x, y, TERR_SHALLOWSEA) + nearbyterr(x, y, T_SEA);

    switch (t) {
        case TERR_PLAIN:
        case T_TUNDRA:
        case T_SAVANNA:
            openland(x, y, arctic, warm, seanear);
            break;
        case TERR_FOREST:
            forest(x, y, arctic);
            break;
        case TERR_MOUNTAINS:
            mountains(x, y, pl);
            break;
        case T_SEA:
            if (GFARAND(1000) < 15) put(x, y, T_REDCORALS + GFARAND(2));
            if (GFARAND(1000) < 8) put(x, y, T_PEARLS);
            break;
        case TERR_DEEPSEA:
            if (GFARAND(1000) < 5) put(x, y, T_DEEPSEAGEMS + GFARAND(4));
            break;
        case T_PLACEHOLDER:
            if (GFARAND(100) < 25) {
                putraresquare(x, y);
            } else {
                put(x, y, TERR_PLAIN);
                specterrain(x, y);
            }
            break;
        case TERR_JUNGLE:
            if (GFARAND(500) < villagechance) put(x, y, GFARAND(100) == 0 ? T_SKULLCAVE : T_LIONTRIBE);
            break;
        case T_DESERT:
            desert(x, y);
            break;
        default:
            break;
    }
    if (t != TERR_RIVER) ports(x, y);
    towersandruins(x, y, pl);
}
