// The icons and short texts of a unit's abilities, movement types, benefits and afflictions, the
// box of a player's bless effects, and the special recruitment a monster type enables. Icons are
// sprites of "res.trs" with id 5 and their tooltip, running on along the current box line; the
// unit information screen finds a clicked icon by its tooltip. Bit sets are passed whole (u64,
// bits 0-31 the low word, 32-63 the high word).
#pragma once

#include "base/short.h"

inline constexpr i32 SPR_ABILITYICONS = 10;  // "res.trs"
inline constexpr i32 ABILITYICON_ID = 5;     // every icon reports 5 (a right click -5)

// Icons of the special abilities of unit unr (-1 none: every unit-based value is 0) with the
// values of item (-1 none) added where a row says so, the movement icons of the unit included.
// res and ben are the sets shown. Returns the icons added, not counting the movement icons.
i32 printabilities(i32 unr, i32 item, u64 res, u64 ben);
i32 printmt(u64 mt);                       // movement icons; the number added
i32 printaffs(i32 unr, u64 aff);           // affliction icons; a unit's own set when unr >= 0
i32 printbens(i32 unr, u64 res, u64 ben);  // benefit icons; the number added
// "curse, sleep": the words of the set bits, "nothing" for an empty set; a buffer of its own (200
// bytes) that the next call overwrites.
const char* affstr(u64 aff);
const char* benstr(u64 ben);
// The modal box of the bless gifts of the unit's owner.
void blessdescr(i32 unr);
// The type of the k-th (from 0) recruitment offer of the player's class that requires monster
// type mnr ("+name" limiter), or -1.
i32 allowsspecrec(i32 mnr, i32 player, i32 k);
// The names of all such types, ", " between them, into dest (n bytes); their count.
i32 getspecreqstr(i32 mnr, i32 player, char* dest, i32 n);
// The name of "Hates %s" for a kind 1..5, else null.
const char* hatesstr(i32 h);
