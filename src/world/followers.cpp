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

i32 comunitcache[5000];

static bool istype(i32 u, const char* name) {
    i32 m = unit[u].mnr;
    return name && m >= 0 && m < MAXMONSTERS && std::strcmp(mondata[m].name, name) == 0;
}

void removeallfollowers(i32 cnr) {
    if (cnr < 0) return;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].following == cnr) unit[u].following = -1;
}

i32 removefollowers(i32 cnr, const char* name, i32 n) {
    if (cnr < 0 || n < 1) return 0;
    i32 done = 0;
    for (i32 u = 0; u <= lastunit() && done < n; u++) {
        unitrec& r = unit[u];
        if (r.following != cnr || r.hp <= 0 || !istype(u, name)) continue;
        r.following = -1;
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
        if (r.hp <= 0 || r.x != cx || r.y != cy || cx < 0) r.following = -1;
    }
}

void dontfollowdeadones() {
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        i32 c = r.following;
        if (c < 0) continue;
        i32 body = com2unit(c);  // -1 above highestcommander
        if (body < 0 || body >= MAXUNITS || unit[body].hp < 1) r.following = -1;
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
        if (r.x != a.x || r.y != a.y) com[c].group = getemptycomgroup();
    }
}

void removeunit(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return;
    i32 x = unit[unr].x, y = unit[unr].y;
    unit[unr].x = -1;
    unit[unr].y = -1;
    calcarmyhere(x, y);
}

i32 moninplay(i32 mnr) {
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].mnr == mnr && unit[u].hp > 0) return u;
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

void dumparmy(i32 x, i32 y) {
    Dbg_printf("armydump %d,%d:\n", x, y);
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].x == x && unit[u].y == y) dumpunit(u);
}
