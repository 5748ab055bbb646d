// Player classes: the class record and its table, class effects, the effect totals of a player, the
// citadels of a class and which resources a player's commanders use.
#pragma once

#include "base/short.h"
#include "world/players.h"

inline constexpr int MAXCLASSES = 100;

// Class effect codes the world rules read.
inline constexpr i32 fx_citadel1 = 214;    // terrains with TF_CITADEL214 count as citadels
inline constexpr i32 fx_citadel2 = 215;    // terrains with TF_CITADEL215 count as citadels
inline constexpr i32 fx_citadel3 = 218;    // mines on mountains count as citadels
inline constexpr i32 fx_ownterrain = 226;  // the player may own squares meeting this terrain requirement

struct classrec {
    char name[64];            // e.g. "Baron"
    char leader[48];          // monster type of the class leader
    i32 citterr[5];           // citadel terrain, then bonus terrains; -1 ends
    char startunits[16][64];  // start army strings ("6 Spearman"); empty ends
    fxpair fx[16];            // class effects; code 0 ends, -1 a removed pair
    char libtext[256];        // recruits whose chance libraries raise
    char templetext[256];     // recruits whose chance temples raise
    char descr[4000];         // description
};
static_assert(sizeof(classrec) == 5796);

extern classrec classdata[MAXCLASSES];
extern i32 highestclass;  // last class, -1 before initclasses

// Fills the table with the built-in classes (names, leaders, citadel terrains and class effects)
// and sets highestclass to the record before the first one, from 1, whose citadel terrain is -1.
void initclasses();
// Value of the first pair of the class with that code; 0 if absent or cls outside 0..highestclass.
i32 getclassfx(i32 cls, i32 code);
// The class's value plus the values of p's living units, summed (sum non-zero) or the largest; 0 for
// p < 0; fatal "gpfx: bad p %d" above 20.
i32 getplayerfx(i32 p, i32 code, i32 sum);
// 1 when the square counts as a citadel for player p.
i32 isacitadel(i32 p, i32 x, i32 y);
// 1 when some commander of p has an ability that consumes the resource.
i32 usesweed(i32 p);
i32 usesherbs(i32 p);
i32 useshands(i32 p);
i32 usesfungus(i32 p);
i32 usessacr(i32 p);
i32 usesanygems(i32 p);
i32 usesgems(i32 p);
i32 usesrelics(i32 p);
