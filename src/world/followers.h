// Followers and command groups. An army is every unit whose following names the commander; a
// command group ties commanders on one square so that they move as one. These operations keep both
// relations sound when units die, are moved or are left behind, and take units off the map.
#pragma once

#include "base/short.h"

inline constexpr i32 MAXCOMGROUP = 1000000;  // group numbers 0..999,999; -1 none

// Cached count of living followers per commander, -1 stale (kept by the group mover).
extern i32 comunitcache[5000];

// Every unit following cnr follows nobody; nothing for cnr < 0.
void removeallfollowers(i32 cnr);
// The first n living followers of cnr (unit order) of the type named name (case counts) follow
// nobody; how many. 0 for cnr < 0 or n < 1.
i32 removefollowers(i32 cnr, const char* name, i32 n);
// Living followers of cnr of the type named name (case counts).
i32 countfollowers(i32 cnr, const char* name);
// Living followers of cnr on (x, y) are put on (nx, ny); how many. The army cache is the caller's.
i32 movefollowers(i32 cnr, i32 x, i32 y, i32 nx, i32 ny);
// Followers of cnr that are dead or not on the commander's square follow nobody.
void removebadfollowers(i32 cnr);
// Units following a commander above highestcommander, without a unit or whose unit is dead follow
// nobody.
void dontfollowdeadones();
// manstrength summed over every unit following cnr.
i32 followerstrength(i32 cnr);
// Marks cnr's cached follower count stale; every entry for cnr < 0.
void flushcomunitcache(i32 cnr);
// A group number no commander record uses (system generator: groups take no part in the rules).
i32 getemptycomgroup();
// Repairs a command group: its first member with a dead unit leaves, and every member standing
// apart from the first remaining one gets a group of its own. Nothing for group < 0.
void enforcecomgroup(i32 group);
// Takes the unit off the map (x, y -1) and recounts the square it stood on.
void removeunit(i32 unr);
// The first living unit of type mnr, else the first record of that type; -1 none.
i32 moninplay(i32 mnr);
// Debug-log dumps (level 1) of one unit and of every unit record on (x, y).
void dumpunit(i32 unr);
void dumparmy(i32 x, i32 y);
