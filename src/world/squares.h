// The world grid: one square record per map cell, all planes side by side along x.
#pragma once

#include "base/short.h"

inline constexpr int MAXWORLDX = 500;  // columns of the grid
inline constexpr int MAXWORLDY = 160;  // rows of the grid

// Bits of squarerec.spec.
inline constexpr u32 SPEC_RECRUITED = 0x1;      // units were bought here this month
inline constexpr u32 SPEC_INDOORS = 0x2;        // battles here are fought indoors
inline constexpr u32 SPEC_ENCHANTED = 0x4;      // an enchantment lies here (kept by the enchantment list)
inline constexpr u32 SPEC_ALTERED = 0x8;        // changed since the flags were last cleared (turn files)
inline constexpr u32 SPEC_HOLDIT = 0x10;        // the independents here stay put (set with SPEC_HOLDITSPEC)
inline constexpr u32 SPEC_USED = 0x20;          // the site's power has been used
inline constexpr u32 SPEC_BADSTART = 0x40;      // no player may start here
inline constexpr u32 SPEC_NOLIBRARY = 0x80;     // the library here cannot be studied
inline constexpr u32 SPEC_MAPMARKS = 0xf00;     // decorations set by map files ("squareflag")
inline constexpr u32 SPEC_AMBUSH = 0x1000;      // battles here begin as ambushes
inline constexpr u32 SPEC_FLOODED = 0x2000;     // counts as sea whatever the terrain
inline constexpr u32 SPEC_BLESSED = 0x4000;     // a third of the gold goes to the tithes
inline constexpr u32 SPEC_HOLDITSPEC = 0x8000;  // second hold flag
inline constexpr u32 SPEC_HARMFUL = 0x10000;    // a harmful enchantment struck here this month

struct squarerec {
    char name[32];    // the square's own name (map command "squarename"); not saved
    i16 tnr;          // terrain number, -1 none
    i16 ground;       // ground type 0..16 of the map picture
    i16 burn;         // fire: 0 none, 10 smouldering, 90 set alight this month, 100 burning
    i16 basetemp;     // base temperature from world creation
    i16 tempmod;      // decaying temperature modifier
    i16 dead[5];      // corpses by kind: small humanoid, human, other, animal, beast
    i16 defender;     // slot holding the square in the battle due here, -1 none
    i16 attacker;     // slot attacking here, -1 none
    i16 portal;       // portal number: > 0 entrance, < 0 exit only, 0 none
    i8 owner;         // owning slot 0..20; 16 nobody
    u8 knownby[21];   // per slot: 0 unknown, 1 known, 2 seen now, 3 scried
    u8 hasowned[21];  // per slot: months since last owned (up to 100); 255 never
    i8 gems[4];       // rubies, sapphires, diamonds, emeralds
    u32 spec;         // SPEC_ bits
    i32 oldstr[21];   // per slot: strength the computer player last saw here, -1 unknown
    f32 highlight;    // highlight alpha of the map view, 0 none
    i32 miu[2];       // map view cache of the unit shown here; -2 stale
};
static_assert(sizeof(squarerec) == 208);

extern squarerec square[MAXWORLDX][MAXWORLDY];  // indexed [x][y]
extern i32 worldxsize;                          // columns in use (right edge of the last plane)
extern i32 worldysize;                          // rows in use (height of the tallest plane)
// Bumped whenever whole square records are written (the reset, a battle replay's restore), so that
// caches kept in the squares start over.
extern u32 squaresrewritten;

// Empties the whole grid: every field 0, then defender and attacker -1, owner 16, hasowned 255 and
// oldstr -1 for every slot.
void resetterrain();

// 1 when (x, y) lies on the part of the grid in use.
// The grid's own size bounds it too, so a corrupt world size never reaches past the array.
inline bool onmap(i32 x, i32 y) {
    return x >= 0 && y >= 0 && x < worldxsize && y < worldysize && x < MAXWORLDX && y < MAXWORLDY;
}
