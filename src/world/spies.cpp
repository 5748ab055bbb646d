// Spies and scouts found and killed.
#include "world/spies.h"

#include <cstdio>
#include <vector>

#include "gui/instantmsg.h"
#include "world/army.h"
#include "world/creation.h"
#include "world/elimination.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/orders.h"

// Removes non-combatants that stand among another team's fighters. The turn's sweep first marks
// the squares holding a unit whose owner is not the defender, then runs killnoncombatants on each
// marked square that has a defender. That method makes the finer tests of team, sight and fighting
// ability, so a mark is only a candidate.
void findkillnoncombatants() {
    static std::vector<u8> mark;
    // The static vector keeps its storage between turns, so assign must zero the marks left by the
    // last sweep.
    mark.assign(static_cast<size_t>(MAXWORLDX) * MAXWORLDY, 0);
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || !onmap(r.x, r.y)) continue;
        if (r.owner != square[r.x][r.y].defender) mark[static_cast<size_t>(r.x) * MAXWORLDY + r.y] = 1;
    }
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            if (!mark[static_cast<size_t>(x) * MAXWORLDY + y]) continue;
            i32 d = square[x][y].defender;
            if (d >= 0) killnoncombatants(d, x, y, SPIES_MESSAGE);
        }
    }
}

void killnoncombatants(i32 player, i32 x, i32 y, i32 mode) {
    if (x < 0 || y < 0 || !onmap(x, y) || player < 0 || player >= MAXPLAYERS) return;
    // Without a fighter of its own on the square the player catches nobody.
    if (!armycanfight(player, x, y)) return;
    i32 lasttype = -1, lastowner = -1;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.x != x || r.y != y) continue;
        if (sameteam(player, r.owner) || canfight(u) || !canseeunit(player, u)) continue;
        // Type, owner and commander status are read before killunit, because r refers to the live
        // record.
        lasttype = r.mnr;
        lastowner = r.owner;
        const bool wascom = unit2com(u) >= 0;
        killunit(u);
        if (wascom) notecommanderloss(lastowner, player, 0);
        notechangedunit(u);
        // Recounted after each kill, while the loop is still running, so the army figures match
        // the units left.
        calcarmyhere(x, y);
    }
    // Still -1 when nobody was killed, so no report goes out. After several kills the reports name
    // only the last: three dead scouts give one message to each side.
    if (lasttype < 0) return;
    const char* name = lasttype < MAXMONSTERS ? mondata[lasttype].name : "unit";
    char text[200];
    if (mode == SPIES_MESSAGE) {
        snprintf(text, sizeof text, "A spying %s was found and killed.", name);
        hook_newmessage(-1, player, x, y, 4, 0, "Spy killed", text);
    } else if (mode == SPIES_NOTICE) {
        instantmsg(4, "You found and killed a %s.", name);
    }
    // A negative owner has no player to tell.
    if (lastowner >= 0) {
        snprintf(text, sizeof text, "A %s on scouting mission was found and killed.", name);
        hook_newmessage(-1, lastowner, x, y, 4, 0, "Unit killed", text);
    }
}
