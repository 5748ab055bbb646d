// The world consistency check.
#include "world/bugcheck.h"

#include <algorithm>
#include <cstdio>

#include "base/dbg.h"
#include "base/switches.h"
#include "base/platform.h"
#include "world/predicates.h"
#include "world/temperature.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/afterlife.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/pickers.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/terrreq.h"

// Checks the world's tables and cross-references against each other: monster types, commander and
// unit links, terrain, spells and the army count of each square. bugcheck chooses the checks by
// level, and the static functions above it do the work. Broken tables are reported through bug or
// bugv, while bad follower links are cut and, at a low dbglevel, wrong army counts are
// recalculated with a warning. The tag passed in tells the log which call found the trouble.
inline constexpr i32 MAXSPRITE = 16384;
// Path numbers run from 0 to 61 and index lastlevel in checkspells.
inline constexpr i32 MAXPATHS = 62;

static void checkmonsters() {
    for (i32 m = 0; m <= highestmonster && m < MAXMONSTERS; m++) {
        const monrec& M = mondata[m];
        if (M.spr > MAXSPRITE - 1) bugv("Bad sprite for %s %d/%d (%d/%d)", M.name, M.spr, MAXSPRITE, m, highestmonster);
        i32 n = 0;
        while (n < MONFX && M.fx[n].code != 0) n++;
        // The scan stopped at the array's end without meeting a zero code, so the list has no
        // terminator.
        if (n == MONFX) bug("bc: fx not 0 term");
        for (i32 i = 0; i < n; i++) {
            i32 code = M.fx[i].code, v = M.fx[i].value;
            if (v == 0) bugv("bc: pointless fx (%d:%s)", m, M.name);
            // This code needs a value of at least 100.
            if (code == 39 && v <= 99) bugv("bc: bad fx_nametype (%d:%s)", m, M.name);
            if (code == 811 && (v < -30 || v > 30)) bugv("bc: bad fx_mastery (%d:%s)", m, M.name);
            bool unitonly = code == 180 || code == 83 || code == 84 || code == 133 || code == 153;
            bool mustbe1 = code == 233 || code == 150 || code == 178 || code == 90;
            // The first set of codes is refused on a type whatever the value; the second is
            // accepted only with value 1. Code 180 with value 1 is reported, code 233 with value 1
            // is not.
            if (unitonly || (mustbe1 && v != 1)) bugv("bc: bad fx %d (%d:%s)", code, m, M.name);
        }
        i32 a = 0;
        while (a < MONATTACKS && M.att[a].kind != 0) a++;
        if (a == MONATTACKS) bug("bc: weapons not 0 term");
        // The sprite and rank tests sit inside this loop, so a type without attacks is not held to
        // them.
        for (i32 i = 0; i < a; i++) {
            if (M.att[i].weapon < 0) bug("bc: neg wnr");
            if (M.spr < 0) bug("bc: spr < 0");
            if (M.rank < -1) bug("bc: rank < -1");
            if (M.rank > 1) bug("bc: rank > 1");
        }
    }
}

static void checkcommanders() {
    // Which commander record last claimed each unit in this pass: a stamp per call keeps the pair
    // test linear instead of comparing every pair of records.
    static i32 holder[MAXUNITS];
    static i32 stamp[MAXUNITS];
    static i32 pass = 0;
    // Raised before use, so the zeroed stamps of the first call cannot match pass 1, and later
    // calls need no clearing.
    pass++;
    for (i32 c = 0; c <= lastcom(); c++) {
        i32 u = com[c].unr;
        if (u < 0) continue;
        // Has to come before unit[u] and stamp[u] are indexed.
        if (u > highestunit || u >= MAXUNITS) {
            Dbg_printf("u %d, hu %d\n", u, highestunit);
            bug("bc: u>highest");
        }
        // A commander following himself is repaired on the spot, unlike two records sharing one
        // body, which is reported as a bug.
        if (unit[u].following == c) {
            dumpunit(u);
            Dbg_printf("*** unr %d following self\n", u);
            setfollowing(u, -1);
        }
        if (stamp[u] == pass) {
            Dbg_printf("cnr %d vs %d\n", holder[u], c);
            Dbg_printf("%s  vs  %s", fullcomname(holder[u]), fullcomname(c));
            dumpunit(u);
            bug("bc: com incon");
        }
        stamp[u] = pass;
        holder[u] = c;
        // Owners up to 20 pass, and so do negative ones.
        if (unit[u].owner >= 21) bug("bc: bad com owner");
    }
}

// Logs both units and then removes only the follower's link; the follower keeps its place and
// owner.
static void cutloose(const char* tag, const char* why, i32 u, i32 cu) {
    dumpunit(u);
    dumpunit(cu);
    Dbg_printf0("***Warning: %s: %s\n", tag, why);
    setfollowing(u, -1);
}

static void checkunits(const char* tag) {
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        if (r.mnr < 0 || r.mnr >= MAXMONSTERS)
            bugv("bc: bad mt. u%d mt%d hp%d owner%d xy%d,%d", u, r.mnr, r.hp, r.owner, r.x, r.y);
        // Links of dead units are left alone.
        if (r.hp > 0 && r.following >= 0) {
            i32 c = r.following;
            // com[] is read only for c up to lastcom(); a larger c gives -1 and falls into the
            // first branch below. The later branches index unit[cu] and depend on that first
            // branch having ruled out bad numbers.
            i32 cu = c <= lastcom() ? com[c].unr : -1;
            if (c > highestcommander || c >= MAXCOMMANDERS || cu < 0 || cu > highestunit || cu >= MAXUNITS)
                cutloose(tag, "following bad com", u, cu);
            else if (unit[cu].owner != r.owner)
                cutloose(tag, "following enemy cnr", u, cu);
            else if (unit[cu].hp <= 0)
                cutloose(tag, "following a corpse", u, cu);
        }
        // A negative x means off the map, and then y is not looked at: (-1, 500) passes.
        if (r.x >= 0 && (r.y < 0 || r.y >= worldysize || r.x >= worldxsize || r.x >= MAXWORLDX || r.y >= MAXWORLDY)) {
            dumpunit(u);
            bugv("unit has bad coords %d,%d", r.x, r.y);
        }
    }
}

static void checkterrain() {
    for (i32 t = 0; t <= highestterr && t < MAXTERRAIN; t++) {
        const terrrec& T = terrdata[t];
        // Terrain that yields neither gold nor herbs is exempt from the cost and death tests.
        if (T.gold == 0 && T.herbs == 0) continue;
        if (T.movecost < 1) {
            Dbg_printf("Terrain %d %s\n", t, T.name);
            bug("bc: Bad mpcost");
        }
        if (T.dead < 0) {
            Dbg_printf("Terrain %d %s\n", t, T.name);
            bug("bc: Bad initdeath");
        }
    }
}

static void checkspells() {
    // Remembers the last level seen per path, so paths may be interleaved while levels within one
    // path must not fall: 1, 1, 2, 3 passes, but in 1, 2, 1 the third spell is reported.
    i32 lastlevel[MAXPATHS];
    std::fill(std::begin(lastlevel), std::end(lastlevel), 0);
    const char* name = nullptr;
    i32 path = 0, level = 0;
    // The hook returns 0 past the last spell, which ends the loop.
    for (i32 i = 0; hook_spellentry(i, &name, &path, &level); i++) {
        if (path < 0 || path >= MAXPATHS) bugv("bad path %d for spell %d %s (MAXPATHS %d)", path, i, name, MAXPATHS);
        if (level < 1 || level > 3) bugv("bad level %d for spell %s", level, name);
        if (level < lastlevel[path]) bugv("spell %s (%d, path %d) is out of place", name, i, path);
        lastlevel[path] = level;
    }
}

static void checkarmycache(const char* tag) {
    // countmen of every square in one pass over the units, in unit order: the living units, or -1
    // once two of them are not on one team.
    static i32 men[MAXWORLDX][MAXWORLDY];
    static i16 firstowner[MAXWORLDX][MAXWORLDY];
    i32 w = std::min(worldxsize, MAXWORLDX), h = std::min(worldysize, MAXWORLDY);
    for (i32 x = 0; x < w; x++) std::fill(men[x], men[x] + h, 0);
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.x < 0 || r.y < 0 || r.x >= w || r.y >= h) continue;
        i32& n = men[r.x][r.y];
        // firstowner is written with a square's first living unit, so it needs no clearing between
        // calls. Two allied units give 1 and 2, an enemy then turns the count to -1, and it stays
        // there for later units.
        if (n == 0)
            firstowner[r.x][r.y] = r.owner;
        else if (n < 0 || !sameteam(firstowner[r.x][r.y], r.owner)) {
            n = -1;
            continue;
        }
        n++;
    }
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++) {
            u16 a = armyhere[x][y];
            i32 n = men[x][y];
            if (n == 0 && a == 0) continue;
            // Squares holding more than one team are passed over, so neither their armyhere value
            // nor their defender is checked.
            if (n < 0) continue;
            // The cache claims an army where no living unit stands. Above dbglevel 2 this goes to
            // bugv; otherwise it is logged and the square recounted.
            if (n == 0 && a != 0) {
                dumparmy(x, y);
                if (dbglevel > 2)
                    bugv("%s: bad armyhere at %d,%d. tnr %d (should be %d, was %d)", tag, x, y, square[x][y].tnr, 0, a);
                Dbg_printf0("***Warning: %s: bad armyhere at %d,%d. tnr %d (should be %d, was %d)\n", tag, x, y,
                            square[x][y].tnr, 0, a);
                calcarmyhere(x, y);
            } else if (n > 0 && n != a) {
                dumparmy(x, y);
                if (dbglevel > 2) bugv("%s: bad armyhere at %d,%d (should be %d, was %d)", tag, x, y, n, a);
                Dbg_printf0("***Warning: %s: bad armyhere at %d,%d (should be %d, was %d)\n", tag, x, y, n, a);
                calcarmyhere(x, y);
            }
            // A missing defender on an occupied square is logged beside the computed owner, but no
            // new defender is assigned here.
            if (n > 0 && square[x][y].defender < 0) {
                dumparmy(x, y);
                Dbg_printf0("***Warning: %s: bad defender at %d,%d (should be %d, was %d)\n", tag, x, y,
                            calculatearmyowner(x, y), square[x][y].defender);
            }
        }
}

// Levels add up. Level 0 checks the commanders, 1 adds units and, with playerfxcheck set, player
// fx, 2 adds the monster, terrain and spell tables, and 3 adds the army cache.
void bugcheck(const char* tag, i32 level) {
    if (switch_nochecks) return;
    if (switch_server && switch_client) bug("server and client at once");
    if (level >= 2) {
        Dbg_printf("bc [%s] lvl %d\n", tag, level);
        checkmonsters();
    }
    // Commanders are checked at every level, except at 0 or below in pad mode.
    if (!(level <= 0 && switch_padmode)) checkcommanders();
    // Unit checks, and with them the cutting of follower links, are left out while a battle is
    // running.
    if (level >= 1 && !hook_battlerunning()) checkunits(tag);
    if (level >= 2) checkterrain();
    // Independent of level: terrain 1 must be valid and carry at least one bit in flags or flags2.
    if (!validterrain(1) || (terrdata[1].flags == 0 && terrdata[1].flags2 == 0)) bug("bc: Fort hoburg modified");
    if (level >= 2) checkspells();
    if (level >= 3) checkarmycache(tag);
    if (playerfxcheck && level >= 1) checkplayerfx(tag);
}
