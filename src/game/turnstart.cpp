// The start of a player's turn.
#include <cstdio>

#include "base/dbg.h"
#include "base/random.h"
#include "game/shop.h"
#include "game/turnrules.h"
#include "gui/dialogs.h"
#include "magic/enchant.h"
#include "magic/tithe.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/friendlyloc.h"
#include "world/income.h"
#include "world/knownby.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/hazards.h"
#include "world/monthly.h"
#include "world/spies.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/terrainnumbers.h"
#include "world/unit.h"
#include "world/worldrec.h"
#include "worldgen/populate.h"
#include "worldgen/portal.h"

namespace {

// Runs one slot's turn start from beforeturn, which branches on the slot's controller: human and
// computer slots are paid by payincome, receive heroes, priests and a shop list, and then get the
// arrivals of their class, while special slots only feed the tithes. The arrival helpers are
// chosen by the class numbers below and place units through populate or popcom, reporting notable
// ones through message. Money lost on the way to a treasury gathers in world.tithes for both kinds
// of slot. Fires and monthly unit effects come last and apply whatever the controller is.
inline constexpr i32 CLASS_BAKEMONO = 6;
inline constexpr i32 CLASS_BURGMEISTER = 11;
inline constexpr i32 CLASS_TROLLKING = 14;
inline constexpr i32 CLASS_HIGHCULTIST = 19;

i32 credit(i32 income, i32 pct) { return creditedincome(income, pct); }

void message(i32 player, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* text) {
    hook_newmessage(-1, player, x, y, kind, link, title, text);
}

// The month's income of a human or computer player.
void payincome(i32 player) {
    i32 pct = 100, bonus = 0;
    if (controller[player] == CONTROLLER_COMPUTER) {
        const i32 l = cult[player].ailevel;
        // The level indexes aibonustab below, so anything outside 1..10 has to stop here.
        if (l < 1 || l > 10) bug("bt bad ail");
        pct = 100 + aibonustab[l];
        // A quarter of a positive bonus is shifted from the common goods to the special resources.
        // With a table value of 40, pct is 140 and bonus 10, so special resources are credited at
        // 150 and gold, iron and trade at 130. A zero or negative value shifts nothing.
        bonus = aibonustab[l] > 0 ? aibonustab[l] / 4 : 0;
    }
    struct special {
        i32 (*uses)(i32);
        i32 kind;
        i32 (*income)(i32);
    };
    // Each row pairs the test for whether the player uses a resource with the function that totals
    // it, so a further resource needs only a row here and a matching array size.
    static constexpr special specials[6] = {
        {usesfungus, RES_FUNGUS, fungusincome}, {usesherbs, RES_HERBS, herbincome},
        {usesweed, RES_WEED, weedincome},       {usessacr, RES_SACRIFICES, sacrincome},
        {usesrelics, RES_RELICS, relicincome},  {useshands, RES_HANDS, handsincome},
    };
    incomescope listed;  // the player's squares are listed once for every total below
    i32 used = 0;
    for (const special& s : specials)
        if (s.uses(player)) {
            addresources(player, s.kind, credit(s.income(player), pct + bonus));
            used++;
        }
    // Being able to use gems at all credits all four kinds, which relies on their resource numbers
    // following RES_RUBIES without a gap.
    if (usesgems(player) || usesanygems(player)) {
        for (i32 g = 0; g < 4; g++) addresources(player, RES_RUBIES + g, credit(gemincome(g, player), pct + bonus));
        used += 4;
    }
    // A player with no special resource has nothing to gain from the shift, so common goods go
    // back to the full pct: 140 instead of 130 in the example above. This must come after all the
    // special resources and before the gold.
    if (used == 0) bonus = 0;
    i32 lost = 0;
    addresources(player, RES_GOLD, credit(moneyincome(player, &lost, 0), pct - bonus));
    world.tithes += lost;
    addresources(player, RES_IRON, credit(resourceincome(player), pct - bonus));
    // Trade is set, not added, so last month's remainder does not carry over; usetrade then works
    // on the new figure and has to follow it.
    cult[player].res[RES_TRADE] = credit(tradeincome(player), pct - bonus);
    usetrade(player);
}

void trollkingarrivals(i32 player) {
    // The left side is evaluated first, so the die is rolled on each call and not just in month
    // 11; swapping the two tests would change how many random numbers a turn draws.
    if (moneyincome(player, nullptr, 0) < die(10) && gameturn == 11) {
        const i32 g = dice(50, 2) + 25;
        char text[160];
        std::snprintf(text, sizeof text,
                      "Mum thinks her son should do better and sent him a pot of gold. It contained %d gold coins.", g);
        message(player, -1, -1, 0, 0, "Message from Home", text);
        addresources(player, RES_GOLD, g);
    }
    if (gameturn == 26) {
        i32 x, y;
        // Without a friendly forest or swamp square there is no arrival and no message; the month
        // is not tried again.
        if (!getfriendlylocation(player, 0, 0, 0, terrainnumber::ANCIENTFOREST, terrainnumber::SWAMP, -1, -1, &x, &y))
            return;
        const i32 c = popcom("Old Troll", player, x, y, "Mum");
        if (c < 0) return;
        message(player, x, y, 1, c, "Message from Home",
                "Mum has decided her son cannot handle a war and now she has come to take charge.");
    }
}

bool ownedwithflag(i32 player, i32 x, i32 y, u32 flag) {
    const squarerec& s = square[x][y];
    // The terrain number is checked before it is used as an index into terrdata.
    return validterrain(s.tnr) && s.owner == player && (terrdata[static_cast<size_t>(s.tnr)].flags & flag);
}

// Each owned cave has a 75 in 100 chance of one group. Half of the groups are Sho and a quarter
// each Spearmen and Bowmen; an enchantment counted on the square raises n from 1 to 3, so the Sho
// roll goes from die(2) to die(4) and the others from die(1) to die(3).
void bakemonoarrivals(i32 player) {
    for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
            if (!ownedwithflag(player, x, y, TF_CAVE)) continue;
            const i32 n = hook_countsquareench(-1, 7, x, y) >= 1 ? 3 : 1;
            if (GFARAND(100) >= 75) continue;
            const i32 k = GFARAND(4);
            if (k < 2)
                populate(x, y, "Bakemono Sho", die(n + 1), player);
            else if (k == 2)
                populate(x, y, "Bakemono Spearman", die(n), player);
            else
                populate(x, y, "Bakemono Bowman", die(n), player);
        }
}

void cultistarrivals(i32 player) {
    // Repeated names act as weights: each kind of Fisherman is drawn 2 times in 6, the Spearman
    // and the Soldier once each.
    static constexpr const char* kinds[6] = {"Insane Fisherman", "Insane Fisherman", "Hybrid Fisherman",
                                             "Hybrid Fisherman", "Hybrid Spearman",  "Hybrid Soldier"};
    for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
            if (ownedwithflag(player, x, y, TF_PORT) && GFARAND(100) < 15) populate(x, y, kinds[GFARAND(6)], 1, player);
}

}  // namespace

void burgmeisterarrival(i32 player) {
    i32 x, y;
    // A failed search leaves the last square it tried, and the helper arrives there all the same;
    // only a search that tried none (no main plane) leaves no square, and populate places nobody.
    getfriendlylocation(player, 1, 0, 0, terrainnumber::HOBURGVILLAGE, -1, -1, -1, &x, &y);
    const i32 r = GFARAND(100);
    const char* who = "Horologist";
    // The coin toss gives way to what the player already has. A roll of 20 with a Horticulturist
    // but no Horologist brings a Horologist, and a roll of 70 with a Horologist brings a
    // Horticulturist. A player who has both gets another Horticulturist.
    if ((r < 50 && countplayermonsters(player, "Horticulturist") == 0) || countplayermonsters(player, "Horologist") > 0)
        who = "Horticulturist";
    const i32 u = populate(x, y, who, -1, player);
    if (u < 0) return;
    char text[96];
    std::snprintf(text, sizeof text, "A %s has come to aid the Hoburg cause.", who);
    message(player, x, y, 2, u, "Good News", text);
}

void beforeturn(i32 player, i32 show) {
    if (player < 0 || player >= MAXPLAYERS) bug("bt: bad p");
    bugcheck("bt", dbglevel);
    if (show) bulletin2(-1, "%s", "");
    updatesquareenchcache();
    senseportals(player);
    findkillnoncombatants();
    const i32 c = controller[player];
    if (c == CONTROLLER_HUMAN || c == CONTROLLER_COMPUTER) {
        payincome(player);
        herocreation(player);
        priest_freespawn(player);
        createshoplist(player);
        const i32 cls = playerclass[player];
        if (cls == CLASS_BURGMEISTER && (gameturn == 6 || gameturn == 18)) burgmeisterarrival(player);
        if (cls == CLASS_TROLLKING) trollkingarrivals(player);
        if (cls == CLASS_BAKEMONO) bakemonoarrivals(player);
        if (cls == CLASS_HIGHCULTIST) cultistarrivals(player);
        setknownby(player);
    } else if (c == CONTROLLER_SPECIAL) {
        // The income itself is thrown away, as this controller has no treasury to fill here; the
        // call is made for the loss it reports.
        i32 lost = 0;
        moneyincome(player, &lost, show);
        world.tithes += lost;
    }
    damagefromfires(player);
    if (show) bulletin2(-1, "%s", "");
    monthlyuniteffects(player);
    bugcheck("exit bt", dbglevel);
}
