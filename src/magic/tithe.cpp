// Holy reinforcements, the tithe and the conscription.
#include "magic/tithe.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "world/classes.h"
#include "world/friendlyloc.h"
#include "world/fx.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/worldrec.h"
#include "worldgen/populate.h"

namespace {

constexpr i32 CLASS_BARON = 1;
constexpr i32 CLASS_VOICEOFEL = 21;

// Congregation of the square's terrain; 0 without terrain.
i32 congregation(i32 x, i32 y) {
    i32 t = getterrain(x, y);
    return validterrain(t) ? terrdata[t].congregation : 0;
}

// Callers with no particular place to point at pass -1, -1 as the square.
void tell(i32 player, i32 x, i32 y, const char* title, const char* text) {
    hook_newmessage(-1, player, x, y, 0, 0, title, text);
}

// Flagellants in every converted settlement the player owns; the number placed.
i32 religiousfervor(i32 player) {
    i32 total = 0;
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) {
            // Goes by who owns the square; no unit has to stand there.
            if (!onmap(x, y) || square[x][y].owner != player || !(square[x][y].spec & SPEC_BLESSED)) continue;
            if (!validterrain(getterrain(x, y))) continue;
            // The random 0 to 4 rounds the division by 5 up or down by chance: a congregation of 7
            // becomes 7 to 11, so c / 5 is 2 in two cases of five and 1 otherwise. An empty
            // congregation reaches 4 at most and places nothing.
            i32 c = congregation(x, y) + GFARAND(5);
            if (c / 5 <= 0) continue;
            // After the subtraction a settlement may get none, in which case popunits is not
            // called.
            i32 n = std::max(0, halfdie(c / 5 + 2) - 1);
            if (n > 0) popunits(n, "Flagellant", player, x, y, -1);
            total += n;
        }
    return total;
}

}  // namespace

// Passes several gates in turn: class and seals, the favor roll, then a blessed friendly place.
// Only then does k pick the kind of help. The order of the draws matters, since they share one
// generator.
void priest_freespawn(i32 player) {
    if (player < 0 || player >= MAXPLAYERS || playerclass[player] != CLASS_VOICEOFEL || world.seals <= 0) return;
    Dbg_printf("priest_freespawn, seals %d\n", world.seals);
    // With favor 3 the limit is 50, so 0 to 50 pass, 51 cases of 100. From favor 8 the roll cannot
    // fail.
    if (GFARAND(100) > cult[player].favor * 10 + 20) return;
    i32 x = -1, y = -1;
    // Without such a place nothing comes, not even the religious fervor below.
    if (!getfriendlylocation(player, 0, 0, SPEC_BLESSED, -1, -1, -1, -1, &x, &y)) return;
    i32 t = getterrain(x, y);
    // Size factor for the escorts: a congregation of 12 gives 2, and small ones still give 1.
    i32 m = validterrain(t) ? std::max(1, congregation(x, y) / 5) : 0;
    Dbg_printf("Priest freespawn t=%d, m=%d\n", t, m);
    // Runs from 0 to seals + 3, so each seal opens one more result: with 1 seal k ends at 4, and 9
    // needs 6 seals.
    i32 k = GFARAND(world.seals + 4);
    // Half of the results above 5 are turned into 10, which the default case below handles.
    if (k > 5 && GFARAND(100) < 50) k = 10;
    char text[200];
    // The fervor has a 15 percent chance with 1 seal, 5 with 2 and none from 3 on; a k of 0 or 1
    // leads here whatever the roll.
    if (GFARAND(100) < 25 - world.seals * 10 || k < 2) {
        i32 n = religiousfervor(player);
        // When no settlement got any, the player gets no message.
        if (n == 0) return;
        std::snprintf(text, sizeof text,
                      "A religious fervor has caused %d Flagellants to appear in your converted settlements in order "
                      "to spread the word of El.",
                      n);
        tell(player, -1, -1, "Religious Fervor", text);
        return;
    }
    const i32 s = m * 3 + 1;
    const char* title = "Holy Cause";
    switch (k) {
        case 2:
            // Five times in six it is Flagellants, once in six a lone Pilgrim.
            if (GFARAND(6) > 0) {
                i32 n = funnydie(s) + 1;
                popunits(n, "Flagellant", player, x, y, -1);
                std::snprintf(text, sizeof text, "%d Flagellants have come to aid your holy cause.", n);
            } else {
                popunits(1, "Pilgrim", player, x, y, -1);
                title = "Pilgrim";
                std::snprintf(text, sizeof text, "A young peasant has left his home and embarked on a pilgrimage.");
            }
            break;
        case 3: {
            // The Saint has to be created before the followers, since popfollowers is given no
            // commander number from here.
            popcom("Saint", player, x, y, nullptr);
            i32 n = funnydie(s) + 3;
            popfollowers(-2, "Flagellant", n);
            std::snprintf(text, sizeof text, "A Saint and %d Flagellants have come to aid your holy cause.", n);
            break;
        }
        case 4: {
            const char* paladin = "0:Paladin";
            // From 5 seals the second roll is taken when the first fails, so the chances are 30
            // percent for "2:", 28 for "1:" and 42 for "0:". With 3 or 4 seals "1:" has 40
            // percent; with fewer, "0:" is certain.
            if (world.seals >= 5 && GFARAND(100) < 30)
                paladin = "2:Paladin";
            else if (world.seals > 2 && GFARAND(100) < 40)
                paladin = "1:Paladin";
            popcom(paladin, player, x, y, nullptr);
            i32 n = halfdie(m + 1) + 1;
            popfollowers(-2, "Templar", n);
            std::snprintf(text, sizeof text, "A Paladin and %d Templars have come to aid your holy cause.", n);
            break;
        }
        case 5:
        case 6:
        case 7:
        case 8:
        case 9: {
            // Both tables are indexed by k - 5, so they must keep the same order and one entry for
            // each case from 5 to 9.
            static const char* const names[] = {"Angel", "Harbinger", "Arch Angel", "Seraph", "Ophan"};
            static const char* const texts[] = {
                "An Angel have come to aid your holy cause.",      "A Harbinger have come to aid your holy cause.",
                "An Arch Angel have come to aid your holy cause.", "A Seraph have come to aid your holy cause.",
                "A Ophan have come to aid your holy cause.",
            };
            popcom(names[k - 5], player, x, y, nullptr);
            std::snprintf(text, sizeof text, "%s", texts[k - 5]);
            break;
        }
        // Reached by the 10 set above, and by a plain draw above 9 once there are 7 seals.
        default: {
            i32 n = halfdie(3);
            popunits(n, "Celestial Lion", player, x, y, -1);
            std::snprintf(text, sizeof text, "%d Celestial Lions have come to aid your holy cause.", n);
            break;
        }
    }
    tell(player, x, y, title, text);
}

// Counts the ranked players, works out one share, then pays and informs each of them before the
// pot is emptied.
void gettithes() {
    i32 rank[MAXPLAYERS] = {};
    i32 el = 0, card = 0;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        // Slots without a controller keep rank 0 and so take no part in the split.
        if (controller[p] < 0) continue;
        rank[p] = getplayerfx(p, fx_churchrank, 0);
        if (rank[p] > 0) el++;
        // Players of rank 2 and up are counted in both el and card, which gives them two parts in
        // the division.
        if (rank[p] > 1) card++;
    }
    // With no ranked player the function leaves before the reset, so the tithes stay in the pot.
    // It also keeps the divisor below from being 0.
    if (el == 0) return;
    const i32 tithes = world.tithes;
    // Rounded to the nearest whole number: with ranks 1, 1 and 2 there are 3 + 1 parts, and 11
    // gold gives (11 + 2) / 4 = 3 for each.
    const i32 share = (tithes + (el + card) / 2) / (el + card);
    const i32 holy = getunitwithfx(-1, -1, -1, fx_churchrank, 3, 9999);
    // A copy of the name, so that the texts below know how long it can be.
    char holyname[sizeof com[0].name] = "?";
    // The loop does not start without a holy unit. If the unit is no commander, the name stays
    // "?".
    for (i32 c = 0; holy >= 0 && c <= lastcom(); c++)
        if (com[c].unr == holy) {
            std::memcpy(holyname, com[c].name, sizeof holyname);
            // Closes the copied name, whatever its last byte was.
            holyname[sizeof holyname - 1] = 0;
        }
    Dbg_printf("gettithes el%d, card%d, u%d, tot%d, share%d\n", el, card, holy, tithes, share);
    char text[300];
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (controller[p] < 0 || rank[p] <= 0) continue;
        // Matches the counting above: one part for rank 1, two for higher ranks.
        const i32 gain = rank[p] == 1 ? share : 2 * share;
        bool pays = false;
        // An empty year still brings a message, but no gold is added.
        if (tithes < 1) {
            std::snprintf(text, sizeof text, "This year's contribution to El was 0 gold.");
        } else if (rank[p] >= 3) {
            std::snprintf(text, sizeof text,
                          "This year's contribution to El was %d gold. All of it has been given to the most holy %s.",
                          tithes, holyname);
            pays = true;
        } else if (holy >= 0) {
            // While a unit of rank 3 or more exists, players of lower rank only get the message.
            std::snprintf(text, sizeof text,
                          "This year's contribution to El was %d gold. All of it has been given to the most holy %s "
                          "and your share was nothing.",
                          tithes, holyname);
        } else if (el > 1) {
            std::snprintf(text, sizeof text,
                          "This year's contribution to El was %d gold. Your well deserved share was %d gold.", tithes,
                          gain);
            pays = true;
        } else {
            // For a lone player of rank 1 the divisor is 1, so the share is the whole sum.
            std::snprintf(text, sizeof text,
                          "This year's contribution to El was %d gold. As the only Voice of El you got the entire "
                          "contribution.",
                          tithes);
            pays = true;
        }
        if (pays) addresources(p, 0, gain);
        tell(p, -1, -1, "Tithe of El", text);
    }
    world.tithes = 0;
}

// Counts the owned terrains by name, musters the troops at the citadel and reports the result,
// which is sent even when nobody came.
void doconscription(i32 player) {
    if (player < 0 || player >= MAXPLAYERS) return;
    const i32 f = terrainsowned(player, "Farm");
    const i32 h = terrainsowned(player, "Hamlet") + terrainsowned(player, "Coastal Hamlet");
    const i32 v = terrainsowned(player, "Village") + terrainsowned(player, "Market Village") +
                  terrainsowned(player, "Motte and Bailey");
    const i32 l = terrainsowned(player, "Lion Tribe Village");
    const i32 b = terrainsowned(player, "Hoburg Village");
    const i32 a = terrainsowned(player, "Ancient Forest");
    Dbg_printf("getconscription player %d (%d %d %d)\n", player, f, h, v);
    i32 knights = 0, spearmen = 0, exotic = 0;
    const i32 cx = citadelx[player], cy = citadely[player];
    // Only farms, hamlets and villages count here; a player with nothing but the special terrains
    // gets no troops.
    if (f == 0 && h == 0 && v == 0) {
        Dbg_printf("Player %d has no farms\n", player);
    } else if (cx >= 0 && onmap(cx, cy) && sameteam(square[cx][cy].owner, player)) {
        // Villages give to both sums, hamlets only knights and farms only spearmen: 3 farms, 2
        // hamlets and 1 village make 3 knights and 8 spearmen.
        knights = v + h;
        spearmen = (f + v) * 2;
        // Must follow the amounts placed below: 1 per forest, 2 per Lion Tribe or Hoburg village.
        // 1 forest and 2 Lion Tribe villages make 5.
        exotic = a + 2 * l + 2 * b;
        if (a > 0) populate(cx, cy, "Unicorn Knight", a, player);
        if (knights > 0) populate(cx, cy, "Knight", knights, player);
        if (spearmen > 0) populate(cx, cy, "Spearman", spearmen, player);
        if (l > 0) populate(cx, cy, "Lion Tribe Warrior", l * 2, player);
        if (b > 0) populate(cx, cy, "Hoburg Soldier", b * 2, player);
    }
    char text[200];
    if (exotic == 0)
        std::snprintf(text, sizeof text, "This years conscription resulted in %d Knights and %d spearmen.", knights,
                      spearmen);
    else
        std::snprintf(text, sizeof text,
                      "This years conscription resulted in %d Knights, %d spearmen and %d exotic troops.", knights,
                      spearmen, exotic);
    tell(player, cx, cy, "Conscription Report", text);
}
