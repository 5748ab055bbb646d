// The computer players' move plans: each scans candidate squares, scores them from their worth,
// the armies there, the distance and what other commanders already aim at, and asks way-finding
// for the cost of the best candidates only.
#include "game/ai/plans.h"

#include <algorithm>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/strength.h"
#include "game/ai/aiarmy.h"
#include "game/ai/airituals.h"
#include "game/ai/aiturn.h"
#include "game/ai/waytogo.h"
#include "magic/ritual.h"
#include "magic/ritualcost.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/classes.h"
#include "world/commanders.h"
#include "world/fortify.h"
#include "world/fx.h"
#include "world/knownby.h"
#include "world/movement.h"
#include "world/pickers.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/terrainquery.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/unitplaces.h"
#include "worldgen/portal.h"

i16 c_destx[MAXPLANCOMMANDERS];
i16 c_desty[MAXPLANCOMMANDERS];
i16 c_plan[MAXPLANCOMMANDERS];
i16 c_nbrofplans[MAXPLANCOMMANDERS];
i16 c_oldx[MAXPLANCOMMANDERS];
i16 c_oldy[MAXPLANCOMMANDERS];
i16 c_olddestx[MAXPLANCOMMANDERS];
i16 c_olddesty[MAXPLANCOMMANDERS];
i32 aiuse_s, aiuse_f, aiuse_h, aiuse_d, aiuse_w, aiuse_g, aiuse_i;
i32 aiplan_plainwalk = 0;

namespace {

// The commander's unit and owner, or false for a commander that cannot plan.
bool planner(i32 cnr, i32* u, i32* p) {
    *u = com2unit(cnr);
    if (cnr < 0 || *u < 0) return false;
    *p = unit[*u].owner;
    return true;
}

// Terrain with the place-of-power flag.
i32 placeofpower(i32 t) { return validterrain(t) && (terrdata[t].flags & TF_WONDER) ? 1 : 0; }

i32 distance(i32 x1, i32 y1, i32 x2, i32 y2) { return std::max(IABS(x1 - x2), IABS(y1 - y2)); }

// The way's cost from the commander's square, negative for none.
i32 waycost(i32 cnr, i32 x, i32 y, i32 str) {
    const i32 u = com2unit(cnr);
    i32 dx = 0, dy = 0;
    return waytogo(cnr, unit[u].x, unit[u].y, x, y, str, &dx, &dy);
}

bool known(i32 p, i32 x, i32 y) { return p >= 0 && p < MAXPLAYERS && square[x][y].knownby[p] > 0; }

bool openterrain(i32 t) {
    switch (t) {
        case 0:
        case 12:
        case 36:
        case 37:
        case 44:
        case 54:
        case 55:
        case 56:
        case 73:
        case 74:
        case 107:
        case 115:
        case 117:
        case 119:
            return true;
        default:
            return false;
    }
}

void settarget(i32* x, i32* y, i32 tx, i32 ty) {
    *x = tx;
    *y = ty;
}

// The plans weigh the squares row by row, while the grid lies column by column. The first tests
// of the rally, friendly and conquest plans ask only whether the player knows the square, who owns
// it and whether an army stands there: one pass over the grid in its own order writes those
// answers for the planning player into a row-major byte per square, and the plans then walk the
// rows over the bytes. Inside an aiplanscope the bytes are made once for the plans of a commander
// (nothing moves, no square changes hands or knowledge inside it). The tests only read, so the
// squares weighed and their order stay as a row-by-row walk testing each square would give.
constexpr u8 SQ_KNOWN = 1, SQ_OWN = 2, SQ_TEAM = 4, SQ_ARMY = 8;
u8 sqclass[MAXWORLDY][MAXWORLDX];
bool sqclassbuilt = false;  // for sqclassp, inside the present outermost aiplanscope
i32 sqclassp = -1;
i32 sqclasscitadels = 0;  // sqclassp's citadels, counted up to 2 in the same pass
i32 planscopedepth = 0;

[[maybe_unused]] u8 sqclassof(i32 p, i32 sx, i32 sy) {
    if (!known(p, sx, sy)) return 0;
    const i32 owner = square[sx][sy].owner;
    u8 b = SQ_KNOWN;
    if (owner == p) b |= SQ_OWN;
    if (sameteam(p, owner)) b |= SQ_TEAM;
    if (getarmyhere(sx, sy) > 0) b |= SQ_ARMY;
    return b;
}

// The pass is bound by reading the squares: the owner's answers come from a table by owner byte,
// and the army from the army cache itself (every square of the pass is on the map). The citadels
// are counted as countcitadelsupto(p, 2) counts them, asking the same squares in the same order.
void buildsqclass(i32 p) {
    const i32 w = std::min(worldxsize, MAXWORLDX), h = std::min(worldysize, MAXWORLDY);
    u8 ownerbits[256];
    for (i32 o = 0; o < 256; o++) {
        const i32 owner = static_cast<i8>(o);
        ownerbits[o] = static_cast<u8>(SQ_KNOWN | (owner == p ? SQ_OWN : 0) | (sameteam(p, owner) ? SQ_TEAM : 0));
    }
    const bool player = p >= 0 && p < MAXPLAYERS;
    i32 citadels = 0;
    for (i32 sx = 0; sx < w; sx++)
        for (i32 sy = 0; sy < h; sy++) {
            const squarerec& s = square[sx][sy];
            if (s.owner == p && citadels < 2 && isacitadel(p, sx, sy)) citadels++;
            u8 b = 0;
            if (player && s.knownby[p] > 0) {
                b = ownerbits[static_cast<u8>(s.owner)];
                if (static_cast<i16>(armyhere[sx][sy]) > 0) b |= SQ_ARMY;
            }
            sqclass[sy][sx] = b;
        }
    sqclassbuilt = planscopedepth > 0;
    sqclassp = p;
    sqclasscitadels = citadels;
}

// countcitadelsupto(p, 2), from the pass of the plans' answers inside an aiplanscope.
i32 fewcitadelcount(i32 p) {
    if (aiplan_plainwalk || planscopedepth <= 0) return countcitadelsupto(p, 2);
    if (!sqclassbuilt || sqclassp != p) buildsqclass(p);
#ifndef NDEBUG
    bug2v(sqclasscitadels != countcitadelsupto(p, 2), "the plans' citadel count for %d is stale", p);
#endif
    return sqclasscitadels;
}

// Weighs, row by row, the squares other than (cx, cy) whose answers for p masked by mask are want;
// keep is the same test asked of the square itself, for the plain walk.
template <class Keep, class Weigh>
void eachsquarebyrow(i32 p, u8 mask, u8 want, i32 cx, i32 cy, Keep&& keep, Weigh&& weigh) {
    if (aiplan_plainwalk) {
        for (i32 sy = 0; sy < worldysize; sy++)
            for (i32 sx = 0; sx < worldxsize; sx++)
                if (keep(sx, sy) && !(sx == cx && sy == cy)) weigh(sx, sy);
        return;
    }
    if (!sqclassbuilt || sqclassp != p || planscopedepth <= 0) buildsqclass(p);
    const i32 w = std::min(worldxsize, MAXWORLDX), h = std::min(worldysize, MAXWORLDY);
#ifndef NDEBUG
    for (i32 sx = 0; sx < w; sx++)
        for (i32 sy = 0; sy < h; sy++)
            bug2v(sqclass[sy][sx] != sqclassof(p, sx, sy),
                  "the plans' answers for %d,%d are stale: a square changed inside an aiplanscope", sx, sy);
#endif
    for (i32 sy = 0; sy < h; sy++)
        for (i32 sx = 0; sx < w; sx++)
            if ((sqclass[sy][sx] & mask) == want && !(sx == cx && sy == cy)) weigh(sx, sy);
}

// Keeping an exploration target that is still unknown, away from the world's edge.
bool keepexploring(i32 cnr, i32 p, i32* x, i32* y) {
    if (cnr >= MAXPLANCOMMANDERS || c_plan[cnr] != AIPLAN_EXPLORE) return false;
    const i32 tx = c_destx[cnr], ty = c_desty[cnr];
    if (tx < 1 || tx > worldxsize - 2 || ty < 1 || ty > worldysize - 2 || known(p, tx, ty)) return false;
    Dbg_printf("ailog_move:   continue old exploration to %d,%d (score %d)\n", tx, ty, 40);
    settarget(x, y, tx, ty);
    return true;
}

}  // namespace

namespace {

i32 countaiplansscan(i32 p, i32 x, i32 y, i32 cnr) {
    i32 n = 0;
    for (i32 c = 0; c <= lastcom() && c < MAXPLANCOMMANDERS; c++)
        if (c != cnr && c_destx[c] == x && c_desty[c] == y && comowner(c) == p) n++;
    return n;
}

// The count of an aiplanscope: per square the commanders of plancountp other than plancountcnr
// aiming at it, valid where the square's stamp is plancountgen.
bool plancountbuilt = false;
i32 plancountp = -1, plancountcnr = -1;
u16 plancountgen = 0;
u16 plancountstamp[MAXWORLDX][MAXWORLDY];
i16 plancountof[MAXWORLDX][MAXWORLDY];

bool ingrid(i32 x, i32 y) { return x >= 0 && x < MAXWORLDX && y >= 0 && y < MAXWORLDY; }

void buildplancount(i32 p, i32 cnr) {
    plancountbuilt = true;
    plancountp = p;
    plancountcnr = cnr;
    if (++plancountgen == 0) {
        std::memset(plancountstamp, 0, sizeof plancountstamp);
        plancountgen = 1;
    }
    for (i32 c = 0; c <= lastcom() && c < MAXPLANCOMMANDERS; c++) {
        const i32 x = c_destx[c], y = c_desty[c];
        if (c == cnr || !ingrid(x, y) || comowner(c) != p) continue;
        if (plancountstamp[x][y] != plancountgen) {
            plancountstamp[x][y] = plancountgen;
            plancountof[x][y] = 0;
        }
        plancountof[x][y]++;
    }
}

}  // namespace

aiplanscope::aiplanscope() {
    if (planscopedepth++ == 0) plancountbuilt = sqclassbuilt = false;
}

aiplanscope::~aiplanscope() { planscopedepth--; }

i32 countaiplans(i32 p, i32 x, i32 y, i32 cnr) {
    if (planscopedepth <= 0 || aiplan_plainwalk || !ingrid(x, y)) return countaiplansscan(p, x, y, cnr);
    if (!plancountbuilt || plancountp != p || plancountcnr != cnr) buildplancount(p, cnr);
    const i32 n = plancountstamp[x][y] == plancountgen ? plancountof[x][y] : 0;
#ifndef NDEBUG
    bug2v(n != countaiplansscan(p, x, y, cnr),
          "the plan count gives %d for %d,%d, the commanders %d: a target changed inside an aiplanscope", n, x, y,
          countaiplansscan(p, x, y, cnr));
#endif
    return n;
}

i32 rememberedarmystrength(i32 p, i32 x, i32 y) {
    if (x < 0 || y < 0 || !onmap(x, y)) return 0;
    if (p < 0) return perceivedarmystrength(-1, x, y);
    if (p >= MAXPLAYERS) return 0;
    if (square[x][y].oldstr[p] >= 0) return square[x][y].oldstr[p];
    return square[x][y].oldstr[p] = perceivedarmystrength(-1, x, y);
}

i32 threatenedloc(i32 p, i32 x, i32 y, i32 str) {
    for (i32 i = x - 3; i <= x + 3; i++)
        for (i32 j = y - 3; j <= y + 3; j++) {
            if (!onmap(i, j)) continue;
            const i32 d = square[i][j].defender;
            if (d < 0 || d >= 16 || sameteam(p, d)) continue;
            if (10 * rememberedarmystrength(p, i, j) > 15 * str) return 1;
        }
    return 0;
}

void updateoldstr(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return;
    unitplacescope places;  // a strength for every square the player sees; nothing moves
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            const u8 k = square[x][y].knownby[p];
            if (k >= KNOWN_SEEN)
                square[x][y].oldstr[p] = perceivedarmystrength(-1, x, y);
            else if (k == KNOWN_BEFORE && GFARAND(100) < 5)
                square[x][y].oldstr[p] = -1;
        }
}

i32 rallystrength(i32 cnr, i32 x, i32 y, i32* men) {
    *men = 0;
    if (getarmyhere(x, y) == 0) return 0;
    i32 s = 0;
    forunitsat(x, y, [&](i32 u) {
        if (!unitishere(u, x, y) || unit[u].following >= 0 || unit2com(u) >= 0) return false;
        const i32 k = aipickupunit(cnr, u);
        if (k <= 0) return false;
        (*men)++;
        s += manstrength(u) + (k == 2 ? 75 : 0);
        return false;
    });
    return s;
}

i32 aisquarescore(i32 cnr, i32 x, i32 y) {
    if (!cominuse(cnr) || com2unit(cnr) < 0 || !onmap(x, y) || comowner(cnr) < 0) return 0;
    const i32 r = com[cnr].airitual;
    if (r < 1) return 0;
    if (r >= MAXRITUALS) return 0;
    const i32 treq = ritual[r].treq;
    if (treq == -1 || !terrreqok(treq, x, y)) return 0;
    if (!canpayritual(cnr, r, 100, 0)) return 5;
    return 200 * ritual[r].level;
}

i32 aiplan_rally(i32 cnr, i32 str, i32* x, i32* y) {
    settarget(x, y, -1, -1);
    i32 u, p;
    if (!planner(cnr, &u, &p) || p < 0 || isnocom(cnr)) return 0;
    const i32 cx = unit[u].x, cy = unit[u].y;
    i32 best = 0;
    auto keep = [&](i32 sx, i32 sy) { return known(p, sx, sy) && square[sx][sy].owner == p && getarmyhere(sx, sy) > 0; };
    // Whether the commander keeps to citadels, asked at the first square: the army does not change
    // during the plans, and the army's effect is a pass over every unit.
    i32 stays = -1;
    eachsquarebyrow(p, SQ_KNOWN | SQ_OWN | SQ_ARMY, SQ_KNOWN | SQ_OWN | SQ_ARMY, cx, cy, keep, [&](i32 sx, i32 sy) {
            const squarerec& s = square[sx][sy];
            i32 men = 0;
            i32 rs = rallystrength(cnr, sx, sy, &men);
            i32 minimum;
            if (openterrain(s.tnr))
                minimum = str / 5;
            else if (isacitadel(p, sx, sy) || getfortvalue(sx, sy) >= 2)
                minimum = str * 3 / 2 + 10;
            else
                minimum = str;
            if (stays < 0) stays = getunitfx(u, fx_aistayatcitadel, 0) > 0 && getcomarmyfx(cnr, fx_mirror, 0, 0) <= 0;
            if (stays) rs += std::min(200, cult[p].res[0]);
            if (rs <= 0 || men <= 0 || rs <= minimum) return;
            i32 score = (rs - minimum) * 4 + 100;
            if (str < bodyguard(cnr)) score *= 2;
            score -= 10 * distance(cx, cy, sx, sy);
            if (score <= best) return;
            const i32 c = waycost(cnr, sx, sy, str);
            const i32 score2 = score - c - 500 * countaiplans(p, sx, sy, cnr);
            if (c >= 0 && score2 > best) {
                best = score2;
                settarget(x, y, sx, sy);
            }
        });
    return best;
}

i32 aiplan_friendly(i32 cnr, i32 str, i32* x, i32* y) {
    settarget(x, y, -1, -1);
    i32 u, p;
    if (!planner(cnr, &u, &p) || p < 0) return 0;
    const i32 cx = unit[u].x, cy = unit[u].y;
    i32 best = 0;
    auto keep = [&](i32 sx, i32 sy) { return known(p, sx, sy) && sameteam(p, square[sx][sy].owner); };
    eachsquarebyrow(p, SQ_KNOWN | SQ_TEAM, SQ_KNOWN | SQ_TEAM, cx, cy, keep, [&](i32 sx, i32 sy) {
            const i32 score = aisquarescore(cnr, sx, sy) - 1 - 10 * distance(cx, cy, sx, sy);
            if (score <= best) return;
            if (threatenedloc(p, sx, sy, str)) {
                Dbg_printf("ailog_move:     friendly move to %s aborted due to threat\n", getterrname(sx, sy));
                return;
            }
            const i32 c = waycost(cnr, sx, sy, str);
            if (c >= 0 && score - c > best) {
                best = score - c;
                settarget(x, y, sx, sy);
            }
        });
    return best;
}

i32 aiplan_conquer(i32 cnr, i32 str, i32* x, i32* y) {
    settarget(x, y, -1, -1);
    i32 u, p;
    if (!planner(cnr, &u, &p) || p < 0 || p >= MAXPLAYERS) return 0;
    const i32 cx = unit[u].x, cy = unit[u].y;
    const i32 a = getapleftwithunits(cnr);
    const bool fewcitadels = fewcitadelcount(p) < 2;
    i32 best = 0;
    auto keep = [&](i32 sx, i32 sy) { return known(p, sx, sy) && !sameteam(p, square[sx][sy].owner); };
    eachsquarebyrow(p, SQ_KNOWN | SQ_TEAM, SQ_KNOWN, cx, cy, keep, [&](i32 sx, i32 sy) {
            const squarerec& s = square[sx][sy];
            const i32 owner = s.owner;
            const i32 m = rememberedarmystrength(p, sx, sy);
            i32 k = cowardice;
            if (owner >= 0 && owner < MAXPLAYERS && controller[owner] == CONTROLLER_HUMAN) k = cowardice_vshumans;
            if (owner >= 0 && owner < MAXPLAYERS && controller[owner] == CONTROLLER_COMPUTER) k = cowardice_vsai;
            if (m > 0 && m > str * 100 / k - cowardice_absstr) return;
            i32 value = 0;
            if (validterrain(s.tnr)) {
                const terrrec& t = terrdata[s.tnr];
                value = 75 * t.gold - 1 + 100 * t.res + 100 * librarylevel(sx, sy);
                if (t.flags & TF_TEMPLE) value += 75;
                if (t.flags & TF_MINE) {
                    const i32 pct = getplayerfx(p, fx_minepct, 1);
                    if (pct > 0 && value > 0)
                        value += value * pct / 100;
                    else if (getplayerfx(p, fx_squareincome, 1) < 0 && value > 60)
                        value -= 50;
                }
                value += 100 * t.trade;
                if (aiuse_f > 0) value += aiuse_f * t.fungus * 75 / 100;
                if (aiuse_h) value += 75 * t.herbs;
                if (aiuse_s) value += 200 * t.sacr;
                if (aiuse_i) value += 100 * t.res;
                if (aiuse_d) value += 250 * t.hands;
                if (aiuse_w) value += 100 * t.weed;
            }
            if (aiuse_g)
                for (i32 g = 0; g < 4; g++) value += 200 * s.gems[g];
            value += aisquarescore(cnr, sx, sy);
            if (owner >= 0 && owner < MAXPLAYERS &&
                (controller[owner] == CONTROLLER_HUMAN || controller[owner] == CONTROLLER_COMPUTER))
                value += 10;
            if (isacitadel(p, sx, sy)) value += fewcitadels ? 700 : 200;
            value += placeofpower(s.tnr);
            const i32 d = s.defender;
            if (d >= 0 && d < 16 && !sameteam(p, d) && IABS(sx - cx) <= a && IABS(sy - cy) <= a &&
                canseearmy(p, sx, sy) && getcommander(d, sx, sy, 1, 1, 1) >= 0) {
                const i32 c = waycost(cnr, sx, sy, str);
                if (c >= 1 && c <= a) value += 1000;
            }
            if (value >= 1 && value <= 899 && threatenedloc(p, sx, sy, str)) {
                Dbg_printf("ailog_move:     maybe conquer %s aborted due to threat\n", getterrname(sx, sy));
                return;
            }
            value -= 500 * countaiplans(p, sx, sy, cnr) + m;
            value -= 10 * distance(cx, cy, sx, sy);
            if (value <= best) return;
            const i32 c = waycost(cnr, sx, sy, str);
            if (c < 0) return;
            i32 score = value - 2 * c;
            if (c > 10) score = score * 10 / c;
            if (score > best) {
                best = score;
                settarget(x, y, sx, sy);
            }
        });
    return best;
}

i32 aiplan_explore(i32 cnr, i32 str, i32* x, i32* y) {
    settarget(x, y, -1, -1);
    i32 u, p;
    if (!planner(cnr, &u, &p)) return 0;
    if (keepexploring(cnr, p, x, y)) return 40;
    const i32 cx = unit[u].x, cy = unit[u].y;
    const i32 pl = coord2plane(cx, cy);
    if (pl < 0) return 0;
    const planerec& P = plane[pl];
    auto onplane = [&](i32 sx, i32 sy) { return sx >= P.x && sx < P.x + P.w && sy >= 0 && sy < P.h; };
    i32 best = 0;
    // Unknown squares near by, each looked at with chance 25 in 100.
    auto pass = [&](i32 r, i32 base, i32 per, bool chance) {
        for (i32 sy = cy - r; sy <= cy + r; sy++)
            for (i32 sx = cx - r; sx <= cx + r; sx++) {
                if (!onplane(sx, sy) || !onmap(sx, sy) || known(p, sx, sy) || (sx == cx && sy == cy)) continue;
                if (chance && GFARAND(100) <= 74) continue;
                const i32 d = distance(cx, cy, sx, sy);
                i32 score = GFARAND(10) - per * d + base;
                if (issea(sx, sy)) score /= 3;
                if (square[sx][sy].tnr == TERR_VOID) score = 0;
                if (score <= best) continue;
                score -= 500 * countaiplans(p, sx, sy, cnr);
                if (score > best && waycost(cnr, sx, sy, str) >= 0) {
                    best = score;
                    settarget(x, y, sx, sy);
                }
            }
    };
    pass(4, 40, 5, true);
    // Portals near by whose far end is unknown.
    for (i32 sy = cy - 10; sy <= cy + 10; sy++)
        for (i32 sx = cx - 10; sx <= cx + 10; sx++) {
            if (!onplane(sx, sy) || !onmap(sx, sy) || square[sx][sy].portal <= 0) continue;
            i32 px = -1, py = -1;
            if (!findportal(square[sx][sy].portal, &px, &py, sx, sy) || coord2plane(px, py) == PLANE_VOID) continue;
            const i32 tx = px + GFARAND(7) - 3, ty = py + GFARAND(7) - 3;
            if (!onmap(tx, ty) || known(p, tx, ty) || best >= 50) continue;
            const i32 score = 50 - 500 * countaiplans(p, tx, ty, cnr);
            if (score > best && waycost(cnr, tx, ty, str) >= 0) {
                Dbg_printf("ailog_move:   through portal to %s, dist %d\n", getterrname(tx, ty),
                           distance(cx, cy, sx, sy));
                best = score;
                settarget(x, y, tx, ty);
            }
        }
    if (best < 1) pass(10, 20, 1, true);
    return best;
}

i32 aiplan_farexplore(i32 cnr, i32 str, i32* x, i32* y) {
    settarget(x, y, -1, -1);
    i32 u, p;
    if (!planner(cnr, &u, &p)) return 0;
    if (keepexploring(cnr, p, x, y)) return 40;
    const i32 cx = unit[u].x, cy = unit[u].y;
    if (coord2plane(cx, cy) < 0) return 0;
    i32 best = 0;
    for (i32 i = 0; i < 100; i++) {
        const i32 sx = GFARAND(worldxsize), sy = GFARAND(worldysize);
        if (!onmap(sx, sy) || known(p, sx, sy) || (sx == cx && sy == cy)) continue;
        const i32 c = waycost(cnr, sx, sy, str);
        if (c >= 0 && 40 - c > best) {
            best = 40 - c;
            settarget(x, y, sx, sy);
        }
    }
    return best;
}
