// Terrain requirements and their single test.
#include "world/terrreq.h"

#include <cstring>

#include "base/random.h"
#include "world/squares.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/terrainquery.h"
#include "world/planes.h"

// Decides whether a map square meets a numbered terrain requirement and picks random squares that
// do. The texts are indexed by -treq, so their order has to stay in step with the case numbers in
// terrreqok. randloc and randlocnear wrap terrreqok in a small test and hand it to pickreq, which
// draws squares until one passes or the draw budget is spent.
const char* const negterrreqstr[NEGTERRREQS] = {
    "--nil--",
    "anywhere",
    "temples",
    "libraries",
    "mines",
    "mountains",
    "forests and jungles",
    "mountains, forests and jungles",
    "villages and smaller settlements",
    "fortified citadels",
    "forests, jungles and swamps",
    "forests",
    "greater mines",
    "farms",
    "human settlements",
    "ancient forests and old battlefields",
    "village size settlement",
    "near water areas",
    "temples and pyramids",
    "gold and silver mines",
    "swamps and bogs",
    "outdoors areas",
    "capital locations",
    "citadels",
    "villages and hoburg villages",
    "the north",
    "the mid",
    "the south",
    "towns and cities",
    "hamlets or larger",
    "gem deposits",
    "fortified locations",
    "villages or larger settlements",
    "somewhat important squares",
    "blessable square",
    "citadels and graveyards",
    "infernal citadels",
    "hades citadels",
    "forests and jungles",
    "magic locations",
    "hamlets",
    "hamlets, tent villages and villages",
    "land locations",
    "underwater locations",
    "elemental plane of fire",
    "elemental plane of water",
    "elemental plane of air",
    "elemental plane of earth",
    "fire citadel",
    "water citadel",
    "air citadel",
    "earth citadel",
    "--end--",
    "--end---",
    "--end----",
};

// Shared by groups 8 and 24, so a terrain number added here widens both; group 24 accepts terrain
// 70 on top.
static bool smallsettlement(i32 t) { return t == 5 || t == 6 || t == 7 || t == 8 || t == 18 || t == 78 || t == 206; }

// The quarter of the Elemental Planes: 0 fire (north-west), 1 water (south-east), 2 air
// (north-east), 3 earth (south-west), -1 another plane or the band of three squares along the
// centre lines.
static i32 elementalquarter(i32 pl, i32 x, i32 y) {
    if (pl != PLANE_ELEMENTAL) return -1;
    const planerec& p = plane[PLANE_ELEMENTAL];
    // With p.x = 0 and p.w = 40, cx is 20: columns up to 16 count as west, columns from 24 on as
    // east, and 17 to 23 belong to no quarter. Rows work the same way, and both tests have to
    // hold.
    i32 cx = p.x + p.w / 2, cy = p.y + p.h / 2;
    if (x < cx - 3 && y < cy - 3) return 0;
    if (x > cx + 3 && y > cy + 3) return 1;
    if (x > cx + 3 && y < cy - 3) return 2;
    if (x < cx - 3 && y > cy + 3) return 3;
    return -1;
}

i32 terrreqok(i32 treq, i32 x, i32 y) {
    bug2v(treq < -100 || treq > 300, "bad treq %d", treq);
    // The checks run in this order because each result feeds the next step: the terrain is read
    // only on the map, terrdata is indexed only with a valid terrain, and plane[pl] further down
    // needs pl to be 0 or more.
    if (!onmap(x, y)) return 0;
    i32 t = getterrain(x, y);
    if (!validterrain(t)) return 0;
    i32 pl = coord2plane(x, y);
    if (pl < 0) return 0;
    // Names are compared, not numbers, so every row that shares the name of treq matches.
    // validterrain(treq) comes first because the accepted range reaches 300, and a number without
    // a row must give 0 instead of being used as an index.
    if (treq >= 0) return validterrain(treq) && strcmp(terrdata[t].name, terrdata[treq].name) == 0 ? 1 : 0;
    const terrrec& r = terrdata[t];
    const u32 f = r.flags, f2 = r.flags2;
    // Assigning a masked value to a bool turns any set bit into true, so the cases below can use
    // flag masks of any width without comparing with 0.
    const bool citadel = f & TF_CITADEL;
    bool ok = false;
    switch (-treq) {
        case 1:
            ok = true;
            break;
        case 2:
            ok = f & TF_TEMPLE;
            break;
        case 3:
            ok = f2 & (TF2_LIBRARY1 | TF2_LIBRARY2);
            break;
        case 4:
            ok = f & TF_MINE;
            break;
        case 5:
            ok = f & TF_MOUNTAIN;
            break;
        case 6:
            ok = f & TF_FOREST;
            break;
        case 7:
            ok = f & (TF_MOUNTAIN | TF_FOREST);
            break;
        case 8:
            ok = smallsettlement(t);
            break;
        case 9:
            // The overlap of groups 23 and 31: a citadel without walls fails here, and so do walls
            // without a citadel.
            ok = (r.fort & FORT_WALLS) && citadel;
            break;
        case 10:
            ok = (f & TF_FOREST) || t == 107;
            break;
        case 11:
            ok = t == 2 || t == 4;
            break;
        case 12:
            ok = (f & TF_MINE) && t != 105;
            break;
        case 13:
            ok = t == 70 || t == 5 || t == 6;
            break;
        case 14:
            ok = f2 & TF2_SETTLEMENT;
            break;
        case 15:
            ok = t == 4 || t == 19;
            break;
        case 16:
            ok = t == 18 || t == 206;
            break;
        case 17:
            ok = waternearby(x, y, 1) > 0;
            break;
        case 18:
            ok = t == 165 || (f & TF_TEMPLE);
            break;
        case 19:
            // Narrower than group 12: terrain 14 is ruled out as well as 105.
            ok = (f & TF_MINE) && t != 105 && t != 14;
            break;
        case 20:
            ok = t == 97 || t == 107;
            break;
        case 21: {
            const planerec& p = plane[pl];
            // Keeps two squares clear of each edge of the plane: with p.x = 0 and p.w = 40,
            // columns 2 to 37 pass.
            ok = t != TERR_CAVEWALL && x > p.x + 1 && y > p.y + 1 && x < p.x + p.w - 2 && y < p.y + p.h - 2;
            break;
        }
        case 22:
            ok = t == 83 || t == 135 || t == 207;
            break;
        case 23:
            ok = citadel;
            break;
        case 24:
            ok = smallsettlement(t) || t == 70;
            break;
        case 25:
            ok = innorth(x, y);
            break;
        case 26:
            ok = !innorth(x, y) && !insouth(x, y);
            break;
        case 27:
            ok = insouth(x, y);
            break;
        case 28:
            // Groups 28, 32 and 29 ask for sacr above 2, 1 and 0, so they nest: a settlement with
            // sacr 2 meets 32 and 29 but not 28. Group 14 takes settlements whatever their sacr.
            ok = (f2 & TF2_SETTLEMENT) && r.sacr > 2;
            break;
        case 29:
            ok = (f2 & TF2_SETTLEMENT) && r.sacr > 0;
            break;
        case 30:
            ok = (t >= 40 && t <= 43) || (t >= 170 && t <= 177);
            break;
        case 31:
            ok = r.fort & FORT_WALLS;
            break;
        case 32:
            ok = (f2 & TF2_SETTLEMENT) && r.sacr > 1;
            break;
        case 33:
            // The sum counts, so gold 1 with res 1 passes while gold 1 with res 0 does not.
            ok = citadel || r.gold + r.res > 1;
            break;
        case 34:
            ok = terrisblessable(t);
            break;
        case 35:
            ok = citadel || t == TERR_GRAVEYARD;
            break;
        case 36:
            ok = citadel && pl == PLANE_INFERNO;
            break;
        case 37:
            ok = citadel && pl == PLANE_HADES;
            break;
        case 38:
            ok = (f & TF_FOREST) && t != 4;
            break;
        case 39:
            ok = f2 & TF2_VOIDLINK;
            break;
        case 40:
            ok = t == 7 || t == 8 || t == 78;
            break;
        case 41:
            ok = t == 7 || t == 8 || t == 78 || t == 18 || t == 109 || t == 206;
            break;
        case 42:
            ok = !issea(x, y);
            break;
        case 43:
            ok = issea(x, y);
            break;
        case 44:
            ok = elementalquarter(pl, x, y) == 0;
            break;
        case 45:
            ok = elementalquarter(pl, x, y) == 1;
            break;
        case 46:
            ok = elementalquarter(pl, x, y) == 2;
            break;
        case 47:
            ok = elementalquarter(pl, x, y) == 3;
            break;
        case 48:
            ok = elementalquarter(pl, x, y) == 0 && citadel;
            break;
        case 49:
            ok = elementalquarter(pl, x, y) == 1 && citadel;
            break;
        case 50:
            ok = elementalquarter(pl, x, y) == 2 && citadel;
            break;
        case 51:
            ok = elementalquarter(pl, x, y) == 3 && citadel;
            break;
        case 52:
            // Covers the whole elemental plane, including the middle band that groups 48 to 51
            // leave out.
            ok = pl == PLANE_ELEMENTAL && citadel && !issea(x, y);
            break;
        case 53:
            // Looks at the square's portal instead of its terrain; 4 counts with either sign.
            ok = square[x][y].portal == 4 || square[x][y].portal == -4;
            break;
        default:
            break;  // -54 to -100 name nothing
    }
    return ok ? 1 : 0;
}

// Draw budget of the terrain-requirement pickers.
static constexpr i32 REQDRAWS = 500000;

// Draws squares of the plane (the whole world for pl < 0) until test passes, REQDRAWS at most.
template <typename Test>
static i32 pickreq(i32 pl, i32* ox, i32* oy, Test test) {
    *ox = *oy = -1;
    // Leaves before any random number is drawn, with both outputs already at -1.
    if (pl >= 0 && !planeinuse(pl)) return 0;
    // Running out of draws does not prove that no square fits: a very rare one can be missed, so
    // callers have to handle a 0 result.
    for (i32 i = 0; i < REQDRAWS; i++) {
        i32 x, y;
        if (pl >= 0) {
            // x and y are drawn in separate statements to fix their order; swapping them would
            // give other squares for the same random sequence.
            x = plane[pl].x + GFARAND(plane[pl].w);
            y = plane[pl].y + GFARAND(plane[pl].h);
        } else {
            // A draw over the whole world may land outside every plane. terrreqok rejects such a
            // square, so it only costs one of the draws.
            x = GFARAND(worldxsize);
            y = GFARAND(worldysize);
        }
        if (!test(x, y)) continue;
        *ox = x;
        *oy = y;
        return 1;
    }
    return 0;
}

// A treq outside the range terrreqok accepts stops the program at the first draw, not here.
i32 randloc(i32 pl, i32 treq, i32* x, i32* y) {
    return pickreq(pl, x, y, [treq](i32 cx, i32 cy) { return terrreqok(treq, cx, cy) != 0; });
}

i32 randlocnear(i32 pl, i32 treq, i32 neartreq, i32 min, i32 max, i32* x, i32* y) {
    return pickreq(pl, x, y, [=](i32 cx, i32 cy) {
        // The centre is tested first, so a square that fails treq costs one test instead of ten.
        if (!terrreqok(treq, cx, cy)) return false;
        i32 n = 0;
        // n ends between 0 and 9. The centre is counted too, so with neartreq equal to treq it is
        // at least 1. Neighbours off the map add 0. With min 2 and max 4, three matching squares
        // are accepted and five are not.
        for (i32 j = cy - 1; j <= cy + 1; j++)
            for (i32 i = cx - 1; i <= cx + 1; i++) n += terrreqok(neartreq, i, j);
        return n >= min && n <= max;
    });
}
