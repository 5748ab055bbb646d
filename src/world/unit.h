// Units and commanders: the two records, their global arrays, the accessors by number and the resets.
#pragma once

#include "base/short.h"

inline constexpr int MAXUNITS = 90000;
inline constexpr int MAXCOMMANDERS = 5000;

// Special values of unitrec.x (0 or more: on the map).
inline constexpr i32 UNITX_NOWHERE = -1;       // dead, empty or held in reserve
inline constexpr i32 UNITX_LEFTBATTLE = -2;    // left a battle alive without a body (charmed, fled)
inline constexpr i32 UNITX_IMMORTAL = -3;      // dead immortal waiting to return
inline constexpr i32 UNITX_SWALLOWED = -4;     // y holds the swallower's unit number
inline constexpr i32 UNITX_REGENERATING = -5;  // struck down in battle, will rise again
inline constexpr i32 UNITX_BANISHED = -6;

inline constexpr i16 UNIT_KILLEDHP = -9999;  // hit points written by killing

struct unitrec {
    u64 aff;             // afflictions (AFF_ bits)
    u64 ben;             // benefits (BEN_ bits)
    i32 following;       // commander followed, -1 none
    i32 x;               // world column, or a UNITX_ value
    i32 y;               // world row; the swallower when swallowed
    i16 apused;          // action points used this month
    i16 poison;          // poison carried
    i16 spells[40];      // known battle spells, -1 ends
    i16 actspells[30];   // memorised battle spells, -1 ends
    i16 items[8];        // equipped items, -1 empty
    i16 xp;              // experience 0..9999
    i16 hp;              // hit points; alive while above 0
    i16 mnr;             // monster type
    i16 owner;           // owning slot 0..20, -1 in an empty record
    i16 kills;           // enemies slain
    i16 ufx[4];          // codes of the unit's own fx pairs, 0 free
    i16 deathx, deathy;  // where an immortal died, -1 none
    i16 bornx, borny;    // where the unit was created
    i32 ufxval[4];       // values of the unit's own fx pairs
    // Battle working fields, not saved.
    i8 facing;       // -1 faces left, 1 right
    u8 acts;         // actions taken this round
    u8 init[10];     // initiative per attack slot this round, 255 unused
    u8 zap;          // uses its item's spell this round
    u8 flash;        // drawing mark of a lasting effect
    i16 reload[10];  // reload counters per attack slot
    i16 flashtime;   // drawing timers
    i16 striketime;
    i32 imageof;         // unit this one is a mirror image of, -1 none
    i32 battletarget;    // movement goal in battle, -1 none
    i16 lastbx, lastby;  // last battlefield cell, -1 none
};
static_assert(sizeof(unitrec) == 288);

struct comrec {
    char name[48];    // the commander's own name
    i32 unr;          // its body's unit number, -1 free
    i32 group;        // command group
    i16 insanity;     // 0..100
    i16 reserved;     // slot a free record is reserved for (network players), -1 none
    i16 repritual;    // standing ritual repeated every turn; 0 none, -1 slave hunt
    i32 replevel;     // sacrifice level (percent) of the standing ritual
    i16 rituals[32];  // known rituals, 0 ends
    i16 airitual;     // ritual the computer player intends to cast
    u8 done;          // 1 once the human player is done with it this turn; not saved
};

extern unitrec unit[MAXUNITS];
extern i32 highestunit;  // highest unit handed out since the last reset, -1 none
extern comrec com[MAXCOMMANDERS];
extern i32 highestcommander;  // highest commander handed out, -1 none

// Bounds of the scans over the two arrays: the counters come from saved games too, so they are
// never trusted past the arrays' ends.
inline i32 lastunit() { return highestunit < MAXUNITS ? highestunit : MAXUNITS - 1; }
inline i32 lastcom() { return highestcommander < MAXCOMMANDERS ? highestcommander : MAXCOMMANDERS - 1; }
// 0 <= unr <= highestunit (and inside the array).
inline bool unitinuse(i32 unr) { return unr >= 0 && unr <= lastunit(); }
// 0 <= cnr <= highestcommander (and inside the array).
inline bool cominuse(i32 cnr) { return cnr >= 0 && cnr <= lastcom(); }

// Owner, or -1 outside 0..highestunit.
i32 unitowner(i32 unr);
// Monster type, or -1 outside 0..highestunit.
i32 unittype(i32 unr);
// Monster type; -1 outside the array (records above highestunit are read).
i32 getmnr(i32 unr);
// Monster type; 0 outside the array (records above highestunit are read).
i32 getmtype(i32 unr);
// Hit points; 0 outside the array.
i32 gethp(i32 unr);
// Position; (-1, -1) outside the array.
void getpos(i32 unr, i32* x, i32* y);
i32 getxpos(i32 unr);
i32 getypos(i32 unr);
// Commander followed; -1 outside the array; fatal "gfol" for a stored value of 5,000 or more.
i32 getfollowing(i32 unr);
// The commander's unit; -1 outside 0..highestcommander.
i32 com2unit(i32 cnr);
// The commander's unit when both records are in use, else -1.
i32 comliveunit(i32 cnr);
// Owner of the commander's unit; -1 for a bad commander or a free record.
i32 comowner(i32 cnr);
// The first commander 0..highestcommander whose unit is unr; -1 none.
i32 unit2com(i32 unr);
// While one lives, unit2com answers from an index of the commander records, built at the first
// question inside the outermost scope: no commander may get or lose its unit, nor be made, inside
// it.
struct comunitscope {
    comunitscope();
    ~comunitscope();
    comunitscope(const comunitscope&) = delete;
    comunitscope& operator=(const comunitscope&) = delete;
};
// Commanders with a unit owned by player (hit points are not looked at).
i32 nbrofcommanders(i32 player);

// Puts one unit record into the empty state.
void resetunit(i32 unr);
// Takes a record out of the world in place, the rest of it kept: hit points hp, no monster, owner,
// leader, square or items, no afflictions or benefits (for records parked or dropped around a
// battle, which come back or are rewritten whole).
inline void blankunit(unitrec& r, i16 hp) {
    r.hp = hp;
    r.mnr = 0;
    r.owner = -1;
    r.following = -1;
    r.x = -1;
    for (i16& it : r.items) it = -1;
    r.aff = r.ben = 0;
}
// Empties every unit record, frees every commander record's unit (names stay) and both counters.
void resetunits();
// Empties the unit's eight item slots; nothing for a bad unit.
void unequipall(i32 unr);
