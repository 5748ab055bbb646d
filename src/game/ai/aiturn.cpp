// The computer player's turn: recruitment, the memory of enemy strengths, the move phase of its
// commanders and the trade.
#include "game/ai/aiturn.h"

#include <cstdio>
#include <optional>

#include "base/dbg.h"
#include "base/switches.h"
#include "game/ai/aiarmy.h"
#include "game/ai/airecruit.h"
#include "game/ai/airituals.h"
#include "game/ai/computerspec.h"
#include "game/ai/plans.h"
#include "game/ai/waytogo.h"
#include "mapview/viewmove.h"
#include "mapview/seams.h"
#include "mapview/shownunit.h"
#include "magic/ritual.h"
#include "magic/spellbook.h"
#include "world/afterlife.h"
#include "world/attributes.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/commanders.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/income.h"
#include "world/itemuse.h"
#include "world/knownby.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/predicates.h"
#include "world/armymove.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/temperature.h"
#include "world/unitplaces.h"

i32 ai_strongestarmy = 0;

namespace {

// The index of units by square shared by the opening passes of a computer player's turn:
// recruitment lists the units it makes, and the refresh of the memory and the search for the
// strongest army move none, so the three read one index. moveallcomputercommanders drops it before
// its first commander acts.
std::optional<unitplacescope> openingplaces;

constexpr i32 MAXROUNDS = 3;  // a commander with more rounds this month is done
constexpr i32 TREQ_CITADEL = -23;

// A commander that lost its unit on the way (a hazard of the square it stepped on) is not there.
bool oncommandertarget(i32 cnr) {
    const i32 u = com2unit(cnr);
    return u >= 0 && unit[u].x == c_destx[cnr] && unit[u].y == c_desty[cnr];
}

void setplan(i32 cnr, i16 plan, i32 x, i32 y) {
    c_plan[cnr] = plan;
    c_destx[cnr] = static_cast<i16>(x);
    c_desty[cnr] = static_cast<i16>(y);
}

// Scores the five plans in their fixed order; an earlier plan keeps ties.
void chooseplan(i32 cnr) {
    // The plans weigh many squares and move no unit nor change an army or a commander.
    unitplacescope places;
    tunnelscope tunnels;
    armyscope army;
    waysharescope ways;
    comunitscope coms;
    aiplanscope plans;  // only this commander's target changes
    const i32 str = comstrength(cnr);
    if (c_plan[cnr] != AIPLAN_EXPLORE) setplan(cnr, AIPLAN_REST, -1, -1);
    i32 best = 0, x = -1, y = -1;
    i32 s = aiplan_rally(cnr, str, &x, &y);
    if (s > 0) {
        setplan(cnr, AIPLAN_GO, x, y);
        best = s;
    }
    s = aiplan_friendly(cnr, str, &x, &y);
    if (s > best) {
        setplan(cnr, AIPLAN_GO, x, y);
        best = s;
    }
    s = aiplan_conquer(cnr, str, &x, &y);
    if (s > best) {
        setplan(cnr, AIPLAN_GO, x, y);
        best = s;
    }
    if (best < 50) {
        s = aiplan_explore(cnr, str, &x, &y);
        if (s > best) {
            setplan(cnr, AIPLAN_EXPLORE, x, y);
            best = s;
        }
    }
    if (best <= 9) {
        s = aiplan_farexplore(cnr, str, &x, &y);
        if (s > best) setplan(cnr, AIPLAN_EXPLORE, x, y);
    }
}

// Walks toward the target while the commander may move. places, the index of units by square the
// plans used, is kept for the first step's gathering, way search and step; every later step makes
// it afresh for those (gathering and way search move no unit, the step lists the units it moves),
// and each is dropped after its step, before the rituals and specials, which may move units
// unlisted.
void walk(i32 cnr, std::optional<unitplacescope>& places) {
    const i32 u = com2unit(cnr);
    while (maymove(cnr) && (c_plan[cnr] == AIPLAN_GO || c_plan[cnr] == AIPLAN_EXPLORE) && !oncommandertarget(cnr)) {
        if (!places) places.emplace();
        airallymen(cnr);
        const i32 str = comstrength(cnr);
        const i32 x = unit[u].x, y = unit[u].y;
        i32 dx = 0, dy = 0;
        const i32 r = waytogo(cnr, x, y, c_destx[cnr], c_desty[cnr], str, &dx, &dy);
        if (r < 0) {
            c_plan[cnr] = AIPLAN_REST;
            break;
        }
        c_oldx[cnr] = static_cast<i16>(x);
        c_oldy[cnr] = static_cast<i16>(y);
        if (dangerousmove(cnr, dx, dy)) {
            Dbg_printf("ailog_move: aborted dangerous move\n");
            c_plan[cnr] = AIPLAN_REST;
            break;
        }
        if (switch_aidelay > 0) {
            comunitscope coms;  // the shown units' commanders; nothing changes
            i32 shown = -1;
            const i32 mu = mostimportantunit(view_byplayer, x, y, 0, 0, &shown);
            startviewmove(mu >= 0 ? mu : u, x + dx, y + dy, switch_aidelay);
        }
        const i32 m = move(cnr, x + dx, y + dy);
        places.reset();
        if (switch_aidelay > 0) endviewmove(m, 1);
        if (m < 0) {
            Dbg_printf("ailog_move: computer is trying to cheat: %d\n", m);
            c_plan[cnr] = AIPLAN_REST;
            break;
        }
        airituals(cnr);
        computerspec(cnr);
    }
}

}  // namespace

i32 dangerousmove(i32 cnr, i32 dx, i32 dy) {
    const i32 u = com2unit(cnr);
    if (u < 0) return 1;
    const i32 x = unit[u].x, y = unit[u].y, nx = x + dx, ny = y + dy;
    if (!onmap(x, y) || !onmap(nx, ny) || !validterrain(square[x][y].tnr) || !validterrain(square[nx][ny].tnr))
        return 1;
    const i32 t = square[nx][ny].tnr;
    if (t == TERR_VOID && coord2plane(x, y) != PLANE_VOID) return 1;
    const u32 flags = terrdata[t].flags;
    if ((flags & TF_FROZENWATER) && season == 2) {
        if (seasondelay < 2) return 1;
        if (seasondelay < 3 && com[cnr].insanity > 0) return 1;
    }
    if (getfireres(u) > 99) return 0;
    if (unit[u].apused == 0 && season != 2) return 0;
    if (getcomarmyfx(cnr, fx_burn, 0, 0) <= 99) return 0;
    return (flags & TF_BURNABLE) ? 1 : 0;
}

void moveallcomputercommanders(i32 p) {
    bug2v(p < 0, "macc: p");
    aiuse_s = usessacr(p);
    aiuse_f = (usesfungus(p) ? 100 : 0) + getplayerfx(p, fx_aifungus, 1);
    aiuse_h = usesherbs(p);
    aiuse_d = useshands(p);
    aiuse_w = usesweed(p);
    aiuse_g = usesanygems(p);
    aiuse_i = getplayerfx(p, fx_aiiron, 1) > 40 ? 1 : 0;
    for (i16& n : c_nbrofplans) n = 0;
    airesetsaveres();
    ai_strongestarmy = worldsstrongestarmy(p);
    openingplaces.reset();
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].owner == p && unit[u].hp > 0) updateactivespells(u);

    for (i32 cnr = 0; cnr <= lastcom() && cnr < MAXPLANCOMMANDERS; cnr++) {
        const i32 u = com2unit(cnr);
        if (u < 0 || unit[u].owner != p || unit[u].following >= 0 || isstupid(u)) continue;
        for (;;) {
            if (!maymove(cnr) || c_nbrofplans[cnr] > MAXROUNDS) break;
            airituals(cnr);
            computerspec(cnr);
            useallmagicitems(cnr);
            c_nbrofplans[cnr]++;
            if (isstationary(u)) continue;
            // From the plans to the first step nothing moves (gathering men changes only whom they
            // follow), so the first way search reads the plans' index of units by square.
            std::optional<unitplacescope> places;
            places.emplace();
            chooseplan(cnr);
            if (c_plan[cnr] == AIPLAN_REST || oncommandertarget(cnr)) {
                c_plan[cnr] = AIPLAN_REST;
                Dbg_printf("ailog_move:   resting\n");
                break;
            }
            walk(cnr, places);
            places.reset();
            c_olddestx[cnr] = c_destx[cnr];
            c_olddesty[cnr] = c_desty[cnr];
            if (!oncommandertarget(cnr)) break;
            c_plan[cnr] = AIPLAN_REST;
            const bool stays = getunitfx(u, fx_aistayatcitadel, 0) > 0 && terrreqok(TREQ_CITADEL, unit[u].x, unit[u].y);
            if (!maymove(cnr) || stays) break;
            Dbg_printf("ailog_move:   run same com again\n");
        }
    }
    bugcheck("exit macc", 0);
}

void runaiplayer(i32 p) {
    bugcheck("rap", 0);
    // Way-finding asks the temperature of the same squares in flood after flood.
    temperaturecachescope temperatures;
    // The army passes (strengths, effects, action points) list a commander's followers.
    followerscope followers;
    avoidplayer = avoidclass = -1;
    clearmiucache();
    clearcachedinc();
    openingplaces.emplace();
    airecruit(p);
    updateoldstr(p);
    moveallcomputercommanders(p);
    updateoldstr(p);
    aisetuptrade(p);
    resethighlightedsquares();
    bugcheck("exit rap", 0);
}

const char* aiplanstr(i32 cnr) {
    static char buf[1000];
    if (!cominuse(cnr))
        snprintf(buf, sizeof buf, "no com");
    else if (com[cnr].airitual > 0)
        snprintf(buf, sizeof buf, "planned ritual '%s'", ritualname(com[cnr].airitual));
    else
        snprintf(buf, sizeof buf, "no planned ritual");
    return buf;
}

i32 countcitadelsupto(i32 p, i32 most) {
    i32 n = 0;
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
            if (square[x][y].owner == p && isacitadel(p, x, y) && ++n >= most) return n;
    return n;
}

i32 countcitadels(i32 p) { return countcitadelsupto(p, INT32_MAX); }
