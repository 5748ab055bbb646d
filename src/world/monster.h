// The monster type table: the record every unit points to by its type number, the start-up pass
// that resolves sprite labels, and the lookups by number, name, ability bits and fx value.
#pragma once

#include "base/short.h"

inline constexpr int MAXMONSTERS = 2500;
inline constexpr int MONATTACKS = 10;
inline constexpr int MONFX = 256;
inline constexpr int SPRITELABEL = 1000;  // spr of L * 1000 + k: sprite k of the L-th tag

// Attack kinds the table uses (the battle rules know the rest).
inline constexpr int ATTACK_MELEE = 1;
inline constexpr int ATTACK_RANGED = 2;
inline constexpr int ATTACK_SPELL = 3;  // weapon = magic path, bonus = level

struct monattack {
    i64 kind;    // 0 ends the list
    i64 weapon;  // weapon number; for spell attacks the magic path
    i64 bonus;   // applied with the weapon; for spell attacks the level
};

struct monfxpair {
    i32 code;  // 0 ends the list
    i32 value;
};

struct monrec {
    char name[48];  // several records may share a name
    i32 spr;        // sprite of "monster.trs"; -1 marks the end record
    i16 armor;
    i16 hp;
    i16 str;
    i16 mor;   // 99 mindless
    i16 rank;  // 1 front, 0 middle, -1 back
    monattack att[MONATTACKS];
    i16 mr;
    u32 mt[2];   // movement types, high word then low word
    u32 res[2];  // abilities, high word then low word
    monfxpair fx[MONFX];
};

extern monrec mondata[MAXMONSTERS];
extern i32 highestmonster;  // number of the last type before the end record

// Prepares the table: marks the map view's size cache stale; the first time fills the table from
// the shipped rows and resolves their sprite labels from the tags of "monster.trs" (in text-only
// mode a label form becomes its plain offset); every time recounts highestmonster.
void initmonsters();
// Puts the shipped rows back into the table and lets the next initmonsters resolve the labels
// again (the mod reset, and tests).
void restoremonsters();

// The type's movement and ability sets; 0 for a number outside the table.
u64 getmonmt(i32 mnr);
u64 getmonres(i32 mnr);

// Value of the first pair with that code; 0 if none or mnr is outside the table.
i32 getmonfx(i32 mnr, i32 code);
// Gives every pair of that code the value and, for a non-zero value with room left, appends the
// pair; nothing for mnr outside 0..highestmonster or code < 1.
void setmonfx(i32 mnr, i32 code, i32 value);
// Type by name, case ignored, or -1 (logged "*** No monster called '%s'"). Forms of a grow chain
// and the disguise forms behind a record with fx_disguise are never found. "n:Name" is the n-th
// match (from 0); otherwise a random match when random is non-zero (table generator), else the first.
i32 monname2nbr(const char* name, i32 random);
// The types monname2nbr chooses among for a name, found once for callers that ask the same name
// many times; monnamechoice then answers as monname2nbr(name, random) would (same draw, same log).
struct monnamematches {
    char wanted[128];  // the name without its "n:" prefix
    i32 nth;           // the prefix's n, -1 without one
    i32 count;
    i32 match[100];
};
void findmonname(const char* name, monnamematches* out);
// The name look-ups answer from an index of the table by name, made at the first look-up after the
// table changed. initmonsters, restoremonsters and setmonfx drop it themselves; any other write to
// mondata (a name, an fx pair) must be followed by monstertablechanged before the next look-up (the
// checking builds compare every answer with a scan of the table).
void monstertablechanged();
i32 monnamechoice(const monnamematches& m, i32 random);
inline i32 name2mnr(const char* name) { return monname2nbr(name, 1); }
// The type's name for 0 <= mnr < 2,500, else "<no mon>".
const char* monname(i32 mnr);
// A random type (table generator) that has every bit of both masks in its ability set and, when
// code is non-zero, a value of that code within min..max (0 counts); -1 if none.
i32 getrandommon(u32 reshimask, u32 reslomask, i32 code, i32 min, i32 max);
// A random type whose value of the code is non-zero and within min..max; -1 if none.
i32 getmonwithfx(i32 code, i32 min, i32 max);
// The lowest-numbered such type; -1 if none.
i32 getfirstmonwithfx(i32 code, i32 min, i32 max);
// Undead (0x10), animal (0x800) and bit 0x8 of the type's low ability word.
i32 undead(i32 mnr);
i32 animal(i32 mnr);
i32 conv(i32 mnr);
