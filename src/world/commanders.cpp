// Commander look-ups and army strength.
#include "world/commanders.h"

#include "world/followers.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/fx.h"
#include "world/predicates.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitfx.h"

// The commander's unit when it is a record of the array, else -1.
static i32 body(i32 c) {
    i32 u = com[c].unr;
    // The bound is the array size, so the result is always a valid index, but it says nothing
    // about the unit being alive.
    return u >= 0 && u < MAXUNITS ? u : -1;
}

static bool standson(i32 u, i32 x, i32 y) { return unit[u].x == x && unit[u].y == y; }

i32 getcommander(i32 player, i32 x, i32 y, i32 anygroup, i32 stupidok, i32 ritualok) {
    if (x < 0 || y < 0) return -1;
    for (i32 c = 0; c <= lastcom(); c++) {
        i32 u = body(c);
        // A commander that follows another is passed over, so only heads of armies are found.
        if (u < 0 || !standson(u, x, y) || unit[u].hp <= 0 || unit[u].following >= 0) continue;
        if (!anygroup && com[c].group == -2) continue;
        if (player != -1 && unit[u].owner != player) continue;
        if (!stupidok && isstupid(u)) continue;
        if (!ritualok && com[c].repritual != 0) continue;
        return c;
    }
    return -1;
}

static bool livingcommanderat(i32 c, i32 x, i32 y) {
    i32 u = body(c);
    return u >= 0 && standson(u, x, y) && unit[u].hp > 0;
}

// Two passes over the records: the first counts the candidates, the second stops at the k-th of
// them, counted from 0. If commanders 2, 5 and 9 qualify, n is 3 and a draw of 1 gives 5.
i32 getrandomcommander(i32 x, i32 y) {
    i32 n = 0;
    for (i32 c = 0; c <= lastcom(); c++)
        if (livingcommanderat(c, x, y)) n++;
    // Leaves before the draw, so an empty square uses up no random number.
    if (n == 0) return -1;
    i32 k = GFARAND(n);
    i32 seen = 0;
    for (i32 c = 0; c <= lastcom(); c++)
        if (livingcommanderat(c, x, y) && seen++ == k) return c;
    // Reached only if the second pass finds fewer candidates than the first, which means the
    // records changed in between.
    Dbg_printf("%d %d %d %d\n", x, y, n, k);
    bug("grc");
}

i32 playerscommander(i32 x, i32 y, i32 player) {
    for (i32 c = 0; c <= lastcom(); c++) {
        i32 u = body(c);
        if (u >= 0 && standson(u, x, y) && unit[u].owner == player) return c;
    }
    return -1;
}

i32 getnextcommander(i32 x, i32 y, i32 cnr) {
    i32 o = -1;
    // The owner comes from cnr's own unit; without one o stays -1, and only units with owner -1
    // can match.
    if (cominuse(cnr) && body(cnr) >= 0) o = unit[body(cnr)].owner;
    auto matches = [&](i32 c) { return livingcommanderat(c, x, y) && unit[body(c)].owner == o; };
    for (i32 c = cnr + 1 < 0 ? 0 : cnr + 1; c <= lastcom(); c++)
        if (matches(c)) return c;
    // The second scan wraps round and includes cnr itself. With matches 2, 5 and 9, a cnr of 5
    // gives 9 and a cnr of 9 gives 2.
    if (cnr >= 0)
        for (i32 c = 0; c <= cnr && c <= lastcom(); c++)
            if (matches(c)) return c;
    return -1;
}

i32 nbrofcommanders2(i32 player, i32 leadersonly) {
    i32 n = 0;
    for (i32 c = 0; c <= lastcom(); c++) {
        i32 u = body(c);
        if (u < 0 || unit[u].owner != player) continue;
        if (leadersonly && unit[u].following >= 0) continue;
        n++;
    }
    return n;
}

i32 canleadunit(i32 cnr, i32 unr) {
    if (cnr < 0 || unr < 0 || unr >= MAXUNITS || isstationary(unr)) return 0;
    if (unitowner(unr) != comowner(cnr)) return 0;
    i32 leader = unit[unr].following;
    // A unit that follows nobody can be taken even when it is stupid; the stupidity test below
    // concerns only units with a living leader.
    if (leader < 0) return 1;
    i32 lu = com2unit(leader);
    // A leader without a valid unit, or with a dead one, has no hold on its followers.
    if (lu < 0 || lu >= MAXUNITS || unit[lu].hp < 1) return 1;
    // A living leader with fx_wanderer keeps its followers: none can be moved to another
    // commander.
    if (getunitfx(lu, fx_wanderer, 0) > 0) return 0;
    return isstupid(unr) ? 0 : 1;
}

i32 changeleader(i32 unr, i32 cnr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    // Checked only for a real commander, so a unit can be released with -1 even when canleadunit
    // would refuse it.
    if (cnr >= 0 && !canleadunit(cnr, unr)) return 0;
    setfollowing(unr, cnr);
    return 1;
}

static i32 strengthof(i32 unr) { return worldhook.manstrength ? worldhook.manstrength(unr) : 0; }

i32 comstrength2(i32 cnr, i32 mask) {
    if (cnr < 0) return 0;
    // Widening through i64 copies the sign: a mask of -1 demands all 64 movement bits, and any
    // mask with bit 31 set also demands the upper 32.
    u64 m = static_cast<u64>(static_cast<i64>(mask));
    i32 s = 0;
    forfollowers(cnr, [&](i32 u) {
        if (m == 0 || (unit[u].mnr >= 0 && (getmt(u) & m) == m)) s += strengthof(u);
        return false;
    });
    // The commander's own unit is added whatever the mask says; only followers are filtered.
    if (cominuse(cnr)) s += strengthof(com[cnr].unr);
    return s;
}

i32 getarmysize(i32 p, i32 x, i32 y) {
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.x != x || r.y != y || (p != -1 && !sameteam(r.owner, p))) continue;
        n += unitsize(u);
    }
    return n;
}

i32 getarmyowner(i32 x, i32 y) {
    // The map test must precede the armyhere index. The empty test matters because the defender
    // field can still name a side after its units have gone.
    if (!onmap(x, y) || armyhere[x][y] == 0) return -1;
    return square[x][y].defender;
}
