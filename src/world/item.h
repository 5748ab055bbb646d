// The magic item table: the record of one item type, the start-up pass that resolves sprite labels,
// and the look-ups by name, fx and spell.
#pragma once

#include <array>

#include "base/short.h"

inline constexpr int MAXITEMS = 200;
inline constexpr int ITEMFX = 7;
inline constexpr i16 ITEMSPR_END = -999;  // spr of the end record

// Item types (the slot that takes an item).
inline constexpr i16 ITEM_WEAPON = 1;
inline constexpr i16 ITEM_MISSILE = 2;  // no slot takes it
inline constexpr i16 ITEM_HELMET = 3;
inline constexpr i16 ITEM_ARMOR = 4;
inline constexpr i16 ITEM_GAUNTLETS = 5;
inline constexpr i16 ITEM_BOOTS = 6;
inline constexpr i16 ITEM_MISC = 7;

// Rarity.
inline constexpr i16 RARITY_COMMON = 0;
inline constexpr i16 RARITY_RARE = 1;
inline constexpr i16 RARITY_UNIQUE = 2;  // never two in play through random picks
inline constexpr i16 RARITY_NEVER = 3;   // never given at random

// Spell modes.
inline constexpr i32 SPELLMODE_BATTLESTART = -1;
inline constexpr i32 SPELLMODE_CAST = 1;
inline constexpr i32 SPELLMODE_AUTO = 2;

struct itemfxpair {
    i32 code;  // 0 ends the list
    i32 value;
};

struct itemrec {
    const char* name;  // unique in the table, matched without regard to case
    i16 spr;           // picture in "item.trs"; a label n * 1000 + k until inititems; -999 end record
    i16 rarity;
    i16 type;
    i32 weapon;  // attack the item gives its bearer, -1 none
    u64 res;     // abilities added to the bearer's (RES_CURSED: a cursed item)
    u64 aff;     // afflictions the bearer suffers
    u64 ben;     // benefits the bearer enjoys
    u64 mt;      // movement types added
    itemfxpair fx[ITEMFX];
    i32 summons;         // 0 none; -n: n at the start of a battle; n: n each round
    const char* summon;  // monster type summoned
    i32 spellmode;       // SPELLMODE_ value, 0 none
    const char* spell;   // the spell's name
};

extern std::array<itemrec, MAXITEMS> item;
extern i32 highestitem;  // last item before the end record, -1 before inititems
// 1 for an item number of the table: 0..highestitem.
inline bool itemvalid(i32 it) { return it >= 0 && it < MAXITEMS && it <= highestitem; }
extern const char* const itemtypename[9];
extern i16 itemhere[500][160][4];  // items lying on each square, -1 ends the list

// Counts the table and resolves the sprite labels of "item.trs" once; a second call does nothing.
void inititems();
// The first item of that name, case ignored; -1 (logged "*** No item called %s") if none.
i32 itemname2nbr(const char* name);
// Value of the first pair of the code; 0 if absent, for a bad item or a code below 1.
i32 getitemfx(i32 it, i32 code);
// 1 when the item's list holds the pair (code, value).
i32 finditemfx(i32 it, i32 code, i32 value);
// Filled item slots of the unit.
i32 getnofitems(i32 unr);
// 1 if a living unit carries the item.
i32 iteminplay(i32 it);
// getunititemspell is the spell table's (magic/spell.h); the item information box lines are the
// screens' (ui/iteminfo.h).
