// Followers, command groups, taking units off the map and the unit dumps.
#include "world/followers.h"

#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "world/army.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/unit.h"
#include "world/unitplaces.h"
#include "world/unithooks.h"
#include "world/unitslots.h"

// Keeps units tied to the commander named in their following field, and commanders tied by a group
// number. Inside a followerscope, lists per commander mirror that field: followerfirst builds them
// at the first question, and setfollowing then moves a unit from list to list. The field stays the
// authority; the passes that drop followers scan it rather than the lists and change it through
// setfollowing, so that both agree. The rest repairs groups, takes units off the map and writes
// dumps.
i32 comunitcache[5000];
i32 followerdepth = 0;
i32 followers_plain = 0;
i32 followernext[MAXUNITS];

namespace {

// The lists are doubly linked so that a unit changing commander leaves its old list at once; a
// tail per commander lets the units a commander takes in ascending order join at the end.
bool followersbuilt = false;
i32 followhead[MAXCOMMANDERS];
i32 followtail[MAXCOMMANDERS];
i32 followerprev[MAXUNITS];
i32 listedunder[MAXUNITS];  // the commander whose list holds the unit, -1 none
i32 followlistedupto = -1;  // records 0 .. followlistedupto have a valid listedunder

void unlistfollower(i32 u) {
    const i32 c = listedunder[u];
    if (c < 0) return;
    // A missing neighbour (-1) means u is at that end, so the head or tail moves instead. Dropping
    // 7 from 3, 7, 9 links 3 and 9. The links of u itself stay, so a walk standing on u can still
    // step on.
    const i32 p = followerprev[u], n = followernext[u];
    (p >= 0 ? followernext[p] : followhead[c]) = n;
    (n >= 0 ? followerprev[n] : followtail[c]) = p;
    listedunder[u] = -1;
}

// u must not be listed anywhere when this is called, or its old neighbours would keep pointing at
// it.
void listfollower(i32 u, i32 c) {
    i32 n = -1;
    if (followtail[c] > u) {  // rare: a unit joins before others already listed
        // The tail is above u, so this walk stops before it runs off the end. With 3 and 9 listed,
        // unit 5 stops at 9 and goes between them.
        n = followhead[c];
        while (n < u) n = followernext[n];
    }
    const i32 p = n >= 0 ? followerprev[n] : followtail[c];
    followerprev[u] = p;
    followernext[u] = n;
    (p >= 0 ? followernext[p] : followhead[c]) = u;
    (n >= 0 ? followerprev[n] : followtail[c]) = u;
    listedunder[u] = c;
}

bool leadable(i32 c) { return c >= 0 && c < MAXCOMMANDERS; }

// Records up to u get a valid listedunder; those above the last build are listed as they stand.
void widenfollowers(i32 u) {
    while (followlistedupto < u) {
        const i32 v = ++followlistedupto;
        listedunder[v] = -1;
        if (leadable(unit[v].following)) listfollower(v, unit[v].following);
    }
}

void buildfollowers() {
    for (i32 c = 0; c < MAXCOMMANDERS; c++) followhead[c] = followtail[c] = -1;
    followlistedupto = -1;
    widenfollowers(lastunit());
    followersbuilt = true;
}

}  // namespace

followerscope::followerscope() {
    // Only the outermost scope discards the index, since following may have been written directly
    // before it; a nested scope goes on with the lists as they are.
    if (followerdepth++ == 0) followersbuilt = false;
}

followerscope::~followerscope() { followerdepth--; }

void setfollowing(i32 unr, i32 cnr) {
    if (unr < 0 || unr >= MAXUNITS) return;
    // Written before the index is touched: widenfollowers reads the field to list a new record.
    unit[unr].following = cnr;
    if (followerdepth <= 0 || !followersbuilt) return;
    if (unr > followlistedupto) {
        widenfollowers(unr);
        return;
    }
    // Also true for a unit whose field was cleared unannounced and now returns to the same
    // commander: its entry is still in place.
    if (listedunder[unr] == cnr) return;
    unlistfollower(unr);
    if (leadable(cnr)) listfollower(unr, cnr);
}

i32 followerfirst(i32 cnr) {
    if (!followersbuilt) buildfollowers();
    return leadable(cnr) ? followhead[cnr] : -1;
}

// Both sides run in ascending order, so one walk compares them. With followers 4 and 9, a list of
// 4, 6, 9 passes, as 6 is merely stale; a list of 4 alone stops at 9.
void followercheck(i32 cnr) {
    const i32 last = lastunit();
    i32 listed = followerfirst(cnr);
    for (i32 u = 0; u <= last; u++) {
        if (unit[u].following != cnr) continue;
        while (listed >= 0 && listed < u) listed = followernext[listed];
        bug2v(listed != u, "the follower index misses unit %d of commander %d: a following written unannounced", u,
              cnr);
    }
}

static bool istype(i32 u, const char* name) {
    i32 m = unit[u].mnr;
    return name && m >= 0 && m < MAXMONSTERS && std::strcmp(mondata[m].name, name) == 0;
}

void removeallfollowers(i32 cnr) {
    if (cnr < 0) return;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].following == cnr) setfollowing(u, -1);
}

i32 removefollowers(i32 cnr, const char* name, i32 n) {
    if (cnr < 0 || n < 1) return 0;
    i32 done = 0;
    for (i32 u = 0; u <= lastunit() && done < n; u++) {
        unitrec& r = unit[u];
        if (r.following != cnr || r.hp <= 0 || !istype(u, name)) continue;
        setfollowing(u, -1);
        done++;
    }
    return done;
}

i32 countfollowers(i32 cnr, const char* name) {
    if (cnr < 0) return 0;
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].following == cnr && unit[u].hp > 0 && istype(u, name)) n++;
    return n;
}

i32 movefollowers(i32 cnr, i32 x, i32 y, i32 nx, i32 ny) {
    if (cnr < 0) return 0;
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        if (r.following != cnr || r.hp <= 0 || r.x != x || r.y != y) continue;
        r.x = nx;
        r.y = ny;
        unitplacearrived(u);
        n++;
    }
    return n;
}

void removebadfollowers(i32 cnr) {
    if (cnr < 0) return;
    i32 cx = -1, cy = -1;
    i32 body = com2unit(cnr);
    if (body >= 0 && body < MAXUNITS) {
        cx = unit[body].x;
        cy = unit[body].y;
    }
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        if (r.following != cnr) continue;
        // The test on cx drops everybody when the commander has no unit or is off the map;
        // otherwise followers at -1, -1 would count as standing with it.
        if (r.hp <= 0 || r.x != cx || r.y != cy || cx < 0) setfollowing(u, -1);
    }
}

void dontfollowdeadones() {
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        i32 c = r.following;
        if (c < 0) continue;
        i32 body = com2unit(c);  // -1 above highestcommander
        if (body < 0 || body >= MAXUNITS || unit[body].hp < 1) setfollowing(u, -1);
    }
}

i32 followerstrength(i32 cnr) {
    if (cnr < 0) return 0;
    i32 sum = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].following == cnr) sum += unit_manstrength(u);
    return sum;
}

void flushcomunitcache(i32 cnr) {
    if (cnr < 0) {
        followersbuilt = false;
        for (i32& c : comunitcache) c = -1;
        return;
    }
    if (cnr < MAXCOMMANDERS) comunitcache[cnr] = -1;
}

static bool groupinuse(i32 g) {
    for (i32 c = 0; c <= lastcom(); c++)
        if (com[c].group == g) return true;
    return false;
}

i32 getemptycomgroup() {
    for (;;) {
        i32 g = realrand(MAXCOMGROUP);
        if (!groupinuse(g)) return g;
    }
}

// 1 when the commander has a unit record and belongs to the group.
static bool member(i32 c, i32 group) {
    i32 u = com[c].unr;
    return com[c].group == group && u >= 0 && u < MAXUNITS;
}

void enforcecomgroup(i32 group) {
    if (group < 0) return;
    for (i32 c = 0; c <= lastcom(); c++)
        if (member(c, group) && unit[com[c].unr].hp < 1) {
            com[c].group = -1;
            break;
        }
    i32 anchor = -1;
    for (i32 c = 0; c <= lastcom() && anchor < 0; c++)
        if (member(c, group)) anchor = c;
    if (anchor < 0) return;
    const unitrec& a = unit[com[anchor].unr];
    for (i32 c = anchor + 1; c <= lastcom(); c++) {
        if (!member(c, group)) continue;
        const unitrec& r = unit[com[c].unr];
        // Each straggler draws its own number, so two that stand together elsewhere are parted
        // too. The number is stored before the next draw, which therefore cannot pick it again.
        if (r.x != a.x || r.y != a.y) com[c].group = getemptycomgroup();
    }
}

void removeunit(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return;
    i32 x = unit[unr].x, y = unit[unr].y;
    unit[unr].x = -1;
    unit[unr].y = -1;
    // Recounted from the saved position after the unit has left, else it would still count on the
    // old square.
    calcarmyhere(x, y);
}

i32 moninplay(i32 mnr) {
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].mnr == mnr && unit[u].hp > 0) return u;
    // Second choice only: a dead unit 3 must not hide a living unit 8 of the same type, hence two
    // passes. Parked slots are passed over.
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].mnr == mnr && !unitslotparked(u)) return u;
    return -1;
}

void dumpunit(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) {
        Dbg_printf("unr %4d\n", unr);
        return;
    }
    const unitrec& r = unit[unr];
    Dbg_printf("unr %4d %20s HP %2d, own %d, cnr %d, fol %d, pos %2d,%2d\n", unr, unitname(unr), r.hp, r.owner,
               unit2com(unr), r.following, r.x, r.y);
}

// Dumping -1, -1 lists the units removeunit took off the map.
void dumparmy(i32 x, i32 y) {
    Dbg_printf("armydump %d,%d:\n", x, y);
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].x == x && unit[u].y == y) dumpunit(u);
}
