// Way-finding of a commander's army: the verdict on entering a square (with a small cache), the
// flood of movement costs outward from the start level by level, and the walk back from the
// target to the first step.
#pragma once

#include "base/short.h"
#include "world/squares.h"

// Cost in movement points of the cheapest way found by the last waytogo call from its start; -1
// none. Indexed [x][y] like the square grid.
extern i16 aiway_cost[MAXWORLDX][MAXWORLDY];
extern i32 waycachecnr;  // commander whose verdicts way() keeps, -1 none

// Strength limits for enemy armies of special, computer and human players; 999999 ignores them.
extern i32 aiway_maxstr;
extern i32 aiway_maxstr_vsai;
extern i32 aiway_maxstr_vshumans;
extern i32 aiway_dontexplore;  // refuse squares (and portals) unknown to the owner
extern i32 aiway_dontmind_x;   // one square whose enemy army never refuses it
extern i32 aiway_dontmind_y;
extern i32 avoidplayer;  // a slot whose armies are never entered, -1 none
extern i32 avoidclass;   // a class whose players' armies are never entered, -1 none

inline constexpr i32 cowardice = 200;
inline constexpr i32 cowardice_vsai = 200;
inline constexpr i32 cowardice_vshumans = 175;
inline constexpr i32 cowardice_absstr = 15;
inline constexpr i32 WAY_NOENEMYLIMIT = 999999;

// Verdicts of way().
inline constexpr i32 WAY_OK = 1;
inline constexpr i32 WAY_OFFMAP = -1;
inline constexpr i32 WAY_NOENTRY = -2;
inline constexpr i32 WAY_UNEXPLORED = -3;
inline constexpr i32 WAY_AVOIDPLAYER = -5;
inline constexpr i32 WAY_AVOIDCLASS = -6;
inline constexpr i32 WAY_HUMANTOOSTRONG = -7;
inline constexpr i32 WAY_AITOOSTRONG = -8;
inline constexpr i32 WAY_OTHERTOOSTRONG = -9;

// cnr >= 0 ties the verdict cache to cnr and forgets its verdicts; cnr < 0 switches it off.
void startwaycache(i32 cnr);
// May the army of cnr enter (x, y): 1, or a negative verdict above.
i32 way(i32 cnr, i32 x, i32 y);
// Gives costs to the neighbours and portal exits of (x, y), widening the box to each square that
// got a new cost.
void spreadwaytogo2(i32 cnr, i32 x, i32 y, i32* minx, i32* miny, i32* maxx, i32* maxy);
// Expands every square of the box whose cost equals level; the number expanded.
i32 spreadwaytogo(i32 cnr, i32 level, i32* minx, i32* miny, i32* maxx, i32* maxy);
// Cost of the way of cnr's army from (x1, y1) to (x2, y2), str its strength (999999 ignores enemy
// armies), and the first step's offset in (dx, dy). 0 start is target (zero step); -1 a
// coordinate off the world, -2 target refused, -3 the flood stalled, -4 no way traced back (zero
// step), -5 target on another plane without a usable portal. dx, dy stay as they were on -1, -2,
// -3 and -5.
i32 waytogo(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32 str, i32* dx, i32* dy);

// While one lives, the searches of a commander from one square under the same limits and
// avoidances share one flood, expanded as far as the farthest target asked needs: each search
// gives the costs, steps and draws its own flood would. Nothing the way-finding reads may change
// inside it (no unit moves, no army changes). Scopes nest; the outermost one's end drops the flood.
struct waysharescope {
    waysharescope();
    ~waysharescope();
    waysharescope(const waysharescope&) = delete;
    waysharescope& operator=(const waysharescope&) = delete;
};

// 0: the flood keeps a queue of squares per cost level (the fast form); 1: it walks the box of
// costed squares at every level. Both give the same costs and steps; the second is kept to check
// the first.
extern i32 waytogo_boxflood;
// 1: a search that floods thousands of times over a map and units that stand still, with the
// limits and avoidances above unchanged; the portal squares are gathered at the first flood and
// kept for the others instead of once per flood, and the floods of the army -1 are remembered, so
// that asking a way again restores its flood's costs in place of flooding (the walk back draws as
// it would after a new flood). 0 (the default) ends that. Either call drops what is held.
void waytogostill(i32 on);
