// Special terrain of the main world.
#include "worldgen/specterrain.h"

#include "worldgen/raresquare.h"
#include "world/squares.h"
#include "worldgen/society.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/bridges.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"
#include "worldgen/sea.h"

namespace {

void put(i32 x, i32 y, i32 t) { putterrain(x, y, t); }

// The draw runs 0..14 and is split by ranges: 0-1 farm, 2-5 hamlet, 6-7 village, 8 market village,
// and 9-14 tent village, so six in fifteen are tents.
void arcticsettlement(i32 x, i32 y) {
    i32 r = GFARAND(15);
    if (r <= 1)
        put(x, y, TERR_FARM + GFARAND(2));
    else if (r <= 5)
        put(x, y, TERR_HAMLET + GFARAND(2));
    else if (r <= 7)
        put(x, y, TERR_VILLAGE);
    else if (r == 8)
        put(x, y, TERR_MARKETVILLAGE);
    else
        put(x, y, TERR_TENTVILLAGE);
}

// Of 25 equal draws, ten give a farm, twelve a hamlet, village or tribe village, two a market
// village and one a hoburg village. The even-odds tribe draw is made before warm is tested, so the
// table generator advances equally in either climate.
void openlandsettlement(i32 x, i32 y, bool warm) {
    i32 r = GFARAND(25);
    if (r <= 9) {
        put(x, y, TERR_FARM + GFARAND(2));
    } else if (r <= 21) {
        // In the hot south a village may be a tribe's instead.
        if (GFARAND(1000) < 500 && warm)
            put(x, y, TERR_HYENATRIBEVILLAGE);
        else if (r <= 17)
            put(x, y, TERR_HAMLET + GFARAND(2));
        else
            put(x, y, TERR_VILLAGE);
    } else if (r <= 23) {
        put(x, y, TERR_MARKETVILLAGE);
    } else {
        put(x, y, TERR_HOBURGVILLAGE);
    }
}

// A Town or City five squares or more from every other, with villages around it.
void townorcity(i32 x, i32 y) {
    // The test precedes the draws, so a square too close to another town keeps its terrain and no
    // smaller settlement takes its place. The -1 fills the unused fourth slot.
    if (terrwithin(x, y, 4, TERR_TOWN, TERR_CITY, TERR_CAPITOLIUM, -1)) return;
    i32 r = GFARAND(3);
    put(x, y, r <= 1 ? TERR_TOWN : TERR_CITY);
    sprinklevillages(x, y, 1, 1);
    sprinklevillages(x, y, 2, r <= 1 ? die(3) : die(3) + 1);
}

// Shallow Sea and Sea in the 3 x 3 block. Open land is neither, and what openland puts on its own
// square is neither: the count is the same whenever it is asked.
i32 seanear(i32 x, i32 y) { return nearbyterr(x, y, TERR_SHALLOWSEA) + nearbyterr(x, y, TERR_SEA); }

// The steps run in sequence on one square and a later put replaces an earlier one: a lake can
// become a fairy circle, then a settlement, then a graveyard. Reordering them changes both the
// frequencies and the sequence of draws.
void openland(i32 x, i32 y, bool arctic, bool warm) {
    if (GFARAND(1000) < 17 && waternearby(x, y, 1) == 0) put(x, y, TERR_LAKE + GFARAND(2));
    if (GFARAND(1000) < 10 && !warm) put(x, y, TERR_FAIRYCIRCLE);
    if (arctic) {
        if (GFARAND(1000) < villagechance) arcticsettlement(x, y);
    } else if (seanear(x, y) > 1) {
        // Drawing from 500 instead of 1000 doubles the rate: a villagechance of 20 gives 4% here
        // but 2% inland. A single sea square nearby still counts as inland.
        if (GFARAND(500) < villagechance) put(x, y, TERR_COASTALHAMLET);
    } else if (GFARAND(1000) < villagechance) {
        if (GFARAND(1000) < townpart)
            townorcity(x, y);
        else
            openlandsettlement(x, y, warm);
    }
    // This runs whatever was placed above, so it can replace even a new town, whose surrounding
    // villages then remain.
    if (GFARAND(1000) < graveyardchance) {
        if (GFARAND(1000) < battlefieldpart)
            put(x, y, TERR_OLDBATTLEFIELD);
        else
            put(x, y, GFARAND(100) < 25 ? TERR_GALLOWS : TERR_GRAVEYARD);
    }
}

void forest(i32 x, i32 y, bool arctic) {
    if (arctic) {
        // The swamp draw is made only when the bog draw fails. With marshchance 30, that is 3%
        // iron bog, then 4% of the rest swamp.
        if (GFARAND(1000) < marshchance)
            put(x, y, TERR_IRONBOG);
        else if (GFARAND(750) < marshchance)
            put(x, y, TERR_SWAMP);
    } else if (GFARAND(1000) < marshchance) {
        put(x, y, TERR_SWAMP);
    }
    if (GFARAND(1000) < deadforestchance) put(x, y, TERR_DEADFOREST);
    i32 bandits = getsocfx(fx_banditpct);
    // The base is 5 per mille, scaled by the society's percentage with whole-number division: 0
    // gives 500/100 = 5, 50 gives 750/100 = 7, and 100 gives 10. A bonus below 20 therefore
    // changes nothing.
    if (GFARAND(1000) < (500 + 5 * bandits) / 100) put(x, y, TERR_BRIGANDLAIR);
}

void mountains(i32 x, i32 y, i32 pl) {
    put(x, y, TERR_MOUNTAINS);
    // The plane is tested after the draw, so Agartha consumes the same number here although it
    // gets no hills. A mine placed below may replace the hill.
    if (GFARAND(1000) < hillpart && pl != PLANE_AGARTHA) put(x, y, TERR_HILLS + GFARAND(2));
    if (GFARAND(1000) < minechance) {
        // Drawn before the plane is known to matter, so Agartha uses up this number too. Elsewhere
        // 0-6 is coal, 7-11 iron, 12-13 silver and 14 a gold stream.
        i32 r = GFARAND(15);
        if (pl == PLANE_AGARTHA)
            put(x, y, GFARAND(100) < 20 ? TERR_SILVERMINE : TERR_IRONMINE);
        else if (r <= 6)
            put(x, y, TERR_COALMINE);
        else if (r <= 11)
            put(x, y, TERR_IRONMINE);
        else if (r <= 13)
            put(x, y, TERR_SILVERMINE);
        else
            put(x, y, TERR_GOLDSTREAM);
    }
}

void desert(i32 x, i32 y) {
    if (GFARAND(1000) < 50) put(x, y, TERR_GEMDEPOSIT + GFARAND(4));
    if (GFARAND(1000) < towerchance && !terrwithin(x, y, 2, TERR_DESERTPALACE, -1, -1, -1))
        put(x, y, TERR_DESERTPALACE);
    // Drawing from 2000 halves villagechance: 20 gives 1%. The distance search runs only after a
    // successful draw, and an oasis may replace the gems or palace just placed.
    if (GFARAND(2000) < villagechance && !terrwithin(x, y, 2, TERR_OASIS, -1, -1, -1)) put(x, y, TERR_OASIS);
}

// A port on a coast whose sea runs on beyond it, six squares or more from every other port.
void ports(i32 x, i32 y) {
    // Every coast is a sea square; off the sea no test holds and nothing is put.
    if (!issea(x, y)) return;
    struct coast {
        i32 (*test)(i32, i32);
        i32 dx, dy;  // the second sea square
        i32 port;
    };
    const coast coasts[] = {
        {iseastcoast, 1, 0, TERR_PORTEAST},
        {iswestcoast, -1, 0, TERR_PORTWEST},
        {issouthcoast, 0, 1, TERR_PORTSOUTH},
        {isnorthcoast, 0, -1, TERR_PORTNORTH},
    };
    for (const coast& c : coasts) {
        // The coast test looks at this square, and the second test demands sea one step further in
        // the direction given by dx, dy.
        if (!c.test(x, y) || !issea(x + c.dx, y + c.dy)) continue;
        // The port rate is 1.3 times villagechance, rounded down (15 gives 19), and must then also
        // pass townpart. The last column of the main plane is excluded.
        if (GFARAND(1000) < (villagechance * 13) / 10 && x < plane[PLANE_ORVANDE].w - 1 && GFARAND(1000) < townpart &&
            !terrwithin(x, y, 5, TERR_PORTEAST, TERR_PORTWEST, TERR_PORTSOUTH, TERR_PORTNORTH))
            put(x, y, c.port);
    }
}

void towersandruins(i32 x, i32 y, i32 pl) {
    // The terrain is read afresh because the earlier steps may have changed the square. A negative
    // value must be rejected before it indexes terrdata.
    i32 t = getterrain(x, y);
    if (t < 0 || (terrdata[t].flags & TF_WATER) || t == TERR_VOID || pl != PLANE_ORVANDE || !changeablesquare(x, y))
        return;
    if (GFARAND(1000) < towerchance) {
        i32 r = GFARAND(10);
        if (r <= 4)
            put(x, y, TERR_GUARDTOWER + GFARAND(2));
        else if (r <= 8)
            put(x, y, TERR_WATCHTOWER);
        else
            put(x, y, TERR_CASTLE);
    }
    // A ruin may replace the tower just placed. The 50 degree limit matches makedesert, which
    // turns land hot above 49, so base temperatures must be set before this runs.
    if (GFARAND(1000) < oldiechance) {
        if (onmap(x, y) && square[x][y].basetemp >= 50)
            put(x, y, GFARAND(1000) < templeruinpart ? TERR_SPHINX : TERR_ZIGGURAT);
        else
            put(x, y, GFARAND(1000) < templeruinpart ? TERR_ANCIENTTEMPLE : TERR_OLDCASTLERUIN);
    }
}

}  // namespace

void specterrain(i32 x, i32 y) {
    // The terrain is kept as it was on entry: the switch and the river test at the end use this
    // value, not what the branches have put since.
    const i32 t = getterrain(x, y);
    if (t == TERR_VOID) return;
    const i32 pl = coord2plane(x, y);
    const bool arctic = innorth(x, y);
    const bool warm = insouth(x, y);

    switch (t) {
        case TERR_PLAIN:
        case TERR_TUNDRA:
        case TERR_SAVANNA:
            openland(x, y, arctic, warm);
            break;
        case TERR_FOREST:
            forest(x, y, arctic);
            break;
        case TERR_MOUNTAINS:
            mountains(x, y, pl);
            break;
        case TERR_SEA:
            if (GFARAND(1000) < 15) put(x, y, TERR_REDCORALS + GFARAND(2));
            if (GFARAND(1000) < 8) put(x, y, TERR_PEARLS);
            break;
        case TERR_DEEPSEA:
            if (GFARAND(1000) < 5) put(x, y, TERR_DEEPSEAGEMDEPOSIT + GFARAND(4));
            break;
        case TERR_PLACEHOLDER:
            if (GFARAND(100) < 25) {
                putraresquare(x, y);
            } else {
                put(x, y, TERR_PLAIN);
                // The square is now Plain, so the inner call takes the open land branch and
                // recurses no further.
                specterrain(x, y);
            }
            break;
        case TERR_JUNGLE:
            if (GFARAND(500) < villagechance) put(x, y, GFARAND(100) == 0 ? TERR_SKULLCAVE : TERR_LIONTRIBEVILLAGE);
            break;
        case TERR_DESERT:
            desert(x, y);
            break;
        default:
            break;
    }
    if (t != TERR_RIVER) ports(x, y);
    towersandruins(x, y, pl);
}
