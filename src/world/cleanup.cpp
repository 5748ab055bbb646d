// Holy troops, defender strength and the month's-end world cleanup.
#include "world/cleanup.h"

#include <cstdio>
#include <vector>

#include "world/army.h"
#include "world/attributes.h"
#include "world/hasowned.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrainnumbers.h"
#include "world/terrainquery.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unithooks.h"
#include "world/unitplaces.h"

// Judges and tidies what stands on map squares. The small queries test units for being alive, on
// the square and loose, and defenderstrength leaves its count in the shared nbrofdefenders for the
// caller to read after the sum. worldcleanup recounts the army caches, chains the living units by
// square, then visits each square once to settle its owner and marks, and ends with the
// enchantment check.
i32 nbrofdefenders;

namespace {

bool loose(i32 u) { return unit[u].following == -1 && unit2com(u) < 0; }

bool livingon(const unitrec& r, i32 x, i32 y) { return r.hp > 0 && r.x == x && r.y == y; }

}  // namespace

i32 freeholytroops(i32 player, i32 x, i32 y) {
    if (player < 0 || x < 0 || y < 0) return 0;
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (livingon(unit[u], x, y) && unit[u].owner == player && (getres(u) & RES_SACRED) && loose(u)) n++;
    return n;
}

i32 defenderstrength(i32 x, i32 y) {
    // Reset before the early return, so an empty square leaves 0 and not the count of an earlier
    // call.
    nbrofdefenders = 0;
    if (getarmyhere(x, y) == 0) return 0;
    i32 s = 0;
    forunitsat(x, y, [&](i32 u) {
        if (unit[u].hp > 0 && loose(u)) {
            s += unit_manstrength(u);
            nbrofdefenders++;
        }
        return false;
    });
    return s;
}

i32 worldcleanup() {
    // Must come first: the square loop below reads armyhere directly.
    recalcarmyhere();
    // The living units of each square in slot order, so that every square is looked at once.
    static i32 head[MAXWORLDX][MAXWORLDY];
    static std::vector<i32> next;
    next.assign(static_cast<size_t>(lastunit() + 1 > 0 ? lastunit() + 1 : 1), -1);
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) head[x][y] = -1;
    // Walking the slots downwards and pushing each unit on the front leaves every chain in
    // ascending order. With units 3 and 7 on a square, 7 goes in first, then 3, giving head 3,
    // next[3] = 7, next[7] = -1.
    for (i32 u = lastunit(); u >= 0; u--) {
        const unitrec& r = unit[u];
        // The onmap test also guards the index into head.
        if (r.hp > 0 && onmap(r.x, r.y)) {
            next[static_cast<size_t>(u)] = head[r.x][r.y];
            head[r.x][r.y] = u;
        }
    }
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            squarerec& s = square[x][y];
            const i32 a = armyhere[x][y];
            const i32 d = s.defender;
            if (s.tnr == terrainnumber::PLAIN && s.owner >= 0 && !canownsquare(s.owner, x, y)) {
                s.owner = PLAYER_INDEPENDENTS;  // nobody, as every other rule writes it
                squareownerwritten(x, y);
            }
            if (a != ARMYHERE_BATTLE) {
                // The two hold marks differ for independents: a square they defend keeps
                // SPEC_HOLDIT but loses SPEC_HOLDITSPEC. A battle square skips this step.
                if (d >= 0 && d != PLAYER_INDEPENDENTS) s.spec &= ~SPEC_HOLDIT;
                if (d >= 0 && d <= PLAYER_INDEPENDENTS) s.spec &= ~SPEC_HOLDITSPEC;
            }
            s.spec &= ~(SPEC_RECRUITED | SPEC_INDOORS | SPEC_AMBUSH);
            if (a > 0) {
                // An unowned square counts as the independents' own, so their units standing there
                // leave it as it is.
                const i32 o = s.owner < 0 ? PLAYER_INDEPENDENTS : s.owner;
                bool ownerhere = false;
                for (i32 u = head[x][y]; u >= 0 && !ownerhere; u = next[static_cast<size_t>(u)])
                    ownerhere = unit[u].owner == o;
                const i32 first = head[x][y];
                // Only the owner of the lowest slot is considered; if that side cannot own the
                // square or cannot fight, no other unit's owner is tried.
                if (!ownerhere && first >= 0) {
                    const i32 q = unit[first].owner;
                    if (q >= 0 && canownsquare(q, x, y) && armycanfight(q, x, y)) putsquareowner(x, y, q);
                }
            }
            if (armyhere[x][y] == 0) s.spec &= ~(SPEC_HOLDIT | SPEC_HOLDITSPEC);
        }
    return hook_checkallench();
}

void printarmy(i32 team, i32 x, i32 y) {
    std::printf("dumparmyteam %d  %d,%d:\n", team, x, y);
    i32 total = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (livingon(unit[u], x, y) && sameteam(unit[u].owner, team)) {
            const i32 str = unit_manstrength(u);
            std::printf("%20s HP %2d, str %d\n", monname(unit[u].mnr), unit[u].hp, str);
            total += str;
        }
    std::printf("total str: %d\n", total);
}
