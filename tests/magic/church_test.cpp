// The church of El: ceremonies of the priests, the holy reinforcements, the tithe and the Barons'
// conscription, on a small fixture world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "magic/priests.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "magic/tithe.h"
#include "world/army.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/terrainnumbers.h"
#include "world/unitfixture.h"
#include "world/wander.h"
#include "world/worldrec.h"

namespace {

// Runs the church rules on a small world and checks what they charge, place on the map and
// announce. Each test starts from a cleared church state with the game's message hook redirected,
// so reports end up in a shared list where title, text and addressee can be compared. Priests are
// created as a unit plus a commander, and ceremonies are then requested by commander number and
// answered with 1 or 0. Since world, players and units are globals, a test that holds several
// ceremonies has to reset used action points, messages or units itself between steps.
struct message {
    i32 to, x, y;
    std::string title, text;
};
std::vector<message> messages;

// Has the hook's signature and drops the arguments no test looks at. Title and text are copied
// into strings, so a record stays valid after the caller's buffers are gone; neither pointer may
// be null.
void catchmessage(i32, i32 to, i32 x, i32 y, i32, i32, const char* title, const char* text) {
    messages.push_back({to, x, y, title, text});
}

struct ChurchTest : UnitFixture {
    decltype(worldhook.newmessage) savedhook = nullptr;
    void SetUp() override {
        UnitFixture::SetUp();
        // The old hook has to be read before it is replaced, because TearDown puts this value
        // back.
        savedhook = worldhook.newmessage;
        worldhook.newmessage = catchmessage;
        messages.clear();
        world.seals = 0;
        world.tithes = 0;
        // -1 stands for no crusade under way; a target left by an earlier test would make the next
        // crusade be refused.
        crusadetargetp = -1;
        for (i32 p = 0; p < 4; p++) {
            controller[p] = CONTROLLER_COMPUTER;
            // The crusade's announcement quotes this name, as in "A crusade against Player 1 has
            // started."
            snprintf(cult[p].name, sizeof cult[p].name, "Player %d", p);
            cult[p].favor = cult[p].blesscount = 0;
            for (i32 k = 0; k < RES_KINDS; k++) cult[p].res[k] = 0;
            citadelx[p] = citadely[p] = -1;
        }
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) square[x][y].knownby[0] = 2;
    }
    void TearDown() override {
        worldhook.newmessage = savedhook;
        UnitFixture::TearDown();
    }
    // A commander of the named type for the player on (x, y).
    i32 priest(const char* type, i32 p = 0, i32 x = 3, i32 y = 3) {
        i32 m = monname2nbr(type, 0);
        // An unknown type name gives a negative number. ASSERT_GE cannot be used here because it
        // needs a function returning void.
        EXPECT_GE(m, 0) << type;
        i32 u = addunit(m, p, x, y);
        i32 c = addcommander(u, type);
        calcarmyhere(x, y);
        return c;
    }
    static i32 gold(i32 p) { return getresources(p, RES_GOLD); }
    static i32 relics(i32 p) { return getresources(p, RES_RELICS); }
    // Passing -1 for both coordinates keeps the count from being tied to one square, since the
    // tests do not know where the reinforcements land.
    static i32 count(const char* name) { return countmonsters(-1, -1, name); }
};

TEST_F(ChurchTest, CeremonyCosts) {
    i32 c = priest("Cardinal");
    // The call returns the priest's rank and also fills the global cost variables, so the checks
    // below are valid only until the next call.
    EXPECT_EQ(cost_priest(c), 3);
    EXPECT_EQ(cost1, 3);
    EXPECT_EQ(cost2, 50);
    EXPECT_EQ(cost3, 25);
    EXPECT_EQ(cost4, 200);
    EXPECT_EQ(cost5, 250);
    EXPECT_EQ(cost10, 75);
    i32 pontiff = priest("Pontiff");
    EXPECT_EQ(cost_priest(pontiff), 4);
    // The second call has overwritten the Cardinal's prices: 200 became 100 and 250 became 150.
    EXPECT_EQ(cost4, 100);
    EXPECT_EQ(cost5, 150);
    // The statement runs in a child process, which must die with "costel" in its error output; the
    // test itself goes on.
    EXPECT_DEATH(cost_priest(-1), "costel");
}

TEST_F(ChurchTest, ConvertingASettlement) {
    square[3][3].tnr = TERR_VILLAGE;  // congregation 20: 4 points
    i32 c = priest("Bishop");
    // One gold short of the price, so the refusal must also leave the purse untouched.
    cult[0].res[RES_GOLD] = 11;
    EXPECT_EQ(sum_priest(ceremony_convert, c, -1), 0);  // 12 gold needed
    EXPECT_EQ(gold(0), 11);
    cult[0].res[RES_GOLD] = 20;
    i32 ap = unit[com[c].unr].apused;
    EXPECT_EQ(sum_priest(ceremony_convert, c, -1), 1);
    EXPECT_EQ(gold(0), 8);
    EXPECT_TRUE(square[3][3].spec & SPEC_BLESSED);
    // The village's 4 points are paid in action points, and the 12 gold come to 3 for each point.
    EXPECT_EQ(unit[com[c].unr].apused, ap + 4);
    EXPECT_EQ(sum_priest(ceremony_convert, c, -1), 0);  // already converted
    EXPECT_EQ(gold(0), 8);
    square[5][5].tnr = TERR_PLAIN;  // nobody to convert
    i32 d = priest("Bishop", 0, 5, 5);
    EXPECT_EQ(sum_priest(ceremony_convert, d, -1), 0);
}

TEST_F(ChurchTest, BreakingTheSeals) {
    i32 c = priest("Arch Bishop");
    cult[0].res[RES_RELICS] = 10000;
    i32 spent[8] = {};
    for (i32 s = 0; s < 7; s++) {
        i32 before = relics(0);
        // Fresh action points for every seal, so that only relics, rank or the number of seals can
        // decide the outcome.
        unit[com[c].unr].apused = 0;
        ASSERT_EQ(sum_priest(ceremony_seal, c, -1), 1) << s;
        spent[s] = before - relics(0);
    }
    // Each seal costs 50 relics more than the one before: 50 times 1 for the first, 50 times 6 =
    // 300 for the sixth.
    EXPECT_EQ(spent[0], 50);
    EXPECT_EQ(spent[5], 300);  // the sixth seal
    EXPECT_EQ(spent[6], 350);
    EXPECT_EQ(world.seals, 7);
    unit[com[c].unr].apused = 0;
    // The seven seals cost 1400 of the 10000 relics, so lack of relics cannot be the cause of this
    // refusal.
    EXPECT_EQ(sum_priest(ceremony_seal, c, -1), 0);  // no eighth
    // A Bishop may not break seals.
    world.seals = 0;
    i32 b = priest("Bishop");
    EXPECT_EQ(sum_priest(ceremony_seal, b, -1), 0);
    EXPECT_EQ(world.seals, 0);
}

TEST_F(ChurchTest, DevotionAndFavour) {
    i32 c = priest("Arch Bishop");
    cult[0].res[RES_RELICS] = 1000;
    cult[0].blesscount = 2;
    EXPECT_EQ(sum_priest(ceremony_devotion, c, -1), 1);
    // The price grows with the blessings already held: with 2 it is 25 times 3 = 75, leaving 925.
    EXPECT_EQ(relics(0), 1000 - (2 * 25 + 25));
    EXPECT_EQ(cult[0].blesscount, 3);
    cult[0].res[RES_RELICS] = 10000;
    for (i32 f = 0; f < 4; f++) {
        unit[com[c].unr].apused = 0;
        i32 before = relics(0);
        ASSERT_EQ(sum_priest(ceremony_favor, c, -1), 1);
        // The four steps cost 75, 150, 225 and 300 relics.
        EXPECT_EQ(before - relics(0), 75 * (1 + f));
    }
    EXPECT_EQ(cult[0].favor, 4);
    unit[com[c].unr].apused = 0;
    // 9250 relics remain and the action points are fresh, so it is the limit of four that refuses
    // a fifth step.
    EXPECT_EQ(sum_priest(ceremony_favor, c, -1), 0);
    EXPECT_EQ(sum_priest(6, c, -1), 0);
    EXPECT_EQ(sum_priest(11, c, -1), 0);
}

TEST_F(ChurchTest, CrusadeAndInquisition) {
    RANDOMIZE(9);
    i32 c = priest("Cardinal");
    cult[0].res[RES_GOLD] = 1000;
    EXPECT_EQ(sum_priest(ceremony_crusade, c, -1), 0);  // no target
    EXPECT_EQ(sum_priest(ceremony_crusade, c, 0), 0);   // not against itself
    EXPECT_EQ(gold(0), 1000);
    EXPECT_EQ(sum_priest(ceremony_crusade, c, 1), 1);
    EXPECT_EQ(gold(0), 800);
    EXPECT_EQ(count("Grand Master"), 1);
    // The leader is exactly one, but the size of the escort is drawn, so only its minimum is
    // checked.
    EXPECT_GE(count("Crusader"), 3);
    EXPECT_EQ(crusadetargetp, 1);
    // Stops the test here if nothing was announced, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().title, "Crusade");
    EXPECT_EQ(messages.back().text, "A crusade against Player 1 has started.");
    EXPECT_EQ(messages.back().to, -2);
    unit[com[c].unr].apused = 0;
    EXPECT_EQ(sum_priest(ceremony_crusade, c, 2), 0);  // one crusade at a time
    EXPECT_EQ(sum_priest(ceremony_inquisition, c, -1), 1);
    EXPECT_EQ(gold(0), 550);
    EXPECT_EQ(count("High Inquisitor"), 1);
    EXPECT_GE(count("Temple Guard"), 4);
    EXPECT_EQ(messages.back().text, "The inquisition has arrived in Orvande.");
    unit[com[c].unr].apused = 0;
    // The 550 gold left would pay for another one, so the refusal shows that a second inquisition
    // cannot be called while the first stands.
    EXPECT_EQ(sum_priest(ceremony_inquisition, c, -1), 0);
    i32 b = priest("Arch Bishop");
    EXPECT_EQ(sum_priest(ceremony_inquisition, b, -1), 0);  // rank 3 needed
}

TEST_F(ChurchTest, ACrusadeWithoutRoomCostsNothingAndIsNotAnnounced) {
    i32 c = priest("Cardinal");
    cult[0].res[RES_GOLD] = 1000;
    i32 w = plane[PLANE_ORVANDE].w;
    plane[PLANE_ORVANDE].w = 2;  // no square can be found
    i32 ap = unit[com[c].unr].apused;
    // The 1000 gold would cover both ceremonies. A place must therefore be found before gold and
    // action points are taken, the target is set or the message goes out.
    EXPECT_EQ(sum_priest(ceremony_crusade, c, 1), 0);
    EXPECT_EQ(sum_priest(ceremony_inquisition, c, -1), 0);
    plane[PLANE_ORVANDE].w = w;
    EXPECT_EQ(gold(0), 1000);
    EXPECT_EQ(unit[com[c].unr].apused, ap);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(count("Grand Master"), 0);
    EXPECT_EQ(crusadetargetp, -1);
}

TEST_F(ChurchTest, CeremoniesOfMastery) {
    RANDOMIZE(2);
    i32 c = priest("Bishop");
    i32 u = com[c].unr;
    cult[0].res[RES_GOLD] = 2000;
    EXPECT_EQ(sum_priest(ceremony_cardinal, c, -1), 0);  // not yet an Arch Bishop
    ASSERT_EQ(sum_priest(ceremony_archbishop, c, -1), 1);
    // Promotion changes the type of the same unit, so the index u stays valid through all three
    // ceremonies.
    EXPECT_STREQ(monname(unit[u].mnr), "Arch Bishop");
    EXPECT_EQ(gold(0), 1900);
    EXPECT_GE(nofknownspells(u, 25, 2), 1);
    EXPECT_EQ(nofactivespells(u, 25), 3);  // Prayers level 2
    // Three Cardinals already: no fourth.
    for (i32 k = 0; k < 3; k++) priest("Cardinal", 1, 8, 8);
    unit[u].apused = 0;
    EXPECT_EQ(sum_priest(ceremony_cardinal, c, -1), 0);
    // Zero hp makes the three rival Cardinals dead while their records remain. The same request
    // then succeeds, so the limit counts only the living.
    for (i32 v = 0; v <= lastunit(); v++)
        if (unit[v].owner == 1) unit[v].hp = 0;
    unit[u].apused = 0;
    ASSERT_EQ(sum_priest(ceremony_cardinal, c, -1), 1);
    EXPECT_STREQ(monname(unit[u].mnr), "Cardinal");
    unit[u].apused = 0;
    ASSERT_EQ(sum_priest(ceremony_pontiff, c, -1), 1);
    EXPECT_STREQ(monname(unit[u].mnr), "Pontiff");
    EXPECT_EQ(gold(0), 2000 - 100 - 250 - 600);
    for (i32 l = 1; l <= 3; l++) EXPECT_GE(nofknownspells(u, 25, l), 1) << l;
    // The promoted priest is still alive as Pontiff, and the 1050 gold left exceed the price of
    // 600, so only his presence stands in the way.
    i32 d = priest("Cardinal");
    EXPECT_EQ(sum_priest(ceremony_pontiff, d, -1), 0);  // one Pontiff in Orvande
}

TEST_F(ChurchTest, TitheSharing) {
    struct Case {
        const char* priests[3];
        i32 tithes;
        i32 gain[3];
        const char* text0;
    } cases[] = {
        {{"Arch Bishop", "Cardinal", nullptr},
         1000,
         {333, 666, 0},
         "This year's contribution to El was 1000 gold. Your well deserved share was 333 gold."},
        {{"Pontiff", nullptr, nullptr},
         1000,
         {1000, 0, 0},
         "This year's contribution to El was 1000 gold. All of it has been given to the most holy Pontiff."},
        {{"Arch Bishop", "Pontiff", nullptr},
         900,
         {0, 600, 0},
         "This year's contribution to El was 900 gold. All of it has been given to the most holy Pontiff and your "
         "share was nothing."},
        {{"Arch Bishop", nullptr, nullptr},
         500,
         {500, 0, 0},
         "This year's contribution to El was 500 gold. As the only Voice of El you got the entire contribution."},
        {{"Arch Bishop", "Cardinal", nullptr}, 0, {0, 0, 0}, "This year's contribution to El was 0 gold."},
        {{"Bishop", nullptr, nullptr}, 400, {0, 0, 0}, nullptr},  // no church rank: the tithes wait
    };
    for (const Case& c : cases) {
        // Priests of the previous case would otherwise take a share in this one.
        resetunits();
        messages.clear();
        world.tithes = c.tithes;
        for (i32 p = 0; p < 3; p++) {
            // Starting from nothing, the purse afterwards equals the share. An Arch Bishop and a
            // Cardinal split 1000 as one part to two, rounded down: 333 and 666.
            cult[p].res[RES_GOLD] = 0;
            if (c.priests[p]) priest(c.priests[p], p, 2 + p, 2);
        }
        gettithes();
        for (i32 p = 0; p < 3; p++) EXPECT_EQ(gold(p), c.gain[p]) << c.tithes << " player " << p;
        if (c.text0) {
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages[0].to, 0);
            EXPECT_EQ(messages[0].title, "Tithe of El");
            EXPECT_EQ(messages[0].text, c.text0);
            // The pool is emptied even when rounding leaves a coin over, as with 333 and 666 out
            // of 1000.
            EXPECT_EQ(world.tithes, 0);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(world.tithes, c.tithes);
        }
    }
}

TEST_F(ChurchTest, Conscription) {
    struct Case {
        i32 farms, villages, lions;
        bool owncitadel;
        i32 knights, spearmen, lionwarriors;
        const char* text;
    } cases[] = {
        {3, 2, 0, true, 2, 10, 0, "This years conscription resulted in 2 Knights and 10 spearmen."},
        {3, 2, 0, false, 0, 0, 0, "This years conscription resulted in 0 Knights and 0 spearmen."},
        {0, 0, 1, true, 0, 0, 0, "This years conscription resulted in 0 Knights and 0 spearmen."},
        {1, 0, 1, true, 0, 2, 2, "This years conscription resulted in 0 Knights, 2 spearmen and 2 exotic troops."},
    };
    for (const Case& c : cases) {
        resetunits();
        messages.clear();
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) {
                square[x][y].tnr = TERR_PLAIN;
                square[x][y].owner = -1;
            }
        i32 k = 0;
        // Finds a terrain by its name and gives player 0 the next n squares. The counter k is
        // captured by reference and runs on between calls, so 3 farms take x 0 to 2 in row 1 and 2
        // villages follow at x 3 and 4.
        auto own = [&](const char* name, i32 n) {
            i32 t = -1;
            for (i32 i = 0; i <= highestterr; i++)
                if (std::string(terrdata[i].name) == name) {
                    t = i;
                    break;
                }
            ASSERT_GE(t, 0) << name;
            for (i32 i = 0; i < n; i++, k++) {
                square[k % 12][1 + k / 12].tnr = static_cast<i16>(t);
                square[k % 12][1 + k / 12].owner = 0;
            }
        };
        own("Farm", c.farms);
        own("Village", c.villages);
        own("Lion Tribe Village", c.lions);
        citadelx[0] = 6;
        citadely[0] = 7;
        square[6][7].tnr = TERR_CITADEL;
        // With the citadel in another player's hands no troops appear, yet the report is still
        // sent, with zeros.
        square[6][7].owner = c.owncitadel ? 0 : 1;
        doconscription(0);
        // The first row fits 2 spearmen for a farm, and 2 spearmen and a Knight for a village: 3
        // times 2 plus 2 times 2 is 10 spearmen, with 2 Knights.
        EXPECT_EQ(countmonsters(6, 7, "Knight"), c.knights);
        EXPECT_EQ(countmonsters(6, 7, "Spearman"), c.spearmen);
        EXPECT_EQ(countmonsters(6, 7, "Lion Tribe Warrior"), c.lionwarriors);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Conscription Report");
        EXPECT_EQ(messages[0].text, c.text);
    }
    messages.clear();
    doconscription(-1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChurchTest, HolyReinforcements) {
    playerclass[0] = 21;
    square[3][3].tnr = TERR_VILLAGE;
    square[3][3].owner = 0;
    square[3][3].spec |= SPEC_BLESSED;
    // No seal broken: nothing, and no draw.
    RANDOMIZE(1);
    // Peeking does not advance the generator, so an equal value after the call shows that no
    // random number was drawn.
    i32 before = peekrand(1000);
    priest_freespawn(0);
    EXPECT_EQ(peekrand(1000), before);
    EXPECT_TRUE(messages.empty());
    // Another class: nothing either.
    world.seals = 3;
    playerclass[0] = 1;
    priest_freespawn(0);
    EXPECT_EQ(peekrand(1000), before);
    playerclass[0] = 21;
    // Over many turns with all seals broken, help arrives at the converted village, and only there
    // or (for the fervour) in converted settlements the player owns.
    world.seals = 7;
    cult[0].favor = 4;
    std::vector<std::string> titles;
    // Arrivals depend on chance, so sixty seeds are tried and only the total is judged. Units are
    // not reset between turns, which lets the checks after the loop see everyone who came.
    for (i32 seed = 1; seed <= 60; seed++) {
        RANDOMIZE(seed);
        messages.clear();
        priest_freespawn(0);
        for (const message& m : messages) {
            titles.push_back(m.title);
            // A negative x marks a message without a place on the map.
            if (m.x >= 0) {
                EXPECT_EQ(m.x, 3);
                EXPECT_EQ(m.y, 3);
            }
        }
    }
    EXPECT_GT(titles.size(), 20u);
    EXPECT_GT(countarmy(0, 3, 3, -1, 0), 0);
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp > 0 && unit[u].owner == 0) {
            EXPECT_EQ(unit[u].x, 3);
            EXPECT_EQ(unit[u].y, 3);
        }
    // Without a converted square nothing comes.
    square[3][3].spec &= ~SPEC_BLESSED;
    // Narrowing the plane, as in the crusade test, also rules out help that would look for a
    // square of its own.
    plane[PLANE_ORVANDE].w = 2;
    messages.clear();
    RANDOMIZE(5);
    priest_freespawn(0);
    plane[PLANE_ORVANDE].w = 12;
    EXPECT_TRUE(messages.empty());
}

}  // namespace
