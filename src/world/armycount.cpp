// The counting family: scans over the unit array that count, find or strike the units of one
// square, one player or one monster type, always in ascending unit number. The questions about
// one square list its units with forunitsat, which inside a unitplacescope reads the unit index.
#include <cstring>
#include <strings.h>

#include "world/rulehooks.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/monster.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitplaces.h"

i32 countmonsters_aplayer = -1;
i32 countmonsters_x = -1;
i32 countmonsters_y = -1;

// The position first: it shares a cache line with no other field asked here (see gathersquare).
static bool livingat(const unitrec& r, i32 x, i32 y) { return r.x == x && r.y == y && r.hp > 0; }
static bool typed(const unitrec& r) { return r.mnr >= 0 && r.mnr < MAXMONSTERS; }

// Notes the first unit a monster count counted.
struct firstcounted {
    firstcounted() { countmonsters_aplayer = -1; }
    void note(const unitrec& r) {
        if (seen) return;
        seen = true;
        countmonsters_aplayer = r.owner;
        countmonsters_x = r.x;
        countmonsters_y = r.y;
    }
    bool seen = false;
};

i32 countunits(i32 player, i32 x, i32 y) {
    i32 n = 0;
    forunitsat(x, y, [&](i32 u) {
        if (unit[u].hp > 0 && unit[u].owner == player) n++;
        return false;
    });
    return n;
}

i32 countmen(i32 x, i32 y) {
    i32 n = 0, first = -1;
    const i32 mixed = forunitsat(x, y, [&](i32 u) {
        if (unit[u].hp <= 0) return false;
        i32 o = unit[u].owner;
        if (n == 0)
            first = o;
        else if (!sameteam(first, o))
            return true;
        n++;
        return false;
    });
    return mixed >= 0 ? -1 : n;
}

i32 countmonsters(i32 x, i32 y, const char* name) {
    firstcounted f;
    i32 n = 0;
    if (!name) return 0;
    const auto count = [&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || !typed(r) || strcmp(mondata[r.mnr].name, name) != 0) return false;
        f.note(r);
        n++;
        return false;
    };
    if (x == -1 && y == -1) {
        for (i32 u = 0; u <= lastunit(); u++) count(u);
    } else {
        forunitsat(x, y, count);
    }
    return n;
}

i32 countmonsters2(i32 x, i32 y, i32 mnr, i32 player) {
    firstcounted f;
    i32 n = 0;
    const auto count = [&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.mnr < 0 || (mnr != -1 && r.mnr != mnr)) return false;
        if (player == -2 ? (r.owner < 0 || r.owner >= NOFWARLORDS) : (player != -1 && r.owner != player)) return false;
        f.note(r);
        n++;
        return false;
    };
    if (x == -1 && y == -1) {
        for (i32 u = 0; u <= lastunit(); u++) count(u);
    } else {
        forunitsat(x, y, count);
    }
    return n;
}

i32 countplayermonsters(i32 player, const char* name) {
    firstcounted f;
    i32 n = 0;
    if (name) {
        for (i32 u = 0; u <= lastunit(); u++) {
            const unitrec& r = unit[u];
            if (r.hp <= 0 || !typed(r) || (player != -1 && r.owner != player)) continue;
            if (strcmp(mondata[r.mnr].name, name) != 0) continue;
            f.note(r);
            n++;
        }
    }
    Dbg_printf("countplayermonsters p%d %s = %d\n", player, name ? name : "", n);
    return n;
}

i32 countplayermonsters2(i32 player, i32 mnr) {
    firstcounted f;
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.mnr < 0 || r.mnr != mnr || r.owner != player) continue;
        f.note(r);
        n++;
    }
    return n;
}

// The filters of countarmy and countarmy2 other than the type.
static bool armymatch(i32 u, i32 player, i32 x, i32 y, u64 mask) {
    const unitrec& r = unit[u];
    if (r.hp <= 0 || (player != -1 && r.owner != player) || (x != -1 && r.x != x) || (y != -1 && r.y != y))
        return false;
    if (mask == 0) return true;
    return r.mnr >= 0 && (getmt(u) & mask) == mask;
}

static u64 widen(i32 mask) { return static_cast<u64>(static_cast<i64>(mask)); }

i32 countarmy(i32 player, i32 x, i32 y, i32 mnr, i32 mtmask) {
    u64 mask = widen(mtmask);
    i32 n = 0;
    const auto count = [&](i32 u) {
        if ((mnr == -1 || unit[u].mnr == mnr) && armymatch(u, player, x, y, mask)) n++;
        return false;
    };
    if (x != -1 && y != -1) {
        forunitsat(x, y, count);
    } else {
        for (i32 u = 0; u <= lastunit(); u++) count(u);
    }
    return n;
}

i32 countarmy2(i32 player, i32 x, i32 y, const char* name, i32 mtmask) {
    u64 mask = widen(mtmask);
    bool anytype = !name || !name[0];
    i32 n = 0;
    const auto count = [&](i32 u) {
        const unitrec& r = unit[u];
        if (!anytype && (!typed(r) || strcasecmp(mondata[r.mnr].name, name) != 0)) return false;
        if (armymatch(u, player, x, y, mask)) n++;
        return false;
    };
    if (x != -1 && y != -1) {
        forunitsat(x, y, count);
    } else {
        for (i32 u = 0; u <= lastunit(); u++) count(u);
    }
    return n;
}

// Owner of the first living unit on the square (other than the defender when skipdefender) among
// the units whose number is a multiple of step, else among all; -1 none. (The probe once walked
// every step-th record first; one walk over the square's units finds the same unit.)
static i32 probeowner(i32 x, i32 y, i32 step, bool skipdefender) {
    i32 defender = skipdefender ? square[x][y].defender : 0;
    i32 firstany = -1;
    i32 found = forunitsat(x, y, [&](i32 u) {
        if (unit[u].hp <= 0 || (skipdefender && unit[u].owner == defender)) return false;
        if (firstany < 0) firstany = u;
        return u % step == 0;
    });
    if (found < 0) found = firstany;
    return found < 0 ? -1 : unit[found].owner;
}

i32 calculatearmyowner(i32 x, i32 y) { return probeowner(x, y, 5, false); }

i32 get2ndarmyowner(i32 x, i32 y) {
    if (!onmap(x, y) || armyhere[x][y] == 0) return -1;
    return probeowner(x, y, 8, true);
}

i32 getunithere(i32 player, i32 x, i32 y) {
    return forunitsat(x, y, [&](i32 u) { return unit[u].hp > 0 && (player == -1 || unit[u].owner == player); });
}

i32 getteamunithere(i32 player, i32 x, i32 y) {
    return forunitsat(x, y, [&](i32 u) { return unit[u].hp > 0 && sameteam(unit[u].owner, player); });
}

// A mask group (two words) matches when it is not given or shares a bit with the set.
static bool groupmatch(u32 hi, u32 lo, u64 set) {
    if (hi == 0 && lo == 0) return true;
    return (hi & hiword(set)) || (lo & loword(set));
}

i32 hasspecialunithere(i32 player, i32 x, i32 y, u32 abilityhigh, u32 abilitylow, u32 benefithigh, u32 benefitlow,
                       u32 afflictionhigh, u32 afflictionlow) {
    if (!onmap(x, y) || armyhere[x][y] == 0) return 0;
    if (player >= 0 && armyhere[x][y] != ARMYHERE_BATTLE && !sameteam(square[x][y].defender, player)) return 0;
    return forunitsat(
               x, y,
               [&](i32 u) {
                   if (unit[u].hp <= 0 || (player != -1 && unit[u].owner != player)) return false;
                   if ((abilityhigh || abilitylow) && !groupmatch(abilityhigh, abilitylow, getres(u))) return false;
                   if ((benefithigh || benefitlow) && !groupmatch(benefithigh, benefitlow, getben(u))) return false;
                   if ((afflictionhigh || afflictionlow) && !groupmatch(afflictionhigh, afflictionlow, getaff(u)))
                       return false;
                   return true;
               }) >= 0
               ? 1
               : 0;
}

i32 getplayermon(i32 player, i32 x, i32 y, const char* name) {
    if (!name) return -1;
    return forunitsat(x, y, [&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || (player != -1 && r.owner != player) || !typed(r)) return false;
        return strcasecmp(mondata[r.mnr].name, name) == 0;
    });
}

i32 independenttype(i32 x, i32 y) {
    const i32 u = forunitsat(x, y, [](i32 v) { return unit[v].owner >= NOFWARLORDS; });
    return u < 0 ? -1 : unit[u].mnr;
}

// The siege engines of the monster table.
static constexpr i32 siegeengines[] = {
    84,   // Ballista
    85,   // Catapult
    86,   // Trebuchet
    767,  // Dwarven Ballista
    773,  // Rime Branded Ballista
    779,  // Flame Branded Ballista
    785,  // Earth Branded Ballista
};

i32 anysiegeengines(i32 x, i32 y, i32 player) {
    return forunitsat(x, y,
                      [&](i32 u) {
                          const unitrec& r = unit[u];
                          if (r.hp <= 0 || r.owner != player) return false;
                          for (i32 m : siegeengines)
                              if (r.mnr == m) return true;
                          return false;
                      }) >= 0
               ? 1
               : 0;
}

static void strike(i32 unr, i32 dmg) {
    if (worldhook.hit) worldhook.hit(unr, dmg);
}
static void strike2(i32 unr, i32 dmg) {
    if (worldhook.hit2) worldhook.hit2(unr, dmg);
}

// Writers that strike units recount the square by the full rule of calcarmyhere, so that hostile
// non-combatants alone never mark a battle.
i32 removemonster(i32 x, i32 y, i32 mnr) {
    for (i32 u = 0; u <= lastunit(); u++) {
        if (!livingat(unit[u], x, y) || unit[u].mnr != mnr) continue;
        strike2(u, 999);
        calcarmyhere(x, y);
        return 1;
    }
    return 0;
}

void hitsquare(i32 x, i32 y, i32 dmg) {
    if (x < 0 || y < 0 || dmg <= 0) return;
    for (i32 u = 0; u <= lastunit(); u++)
        if (livingat(unit[u], x, y)) strike2(u, dmg);
    calcarmyhere(x, y);
}

void killsquare(i32 x, i32 y) {
    if (x < 0 || y < 0) return;
    for (i32 u = 0; u <= lastunit(); u++)
        if (livingat(unit[u], x, y)) strike(u, 9999);
}
