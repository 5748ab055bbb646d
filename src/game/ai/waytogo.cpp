// Way-finding. The flood gives every square reachable from the start the cost of its cheapest way
// found so far, level by level in movement points, until the target has a cost; the walk back then
// follows falling costs from the target to the start and hands out the first step.
//
// A level expands exactly the squares whose cost equals it: every new cost is at least one above
// the level that set it, so the costs after each level do not depend on the order in which its
// squares are expanded. The fast flood therefore keeps one list of squares per level in place of
// walking the whole box of costed squares at every level, and gives the same costs and steps.
#include "game/ai/waytogo.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/strength.h"
#include "mapview/shownunit.h"
#include "world/afterlife.h"
#include "world/classes.h"
#include "world/army.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/state.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitplaces.h"
#include "worldgen/portal.h"

i16 aiway_cost[MAXWORLDX][MAXWORLDY];
i32 waycachecnr = -1;
i32 aiway_maxstr = WAY_NOENEMYLIMIT;
i32 aiway_maxstr_vsai = WAY_NOENEMYLIMIT;
i32 aiway_maxstr_vshumans = WAY_NOENEMYLIMIT;
i32 aiway_dontexplore = 0;
i32 aiway_dontmind_x = -1;
i32 aiway_dontmind_y = -1;
i32 avoidplayer = -1;
i32 avoidclass = -1;
i32 waytogo_boxflood = 0;

namespace {

constexpr i32 MAXLEVEL = 4999;     // the last level the flood expands
constexpr i32 MAXEMPTYPASSES = 4;  // more empty levels in a row than this: stalled
constexpr i32 MAXSTEPCOST = 89;    // a neighbour dearer than this is never entered

// The squares of one portal group (by absolute number), in column order, gathered once per flood
// when the first portal square is expanded: portal numbers do not change during a call.
struct portalsquare {
    i16 x, y, nr;
};
std::vector<portalsquare> portallist;
bool portallistvalid = false;
bool portalsfixed = false;  // waytogostill

void gatherportals() {
    portallist.clear();
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
            if (square[x][y].portal != 0)
                portallist.push_back({static_cast<i16>(x), static_cast<i16>(y), square[x][y].portal});
    portallistvalid = true;
}

bool inflood = false;  // inside waytogo: the list stays valid for the whole call

const std::vector<portalsquare>& portals() {
    if (!portallistvalid || (!inflood && !portalsfixed)) gatherportals();
    return portallist;
}

// The step cost of each square for the commander of the running flood: the cost asks the
// temperature and the snow of the square, which is dear, and every square is met as a neighbour of
// up to eight others. A stamp per square tells the costs of this flood from older ones.
u16 coststamp[MAXWORLDX][MAXWORLDY];
u8 costvalue[MAXWORLDX][MAXWORLDY];
u16 costgeneration = 0;

void newcostgeneration() {
    if (++costgeneration == 0) {
        std::memset(coststamp, 0, sizeof coststamp);
        costgeneration = 1;
    }
}

i32 stepcostof(i32 cnr, i32 x, i32 y);

// The verdicts of way() for waycachecnr: a verdict's low byte, kept while its stamp is the cache's.
u16 verdictstamp[MAXWORLDX][MAXWORLDY];
u8 verdictvalue[MAXWORLDX][MAXWORLDY];
u16 verdictgeneration = 0;

// The box of squares given a cost since aiway_cost was last cleared: the next search clears only
// those (a flood on the settings dialog's maps touches a small part of the grid). Empty when
// dirtyminx > dirtymaxx.
i32 dirtyminx = 0, dirtyminy = 0, dirtymaxx = MAXWORLDX - 1, dirtymaxy = MAXWORLDY - 1;

void newverdictgeneration() {
    if (++verdictgeneration == 0) {
        std::memset(verdictstamp, 0, sizeof verdictstamp);
        verdictgeneration = 1;
    }
}

void clearcosts() {
    for (i32 x = dirtyminx; x <= dirtymaxx; x++)
        std::memset(&aiway_cost[x][dirtyminy], 0xff, sizeof(i16) * static_cast<size_t>(dirtymaxy - dirtyminy + 1));
    dirtyminx = MAXWORLDX;
    dirtyminy = MAXWORLDY;
    dirtymaxx = dirtymaxy = -1;
}

// Squares waiting for expansion, one list per cost level (a square may stand in a list whose level
// it no longer has; such entries are passed over).
std::vector<std::vector<u32>> levelqueue;
bool queueing = false;

inline u32 packxy(i32 x, i32 y) { return static_cast<u32>(x) << 8 | static_cast<u32>(y); }

// The journal of a shared flood (see waysharescope): every cost the flood sets, in order, with the
// level whose expansion set it, and the level at which each square first got a cost.
struct journalentry {
    i16 x, y, cost;
    i16 level;
};
std::vector<journalentry> journal;
bool journaling = false;
i32 journallevel = 0;
u16 firststamp[MAXWORLDX][MAXWORLDY];
i16 firstlevel[MAXWORLDX][MAXWORLDY];
u16 firstgeneration = 0;

inline void setcost(i32 x, i32 y, i32 c, i32* minx, i32* miny, i32* maxx, i32* maxy) {
    if (journaling) {
        journal.push_back(
            {static_cast<i16>(x), static_cast<i16>(y), static_cast<i16>(c), static_cast<i16>(journallevel)});
        if (firststamp[x][y] != firstgeneration) {
            firststamp[x][y] = firstgeneration;
            firstlevel[x][y] = static_cast<i16>(journallevel);
        }
    }
    aiway_cost[x][y] = static_cast<i16>(c);
    dirtyminx = std::min(dirtyminx, x);
    dirtyminy = std::min(dirtyminy, y);
    dirtymaxx = std::max(dirtymaxx, x);
    dirtymaxy = std::max(dirtymaxy, y);
    *minx = std::min(*minx, x);
    *miny = std::min(*miny, y);
    *maxx = std::max(*maxx, x);
    *maxy = std::max(*maxy, y);
    if (queueing && c <= MAXLEVEL) {
        if (levelqueue.size() <= static_cast<size_t>(c)) levelqueue.resize(c + 1);
        levelqueue[c].push_back(packxy(x, y));
    }
}

i32 stepcostof(i32 cnr, i32 x, i32 y) {
    if (!inflood) return mpcostquery(cnr, x, y);
    if (coststamp[x][y] == costgeneration) return costvalue[x][y];
    const i32 c = std::clamp(mpcostquery(cnr, x, y), 0, 255);
    coststamp[x][y] = costgeneration;
    costvalue[x][y] = static_cast<u8>(c);
    return c;
}

i32 strengthlimit(i32 str, i32 divisor) { return std::max(0, str * 100 / divisor - cowardice_absstr); }

}  // namespace

void startwaycache(i32 cnr) {
    if (cnr < 0) {
        waycachecnr = -1;
        return;
    }
    waycachecnr = cnr;
    newverdictgeneration();
}

i32 way(i32 cnr, i32 x, i32 y) {
    if (!onmap(x, y)) return WAY_OFFMAP;
    // A commander's verdicts are kept while the cache is its; those of the army -1 for one flood.
    const bool cached = cnr >= 0 ? waycachecnr == cnr : inflood;
    if (cached && verdictstamp[x][y] == verdictgeneration) return static_cast<i8>(verdictvalue[x][y]);
    i32 verdict = WAY_OK;
    if (mayentersquare(cnr, x, y) <= 0) {
        verdict = WAY_NOENTRY;
    } else {
        const i32 owner = comowner(cnr);
        const squarerec& sq = square[x][y];
        const i32 d = sq.defender;
        if (aiway_dontexplore && owner >= 0 && owner < MAXPLAYERS && sq.knownby[owner] == 0) {
            verdict = WAY_UNEXPLORED;
        } else if (static_cast<i16>(armyhere[x][y]) > 0 && !sameteam(owner, d)) {
            if (d >= 0 && d == avoidplayer)
                verdict = WAY_AVOIDPLAYER;
            else if (d >= 0 && avoidclass >= 0 && d < MAXPLAYERS && playerclass[d] == avoidclass)
                verdict = WAY_AVOIDCLASS;
            else if (aiway_maxstr < WAY_NOENEMYLIMIT && d >= 0 && d < MAXPLAYERS && d != activeplayer &&
                     !(x == aiway_dontmind_x && y == aiway_dontmind_y) &&
                     !(owner >= 0 && mostimportantunit(owner, x, y, -1, -1, nullptr) < 0)) {
                const i32 s = perceivedarmystrength(d, x, y);
                if (controller[d] == CONTROLLER_HUMAN) {
                    if (s > aiway_maxstr_vshumans) verdict = WAY_HUMANTOOSTRONG;
                } else if (controller[d] == CONTROLLER_COMPUTER) {
                    if (s > aiway_maxstr_vsai) verdict = WAY_AITOOSTRONG;
                } else if (s > aiway_maxstr) {
                    verdict = WAY_OTHERTOOSTRONG;
                }
            }
        }
    }
    if (cached) {
        verdictstamp[x][y] = verdictgeneration;
        verdictvalue[x][y] = static_cast<u8>(static_cast<i8>(verdict));
    }
    return verdict;
}

void spreadwaytogo2(i32 cnr, i32 x, i32 y, i32* minx, i32* miny, i32* maxx, i32* maxy) {
    bug2v(x < 0 || y < 0, "swtg2 %d,%d", x, y);
    const i32 base = aiway_cost[x][y];
    for (i32 nx = x - 1; nx <= x + 1; nx++)
        for (i32 ny = y - 1; ny <= y + 1; ny++) {
            if (!onmap(nx, ny) || (nx == x && ny == y)) continue;
            i32 c = stepcostof(cnr, nx, ny);
            if (c < 1) c = 1;
            if (c > MAXSTEPCOST) continue;
            const i32 old = aiway_cost[nx][ny];
            if (old != -1 && old <= base + c) continue;  // only a cheaper way can change it
            if (way(cnr, nx, ny) > 0) setcost(nx, ny, base + c, minx, miny, maxx, maxy);
        }
    const i32 p = square[x][y].portal;
    if (p <= 0) return;
    if (aiway_dontexplore) {
        const i32 owner = comowner(cnr);
        if (owner < 0 || owner >= MAXPLAYERS || square[x][y].knownby[owner] == 0) return;
    }
    for (const portalsquare& e : portals()) {
        if ((e.nr != p && e.nr != -p) || (e.x == x && e.y == y)) continue;
        const i32 old = aiway_cost[e.x][e.y];
        if (old != -1 && old <= base + 1) continue;
        if (way(cnr, e.x, e.y) > 0) setcost(e.x, e.y, base + 1, minx, miny, maxx, maxy);
    }
}

i32 spreadwaytogo(i32 cnr, i32 level, i32* minx, i32* miny, i32* maxx, i32* maxy) {
    const i32 x0 = *minx, y0 = *miny, x1 = *maxx, y1 = *maxy;
    i32 n = 0;
    for (i32 x = x0; x <= x1; x++)
        for (i32 y = y0; y <= y1; y++)
            if (aiway_cost[x][y] == level && coord2plane(x, y) >= 0) {
                spreadwaytogo2(cnr, x, y, minx, miny, maxx, maxy);
                n++;
            }
    return n;
}

// The fast level pass: the squares listed for the level that still have its cost. Within a level
// the order is free (see the head of the file).
static i32 spreadlevel(i32 cnr, i32 level, i32* minx, i32* miny, i32* maxx, i32* maxy) {
    if (levelqueue.size() <= static_cast<size_t>(level)) return 0;
    i32 n = 0;
    // Expanding never adds to this level's own list (new costs lie above it), and a square gets a
    // level's cost at most once (only a lower cost replaces one), so it is listed once per level.
    std::vector<u32> list = std::move(levelqueue[level]);
    for (u32 xy : list) {
        const i32 x = static_cast<i32>(xy >> 8), y = static_cast<i32>(xy & 255);
        if (aiway_cost[x][y] != level || coord2plane(x, y) < 0) continue;
        spreadwaytogo2(cnr, x, y, minx, miny, maxx, maxy);
        n++;
    }
    list.clear();
    levelqueue[level] = std::move(list);
    return n;
}

// The flood of waytogo from (x1, y1) until (x2, y2) has a cost; false when it stalled.
static bool flood(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2) {
    // The flood moves no unit and changes no army nor commander: the strengths of the armies it
    // meets are read from the unit index, the army's own members are listed once, and the
    // commanders of units come from the commander index.
    unitplacescope places;
    tunnelscope tunnels;
    armyscope army;
    comunitscope coms;
    if (!portalsfixed) portallistvalid = false;
    inflood = true;
    newcostgeneration();
    queueing = !waytogo_boxflood;
    for (auto& l : levelqueue) l.clear();
    i32 minx = x1, maxx = x1, miny = y1, maxy = y1;
    setcost(x1, y1, 0, &minx, &miny, &maxx, &maxy);
    if (waycachecnr < 0 && cnr >= 0)
        startwaycache(cnr);
    else if (cnr < 0)
        newverdictgeneration();

    bool stalled = true;
    i32 empty = 0;
    for (i32 level = 0; level <= MAXLEVEL; level++) {
        const i32 n = queueing ? spreadlevel(cnr, level, &minx, &miny, &maxx, &maxy)
                               : spreadwaytogo(cnr, level, &minx, &miny, &maxx, &maxy);
        if (aiway_cost[x2][y2] >= 0) {
            stalled = false;
            break;
        }
        empty = n == 0 ? empty + 1 : 0;
        if (empty > MAXEMPTYPASSES) break;
    }
    queueing = false;
    waycachecnr = -1;
    return !stalled;
}

namespace {

// A shared flood: while a waysharescope lives, the searches of one commander from one square under
// the same limits share a single flood. Its levels are expanded only as far as the farthest target
// asked so far needs, and every cost it sets is journaled. Each search's own flood would expand
// the same levels in the same way and stop after the level at which its target first got a cost
// (or stall where the shared one stalls, when the target never gets one), so the journal's entries
// up to that level are exactly the costs that flood would leave. A flood draws nothing; the walk
// back reads only those costs, so it draws as before.
struct sharekey {
    i32 cnr, x1, y1, maxstr, maxstrai, maxstrhumans, dontexplore, avoidp, avoidc, dontmindx, dontmindy, active;
    bool operator==(const sharekey&) const = default;
};
i32 sharedepth = 0;
bool sharevalid = false;  // the state below belongs to sharedkey
sharekey sharedkey{};
std::vector<std::vector<u32>> sharedqueue;  // the level lists between two resumptions
i32 sharednext = 0, sharedempty = 0;
bool shareddone = false;  // stalled or past the last level
i32 sharedminx = 0, sharedminy = 0, sharedmaxx = 0, sharedmaxy = 0;
u16 sharedcostgen = 0, sharedverdictgen = 0;  // the caches' generations when the flood last paused

sharekey currentkey(i32 cnr, i32 x1, i32 y1) {
    return {cnr,
            x1,
            y1,
            aiway_maxstr,
            aiway_maxstr_vsai,
            aiway_maxstr_vshumans,
            aiway_dontexplore,
            avoidplayer,
            avoidclass,
            aiway_dontmind_x,
            aiway_dontmind_y,
            activeplayer};
}

// Puts the journal's costs of the levels up to last (all of them for -1) into the cleared grid.
void replayjournal(i32 last) {
    for (const journalentry& e : journal) {
        if (last >= 0 && e.level > last) break;
        aiway_cost[e.x][e.y] = e.cost;
        dirtyminx = std::min<i32>(dirtyminx, e.x);
        dirtyminy = std::min<i32>(dirtyminy, e.y);
        dirtymaxx = std::max<i32>(dirtymaxx, e.x);
        dirtymaxy = std::max<i32>(dirtymaxy, e.y);
    }
}

}  // namespace

waysharescope::waysharescope() {
    if (sharedepth++ == 0) sharevalid = false;
}

waysharescope::~waysharescope() {
    if (--sharedepth == 0) sharevalid = false;
}

// The flood of waytogo from (x1, y1) until (x2, y2) has a cost, answered from the shared flood;
// false when it stalled. The grid is left as that search's own flood would leave it.
static bool sharedflood(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2) {
    const sharekey key = currentkey(cnr, x1, y1);
    if (!sharevalid || !(sharedkey == key)) {
        sharedkey = key;
        sharevalid = true;
        journal.clear();
        if (++firstgeneration == 0) {
            std::memset(firststamp, 0, sizeof firststamp);
            firstgeneration = 1;
        }
        for (auto& l : sharedqueue) l.clear();
        sharednext = sharedempty = 0;
        shareddone = false;
        sharedminx = sharedmaxx = x1;
        sharedminy = sharedmaxy = y1;
    }
    inflood = true;  // the walk back reads the portal list as the flood's own would
    if (firststamp[x2][y2] == firstgeneration) {
        replayjournal(firstlevel[x2][y2]);
        return true;
    }
    replayjournal(-1);
    if (shareddone) return false;

    unitplacescope places;
    tunnelscope tunnels;
    armyscope army;
    comunitscope coms;
    if (!portalsfixed) portallistvalid = false;
    if (sharednext == 0 || sharedcostgen != costgeneration) newcostgeneration();
    queueing = true;
    journaling = true;
    levelqueue.swap(sharedqueue);
    if (sharednext == 0) {
        for (auto& l : levelqueue) l.clear();
        journallevel = 0;
        setcost(x1, y1, 0, &sharedminx, &sharedminy, &sharedmaxx, &sharedmaxy);
    }
    if (sharednext == 0 || sharedverdictgen != verdictgeneration)
        startwaycache(cnr);
    else
        waycachecnr = cnr;

    bool reached = false;
    for (i32 level = sharednext; level <= MAXLEVEL; level++) {
        journallevel = level;
        const i32 n = spreadlevel(cnr, level, &sharedminx, &sharedminy, &sharedmaxx, &sharedmaxy);
        reached = aiway_cost[x2][y2] >= 0;
        sharednext = level + 1;
        sharedempty = n == 0 ? sharedempty + 1 : 0;
        if (sharedempty > MAXEMPTYPASSES) shareddone = true;
        if (reached || shareddone) break;
    }
    if (sharednext > MAXLEVEL) shareddone = true;
    levelqueue.swap(sharedqueue);
    journaling = false;
    queueing = false;
    waycachecnr = -1;
    sharedcostgen = costgeneration;
    sharedverdictgen = verdictgeneration;
    return reached;
}

namespace {

// The floods of the army -1 remembered while the map stands still (waytogostill): the costs the
// flood left in its box, which is all the walk back reads. A flood makes no draws, so restoring
// its costs and walking back draws what flooding again would.
struct floodmemo {
    i32 str, dontexplore, avoidp, avoidc, dontmindx, dontmindy;  // the limits it was made under
    bool reached;
    i32 minx, miny, maxx, maxy;
    std::vector<i16> costs;  // the box column by column
};
std::unordered_map<u64, floodmemo> floodmemos;
size_t floodmemocells = 0;
constexpr size_t MAXFLOODMEMOCELLS = 8u << 20;  // 16 MB of costs, then the memo starts afresh

u64 floodkey(i32 x1, i32 y1, i32 x2, i32 y2) {
    return static_cast<u64>(x1) << 48 | static_cast<u64>(y1) << 32 | static_cast<u64>(x2) << 16 | static_cast<u64>(y2);
}

bool samelimits(const floodmemo& m, i32 str) {
    return m.str == str && m.dontexplore == aiway_dontexplore && m.avoidp == avoidplayer && m.avoidc == avoidclass &&
           m.dontmindx == aiway_dontmind_x && m.dontmindy == aiway_dontmind_y;
}

}  // namespace

// Floods, or restores a remembered flood; true when the target has a cost.
static bool floodormemo(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32 str) {
    if (sharedepth > 0 && cnr >= 0 && waycachecnr < 0 && !waytogo_boxflood) return sharedflood(cnr, x1, y1, x2, y2);
    if (cnr >= 0 || !portalsfixed) return flood(cnr, x1, y1, x2, y2);
    const u64 key = floodkey(x1, y1, x2, y2);
    auto it = floodmemos.find(key);
    if (it != floodmemos.end() && samelimits(it->second, str)) {
        const floodmemo& m = it->second;
        const i32 h = m.maxy - m.miny + 1;
        for (i32 x = m.minx; x <= m.maxx; x++)
            std::memcpy(&aiway_cost[x][m.miny], &m.costs[static_cast<size_t>(x - m.minx) * h], sizeof(i16) * h);
        dirtyminx = m.minx;
        dirtyminy = m.miny;
        dirtymaxx = m.maxx;
        dirtymaxy = m.maxy;
        inflood = true;  // the walk back reads the portal list as the flood's own would
        return m.reached;
    }
    const bool reached = flood(cnr, x1, y1, x2, y2);
    inflood = true;
    floodmemo m{str,     aiway_dontexplore, avoidplayer, avoidclass, aiway_dontmind_x, aiway_dontmind_y,
                reached, dirtyminx,         dirtyminy,   dirtymaxx,  dirtymaxy,        {}};
    if (m.minx > m.maxx) return reached;  // nothing costed: the start lies off every plane
    const i32 h = m.maxy - m.miny + 1;
    const size_t cells = static_cast<size_t>(m.maxx - m.minx + 1) * h;
    if (floodmemocells + cells > MAXFLOODMEMOCELLS) {
        floodmemos.clear();
        floodmemocells = 0;
    }
    m.costs.resize(cells);
    for (i32 x = m.minx; x <= m.maxx; x++)
        std::memcpy(&m.costs[static_cast<size_t>(x - m.minx) * h], &aiway_cost[x][m.miny], sizeof(i16) * h);
    floodmemocells += cells;
    floodmemos[key] = std::move(m);
    return reached;
}

void waytogostill(i32 on) {
    portalsfixed = on != 0;
    portallistvalid = false;
    floodmemos.clear();
    floodmemocells = 0;
}

i32 waytogo(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32 str, i32* dx, i32* dy) {
    if (dbglevel >= 3)
        Dbg_printf3("waytogo %s  %d,%d(%s) -> %d,%d(%s) (avoidclass %d)\n", fullcomname(cnr), x1, y1,
                    getterrname(x1, y1), x2, y2, getterrname(x2, y2), avoidclass);
    struct floodscope {
        ~floodscope() { inflood = false; }
    } scope;
    clearcosts();
    if (x1 == x2 && y1 == y2) {
        *dx = *dy = 0;
        return 0;
    }
    if (!onmap(x1, y1) || !onmap(x2, y2)) return -1;
    if (str == WAY_NOENEMYLIMIT) {
        aiway_maxstr = aiway_maxstr_vsai = aiway_maxstr_vshumans = WAY_NOENEMYLIMIT;
    } else {
        aiway_maxstr = strengthlimit(str, cowardice);
        aiway_maxstr_vsai = strengthlimit(str, cowardice_vsai);
        aiway_maxstr_vshumans = strengthlimit(str, cowardice_vshumans);
    }
    if (way(cnr, x2, y2) <= 0) {
        Dbg_printf3("  noway\n");
        return -2;
    }
    const i32 owner = aiway_dontexplore ? comowner(cnr) : -1;
    const i32 startplane = coord2plane(x1, y1);
    if (startplane != coord2plane(x2, y2) && !anyportalknown(owner, startplane)) {
        Dbg_printf3("  noport\n");
        return -5;
    }

    if (!floodormemo(cnr, x1, y1, x2, y2, str)) {
        Dbg_printf3("  nospread\n");
        return -3;
    }
    const i32 cost = aiway_cost[x2][y2];

    // Walk back. A way that reached its target only through a one-way portal exit may offer no
    // falling cost; the walk is bounded so that it ends with -4 instead of circling.
    i32 cx = x2, cy = y2;
    for (i32 steps = 0; steps < MAXWORLDX * MAXWORLDY; steps++) {
        i32 best = aiway_cost[cx][cy];
        i32 bx = -1, by = -1;
        for (i32 nx = cx - 1; nx <= cx + 1; nx++)
            for (i32 ny = cy - 1; ny <= cy + 1; ny++) {
                if (!onmap(nx, ny) || (nx == cx && ny == cy)) continue;
                const i32 v = aiway_cost[nx][ny];
                if (v == 0) {
                    *dx = cx - x1;
                    *dy = cy - y1;
                    Dbg_printf3("  waytogo success %d %d\n", *dx, *dy);
                    return cost;
                }
                if (v > 0 && v < best) {
                    best = v;
                    bx = nx;
                    by = ny;
                } else if (v > 0 && v == best && GFARAND(100) <= 32) {
                    bx = nx;
                    by = ny;
                }
            }
        const i32 p = square[cx][cy].portal;
        if (p > 0) {
            for (const portalsquare& e : portals()) {
                if ((e.nr != p && e.nr != -p) || (e.x == cx && e.y == cy)) continue;
                if (owner >= 0 && owner < MAXPLAYERS && square[e.x][e.y].knownby[owner] == 0) continue;
                const i32 v = aiway_cost[e.x][e.y];
                if (v == 0) {
                    *dx = cx - x1;
                    *dy = cy - y1;
                    Dbg_printf3("  waytogo success %d %d (portal)\n", *dx, *dy);
                    return cost;
                }
                if (v > 0 && v < best) {
                    best = v;
                    bx = e.x;
                    by = e.y;
                } else if (v > 0 && v == best && GFARAND(100) <= 32) {
                    bx = e.x;
                    by = e.y;
                }
            }
        }
        if (bx < 0) break;
        cx = bx;
        cy = by;
    }
    Dbg_printf("no way found for %s  %d,%d(%s) -> %d,%d(%s)\n", fullcomname(cnr), x1, y1, getterrname(x1, y1), x2, y2,
               getterrname(x2, y2));
    *dx = *dy = 0;
    return -4;
}
