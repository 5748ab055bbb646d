// The populate core: groups, commanders, followers, items, hold flags, fungus, the spirits of
// specpop, summon strings, and the name registry of the populators.
#include "worldgen/populate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/dbg.h"
#include "base/random.h"
#include "world/army.h"
#include "world/conquest.h"
#include "world/creation.h"
#include "world/equip.h"
#include "world/followers.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/predicates.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/unit.h"

// Written by popcom and read by popfollowers when it is given -2. A commander made through
// populate2 with count -1 does not change it, so the two ways of making one are not
// interchangeable before such a call.
i32 lastpopcom = -1;

namespace {

// The lists are local statics so that they are built on first use. Names register themselves while
// static objects are still being initialised, when a list at namespace level might not exist yet.
std::vector<const char*>& namelist(bool summon) {
    static std::vector<const char*> names, summons;
    return summon ? summons : names;
}

}  // namespace

// Stores the pointer and not a copy, so the text must outlive the lists. The constant true exists
// to initialise popnameref::registered, which is what triggers the call.
bool registerpopname(const char* name, bool summon) {
    namelist(summon).push_back(name);
    return true;
}
const std::vector<const char*>& populatormonsternames() { return namelist(false); }
const std::vector<const char*>& populatorsummonstrings() { return namelist(true); }

i32 populate2(i32 x, i32 y, const char* monname, i32 count, i32 owner, i32 leader) {
    if (!onmap(x, y) || count == 0) return -1;
    i32 last = -1;
    if (count == -1) {
        i32 c = newcommander(x, y, owner, monname2nbr(monname, 1));
        if (c < 0) return -1;
        last = com2unit(c);
        if (last < 0) return -1;
    } else {
        // One look-up of the name; each unit still draws its own type among the matches.
        monnamematches types;
        findmonname(monname, &types);
        for (i32 i = 0; i < count; i++) {
            i32 mnr = monnamechoice(types, 1);
            i32 u = newunit(x, y, owner, -1, mnr);
            // A unit that cannot be made is skipped and the rest are still tried, so fewer than
            // count may appear. The result is then the last one that succeeded.
            if (u < 0) continue;
            if (!isstationary(u)) setfollowing(u, leader);
            last = u;
        }
        if (last < 0) return -1;
    }
    // calcarmyhere marks a due battle only where fighters of two sides meet, so hostile
    // non-combatants placed together never leave a battle without sides.
    calcarmyhere(x, y);
    // The attacker test below reads armyhere, so it has to follow the recount. An attacker already
    // recorded is kept.
    maybeconqsquare(x, y);
    if (armyhere[x][y] == ARMYHERE_BATTLE && square[x][y].attacker == -1)
        square[x][y].attacker = static_cast<i16>(owner);
    return last;
}

// Only a count of 0 is refused here, so -1 still reaches populate2 and makes a commander.
i32 popunits(i32 n, const char* monname, i32 owner, i32 x, i32 y, i32 leader) {
    if (n == 0 || x < 0 || owner < 0) return -1;
    return populate2(x, y, monname, n, owner, leader);
}

i32 popcom(const char* monname, i32 owner, i32 x, i32 y, const char* comname) {
    // Cleared before any check, so a failed call cannot leave popfollowers(-2, ...) attached to an
    // earlier commander.
    lastpopcom = -1;
    i32 mnr = name2mnr(monname);
    if (mnr < 0 || x < 0 || y < 0) return -1;
    i32 c = newcommander(x, y, owner, mnr);
    lastpopcom = c;
    if (c >= 0 && c < MAXCOMMANDERS && comname && comname[0]) {
        snprintf(com[c].name, sizeof com[c].name, "%.47s", comname);
    }
    maybeconqsquare(x, y);
    return c;
}

i32 popfollowers(i32 unr, const char* name, i32 n) {
    if (unr == -2) unr = com2unit(lastpopcom);
    if (unr < 0 || n < 1 || !unitinuse(unr)) return -1;
    // A unit that already follows someone passes on that leader; otherwise the unit's own
    // commander number is used, if it has one.
    i32 c = unit[unr].following >= 0 ? unit[unr].following : unit2com(unr);
    // Followers never get a leader of another owner: the mismatch is logged and they are placed
    // without one.
    if (c >= 0 && comowner(c) != unitowner(unr)) {
        Dbg_printf("*** warning: popfollowers, bad com owner %d %s %s\n", comowner(c), name, monname(getmtype(unr)));
        c = -1;
    }
    if (isstationary(unr)) c = -1;
    return populate2(unit[unr].x, unit[unr].y, name, n, unitowner(unr), c);
}

void addrandomitemshere(i32 x, i32 y, i32 n, i32 chance) {
    if (x < 0 || y < 0 || n < 1) return;
    for (i32 i = 0; i < n; i++) {
        i32 it = randomitem(-1, chance);
        if (it < 0) continue;
        i16* slot = itemhere[x][y];
        for (i32 k = 0; k < 4; k++) {
            if (slot[k] >= 0) continue;
            slot[k] = static_cast<i16>(it);
            // The slots are filled from the front and a negative value ends them, so the mark is
            // moved on behind the new item. With slots 7, -1 a new item 12 gives 7, 12, -1. In the
            // fourth slot there is no room for a mark.
            if (k < 3) slot[k + 1] = -1;
            break;
        }
    }
}

void equip(i32 unr, i32 pct, i32 chance) {
    if (GFARAND(100) < pct) {
        // The item is drawn before the unit is checked, so the draws do not depend on whether the
        // unit still exists.
        i32 it = randomitem(-1, chance);
        if (it >= 0 && unitinuse(unr)) giveitem(unr, it);
    }
}

void setholdit(i32 x, i32 y, i32 on) {
    if (!onmap(x, y)) return;
    if (on)
        square[x][y].spec |= SPEC_HOLDIT | SPEC_HOLDITSPEC;
    else
        square[x][y].spec &= ~(SPEC_HOLDIT | SPEC_HOLDITSPEC);
}

void spawnfungus(i32 x, i32 y, i32 s) {
    const i32 o = OWNER_INDEPENDENTS;
    // The percentage is drawn only in the north, because innorth is tested first. The count rounds
    // up, so s of 4 gives 2 and s of 1 still gives 1.
    if (innorth(x, y) && GFARAND(100) < 50) {
        populate(x, y, "Snow Fungus"_mon, (s + 2) / 3, o);
        return;
    }
    switch (GFARAND(6)) {
        case 0:
            populate(x, y, "Giant Mushroom"_mon, s > 4 ? s / 5 : 1, o);
            break;
        case 1:
            populate(x, y, "Death Fungus"_mon, s > 1 ? s >> 1 : 1, o);
            break;
        case 2:
        case 3:
            populate(x, y, "Blood Fungus"_mon, s, o);
            break;
        case 4:
            populate(x, y, "Devil Fungus"_mon, s > 1 ? s >> 1 : 1, o);
            break;
        default:
            populate(x, y, "Blue Giant"_mon, s > 3 ? s >> 2 : 1, o);
            break;
    }
}

void specpop(i32 x, i32 y, const char* name1, i32 count1, const char* name2, i32 count2, i32 flag) {
    if (!(x > 0 && x < worldxsize - 1 && y > 0 && y < worldysize - 1)) return;
    i32 owner = 17;
    if (getsquareowner(x, y) == OWNER_INDEPENDENTS && flag == 1) {
        const char* undeadkinds[] = {"Longdead"_mon, "Soulless"_mon, "Ghoul"_mon,   "Wight"_mon,
                                     "Ghost"_mon,    "Wraith"_mon,   "Banshee"_mon, "Dispossessed Spirit"_mon};
        // The search must run before anything is placed, or the new undead could be counted as
        // those already standing. One match is enough, and it settles the owner of both groups.
        for (const char* n : undeadkinds)
            if (countmonsters(x, y, n) > 0) {
                owner = OWNER_INDEPENDENTS;
                break;
            }
    }
    // Testing for more than zero also keeps a count of -1 from reaching populate, where it would
    // make a commander.
    if (count1 > 0) populate(x, y, name1, count1, owner);
    if (count2 > 0) populate(x, y, name2, count2, owner);
}

namespace {

bool isdigit_(char c) { return c >= '0' && c <= '9'; }

}  // namespace

i32 popstring(i32 player, i32 x, i32 y, const char* text) {
    if (player < 0 || !text) return 0;
    std::string all(text, strnlen(text, 2000));
    // The leader carries over from group to group, so order in the text matters: in "c*Devil &
    // 2d6*Hellhound" the hounds follow the devil, while groups written before a commander follow
    // nobody. A later commander replaces the earlier one.
    i32 leader = -1, placed = 0;
    size_t start = 0;
    for (;;) {
        size_t amp = all.find(" & ", start);
        std::string part = all.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        Dbg_printf("popstr (final %d) '%s'\n", amp == std::string::npos ? 1 : 0, part.c_str());
        std::string count, name = part;
        size_t star = part.find('*');
        if (star != std::string::npos) {
            count = part.substr(0, star);
            name = part.substr(star + 1);
        }
        bool commander = false;
        i32 n = 1;
        if (count.empty()) {
        } else if (count == "c") {
            commander = true;
        } else if (count.size() <= 2) {
            // Text that is not a number becomes 0 here, and a group of 0 or less is passed over
            // below.
            n = atoi(count.c_str());
        } else if (count.size() == 3 && count[1] == 'd' && isdigit_(count[0]) && isdigit_(count[2])) {
            // For "2d6" this is 1 plus halfdice(6, 2); the longer form "2d6+3" replaces the 1 with
            // 3. Each number is a single digit, since the characters are read by position.
            n = 1 + halfdice(count[2] - '0', count[0] - '0');
        } else if (count.size() == 5 && count[1] == 'd' && count[3] == '+' && isdigit_(count[0]) &&
                   isdigit_(count[2]) && isdigit_(count[4])) {
            n = (count[4] - '0') + halfdice(count[2] - '0', count[0] - '0');
        } else if (count.size() == 3) {
            n = 1;
        } else {
            fprintf(stderr, "***** unknown noa: %s\n", count.c_str());
            n = 1;
        }
        if (monname2nbr(name.c_str(), 0) >= 0) {
            if (commander) {
                i32 c = popcom(name.c_str(), player, x, y, "");
                if (c >= 0) {
                    leader = c;
                    placed++;
                }
            } else if (n > 0) {
                // popunits returns only the last unit, so the number placed is found by counting
                // the player's units before and after.
                i32 before = countunits(player, x, y);
                popunits(n, name.c_str(), player, x, y, leader);
                i32 after = countunits(player, x, y);
                placed += after > before ? after - before : 0;
            }
        }
        if (amp == std::string::npos) break;
        start = amp + 3;
    }
    return placed;
}
