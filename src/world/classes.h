// Player classes: the class record and its table, class effects, the effect totals of a player, the
// citadels of a class and which resources a player's commanders use.
#pragma once

#include "base/short.h"
#include "world/players.h"

inline constexpr int MAXCLASSES = 100;

// Class effect codes the world rules read.
inline constexpr i32 fx_citadel1 = 214;     // terrains with TF_CITADEL214 count as citadels
inline constexpr i32 fx_citadel2 = 215;     // terrains with TF_CITADEL215 count as citadels
inline constexpr i32 fx_citadel3 = 218;     // mines on mountains count as citadels
inline constexpr i32 fx_ownterrain = 226;   // the player may own squares meeting this terrain requirement
inline constexpr i32 fx_aionlyclass = 203;  // not offered to humans; random picks give it to computer players
inline constexpr i32 fx_randomskip = 204;   // percent chance that a random pick passes the class over
inline constexpr i32 fx_aiminlevel = 210;   // AI level range for random picks
inline constexpr i32 fx_aimaxlevel = 211;
inline constexpr i32 fx_needterrain = 213;  // the world is remade unless the main world holds this terrain
inline constexpr i32 fx_northstart = 227;   // team start score for the north, the south, a coast
inline constexpr i32 fx_southstart = 228;
inline constexpr i32 fx_coaststart = 229;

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
// With playerfxcaching set the units' part is kept per player and code until playerfxchanged.
i32 getplayerfx(i32 p, i32 code, i32 sum);
// The same by a full scan of the units, never cached (the reference for the cache).
i32 getplayerfxscan(i32 p, i32 code, i32 sum);
// getplayerfx totalled (sum non-zero) or the largest over slots 0..20 with a controller of 0 or more.
i32 getworldfx(i32 code, i32 sum);
// 1: getplayerfx keeps its per-player totals (the game driver sets it; 0 by default).
extern i32 playerfxcaching;
// 1: every kept total is compared with the full scan when it is asked for; a difference is fatal
// ("gpfx: kept ..."). For tests.
extern i32 playerfxcheck;
// With playerfxcheck set, the consistency check (from level 1) compares every player's kept totals of the codes
// the rules read with the full scan, so a change that forgot playerfxchanged is found at the
// next check after it; fatal on a difference. Nothing without kept totals.
void checkplayerfx(const char* tag);
// Drops the kept totals: called whenever a unit is made or dies, changes side, type, items, unit
// effects or blessed state, after each battle and month's unit effects, when a player's blessings
// change and when a class effect changes.
void playerfxchanged();
// First class whose name equals name exactly (case counts); -1 if none.
i32 classname2nbr(const char* name);
// Stores a class effect pair: at the end of the list, over the same code, a removed pair or one of
// value 0; nothing when all 16 are in use.
void setclassfx(i32 cls, i32 code, i32 value);
// The first pair with code becomes a removed pair (-1, 0).
void removeclassfx(i32 cls, i32 code);
// Appends "count name" (or "name" for count -1) to the class's start army; its index, or -1 for
// cls < 0, count 0 or a full list.
i32 addstartunit(i32 cls, const char* name, i32 count);
// Gives player p a random name from the name list of its class leader (system generator).
void setrandomplayername(i32 p);
// A random class 1..highestclass for player p (table generator); with unique, one no other player
// has, unless none is left.
i32 getrandomclass(i32 p, i32 unique);
// The description text of a built-in class; "" outside the table.
const char* classdescription(i32 cls);
// 1 when the square counts as a citadel for player p.
i32 isacitadel(i32 p, i32 x, i32 y);
// The commander's ritual cost in percent (100 + the summed fx_ritualcost of its unit) into pct when
// given, which is 0 otherwise; returns 0, or -1 for a bad commander or one without a unit.
i32 getclassability(i32 cnr, i32* pct);
// 1 when the commander's unit carries the "no commander" ability bit (39): it may lead no army of
// its own.
i32 isnocom(i32 cnr);
// 1 when the monster type has a positive value of an effect that gathers or uses a magic resource
// (herbs, fungus, sacrifices, hands, weed, gems, relics), else 0.
i32 monisgatherer(i32 mnr);
// 1 when some commander of p has an ability that consumes the resource.
i32 usesweed(i32 p);
i32 usesherbs(i32 p);
i32 useshands(i32 p);
i32 usesfungus(i32 p);
i32 usessacr(i32 p);
i32 usesanygems(i32 p);
i32 usesgems(i32 p);
i32 usesrelics(i32 p);
