// The computer player's purchases and its trade order.
#include "game/ai/airecruit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "game/ai/aiarmy.h"
#include "game/ai/aiturn.h"
#include "game/ai/plans.h"
#include "game/shop.h"
#include "world/army.h"
#include "world/armymove.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/cleanup.h"
#include "world/creation.h"
#include "world/fortify.h"
#include "world/fx.h"
#include "world/income.h"
#include "world/monster.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitplaces.h"
#include "world/unitslots.h"
#include "world/unitbits.h"

// Spends a computer player's resources on the month's shop offers and picks its trade order.
// airecruit works out the gold and iron to hold back, gathers the citadels, then makes up to 201
// attempts, each drawing an offer, putting it through a chain of filters and drawing a citadel for
// it. A purchase goes through computerbuymen or computerbuycommander to recruit, after which
// armycomposition recounts the army so that the next filters see the new mix. aisaveres is only
// cleared here; the ritual planner sets and reads it.
i16 aisaveres[AISAVERES];
i32 aiunitsbought[21];

void airesetsaveres() {
    for (i16& v : aisaveres) v = 0;
}

namespace {

// Class effects of the reserves and the trade.
constexpr i32 fx_aigold = 206, fx_aitradeiron = 207, fx_aitradefungus = 208, fx_aitradeherbs = 209;
constexpr i32 fx_aigold50 = 219, fx_aiiron50 = 220;
constexpr int MAXCITADELS = 100;

// The leader ability a type needs (its code and level), 0 for none.
i32 neededleader(i32 mnr, i32* level) {
    static constexpr i32 needs[3] = {fx_needleader1, fx_needleader2, fx_needleader3};
    for (i32 l = 1; l <= 3; l++) {
        // Levels are probed from 1 up and the first positive code wins, so a type that carries
        // several needs is judged by its lowest one.
        const i32 code = getmonfx(mnr, needs[l - 1]);
        if (code > 0) {
            *level = l;
            return code;
        }
    }
    *level = 0;
    return 0;
}

// A new unit that can guard on the player's own citadel square gets the guard mark: the 1st of a
// purchase of more than 2, the 2nd of more than 4 (one draw), the 3rd and 4th of more than 9,
// the 5th and 6th of more than 14.
void guardsome(i32 p, i32 x, i32 y, i32 i, i32 n, i32 u) {
    if (x != citadelx[p] || y != citadely[p] || !aiunitcanguard(u)) return;
    bool guard = false;
    // For n = 10, units 1, 3 and 4 are marked for certain and unit 2 on half the draws; units 5
    // and 6 need n of at least 15.
    if (i == 1 && n > 2) guard = true;
    if (i == 2 && n > 4) guard = GFARAND(100) < 50;
    if ((i == 3 || i == 4) && n > 9) guard = true;
    if ((i == 5 || i == 6) && n > 14) guard = true;
    if (guard) setguard(u, 1);
}

}  // namespace

void armycomposition(i32 p, i32 x, i32 y, i32* coms, i32* melee, i32* ranged) {
    *coms = *melee = *ranged = 0;
    comunitscope commanders;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.owner != p || r.hp <= 0 || r.x < 0) continue;
        if (x != -1 && (r.x != x || r.y != y)) continue;
        // A commander is counted here and again as ranged or melee, so melee + ranged is the
        // number of all living units found, commanders included.
        if (unit2com(u) >= 0) (*coms)++;
        if (israngedunit(u))
            (*ranged)++;
        else
            (*melee)++;
    }
}

void computerbuymen(i32 p, i32 k, i32 x, i32 y) {
    const i32 n = cult[p].shopnbr[k], mnr = cult[p].shopmnr[k];
    if (recruit(p, k, x, y, guardsome) < 0) return;
    aiunitsbought[p] += n;
    Dbg_printf("ailog:   bought %d %s at %d,%d\n", n, monname(mnr), x, y);
}

void computerbuycommander(i32 p, i32 k, i32 x, i32 y) {
    if (recruit(p, k, x, y) > 0) aiunitsbought[p]++;
}

void airecruit(i32 p) {
    if (p > 20) bug("air: bad p");
    if (p < 0) return;
    bugcheck("airec", 0);
    cultrec& c = cult[p];
    i32 ironres = getplayerfx(p, fx_aiiron, 0);
    i32 goldres = getplayerfx(p, fx_aigold, 0);
    if (gameturn >= 50) {
        const i32 i50 = getplayerfx(p, fx_aiiron50, 0), g50 = getplayerfx(p, fx_aigold50, 0);
        if (i50 > ironres) ironres = i50;
        if (g50 > goldres) goldres = g50;
    }
    // Ten times the income, capped at 250, is a floor for the gold reserve: income 12 gives 120,
    // income 40 gives 250. A class reserve above that stands.
    i32 inc10 = 10 * moneyincome(p, nullptr, 0);
    if (inc10 > 250) inc10 = 250;
    if (inc10 > goldres) goldres = inc10;
    const bool saving = goldres > c.res[RES_GOLD];
    if (c.shophigh < 0) return;
    // The draws of a citadel ask the leaders on it, for up to 200 offers; the units bought are
    // made by newunit, which lists them, in records found through the index of free records.
    unitplacescope places;
    unitslotscope slots;
    i32 coms, melee, ranged;
    armycomposition(p, -1, -1, &coms, &melee, &ranged);
    Dbg_printf("ailog: Buy troops, gold %d (save %d) coms %d, melee %d, ranged %d, onlyimp %d\n", c.res[RES_GOLD],
               goldres, coms, melee, ranged, 0);
    i32 first = -1;
    for (i32 k = 0; k <= c.shophigh && first < 0; k++)
        if (c.shopflags[k] & SHOP_FIRSTMONTHS) first = k;
    // The first MAXCITADELS citadels row by row. The grid lies column by column, so they are
    // gathered in its order and put in row order.
    static std::vector<u32> cits;  // y << 16 | x
    cits.clear();
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
            if (square[x][y].owner == p && isacitadel(p, x, y))
                cits.push_back(static_cast<u32>(y) << 16 | static_cast<u32>(x));
    // With y in the high bits, plain number order is row order: (3, 1) packs to 0x10003 and sorts
    // before (0, 2) at 0x20000.
    std::sort(cits.begin(), cits.end());
    i32 citx[MAXCITADELS], city[MAXCITADELS], ncit = 0;
    for (size_t i = 0; i < cits.size() && ncit < MAXCITADELS; i++) {
        citx[ncit] = static_cast<i32>(cits[i] & 0xffff);
        city[ncit++] = static_cast<i32>(cits[i] >> 16);
    }
    for (i32 attempt = 0; attempt <= 200; attempt++) {
        // Up to turn 1 a flagged offer is taken at each attempt without a draw. Otherwise the
        // range is at least 1, because an empty shop has already returned.
        const i32 k = (gameturn <= 1 && first >= 0) ? first : GFARAND(c.shophigh + 1);
        const i32 flags = c.shopflags[k];
        const bool sage = (flags & SHOP_SAGE) != 0;
        const bool barred = !sage && (flags & SHOP_BARRED) != 0;
        const i32 mnr = c.shopmnr[k];
        const bool named = c.shopname[k][0] != 0;
        if (canbuythis(p, k, -1, -1) <= 0) continue;
        if (c.shopfrom[k][0] && countarmy2(p, -1, -1, c.shopfrom[k], 0) < c.shopnbr[k]) continue;
        if (attempt < 10 && !sage) continue;
        if (c.shopcost[k][RES_IRON] > 0 && c.res[RES_IRON] < ironres) continue;
        if (c.shopnbr[k] == 0) continue;
        i32 needlevel = 0;
        const i32 needcode = neededleader(mnr, &needlevel);
        // While ranged units are fewer than melee, attempts up to 14 pass over melee types unless
        // they are sage offers or need a leader.
        if (ranged < melee && attempt <= 14 && !sage && !israngedmon(mnr) && needcode == 0) continue;
        if (named) {
            if (coms > 7 && c.res[RES_GOLD] < 200 && !sage) continue;
            // With 2 commanders another is wanted only from 60 living units, with 3 from 80; zero
            // or one commander skips this test.
            if (coms > 1 && 20 * coms + 20 > melee + ranged && !sage) continue;
        } else if (coms < 2 && melee + ranged > 10 && c.res[RES_GOLD] < 175) {
            continue;
        }
        Dbg_printf2("ailog:  still trying %s \n", monname(mnr));
        if (ncit == 0) continue;
        i32 bx = -1, by = -1;
        for (i32 draw = 0; draw < 50; draw++) {
            const i32 i = GFARAND(ncit);
            const i32 x = citx[i], y = city[i];
            if (!validterrain(square[x][y].tnr) || canbuythis(p, k, x, y) <= 0) continue;
            if ((square[x][y].spec & SPEC_RECRUITED) || barred) continue;
            if (needcode > 0 && getsquarefx(p, x, y, needcode, 0) < needlevel) continue;
            // saving does not depend on the citadel, so it rejects every draw and leaves only
            // types that need a leader to be bought.
            if (saving && needcode == 0) continue;
            const i32 most = getmonfx(mnr, fx_aimaxpersquare);
            if (most > 0 && countmonsters2(x, y, mnr, p) >= most) continue;
            bx = x;
            by = y;
            break;
        }
        if (bx < 0) continue;
        if (named && coms > 1) {
            // From two commanders on, a further one is bought only at a citadel with a defence of
            // at least 80 and two or more defenders.
            const i32 def = defenderstrength(bx, by);
            if (def <= 79 || nbrofdefenders <= 1) continue;
        }
        if (getmonfx(mnr, fx_siegedefender) == 1 && !issiegeable(bx, by)) continue;
        Dbg_printf("ailog:  __buying %s (%d)\n", monname(mnr), c.shopcost[k][RES_GOLD]);
        if (named)
            computerbuycommander(p, k, bx, by);
        else
            computerbuymen(p, k, bx, by);
        armycomposition(p, -1, -1, &coms, &melee, &ranged);
    }
    bugcheck("exit airec", 0);
}

void aisetuptrade(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return;
    cultrec& c = cult[p];
    const i32 before = c.trade;
    const i32 iron = c.res[RES_IRON];
    // Each later test that holds replaces the order, so the last match wins: with iron at 8, a gem
    // user goes from 1 to a gem order, then back to 1 on a fifth of the draws.
    i32 t = usesweed(p) ? 11 : 0;
    if (iron < 25) t = 1;
    if (iron > 75) t = 2;
    if (usessacr(p)) t = 3;
    if (usesrelics(p)) t = 21;
    if (useshands(p)) t = 5;
    // An order already in 13..19 is kept from month to month; otherwise a new one is drawn from
    // 13..16.
    if (usesgems(p)) t = (before >= 13 && before <= 19) ? before : 13 + GFARAND(4);
    if (iron <= 9 && GFARAND(100) < 20) t = 1;
    const i32 fungus = getplayerfx(p, fx_aitradefungus, 0);
    if (fungus > 0 && c.res[RES_FUNGUS] > fungus) t = 10;
    const i32 herbs = getplayerfx(p, fx_aitradeherbs, 0);
    if (herbs > 0 && c.res[RES_HERBS] > herbs) t = 8;
    // Tested last, so iron below the class's own limit beats all the orders above.
    if (iron < getplayerfx(p, fx_aitradeiron, 0)) t = 1;
    settrade(p, t);
}
