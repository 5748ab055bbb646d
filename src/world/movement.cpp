// Entry rules and movement cost of an army's step. Both are asked for many squares by each
// way-finding pass: the common cases return before the army is looked at.
#include "world/movement.h"

#include <algorithm>
#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/afterlife.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/pickers.h"
#include "world/predicates.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitplaces.h"
#include "world/planes.h"

// The commander's unit, or -1 for an invalid commander.
static i32 validcom(i32 cnr) {
    if (cnr < 0 || cnr >= MAXCOMMANDERS || cnr > highestcommander) return -1;
    i32 u = com[cnr].unr;
    return u >= 0 && u < MAXUNITS ? u : -1;
}

// The follower field before the hit points (see getapleftwithunits).
static bool inarmy(i32 u, i32 cnr, i32 cu) { return (u == cu || unit[u].following == cnr) && unit[u].hp > 0; }

namespace {

i32 armydepth = 0;
u32 armygen = 0;  // the outermost scope's number; a list is kept while its stamp equals it
struct armymemo {
    u32 gen = 0;
    std::vector<u64> mt;  // movement sets of the living members, ascending unit number
};
armymemo armymemos[MAXCOMMANDERS];

void listarmy(i32 cnr, i32 cu, std::vector<u64>* out) {
    out->clear();
    for (i32 f = 0; f <= lastunit(); f++)
        if (inarmy(f, cnr, cu)) out->push_back(getmt(f));
}

// The memo of cnr's army inside a scope, else nullptr.
const armymemo* armyof(i32 cnr, i32 cu) {
    if (armydepth <= 0) return nullptr;
    armymemo& m = armymemos[cnr];
    if (m.gen != armygen) {
        listarmy(cnr, cu, &m.mt);
        m.gen = armygen;
    }
#ifndef NDEBUG
    std::vector<u64> now;
    listarmy(cnr, cu, &now);
    bug2(now != m.mt, "the army of a commander changed inside an armyscope");
#endif
    return &m;
}

// f(mt) for the movement set of each living member of the army of cnr (whose unit is cu) in
// ascending unit number, until f returns true; true if it did.
template <class F>
bool anymember(i32 cnr, i32 cu, F&& f) {
    if (const armymemo* m = armyof(cnr, cu)) {
        for (u64 mt : m->mt)
            if (f(mt)) return true;
        return false;
    }
    for (i32 u = 0; u <= lastunit(); u++)
        if (inarmy(u, cnr, cu) && f(getmt(u))) return true;
    return false;
}

}  // namespace

armyscope::armyscope() {
    if (armydepth++ == 0 && ++armygen == 0) {  // the stamps wrapped: forget them all
        for (armymemo& m : armymemos) m.gen = 0;
        armygen = 1;
    }
}

armyscope::~armyscope() { armydepth--; }

static bool waterterrain(i32 t) { return validterrain(t) && (terrdata[t].flags & TF_WATER); }

i32 mayentersquare(i32 cnr, i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    i32 u = validcom(cnr);
    i32 src = u >= 0 ? getterrain(unit[u].x, unit[u].y) : -1;
    i32 t = square[x][y].tnr;
    if (!validterrain(t)) return 0;
    if (terrdata[t].movecost == MOVECOST_WALL) {
        bool pass = u >= 0 && (cantunnel(cnr, 0) || ((getmt(u) & MT_PASSWALL) && (getcommt(cnr) & MT_PASSWALL)));
        if (!pass) return 0;
    }
    bool towater = waterterrain(t), fromwater = waterterrain(src);
    if (u < 0) return towater ? 0 : 1;
    if (towater == fromwater) return 1;
    if (towater) {
        if (!(getmt(u) & MT_AMPHIBIOUS)) return 0;
        return anymember(cnr, u, [](u64 mt) { return !(mt & MT_AMPHIBIOUS); }) ? 0 : 1;
    }
    return anymember(cnr, u, [](u64 mt) { return (mt & MT_AQUATIC) != 0; }) ? 0 : 1;
}

// The step's cost; draw non-zero draws the Hades rebate, else takes its likeliest value.
static i32 stepcost(i32 cnr, i32 x, i32 y, bool draw) {
    i32 u = validcom(cnr);
    if (u < 0) return 1;
    if (isstationary(u) || mayentersquare(cnr, x, y) < 1) return MPCOST_NOENTRY;
    i32 snow = issnowy(x, y);
    i32 d = 0;
    if ((unit[u].ben & BEN_VISITINGHADES) && coord2plane(x, y) == PLANE_HADES) {
        d = 2;
        if (draw && GFARAND(100) > 74) {
            d = 1;
            if (GFARAND(100) > 74) d = 0;
        }
    }
    i32 t = square[x][y].tnr;  // mayentersquare vouched for it
    const terrrec& T = terrdata[t];
    i32 m = T.movecost;
    if (m == 1 && !snow) return std::max(0, 1 - d);
    if (getmt(u) == 0) return std::max(0, snow + std::max(m, 1) - d);
    bool mountain = (T.flags & TF_MOUNTAIN) != 0;
    i32 cost = 1;
    i32 tunnel = m == MOVECOST_WALL ? cantunnel(cnr, 0) : 0;
    anymember(cnr, u, [&](u64 mt) {
        i32 own = (mt & MT_SNOWMOVE) ? 0 : snow;
        i32 need = 0;
        bool last = false;
        if (m == MOVECOST_WALL) {
            need = tunnel > 0 ? 6 : (mt & MT_PASSWALL) ? 3 : 0;
        } else if (mt & (MT_FLYING | MT_NOTERRAINCOST)) {
            need = 0;
        } else if ((mt & MT_SWAMP) && (t == TERR_SWAMP || t == TERR_IRONBOG)) {
            need = own + m - 2;
        } else if (mt & MT_FLOATING) {
            need = mountain ? 2 : 0;
        } else if ((mt & MT_MOUNTAIN) && mountain) {
            need = own + m - ((mt & MT_GIANT) ? 2 : 1);
        } else if (mt & MT_GIANT) {
            need = own + m - 1;
        } else if (mt & MT_SNOWMOVE) {
            need = m;
        } else {
            need = snow + m;
            last = true;  // no unit needs more off a wall
        }
        cost = std::max(cost, need);
        return last;
    });
    return std::max(0, cost - d);
}

i32 MPCOST(i32 cnr, i32 x, i32 y) { return stepcost(cnr, x, y, true); }
i32 mpcostquery(i32 cnr, i32 x, i32 y) { return stepcost(cnr, x, y, false); }

i32 mayspec(i32 cnr) {
    if (cnr < 0) {
        Dbg_printf2("ms: cnr %d\n", cnr);
        return 0;
    }
    i32 u = validcom(cnr);
    if (u < 0) {
        Dbg_printf2("ms: unr %d\n", cominuse(cnr) ? com[cnr].unr : -1);
        return 0;
    }
    if (unit[u].hp <= 0) {
        Dbg_printf2("ms: dead\n");
        return 0;
    }
    if (getapleft(cnr) <= 0) {
        Dbg_printf2("ms: gap\n");
        return 0;
    }
    if (unit[u].x < 0 || unit[u].y < 0) return 0;
    if (getarmyhere(unit[u].x, unit[u].y) < 0) return 0;
    if (getaff(u) & AFF_INSANEFIT) return 0;
    Dbg_printf2("ms: ok\n");
    return 1;
}

i32 maymove(i32 cnr) {
    if (!mayspec(cnr)) return 0;
    if (getapleftwithunits(cnr) > 0) return 1;
    Dbg_printf2("mm: gapwu\n");
    return 0;
}

i32 stationaryarmy(i32 x, i32 y) {
    return forunitsat(x, y, [](i32 u) { return unit[u].hp > 0 && !isstationary(u); }) >= 0 ? 0 : 1;
}
