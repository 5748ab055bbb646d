// Followers and command groups. An army is every unit whose following names the commander; a
// command group ties commanders on one square so that they move as one. These operations keep both
// relations sound when units die, are moved or are left behind, and take units off the map.
#pragma once

#include "base/short.h"
#include "world/unit.h"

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

// The index of followers: a list per commander of the unit records whose following names it, in
// ascending unit number, so that the passes over one army (its strength, effects, action points)
// need not scan every unit record. It lives only inside a followerscope: the outermost scope builds
// it from the array at its first question, and until that scope ends every write of .following
// goes through setfollowing. A record that stops following unannounced (emptied, copied over)
// stays listed until it is listed elsewhere: the readers check each listed unit's field, so only
// new followers need telling. flushcomunitcache(-1), said after the unit table is put back whole,
// makes the index build again. Outside a scope the readers scan the array as before.
struct followerscope {
    followerscope();
    ~followerscope();
    followerscope(const followerscope&) = delete;
    followerscope& operator=(const followerscope&) = delete;
};
// > 0 inside a followerscope.
extern i32 followerdepth;
// 1: the readers scan the array inside a scope too. Both give the same units in the same order;
// the scan is kept to check the index.
extern i32 followers_plain;
// unit[unr].following = cnr, told to the index inside a scope; nothing for a bad unit.
void setfollowing(i32 unr, i32 cnr);
// The index's lists: the first unit listed under cnr (0..MAXCOMMANDERS-1), the next one after u;
// -1 ends. The first question inside a scope builds the index.
i32 followerfirst(i32 cnr);
extern i32 followernext[MAXUNITS];
// The checking builds stop when the list of cnr and the array disagree about who follows it.
void followercheck(i32 cnr);

// Calls f(u) for every unit record 0..lastunit() whose following is cnr, of any hit points, in
// ascending unit number, until f returns true; returns that unit, or -1 when f never did. Inside a
// scope from the index, else by a scan of the array; both give the same units in the same order.
template <class F>
i32 forfollowers(i32 cnr, F&& f) {
    if (cnr < 0) return -1;
    const i32 last = lastunit();
    if (followerdepth > 0 && cnr < MAXCOMMANDERS && !followers_plain) {
#ifndef NDEBUG
        followercheck(cnr);
#endif
        for (i32 u = followerfirst(cnr); u >= 0 && u <= last; u = followernext[u])
            if (unit[u].following == cnr && f(u)) return u;
        return -1;
    }
    for (i32 u = 0; u <= last; u++)
        if (unit[u].following == cnr && f(u)) return u;
    return -1;
}
