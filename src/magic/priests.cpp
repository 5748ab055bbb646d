// Church ceremonies: converting settlements, the seals, devotion, divine favour, crusade,
// inquisition and the ceremonies of mastery.
#include "magic/priests.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/random.h"
#include "base/switches.h"
#include "base/textutil.h"
#include "base/sampletable.h"
#include "gui/dialogs.h"
#include "magic/powers.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "world/army.h"
#include "world/creation.h"
#include "world/friendlyloc.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/unithooks.h"
#include "world/wander.h"
#include "world/worldrec.h"
#include "world/orders.h"
#include "worldgen/populate.h"
#include "worldgen/society.h"

// Checks, charges and carries out the church ceremonies, whose prices sit in these shared
// variables. cost_priest sets them for one commander and returns its rank, so they hold the prices
// of whoever was asked about last, and sum_priest calls it again before reading them. Each
// ceremony tests rank, means and its own limits, then pays and acts, and only a completed one
// reaches performedritual. Crusade and inquisition place a leader on a friendly square and give it
// followers; the three promotions change the caster's own type.
i32 cost1, cost2i, cost2, cost3i, cost3, cost4, cost5, cost7, cost8, cost9, cost10;

bool unitis(i32 u, const char* name) {
    return u >= 0 && unit[u].mnr >= 0 && std::strcmp(monname(unit[u].mnr), name) == 0;
}

i32 inworld(const char* name) { return countmonsters(-1, -1, name); }

i32 congregationcost(i32 x, i32 y) {
    i32 t = getterrain(x, y);
    // Whole division, so a congregation below 5 gives 0 and 12 gives 2. The result serves as
    // action points and as a multiplier of gold.
    return validterrain(t) ? terrdata[t].congregation / 5 : 0;
}

namespace {

// Handed to the spell functions as the path from which promoted priests learn.
constexpr i32 PRAYERS = 25;

// The unit takes the next rank's form and its spells follow.
void promote(i32 u, const char* to) {
    i32 m = monname2nbr(to, 0);
    // An unknown type name leaves the unit as it was.
    if (m < 0) return;
    convertunit2(unit[u].owner, u, m, 0);
}

// A commander of the leader type with its followers on (x, y); the commander's unit or -1.
i32 placeleader(const char* leader, i32 player, i32 x, i32 y) {
    i32 c = popcom(leader, player, x, y, nullptr);
    // popcom gives a commander number, while popfollowers wants the unit, hence the step through
    // com.
    return c >= 0 ? com[c].unr : -1;
}

void announce(const char* title, const char* text) { hook_newmessage(-1, -2, -1, -1, 0, 0, title, text); }

}  // namespace

i32 cost_priest(i32 cnr) {
    bug2(cnr < 0, "costel");
    i32 u = comliveunit(cnr);
    // A percentage that scales most prices. An effect of -20 gives b = 80: cost1 is 240 / 100 = 2
    // after truncation, cost2 40, cost3 20 and cost10 60.
    const i32 b = 100 + (u >= 0 ? getunitfx(u, fx_ritualcost, 1) : 0);
    const i32 rank = cominuse(cnr) ? getcomfx(cnr, fx_priestsofel, 1) : 0;
    cost1 = 3 * b / 100;
    cost2i = cost2 = b / 2;
    cost3i = cost3 = b / 4;
    // From rank 4 on, a crusade costs half as much and an inquisition 150 instead of 250 percent
    // of b.
    cost4 = rank < 4 ? 2 * b : b;
    cost5 = rank < 4 ? 250 * b / 100 : 150 * b / 100;
    cost7 = 100;
    cost8 = 250;
    cost9 = 600;
    cost10 = 75 * b / 100;
    return rank;
}

i32 startinquisition(i32 player) {
    i32 x = -1, y = -1;
    // Failing here or at the leader returns 0 before any follower is placed, and sum_priest then
    // charges nothing.
    if (!getfriendlylocation(player, 0, 1, 0, -1, -1, -1, -1, &x, &y)) return 0;
    i32 u = placeleader("High Inquisitor", player, x, y);
    if (u < 0) return 0;
    popfollowers(u, "Inquisitor", funnydie(4));
    popfollowers(u, "1:Paladin", 1);
    popfollowers(u, "0:Paladin", halfdie(4));
    popfollowers(u, "Templar", funnydice(6, 3));
    popfollowers(u, "Temple Guard", funnydice(12, 4));
    // Called after the last follower, so that the whole army already stands on the square.
    if (worldhook.serversendunitsinsquare) worldhook.serversendunitsinsquare(x, y, player);
    announce("Inquisition", "The inquisition has arrived in Orvande.");
    return 1;
}

i32 startcrusade(i32 player, i32 target) {
    i32 x = -1, y = -1;
    if (!getfriendlylocation(player, 0, 1, 0, -1, -1, -1, -1, &x, &y)) return 0;
    i32 u = placeleader("Grand Master", player, x, y);
    if (u < 0) return 0;
    popfollowers(u, "Crusader", funnydice(6, 3));
    popfollowers(u, "Pikeneer", funnydice(8, 4));
    popfollowers(u, "Archer", funnydice(8, 3));
    // Drawn in its own statement because C++ leaves the order of evaluating arguments open; inside
    // the next call the two draws could swap. The result can be 0, which means no engines.
    i32 n = funnydie(3) - 1;
    popfollowers(u, GFARAND(100) > 24 ? "Catapult" : "Trebuchet", n);
    popfollowers(u, "Ballista", funnydie(3) - 1);
    if (worldhook.serversendunitsinsquare) worldhook.serversendunitsinsquare(x, y, player);
    crusadetargetp = target;
    char text[160];
    // The range check keeps a bad target from indexing cult; the text then shows a question mark.
    std::snprintf(text, sizeof text, "A crusade against %s has started.",
                  target >= 0 && target < MAXPLAYERS ? cult[target].name : "?");
    announce("Crusade", text);
    return 1;
}

i32 sum_priest(i32 action, i32 cnr, i32 target) {
    orderscope order(comowner(cnr));
    const i32 u = comliveunit(cnr);
    if (u < 0 || unit[u].owner < 0 || action > 10) return 0;
    const i32 owner = unit[u].owner, x = unit[u].x, y = unit[u].y;
    // Has to run before the switch, as it fills the prices that the cases read.
    const i32 rank = cost_priest(cnr);
    if (rank < 1 || !validterrain(getterrain(x, y)) || !mayspec(cnr)) return 0;
    Dbg_printf("sum_priest level %d, apused %d\n", rank, unit[u].apused);
    bool done = false;
    switch (action) {
        case ceremony_convert: {
            // With congregation 12 and cost1 at 3, converting takes 2 action points and 6 gold.
            // Below 5, n is 0 and the ceremony is refused.
            const i32 n = congregationcost(x, y);
            if (n >= 1 && hasresources(owner, RES_GOLD, n * cost1) && terrisblessable(getterrain(x, y)) &&
                !(square[x][y].spec & SPEC_BLESSED)) {
                usecomap(cnr, 0, n);
                addresources(owner, RES_GOLD, -n * cost1);
                hook_soundfx(sfx_orchhit);
                square[x][y].spec |= SPEC_BLESSED;
                notealteredsquare(x, y);
                done = true;
            }
            break;
        }
        case ceremony_seal: {
            // Each seal costs more: with both parts at 50, the first takes 50 relics, the second
            // 100 and the seventh, the last one allowed, 350.
            const i32 c = world.seals * cost2i + cost2;
            if (rank >= 2 && world.seals <= 6 && hasresources(owner, RES_RELICS, c)) {
                usecomap(cnr, 0, 1);
                addresources(owner, RES_RELICS, -c);
                hook_soundfx(sfx_shatter);
                world.seals++;
                // Sent after the increment, so the hook gets the new number of seals.
                if (worldhook.startsomethingonserver) worldhook.startsomethingonserver(owner, 3, world.seals);
                done = true;
            }
            break;
        }
        case ceremony_devotion: {
            // The price grows with the blessings already counted: at 25 for both parts, a count of
            // 2 makes 75 relics.
            const i32 c = cult[owner].blesscount * cost3i + cost3;
            if (rank >= 2 && hasresources(owner, RES_RELICS, c)) {
                usecomap(cnr, 0, 1);
                addresources(owner, RES_RELICS, -c);
                hook_soundfx(sfx_orchhit);
                gainblessfx(owner, output_bool);
                done = true;
            }
            break;
        }
        case ceremony_crusade:
            // Placed first: a crusade that finds no square costs nothing and is not announced. A
            // network client's crusade is placed by the server, which sends its army.
            if (rank >= 3 && hasresources(owner, RES_GOLD, cost4) && inworld("Grand Master") == 0 && target >= 0 &&
                target < MAXPLAYERS && !sameteam(owner, target) && (switch_client || startcrusade(owner, target))) {
                // The army is already placed by now, as startcrusade is the last test of the
                // condition; any earlier refusal leaves the map untouched.
                if (worldhook.startsomethingonserver) worldhook.startsomethingonserver(owner, 4, target);
                usecomap(cnr, 0, 1);
                addresources(owner, RES_GOLD, -cost4);
                hook_soundfx(sfx_orchhit);
                done = true;
            }
            break;
        case ceremony_inquisition:
            // As with the crusade, placing is the last test. No second inquisition starts while a
            // High Inquisitor is in the world.
            if (rank >= 3 && hasresources(owner, RES_GOLD, cost5) && inworld("High Inquisitor") == 0 &&
                (switch_client || startinquisition(owner))) {
                if (worldhook.startsomethingonserver) worldhook.startsomethingonserver(owner, 5, 0);
                usecomap(cnr, 0, 1);
                addresources(owner, RES_GOLD, -cost5);
                hook_soundfx(sfx_orchhit);
                done = true;
            }
            break;
        case ceremony_archbishop:
        case ceremony_cardinal:
        case ceremony_pontiff: {
            static const char* const from[] = {"Bishop", "Arch Bishop", "Cardinal"};
            static const char* const to[] = {"Arch Bishop", "Cardinal", "Pontiff"};
            // Used as index into both name tables, so the three ceremony numbers must stay
            // consecutive and in this order.
            const i32 k = action - ceremony_archbishop;
            const i32 cost = k == 0 ? cost7 : k == 1 ? cost8 : cost9;
            if (!unitis(u, from[k]) || !hasresources(owner, RES_GOLD, cost)) break;
            // Allows up to three Cardinals at once, and the next line a single Pontiff. These
            // breaks leave the switch with done still false, so nothing is paid.
            if (k == 1 && inworld("Cardinal") > 2) break;
            if (k == 2 && inworld("Pontiff") > 0) break;
            usecomap(cnr, 0, 1);
            addresources(owner, RES_GOLD, -cost);
            hook_soundfx(sfx_orchhit);
            promote(u, to[k]);
            // A new Arch Bishop learns prayers of level 2 and a new Cardinal those of level 3,
            // while a Pontiff gets one random draw from each of the levels 1 to 3.
            if (k < 2) {
                levelupspells(u, PRAYERS, k + 2);
            } else {
                for (i32 l = 1; l <= 3; l++) addknownspell(u, getrandomspell(PRAYERS, l, 0));
            }
            enforceactivespells(u);
            done = true;
            break;
        }
        case ceremony_favor: {
            // With cost10 at 75 the four steps cost 75, 150, 225 and 300 relics; at favor 4 the
            // ceremony is refused.
            const i32 c = cost10 * (1 + cult[owner].favor);
            if (rank >= 2 && cult[owner].favor <= 3 && hasresources(owner, RES_RELICS, c)) {
                usecomap(cnr, 0, 1);
                addresources(owner, RES_RELICS, -c);
                hook_soundfx(sfx_orchhit);
                cult[owner].favor++;
                done = true;
            }
            break;
        }
        default:
            break;
    }
    // Refused ceremonies skip this, so they never risk the mark that tainted magic can leave on
    // the caster.
    if (done) performedritual(cnr);
    Dbg_printf("  sum_priest done level %d, apused %d\n", rank, unit[u].apused);
    return done ? 1 : 0;
}
