// The terrain table: one row per terrain type with its yields, corpse dice, congregation, move cost
// and three flag words, and the lookups by terrain number or by square.
#pragma once

#include <array>

#include "base/short.h"
#include "world/terrainnumbers.h"

inline constexpr int MAXTERRAIN = 250;
inline constexpr i16 TERRAIN_END = -999;  // gold of the end row
inline constexpr i16 MOVECOST_WALL = 99;  // passable only by tunnelling

// Bits of terrrec.flags.
inline constexpr u32 TF_CITADEL = 0x1;
inline constexpr u32 TF_BURNABLE = 0x2;
inline constexpr u32 TF_WATER = 0x4;
inline constexpr u32 TF_SIEGEABLE = 0x8;
inline constexpr u32 TF_CAVE = 0x10;
inline constexpr u32 TF_OWNWORTH = 0x40;
inline constexpr u32 TF_SMOKE = 0x80;
inline constexpr u32 TF_GOLD25 = 0x100;
inline constexpr u32 TF_IRON25 = 0x200;
inline constexpr u32 TF_TRADE25 = 0x400;
inline constexpr u32 TF_FARM = 0x800;
inline constexpr u32 TF_NOSPRITE = 0x1000;
inline constexpr u32 TF_FOREST = 0x2000;
inline constexpr u32 TF_COASTALCITADEL = 0x4000;
inline constexpr u32 TF_PORT = 0x8000;
inline constexpr u32 TF_MOUNTAIN = 0x10000;
inline constexpr u32 TF_FROZENWATER = 0x20000;
inline constexpr u32 TF_UNCHANGEABLE = 0x40000;
inline constexpr u32 TF_CITADEL214 = 0x80000;
inline constexpr u32 TF_CITADEL215 = 0x100000;
inline constexpr u32 TF_WONDER = 0x200000;
inline constexpr u32 TF_RARE = 0x400000;
inline constexpr u32 TF_MINE = 0x800000;
inline constexpr u32 TF_WATCHSITE = 0x1000000;
inline constexpr u32 TF_CLOSED = 0x2000000;
inline constexpr u32 TF_TEMPLE = 0x4000000;
inline constexpr u32 TF_RELIC1 = 0x8000000;
inline constexpr u32 TF_RELIC2 = 0x10000000;
inline constexpr u32 TF_RELICMINUS1 = 0x20000000;
inline constexpr u32 TF_RELICMINUS2 = 0x40000000;
inline constexpr u32 TF_BLESSEDSTART = 0x80000000;

// Bits of terrrec.flags2.
inline constexpr u32 TF2_SETTLEMENT = 0x1;
inline constexpr u32 TF2_VOIDLINK = 0x2;
inline constexpr u32 TF2_LIBRARY1 = 0x4;
inline constexpr u32 TF2_LIBRARY2 = 0x8;
inline constexpr u32 TF2_HALFLING = 0x10;
inline constexpr u32 TF2_SNOWPROOF = 0x20;
inline constexpr u32 TF2_NODESERT = 0x40;
inline constexpr u32 TF2_SEASONREVERSAL = 0x80;
inline constexpr u32 TF2_COLDSOURCE = 0x100;
inline constexpr u32 TF2_EARTHGATE = 0x200;
inline constexpr u32 TF2_AIRGATE = 0x400;
inline constexpr u32 TF2_WATERGATE = 0x800;
inline constexpr u32 TF2_FIREGATE = 0x1000;

// Bits of terrrec.fort.
inline constexpr u32 FORT_WALLS = 0x1;
inline constexpr u32 FORT_BATTLEMENTS = 0x2;
inline constexpr u32 FORT_THICKWALL = 0x4;
inline constexpr u32 FORT_WOODENGATE = 0x8;
inline constexpr u32 FORT_IRONGATE = 0x10;
inline constexpr u32 FORT_ENCHANTEDGATE = 0x20;
inline constexpr u32 FORT_TOWERS = 0x40;
inline constexpr u32 FORT_SIDEOPENINGS = 0x80;
inline constexpr u32 FORT_WIDEGATEWAY = 0x100;
inline constexpr u32 FORT_BOULDERS = 0x200;

struct terrrec {
    const char* name;  // display name; several rows share one
    i16 gold;          // monthly yields by resource kind; gold -999 marks the end row
    i16 res;           // iron
    i16 trade;
    i16 herbs;
    i16 fungus;
    i16 weed;
    i16 sacr;          // also the population measure of ruinshape
    i16 dead;          // six-sided dice of corpses on a fresh square
    i16 hands;         // also the floor of a temple's relic yield
    i16 congregation;  // worshippers a priest can bless
    i16 movecost;      // action points to enter; 99 wall
    u32 fort;          // FORT_ bits
    u32 flags2;        // TF2_ bits
    u32 flags;         // TF_ bits
    i16 smokepts[24];  // map view cache of smoke points: -2 not computed, -1 ends
};

extern std::array<terrrec, MAXTERRAIN> terrdata;
extern i32 highestterr;                // last real row once initterrain has run, -1 before
extern u8 terrsprisblank[MAXTERRAIN];  // 1: the terrain's map sprite has no visible pixel

// Counts the rows, marks the blank map sprites of "terrain.trs" and the smoke caches not computed.
void initterrain();
// 1 for 0 <= t <= highestterr.
inline bool validterrain(i32 t) { return t >= 0 && t <= highestterr && t < MAXTERRAIN; }
// The square's terrain name; "no terrain" off the map or without terrain.
const char* getterrname(i32 x, i32 y);
// Terrain class of the druid's summoning: -1 off the map; mountain and forest kinds fold together.
i32 getterraintype(i32 x, i32 y);
// 1 when t >= 1 has gold and congregation.
i32 terrisblessable(i32 t);
// The flags word of the square's terrain; 0 off the map or without terrain.
u32 getterrspec(i32 x, i32 y);
// The terrain a razed site becomes, -1 none.
i32 ruinshape(i32 t);
// Monthly relic yield of terrain t (never negative).
i32 terrrelics(i32 t);
