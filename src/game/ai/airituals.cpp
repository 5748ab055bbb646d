// The computer player's rituals: planning, casting at a sacrifice level, and the always-rituals.
#include "game/ai/airituals.h"

#include <algorithm>

#include "base/dbg.h"
#include "base/random.h"
#include "game/ai/aiarmy.h"
#include "game/ai/airecruit.h"
#include "magic/castcheck.h"
#include "magic/ritual.h"
#include "magic/ritualcost.h"
#include "magic/ritualexec.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/commanders.h"
#include "world/fortify.h"
#include "world/income.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/planes.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "worldgen/randloc.h"

// Runs the ritual part of a computer commander's round. airituals keeps one plan per commander in
// com[].airitual: with none set it may draw candidates and adopt the first that passes plannable,
// then castplan tries to cast it, perhaps in the same round, and alwaysrituals tries further
// rituals that need no plan. A plan that cannot be paid for marks the short resources in
// aisaveres, and toocostly reads those marks to turn down later plans that would use them up.
// Several checks draw random numbers, so changing their order changes the results that follow.
i32 airitualscast[MAXPLAYERS];

namespace {

constexpr i32 TREQ_CITADEL = -23;

i32 knownrituals(i32 cnr) {
    // The list ends at its first 0 or after 32 entries; the count is the range for later draws
    // from it.
    i32 n = 0;
    while (n < 32 && com[cnr].rituals[n] != 0) n++;
    return n;
}

// Stock of a cost kind: the resources, the gems together, or the corpses on the caster's square.
i32 stockof(i32 p, i32 kind, i32 x, i32 y) {
    if (kind == RITCOST_CORPSES) return onmap(x, y) ? square[x][y].dead[1] : 0;
    return getresources(p, kind);
}

// Rule 1 of the plan's choice: the costs the player cannot hope to meet or is saving for.
bool toocostly(i32 p, i32 r, i32 x, i32 y) {
    for (const ritcost& c : ritual[r].cost) {
        if (c.kind < 0) break;
        const i32 inc = cachedinc(p, c.kind);
        // A cost passes if ten times the income covers it or the stock does: for 50, income 5
        // passes, while income 4 passes only with 50 in stock.
        if (inc * 10 < c.amount && stockof(p, c.kind, x, y) < c.amount) {
            Dbg_printf("ailog:  too low income (%d vs %d)\n", inc, c.amount);
            return true;
        }
        // While a resource is being saved, half the income, rounded down, must cover the cost:
        // income 21 allows 10 but not 11. The first test keeps kinds past the end of aisaveres
        // from being used as an index.
        if (c.kind < AISAVERES && c.kind != RITCOST_CORPSES && aisaveres[c.kind] && inc / 2 < c.amount) {
            Dbg_printf("ailog:  saving res %d\n", c.kind);
            return true;
        }
    }
    return false;
}

// The rules a ritual must pass to become the plan, in order; the first failing one rejects it.
bool plannable(i32 cnr, i32 p, i32 r, i32 x, i32 y) {
    if (toocostly(p, r, x, y)) return false;
    const i32 always = ritfx32(r, rfx_aialways);
    // Values other than 999 leave the ritual to alwaysrituals; 999 may be planned as well and
    // passes the chance test there at any draw.
    if (always != 0 && always != 999) {
        Dbg_printf("ailog:  never plan this\n");
        return false;
    }
    const i32 rare = ritfx32(r, rfx_airare);
    // A draw of 0..99 must not exceed the value, so 5 lets the ritual through on 6 draws in 100.
    if (rare != 0 && rare < GFARAND(100)) {
        Dbg_printf("ailog:  rare %d\n", rare);
        return false;
    }
    const i32 pl = static_cast<i32>(getritualfx2(r, rfx_aiplane, -1));
    if (pl >= 0 && coord2plane(x, y) != pl) {
        Dbg_printf("ailog:  plane %d\n", pl);
        return false;
    }
    if (ritfx32(r, rfx_learnrituals) != 0) {
        // Four in five evaluations end here, and three quarters of the rest demand the school's
        // main ritualist, so another commander gets through about 5 times in 100.
        if (GFARAND(100) < 80) {
            Dbg_printf("ailog:  rare newrit\n");
            return false;
        }
        if (GFARAND(100) <= 74 && mainritualist(p, ritual[r].school) != cnr) {
            Dbg_printf("ailog:  newrit, not master\n");
            return false;
        }
    }
    if (pointlessritual(cnr, r) >= 1) {
        Dbg_printf("ailog:  pointless\n");
        return false;
    }
    if (aibadritual(cnr, r)) {
        Dbg_printf("ailog:  aibad\n");
        return false;
    }
    if (cancastritual(cnr, r) < 1) {
        Dbg_printf("ailog:  cannot cast\n");
        return false;
    }
    i32 tx, ty;
    const i32 d = closesttreq(ritual[r].treq, x, y, p, &tx, &ty);
    // Also catches the 9999 returned when no square fits, so tx and ty are real coordinates below.
    if (d > 9) {
        Dbg_printf("ailog:  treq too far away %d\n", d);
        return false;
    }
    if (cancastritualhere(cnr, r, tx, ty) <= 0) {
        Dbg_printf("ailog:  cannot cast on closest treq %d\n", d);
        return false;
    }
    return true;
}

// The sacrifice level of a summoning whose control the caster must win: 10000 / control, 50..150.
i32 sacrificelevel(i32 r) {
    const i32 control = ritfx32(r, rfx_control);
    if (ritfx32(r, rfx_sacrifice) <= 0 || control <= 0) return 100;
    // Control 80 gives 125; 50 would give 200 and is held to 150; 250 would give 40 and is raised
    // to 50.
    return std::clamp(10000 / control, 50, 150);
}

void castplan(i32 cnr, i32 p, i32 x, i32 y) {
    const i32 r = com[cnr].airitual;
    Dbg_printf("ailog: %s has plan: %s\n", fullcomname(cnr), ritualname(r));
    // This check and the next two drop the plan when they fail; failures after them keep it for a
    // later round.
    if (cancastritual(cnr, r) < 1) {
        Dbg_printf("ailog:   cannot cast ritual, scrapping plan\n");
        com[cnr].airitual = 0;
        return;
    }
    if (pointlessritual(cnr, r) >= 1) {
        Dbg_printf("ailog:   pointless ritual, scrapping plan\n");
        com[cnr].airitual = 0;
        return;
    }
    if (aibadritual(cnr, r) >= 1) {
        Dbg_printf("ailog:   ai bad ritual, scrapping plan\n");
        com[cnr].airitual = 0;
        return;
    }
    if (cancastritualhere(cnr, r, -999, -999) < 1) {
        Dbg_printf("ailog:   cannot cast ritual right now\n");
        return;
    }
    if (aibadritualtime(cnr, r) != 0) {
        Dbg_printf("ailog:   bad time for ritual right now\n");
        return;
    }
    const i32 pct = sacrificelevel(r);
    i32 tx, ty;
    if (!airandrittargloc(cnr, r, &tx, &ty)) {
        Dbg_printf("ailog:   no good targ loc\n");
        return;
    }
    const i32 res = castritual(cnr, r, tx, ty, pct, CAST_CHECKED);  // asked above, among the plan's questions
    if (res == CAST_UNPAID) {
        Dbg_printf("ailog:   failed to pay for ritual\n");
        const ritcost* c = ritual[r].cost;
        // Only the first two costs are looked at, and a negative kind ends the list. The marks
        // stay until airesetsaveres clears them.
        if (c[0].kind >= 0) {
            if (c[0].kind < AISAVERES && stockof(p, c[0].kind, x, y) < c[0].amount) {
                aisaveres[c[0].kind] = 1;
                Dbg_printf("ailog:   save res %d\n", c[0].kind);
            }
            if (c[1].kind >= 0 && c[1].kind < AISAVERES && stockof(p, c[1].kind, x, y) < c[1].amount) {
                aisaveres[c[1].kind] = 1;
                Dbg_printf("ailog:   save res %d\n", c[1].kind);
            }
        }
        return;
    }
    if (res > 0) {
        com[cnr].airitual = 0;
        airitualscast[p]++;
        Dbg_printf("ailog: ritual executed\n");
    } else {
        Dbg_printf("ailog:   failed to execute ritual %d\n", res);
    }
}

void alwaysrituals(i32 cnr, i32 p, i32 nr) {
    // One draw serves all ten tries: with g = 40, a ritual at 30 is out for the whole call and one
    // at 50 passes each time it is picked. A value of 0 never passes.
    const i32 g = GFARAND(100);
    // maymove scans every unit record for the army's members: it is asked again only after a
    // ritual was weighed, since a ritual passed over changes nothing.
    bool may = maymove(cnr);
    for (i32 i = 0; i < 10 && may; i++) {
        const i32 r = com[cnr].rituals[GFARAND(nr)];
        if (g >= ritfx32(r, rfx_aialways)) continue;
        Dbg_printf("ailog: always ritual: %s\n", ritualname(r));
        i32 tx, ty;
        if (cancastritual(cnr, r) <= 0) {
            Dbg_printf("ailog:   cannot cast ritual\n");
        } else if (pointlessritual(cnr, r) >= 1) {
            Dbg_printf("ailog:   pointless ritual\n");
        } else if (cancastritualhere(cnr, r, -999, -999) <= 0) {
            Dbg_printf("ailog:   cannot cast ritual right here\n");
        } else if (aibadritualtime(cnr, r) != 0) {
            Dbg_printf("ailog:   bad time for ritual right now\n");
        } else if (aibadritual(cnr, r) != 0) {
            Dbg_printf("ailog:   ai bad ritual\n");
        } else if (!airandrittargloc(cnr, r, &tx, &ty)) {
            Dbg_printf("ailog:   no good targ loc\n");
        } else {
            const i32 res = castritual(cnr, r, tx, ty, 100, CAST_CHECKED);
            if (res == CAST_UNPAID) {
                Dbg_printf("ailog:   failed to pay\n");
            } else if (res > 0) {
                airitualscast[p]++;
                Dbg_printf("ailog: always ritual '%s' executed\n", ritualname(r));
            }
        }
        may = maymove(cnr);
    }
}

}  // namespace

i32 aibadritual(i32 cnr, i32 r) {
    if (cnr < 0) return 1;
    const i32 v = ritfx32(r, rfx_aimaxstr);
    return v > 0 && comstrength(cnr) > v ? 1 : 0;
}

i32 aibadritualtime(i32 cnr, i32 r) {
    const i32 u = com2unit(cnr);
    if (u < 0) return 1;
    const i32 x = unit[u].x, y = unit[u].y;
    const i32 t = onmap(x, y) ? square[x][y].tnr : -1;
    switch (ritfx32(r, rfx_aitime)) {
        case 1:  // wild places
            if (!validterrain(t)) return 1;
            if (terrdata[t].flags & (TF_FOREST | TF_MOUNTAIN)) return 0;
            // Desert is accepted on 25 draws in 100 and other terrain on 10; forest, mountain and
            // swamp are accepted without a draw.
            if (t == TERR_DESERT) return GFARAND(100) < 25 ? 0 : 1;
            if (t == TERR_SWAMP) return 0;
            return GFARAND(100) > 89 ? 0 : 1;
        case 2:  // strongholds
            if (t < 1 || !validterrain(t) || getfortvalue(x, y) < 1) return 1;
            if (isacitadel(unit[u].owner, x, y)) return 0;
            return terr_money(unit[u].owner, x, y) > 0 ? 0 : 1;
        default:
            return 0;
    }
}

i32 closesttreq(i32 treq, i32 x, i32 y, i32 p, i32* tx, i32* ty) {
    *tx = *ty = -1;
    // The starting square is taken without asking whether p knows it or whether it lies in the
    // outer ring.
    if (onmap(x, y) && terrreqok(treq, x, y)) {
        *tx = x;
        *ty = y;
        return 0;
    }
    auto fits = [&](i32 i, i32 j) {
        if (i < 1 || i > worldxsize - 2 || j < 1 || j > worldysize - 2 || !onmap(i, j)) return false;
        if (p >= 0 && (p >= MAXPLAYERS || square[i][j].knownby[p] == 0)) return false;
        return terrreqok(treq, i, j) != 0;
    };
    // Ring by ring outward: the first square in row order on the nearest ring is the first square of
    // the whole scan at the smallest distance.
    const i32 far = std::max({x, worldxsize - x, y, worldysize - y});
    for (i32 d = 1; d <= far; d++)
        for (i32 j = y - d; j <= y + d; j++) {
            const bool edge = j == y - d || j == y + d;
            // The top and bottom rows of a ring are walked column by column; the rows between
            // touch only both ends, with d = 2 just x - 2 and x + 2.
            for (i32 i = x - d; i <= x + d; i += edge ? 1 : 2 * d)
                if (fits(i, j)) {
                    *tx = i;
                    *ty = j;
                    return d;
                }
        }
    return 9999;
}

i32 mainritualist(i32 p, i32 code) {
    i32 best = -1, most = 0;
    for (i32 c = 0; c <= lastcom(); c++) {
        const i32 u = com2unit(c);
        if (u < 0 || unit[u].hp <= 0 || unit[u].owner != p) continue;
        const i32 v = getcomfx(c, code, 1);
        if (v > most) {
            most = v;
            best = c;
        }
    }
    return best;
}

i32 airandrittargloc(i32 cnr, i32 r, i32* x, i32* y) {
    *x = *y = -1;
    const i32 p = comowner(cnr);
    if (r < 0 || cnr < 0 || p < 0) return 0;
    const bool enemy = ritfx32(r, rfx_aitarget) == 1;
    // A failed randloc uses up a try as well, which bounds the search when no square fits.
    for (i32 i = 0; i < 10000; i++) {
        i32 tx, ty;
        if (!randloc(PLANE_ORVANDE, -1, &tx, &ty)) continue;
        if (enemy) {
            // An enemy target needs an army owner in 0..15 outside p's team; for other rituals the
            // first location found is taken.
            const i32 o = getarmyowner(tx, ty);
            if (o < 0 || o >= 16 || sameteam(p, o)) continue;
        }
        *x = tx;
        *y = ty;
        return 1;
    }
    return 0;
}

void airituals(i32 cnr) {
    bugcheck("AIr", 0);
    const i32 u = com2unit(cnr);
    if (u < 0 || unit[u].hp <= 0) return;
    const i32 p = unit[u].owner, x = unit[u].x, y = unit[u].y;
    if (p < 0 || p >= MAXPLAYERS || !onmap(x, y)) return;
    const i32 nr = knownrituals(cnr);
    if (nr == 0) return;
    if (!mayspec(cnr)) {
        Dbg_printf("ailog: %s no mayspec\n", fullcomname(cnr));
        return;
    }
    // A commander that has a plan makes no draw here, and one without skips planning in about one
    // round in five. The six candidates may repeat.
    if (com[cnr].airitual <= 0 && GFARAND(100) < 80)
        for (i32 t = 0; t < 6; t++) {
            const i32 r = com[cnr].rituals[GFARAND(nr)];
            Dbg_printf("ailog:  evaluate new plan: %s\n", ritualname(r));
            if (r > 0 && plannable(cnr, p, r, x, y)) {
                com[cnr].airitual = static_cast<i16>(r);
                break;
            }
        }
    if (com[cnr].airitual > 0) castplan(cnr, p, x, y);
    // Runs even after a plan was just cast, because alwaysrituals asks maymove itself.
    alwaysrituals(cnr, p, nr);
    pickuploners(cnr);
    bugcheck("exit AIr", 0);
}
