// The computer player's purchases and trade, its armies and guards, its ritual checks, its use of
// special locations, and the shown moves of other players.
#include <gtest/gtest.h>

#include <cstring>

#include "base/random.h"
#include "base/switches.h"
#include "game/ai/aiarmy.h"
#include "game/ai/airecruit.h"
#include "game/ai/airituals.h"
#include "game/ai/computerspec.h"
#include "game/ai/plans.h"
#include "game/shop.h"
#include "mapview/viewmove.h"
#include "gui/gui.h"
#include "gui/view.h"
#include "magic/ritual.h"
#include "battle/strength.h"
#include "world/army.h"
#include "world/armymove.h"
#include "world/classes.h"
#include "world/cleanup.h"
#include "world/monster.h"
#include "world/resources.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "world/state.h"
#include "world/unitbits.h"

namespace {

// Tests the computer player's single decisions on a small hand-built map. SetUp lays a 12 by 10
// block of plain squares with two citadels for player 0, and the tests add units, offers or
// rituals and call the AI functions directly. Results are read from the global state those
// functions leave behind: unit flags, stocks, square records and view variables. As that state
// outlives a call, tests with several cases reset what the case before left, and several call
// recalcarmyhere after placing or moving units by hand. Where draws matter, RANDOMIZE sets the
// seed.
struct AiPlayerTest : RulesFixture {
    i32 archer = -1, spearman = -1, citadel = FIRSTTERR, plain = FIRSTTERR + 1, gold = FIRSTTERR + 2;
    void SetUp() override {
        RulesFixture::SetUp();
        initshops();
        archer = monname2nbr("Archer", 0);
        spearman = monname2nbr("Spearman", 0);
        testterrain(citadel, TF_CITADEL);
        testterrain(plain);
        testterrain(gold).gold = 5;
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) square[x][y].tnr = static_cast<i16>(plain);
        // Two owned citadels let a test tell home from elsewhere: citadelx and citadely below name
        // (2, 2) as home, while (8, 2) is just another citadel.
        square[2][2].tnr = square[8][2].tnr = static_cast<i16>(citadel);
        putsquareowner(2, 2, 0);
        putsquareowner(8, 2, 0);
        citadelx[0] = citadely[0] = 2;
        controller[0] = CONTROLLER_COMPUTER;
        playerclass[0] = 0;
        // With -1 player 0 has no offers. Tests that put up a new offer for each case set it back
        // to this, so old offers cannot be bought.
        cult[0].shophigh = -1;
        cult[0].ailevel = 2;
        gameturn = 5;
    }
    // Returns the item's index, which the buying functions take. A negative nbr also sets the
    // fifth argument, which marks a commander offer, as the Captain rows with nbr -1 need.
    i32 offer(const char* name, i32 nbr, i32 price) {
        return addshopitem(nbr, name, price, 0, nbr < 0, 0, 0, 0, nullptr, 0, nullptr);
    }
    // Goes by square and flag without asking for the owner, so it suits squares where one player's
    // units stand.
    static i32 guards(i32 x, i32 y) {
        i32 n = 0;
        for (i32 u = 0; u <= highestunit; u++) n += unitishere(u, x, y) && (unit[u].aff & AFF_GUARD) != 0;
        return n;
    }
};

// Gold is plentiful, so the empty shop alone stops the purchase. Peeking at the same coming number
// before and after shows that airecruit consumed no draw.
TEST_F(AiPlayerTest, WithoutOffersNothingIsBoughtAndNothingDrawn) {
    cult[0].res[RES_GOLD] = 1000;
    RANDOMIZE(9);
    const i32 next = peekrand(1000);
    airecruit(0);
    EXPECT_EQ(peekrand(1000), next);
    EXPECT_EQ(highestunit, -1);
}

TEST_F(AiPlayerTest, ArchersBoughtAtHomeGuardIt) {
    // Ten archers: the 1st, 3rd and 4th always, the 2nd in half the purchases; none elsewhere.
    i32 second = 0;
    for (u32 seed = 1; seed <= 40; seed++) {
        resetunits();
        square[2][2].spec = square[8][2].spec = 0;  // each purchase marks its square for the month
        // Drops the offer of the previous seed, so that the shop does not fill up over forty
        // rounds.
        cult[0].shophigh = -1;
        cult[0].res[RES_GOLD] = 100;
        const i32 k = offer("Archer", 10, 60);
        RANDOMIZE(seed);
        computerbuymen(0, k, 2, 2);
        // The ten archers take consecutive unit numbers, so the first is nine below the highest:
        // after the reset that is 9 - 9 = 0.
        const i32 first = highestunit - 9;
        EXPECT_TRUE(unit[first].aff & AFF_GUARD);
        EXPECT_TRUE(unit[first + 2].aff & AFF_GUARD);
        EXPECT_TRUE(unit[first + 3].aff & AFF_GUARD);
        for (i32 u = first + 4; u <= highestunit; u++) EXPECT_FALSE(unit[u].aff & AFF_GUARD);
        second += (unit[first + 1].aff & AFF_GUARD) != 0;
        EXPECT_EQ(cult[0].res[RES_GOLD], 40) << "the offer is paid";
        // The first purchase left 100 - 60 = 40 gold, too little for a second one at 60, so the
        // stock is refilled before the same offer is bought at the other citadel.
        cult[0].res[RES_GOLD] = 100;
        computerbuymen(0, k, 8, 2);
        EXPECT_EQ(countarmy2(0, 8, 2, "Archer", 0), 10);
        EXPECT_EQ(guards(8, 2), 0) << "another citadel";
    }
    // Half of forty purchases would be 20. The accepted range of 9 to 31 shows that the second
    // archer is really drawn for, without depending on an exact count.
    EXPECT_GT(second, 8);
    EXPECT_LT(second, 32);
    // Spearmen cannot guard.
    resetunits();
    // The last round of the loop marked this square as used for the month; without clearing it the
    // spearmen could not be bought here.
    square[2][2].spec = 0;
    computerbuymen(0, offer("Spearman", 10, 0), 2, 2);
    EXPECT_EQ(countarmy2(0, 2, 2, "Spearman", 0), 10);
    EXPECT_EQ(guards(2, 2), 0);
}

TEST_F(AiPlayerTest, PurchasesKeepTheReservesAndTheBalance) {
    struct Case {
        const char* what;
        i32 gold, commanders, troops;
        const char* type;
        i32 nbr;
        bool bought;
    };
    // The offer costs 50 in all rows. The second row fails on the price alone, 40 against 50. The
    // two Captain rows differ just in the troops, 50 against 80, so the size of the army decides.
    // In the last row 150 gold would pay for the archers, but with one commander the money is held
    // back.
    const Case cases[] = {
        {"archers with gold to spare", 500, 2, 4, "Archer", 5, true},
        {"too poor for the offer", 40, 2, 4, "Archer", 5, false},
        {"a third commander for an army of 50", 500, 3, 50, "Captain", -1, false},
        {"a third commander for an army of 80", 500, 3, 80, "Captain", -1, true},
        {"troops while a second commander is wanted", 150, 1, 12, "Archer", 5, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetunits();
        recalcarmyhere();
        // airecruit chooses the citadel itself, so the purchase marks are cleared on the whole
        // field and not on one known square.
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) square[x][y].spec = 0;
        for (i32 c = 0; c < k.commanders; c++) addleader(spearman, 0, 2, 2);
        for (i32 t = 0; t < k.troops; t++) addunit(t % 2 ? archer : spearman, 0, 2, 2);
        recalcarmyhere();
        cult[0].shophigh = -1;
        cult[0].res[RES_GOLD] = k.gold;
        offer(k.type, k.nbr, 50);
        const i32 before = highestunit;
        RANDOMIZE(3);
        airecruit(0);
        // A purchase shows as a higher last unit number. How many units came is not checked, so
        // the same test serves troops and commanders.
        EXPECT_EQ(highestunit > before, k.bought);
    }
}

TEST_F(AiPlayerTest, AConvertingCommanderOfferTakesTheOldUnitAsItsBody) {
    const i32 old = addunit(spearman, 0, 2, 2);
    recalcarmyhere();
    // The last argument names the unit type that is turned into the commander, here the spearman
    // added above.
    const i32 k = addshopitem(1, "Captain", 30, 0, 1, 0, 0, 0, nullptr, 0, "Spearman");
    cult[0].res[RES_GOLD] = 100;
    computerbuycommander(0, k, 2, 2);
    // Looking the commander up through the old unit's number proves that the body was reused; the
    // count of one Captain further down rules out a second body.
    const i32 cnr = unit2com(old);
    ASSERT_GE(cnr, 0);
    EXPECT_STREQ(monname(unit[old].mnr), "Captain");
    EXPECT_STREQ(com[cnr].name, cult[0].shopname[k]);
    EXPECT_EQ(countplayermonsters(0, "Captain"), 1);
    EXPECT_EQ(cult[0].res[RES_GOLD], 70);
}

TEST_F(AiPlayerTest, TheTradeOrderFollowsTheStocks) {
    struct Case {
        const char* what;
        i32 cls, iron, herbs;
        i16 trade;
    };
    // The trade codes seen here are 0 for no order, 1 for buying iron, 2 for selling iron and 8
    // for selling herbs. Iron and herbs are both set in each row, so no stock carries over from
    // the row before.
    const Case cases[] = {
        {"nothing to trade", 1, 50, 0, 0},      {"sells spare iron", 1, 80, 0, 2},
        {"buys short iron", 1, 20, 0, 1},       {"a Burgmeister wants 20 iron", 11, 25, 0, 0},
        {"sells spare herbs", 10, 50, 1500, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        playerclass[0] = static_cast<i16>(k.cls);
        cult[0].res[RES_IRON] = k.iron;
        cult[0].res[RES_HERBS] = k.herbs;
        RANDOMIZE(1);
        aisetuptrade(0);
        EXPECT_EQ(cult[0].trade, k.trade);
    }
}

TEST_F(AiPlayerTest, ACommanderLeavesTheCitadelsDefenceAndNeverItsLastMan) {
    const i32 c = addleader(spearman, 0, 2, 2);
    const i32 ogre = monname2nbr("Ogre", 0);
    i32 total = 0;
    for (i32 i = 0; i < 3; i++) total += manstrength(addunit(ogre, 0, 2, 2));
    recalcarmyhere();
    ASSERT_GT(total, 60);
    airallymen(c);  // keep 60 on the only citadel: want = 40 % of the defence
    i32 joined = 0, taken = 0;
    for (i32 u = 0; u <= highestunit; u++)
        if (unit[u].following == c) {
            joined++;
            taken += manstrength(u);
        }
    // With three equally strong ogres, one gives 33 percent of the defence, short of the 40
    // wanted, so a second joins; the third is the last defender and stays.
    EXPECT_GE(joined, 1);
    EXPECT_LE(joined, 2) << "the last defender stays";
    EXPECT_GE(taken, total * 40 / 100) << "until want falls below 1";
    // Elsewhere a commander takes everyone along, and leaves archers on a citadel without
    // defenders while its own body is the weaker part.
    const i32 d = addleader(spearman, 0, 5, 5);
    for (i32 i = 0; i < 4; i++) addunit(spearman, 0, 5, 5);
    recalcarmyhere();
    airallymen(d);
    // (5, 5) is open plain with no defence to keep, so all four spearmen follow and no strength is
    // left outside the army.
    EXPECT_EQ(defenderstrength(5, 5), 0);
}

TEST_F(AiPlayerTest, GuardsAndMirrorsStayOrGoByTheirRules) {
    // createaiguard(p, 2) with one archer and ten spearmen: the archer, then one spearman.
    for (i32 i = 0; i < 10; i++) addunit(spearman, 0, 4, 4);
    const i32 a = addunit(archer, 0, 4, 4);
    // The spearmen have lower unit numbers than the archer, so the archer's mark shows a
    // preference for the type and not the order of the units.
    createaiguard(0, 2);
    i32 marked = 0;
    for (i32 u = 0; u <= highestunit; u++) marked += (unit[u].aff & AFF_GUARD) != 0;
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(unit[a].aff & AFF_GUARD);
    // A guard on the citadel is a dedicated defender and stays; off it, it goes along.
    const i32 g = addunit(archer, 0, 2, 2);
    unit[g].aff |= AFF_GUARD;
    const i32 c = addleader(spearman, 0, 2, 2);
    EXPECT_EQ(dedicateddefender(g), 1);
    EXPECT_EQ(aipickupunit(c, g), 0);
    // Just the position changes and the flag stays set, so the different answer below comes from
    // leaving the citadel.
    unit[g].x = 3;
    EXPECT_EQ(dedicateddefender(g), 0);
    // A guard that follows a commander, as the start guards do, stays on the citadel when he
    // gathers his army there to move on; off the citadel it goes along with him.
    const i32 body = com2unit(c);
    // Guard and commander stand together at x 2, the citadel, and then at x 3, the plain beside
    // it. The guard joins before the call, so on the citadel airallymen has to release him
    // actively, which shows as -1.
    for (i32 x : {2, 3}) {
        unit[g].x = x;
        unit[body].x = x;
        // The coordinates were written directly, so the army map must be rebuilt before the men
        // are gathered.
        recalcarmyhere();
        joinarmy(c, g);
        airallymen(c);
        EXPECT_EQ(unit[g].following, x == 2 ? -1 : c) << x;
        leavearmy(g);
    }
    // Mirrors need a leader of the mirror school: level 1, 2 or 3.
    struct Case {
        const char* mirror;
        const char* leader;
        i32 pick;
    };
    // Both leaders of the school are tried with the largest mirror they can lead and with the next
    // one up: the apprentice takes the Mirror but not the Large one, the Illusionist the Large but
    // not the Golden one. The answer 0 leaves the unit behind.
    const Case cases[] = {
        {"Mirror", "Spearman", 0},
        {"Mirror", "Illusionist's Apprentice", 2},
        {"Large Mirror", "Illusionist's Apprentice", 0},
        {"Large Mirror", "Illusionist", 2},
        {"Golden Mirror", "Illusionist", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.mirror) + " under " + k.leader);
        const i32 l = addleader(monname2nbr(k.leader, 0), 0, 6, 6);
        const i32 m = addunit(monname2nbr(k.mirror, 0), 0, 6, 6);
        EXPECT_EQ(aipickupunit(l, m), k.pick);
        EXPECT_EQ(aiunitcanguard(m), 0);
    }
    EXPECT_EQ(aipickupunit(c, addunit(spearman, 1, 2, 2)), 0) << "another player's unit";
}

TEST_F(AiPlayerTest, TheClosestSquareForARitualIsFoundRingByRing) {
    const i32 swamp = TERR_SWAMP;
    // The search for a player passes over squares he does not know, so the whole field is made
    // known first.
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].knownby[0] = 1;
    i32 tx, ty;
    EXPECT_EQ(closesttreq(-1, 5, 5, 0, &tx, &ty), 0) << "anywhere";
    EXPECT_EQ(tx, 5);
    // 9999 with a target of -1 is the answer when no square of the terrain is found, so callers
    // must not use the coordinates then.
    EXPECT_EQ(closesttreq(swamp, 5, 5, 0, &tx, &ty), 9999);
    EXPECT_EQ(tx, -1);
    // Distance is the larger of the two coordinate differences. From (5, 5), (8, 3) is max(3, 2) =
    // 3 away, (2, 4) is max(3, 1) = 3 and (1, 8) is max(4, 3) = 4. The tie at 3 goes to (8, 3),
    // because row 3 is scanned before row 4.
    square[8][3].tnr = square[1][8].tnr = square[2][4].tnr = static_cast<i16>(swamp);
    EXPECT_EQ(closesttreq(swamp, 5, 5, 0, &tx, &ty), 3);
    EXPECT_EQ(tx, 8) << "the first of the nearest ring in row order";
    EXPECT_EQ(ty, 3);
    // Once (8, 3) is unknown to player 0 the tie falls to (2, 4) at the same distance. Asking for
    // player -1 skips the knowledge test and finds (8, 3) again.
    square[8][3].knownby[0] = 0;
    EXPECT_EQ(closesttreq(swamp, 5, 5, 0, &tx, &ty), 3);
    EXPECT_EQ(tx, 2);
    EXPECT_EQ(closesttreq(swamp, 5, 5, -1, &tx, &ty), 3);
    EXPECT_EQ(tx, 8) << "any square for no player";
}

// A square's worth for the planned ritual: nothing without a plan, for a ritual castable anywhere,
// or off its terrain; 5 on its terrain while the costs cannot be paid; 200 per ritual level when
// they can.
TEST_F(AiPlayerTest, ASquareIsWorthItsPlannedRitualsLevel) {
    initrituals();
    i32 placed = -1, anywhere = -1;
    for (i32 r = 1; r <= highestritual; r++) {
        const ritualrec& rec = ritual[r];
        // The cases pay by filling or emptying the stocks, so both costs must be plain resources.
        // The first must be above 0, or the ritual could be paid with empty stocks; a negative
        // second kind means there is no second cost.
        const bool paid = rec.cost[0].kind >= 0 && rec.cost[0].kind <= RES_RELICS && rec.cost[0].amount > 0 &&
                          (rec.cost[1].kind < 0 || rec.cost[1].kind <= RES_RELICS);
        // A ritual of the fixture's plain is passed over, since (7, 7) has that terrain and must
        // count as off the ritual's terrain.
        if (placed < 0 && rec.treq >= 0 && rec.treq != plain && paid) placed = r;
        if (anywhere < 0 && rec.treq == -1 && paid) anywhere = r;
    }
    ASSERT_GT(placed, 0);
    ASSERT_GT(anywhere, 0);
    const i32 c = addleader(spearman, 0, 5, 5);
    square[6][6].tnr = static_cast<i16>(ritual[placed].treq);
    struct Case {
        const char* what;
        i32 cnr, plan, x, y, gold;
        i32 score;
    };
    const Case cases[] = {
        {"no plan", c, 0, 6, 6, 99999, 0},
        {"castable anywhere", c, anywhere, 6, 6, 99999, 0},
        {"off its terrain", c, placed, 7, 7, 99999, 0},
        {"on its terrain, unpaid", c, placed, 6, 6, 0, 5},
        {"on its terrain, paid", c, placed, 6, 6, 99999, 200 * ritual[placed].level},
        {"no commander", -1, placed, 6, 6, 99999, 0},
        {"off the map", c, placed, -1, 6, 99999, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        com[c].airitual = static_cast<i16>(k.plan);
        // All stocks get the row's amount, not just gold, because the ritual found above may cost
        // any of the resources.
        for (i32& r : cult[0].res) r = k.gold;
        EXPECT_EQ(aisquarescore(k.cnr, k.x, k.y), k.score);
    }
}

TEST_F(AiPlayerTest, StrongholdRitualsWaitForAFortAndAnArmyCapWaitsForSmallArmies) {
    initrituals();
    const i32 heart = ritname2nbr("Heart of the Forest");
    // Pins the rule value the checks below rest on, so a change in the ritual data fails here and
    // not in a puzzling way later.
    ASSERT_EQ(ritfx32(heart, rfx_aitime), 2);
    const i32 c = addleader(spearman, 0, 5, 5);
    EXPECT_EQ(aibadritualtime(c, heart), 1) << "an open plain";
    // The walls belong to the terrain type, so both citadel squares get them. The commander is
    // then moved onto one of them, and the answer turns from 1, a bad time, to 0.
    terrdata[citadel].fort = FORT_WALLS;
    unit[com2unit(c)].x = unit[com2unit(c)].y = 2;
    EXPECT_EQ(aibadritualtime(c, heart), 0) << "its own walled citadel";
    EXPECT_EQ(aibadritualtime(c, ritname2nbr("Imp Summoning")), 0) << "no time rule";
    EXPECT_EQ(aibadritual(-1, heart), 1);
    EXPECT_EQ(aibadritual(c, heart), 0);
}

TEST_F(AiPlayerTest, APlannedVillageIsFoundedOnThePlainTheCasterStandsOn) {
    // The only Plain of the world is the caster's square: the computer player's random target
    // square is never one, so the village must rise where the caster stands.
    initrituals();
    const i32 village = ritname2nbr("Create Hoburg Village");
    ASSERT_GT(village, 0);
    ASSERT_EQ(ritual[village].treq, TERR_PLAIN);
    // TERR_PLAIN is a different terrain from the fixture's own plain that covers the rest of the
    // field, which makes this the one square fit for the village.
    square[5][5].tnr = TERR_PLAIN;
    const i32 c = addleader(monname2nbr("Burgmeister", 0), 0, 5, 5);
    // The commander must both know the ritual, in its list, and have it planned, in airitual.
    com[c].rituals[0] = static_cast<i16>(village);
    com[c].airitual = static_cast<i16>(village);
    cult[0].res[RES_GOLD] = 100;
    // The count is global and other tests may have raised it, so it starts from 0 before one cast
    // is expected.
    airitualscast[0] = 0;
    RANDOMIZE(7);
    airituals(c);
    EXPECT_EQ(square[5][5].tnr, TERR_HOBURGVILLAGE);
    EXPECT_EQ(cult[0].res[RES_GOLD], 40) << "paid once";
    EXPECT_EQ(airitualscast[0], 1);
    EXPECT_EQ(com[c].airitual, 0) << "the plan is done";
    // Off the Plain the plan waits: nothing is paid and the square stays.
    unit[com2unit(c)].x = 6;
    // Gives back the action points used by the cast, so that tiredness cannot be what holds the
    // second attempt back.
    unit[com2unit(c)].apused = 0;
    recalcarmyhere();
    // The successful cast cleared the plan, so it is set again; it must still stand after the
    // call.
    com[c].airitual = static_cast<i16>(village);
    airituals(c);
    EXPECT_EQ(cult[0].res[RES_GOLD], 40);
    EXPECT_EQ(com[c].airitual, village);
    EXPECT_EQ(square[6][5].tnr, plain);
}

TEST_F(AiPlayerTest, SpecialLocationsAreSwitchedByWhatThePlayerUses) {
    const i32 herbalist = addtype("Herbalist", 10, 0, 0, {{fx_herbuser, 1}});
    const i32 u = addunit(spearman, 0, 4, 4);
    addcommander(u);
    struct Case {
        const char* what;
        i32 terrain;
        bool herbs, on;
        i32 want;
    };
    // For Stonehenge the answer is 1 when its state differs from what the player needs: off with a
    // herb user, or on without one. The Colossus is wanted even without herbs, and an ordinary
    // plain never is.
    const Case cases[] = {
        {"Stonehenge off, herbs used", TERR_STONEHENGE, true, false, 1},
        {"Stonehenge on, herbs used", TERR_STONEHENGE, true, true, 0},
        {"Stonehenge on, no herbs", TERR_STONEHENGE, false, true, 1},
        {"Stonehenge off, no herbs", TERR_STONEHENGE, false, false, 0},
        {"the Colossus", TERR_COLOSSUS, false, false, 1},
        {"a plain", TERR_PLAIN, true, false, 0},
    };
    i32 herbcom = -1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The herbalist is created when a row first needs him and kept for the next, so the order
        // of the rows matters: the first two share one, the next three have none and the last
        // creates another.
        if (k.herbs && herbcom < 0) herbcom = addleader(herbalist, 0, 9, 9);
        if (!k.herbs && herbcom >= 0) {
            // Handing him to player 1 is enough, as just player 0's own herb users count.
            // Forgetting his number lets a later row create a new one.
            unit[com2unit(herbcom)].owner = 1;
            herbcom = -1;
        }
        square[4][4].tnr = static_cast<i16>(k.terrain);
        square[4][4].spec = k.on ? SPEC_USED : 0;
        EXPECT_EQ(wanttousesquare(u, 4, 4), k.want);
    }
    EXPECT_EQ(wanttousesquare(u, -1, 4), 0);
}

TEST_F(AiPlayerTest, OnlyTheWatchersGoodMovesAreShown) {
    switch_textonly = 1;
    const i32 c = addleader(spearman, 1, 4, 4);
    const i32 u = com2unit(c);
    recalcarmyhere();
    view_byplayer = 0;
    square[4][4].knownby[0] = square[5][4].knownby[0] = 2;
    startviewmove(u, 5, 4, 700);
    EXPECT_EQ(view_destx, 5);
    EXPECT_EQ(view_srcx, 4);
    EXPECT_EQ(view_destplayer, -1) << "no army there";
    // A negative result means the move failed, which clears the recorded step even though a pause
    // is asked for.
    endviewmove(-3, 1);
    EXPECT_EQ(view_destx, -1) << "a failed move is not shown";
    startviewmove(u, 5, 4, 0);
    EXPECT_EQ(view_destx, -1) << "no delay, nothing recorded";
    // A battle due at the destination; a pause of 0 keeps the step.
    addunit(spearman, 0, 5, 4);
    // The battle mark is written by hand, and startviewmove reports it as -2 in view_destplayer,
    // apart from the -1 for an empty destination.
    armyhere[5][4] = ARMYHERE_BATTLE;
    startviewmove(u, 5, 4, 700);
    EXPECT_EQ(view_destplayer, -2);
    // The step has to survive this call, so that the next one shows that a missing watcher is what
    // clears it.
    endviewmove(0, 0);
    EXPECT_EQ(view_destx, 5);
    view_byplayer = -1;
    endviewmove(0, 1);
    EXPECT_EQ(view_destx, -1) << "nobody watches";
    // The border of the visible area counts as outside.
    viewx = 10;
    viewy = 10;
    viewzoom = 50;
    gui_xres = 800;
    gui_yres = 600;
    // From the centre (10, 10) the view reaches 800 / 2 / 50 = 8 squares sideways and 600 / 2 / 50
    // = 6 up and down. (12, 11) is well inside, so 0 is returned and the view need not move.
    EXPECT_EQ(makeinview(12, 11), 0);
    EXPECT_EQ(makeinview(18, 10), 1) << "800 / 2 / 50 = 8 squares: x 18 is on the border";
    // Centring on x 18 would leave the map, so the view stops at the last column, 11.
    EXPECT_EQ(viewx, 11) << "centred, within the map";
    // The switch is global and would otherwise stay set for the tests that run afterwards.
    switch_textonly = 0;
}

}  // namespace
