// Creating, killing and converting units and commanders. These keep the record rules: a player's
// dead records are handed back to that player first, a record without owner is recycled before the
// array grows, a unique monster type never has two records, and a commander record is free while it
// has no unit.
#pragma once

#include "base/short.h"

inline constexpr i32 OWNER_RESERVE = -2;  // newunit owner of a reserve record (the caller sets it)

// The first record 0..highestunit that is dead, owned by player and not of a unique type; -1 none
// or for player < 0.
i32 getreservedunit(i32 player);
// The first commander 0..highestcommander without unit and reserved for player; -1 none or for
// player < 0.
i32 getreservedcom(i32 player);

// The record the next unit of owner takes: a reserved one, else the first record without owner
// (dead, not unique) or the first above highestunit; -1 when all 90,000 are taken. Claims nothing.
i32 freeman(i32 owner);
// A new unit on (x, y) (-1, -1: off the map) of owner (0..20, or OWNER_RESERVE) following
// `following`, equipped, with its start spells and full hit points; its number, or -1. The caller
// must use the number returned: it is not always highestunit.
i32 newunit(i32 x, i32 y, i32 owner, i32 following, i32 mnr);
// Units made by newunit since start-up (every success counts, a unique type's take-over too): a
// count of living units on a square taken earlier can have grown by at most this much since.
extern u64 unitsmade;
// Living commanders whose body record was taken by a new unit (their link cut): a fault count
// for the game statistics, never raised by a sound game. A stale link to a dead body is cut
// without counting.
extern u64 commanderscut;
// The commander record the next commander of player takes, claimed (unr -1, highestcommander
// raised); -1 when all 5,000 are taken.
i32 freecommander(i32 player);
// A new commander of type mnr on (x, y) with a fresh body, a name, a command group of its own and
// its start rituals; its number, or -1.
i32 newcommander(i32 x, i32 y, i32 owner, i32 mnr);

// Kills the unit (hit points -9999, off the map; owner, type and items stay so the record goes back
// to its player); a commander's body frees its commander and its followers. The army cache is the
// caller's.
void killunit(i32 unr);
// Kills living units of the type named name (case counts) on (x, y) (anywhere for x = -1) of owner
// (-1 any), up to max; the number killed. Nothing for max < 1. A square asked for is recounted
// when any died there.
i32 killunits(i32 owner, i32 x, i32 y, const char* name, i32 max);
// Kills the commander's living followers, then its unit.
void killcomwithmen(i32 cnr);

// Turns the unit into type mnr at full health; with mkcom a plain unit becomes the body of a new
// commander of player. A commander's body learns the rituals of a higher school level.
void convertunit2(i32 player, i32 unr, i32 mnr, i32 mkcom);
// Converts up to count living units of player on (x, y) of the type named fromname (case counts)
// into a random type named toname; the number converted, the last one in *last (-1 none).
i32 convertunit(i32 player, i32 x, i32 y, const char* fromname, const char* toname, i32 count, i32 mkcom, i32* last);
