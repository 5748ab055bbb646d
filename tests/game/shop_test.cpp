// The recruitment offers: every row of the offer tables, the telling rows, the monthly roll with its
// raised chances, limiters and messages, and the class hero.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "base/random.h"
#include "game/shop.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/terrreq.h"

namespace {

// A table generator state whose next GFARAND(n) is v.
void drawnext(i32 n, i32 v) {
    // Seeds are tried in turn until peekrand shows the wanted value; the generator is then left at
    // that seed. v must lie in 0 to n - 1, otherwise the search runs out.
    for (u32 s = 1; s < 100000; s++) {
        RANDOMIZE(s);
        if (peekrand(n) == v) return;
    }
    // FAIL returns from this helper only; the calling test is marked as failed but carries on.
    FAIL() << "no seed draws " << v;
}

TEST(ShopTable, EveryOfferNamesARealTypeCostsSomethingAndHasSoundConditions) {
    preparetables();
    initclasses();
    initshops();
    // Shared by the class rows and the location rows, whose fields differ only in the meaning of
    // cls.
    auto check = [](const shoprow& r) {
        SCOPED_TRACE(r.name);
        EXPECT_GE(monname2nbr(r.name, 0), 0) << "the type exists";
        EXPECT_GT(r.chance, 0);
        EXPECT_TRUE(r.nbr == -1 || r.nbr > 0);
        EXPECT_GE(r.prand, 0);
        EXPECT_GE(r.iron, 0);
        i32 cost = r.price + r.iron;
        // xcost holds pairs of kind and amount, ended by a negative kind or by the end of the
        // array. The sum mixes kinds merely to prove a cost exists: Bane Fire Archer has no price
        // and no iron, but 10 hands.
        for (i32 i = 0; i < SHOPXCOST && r.xcost[i] >= 0; i += 2) {
            EXPECT_LT(r.xcost[i], RES_KINDS) << "a resource kind";
            EXPECT_GT(r.xcost[i + 1], 0);
            cost += r.xcost[i + 1];
        }
        EXPECT_GT(cost, 0) << "nothing is free";
        EXPECT_GE(r.price, 0);
        for (const char* l : r.limiters) {
            if (!l) break;
            // A limiter is one sign followed directly by a type name, as in "-Baron", so the name
            // starts at l + 1.
            EXPECT_NE(std::strchr("+-=", l[0]), nullptr) << l;
            EXPECT_GE(monname2nbr(l + 1, 0), 0) << l;
        }
    };
    i32 perclass[SHOPCLASSES] = {};
    for (i32 i = 0; i < classshoprowcount; i++) {
        const shoprow& r = classshoprows[i];
        // Asserted and not just expected, because cls is used as an index into perclass on the
        // lines below.
        ASSERT_GE(r.cls, 1);
        ASSERT_LE(r.cls, highestclass) << "a real class";
        perclass[r.cls]++;
        check(r);
    }
    // The class lists' lengths, Baron to Markgraf.
    const i32 lengths[24] = {0, 26, 10, 1, 6, 6, 10, 23, 22, 13, 10, 12, 1, 15, 18, 1, 0, 0, 15, 1, 13, 10, 5, 14};
    for (i32 c = 1; c <= 23; c++) EXPECT_EQ(perclass[c], lengths[c]) << classdata[c].name;
    // The lengths above add up to 232 as well, so no row belongs to a class outside 1 to 23.
    EXPECT_EQ(classshoprowcount, 232);
    EXPECT_EQ(locshoprowcount, 26);
    for (i32 i = 0; i < locshoprowcount; i++) {
        const shoprow& r = locshoprows[i];
        check(r);
        // In a location row cls is a terrain number when positive, such as 30, and otherwise a
        // requirement code, such as -36.
        if (r.cls > 0) {
            EXPECT_TRUE(validterrain(r.cls)) << r.name;
        } else {
            terrreqok(r.cls, 5, 5);  // a requirement the terrain rules know (an unknown one is fatal)
        }
    }
    // The loaded table: each class list in order, ended by an empty name.
    for (i32 c = 1; c <= 23; c++) {
        i32 k = 0;
        while (shopdata[c][k].name[0]) k++;
        EXPECT_EQ(k, lengths[c]);
    }
    // Index 25 is the last of the Baron's 26 offers and 13 the last of class 23's 14, so both ends
    // of the table are checked.
    EXPECT_STREQ(shopdata[1][0].name, "Spearman");
    EXPECT_STREQ(shopdata[1][25].name, "Alchemist");
    EXPECT_STREQ(shopdata[23][13].name, "Nekromant");
    EXPECT_STREQ(herodata[20][0].mon, "Chosen of Dvalin");
    EXPECT_EQ(herodata[20][0].terr[0], 33);
}

TEST(ShopTable, TheTellingRowsAreAsFixed) {
    initclasses();
    initshops();
    struct Case {
        i32 cls, index;
        const char* name;
        i32 chance, nbr, price, prand, iron, flags;
        i32 xkind, xamount;
        const char* limiter;
    };
    // An xkind of -1 stands for no extra cost, and its xamount is then not compared. An empty
    // limiter means the record has none.
    const Case cases[] = {
        {1, 0, "Spearman", 100, 5, 50, 0, 0, 0, -1, 0, ""},
        {1, 16, "Spearman", 5, 10, 70, 0, 0, 1, -1, 0, ""},
        {1, 20, "Baron", 10, -1, 60, 10, 10, 5, -1, 0, "-Baron"},
        {1, 24, "Court Mage", 3, -1, 40, 15, 0, 69, -1, 0, ""},
        {2, 1, "Goblin", 25, 5, 20, 0, 0, 5, -1, 0, "+Goblin Chieftain"},
        {2, 7, "Bane Fire Archer", 100, 5, 0, 0, 0, 0, RES_HANDS, 10, "=Longdead"},
        {21, 5, "Temple Guard", 100, 5, 50, 0, 5, 128, RES_RELICS, 1, ""},
        {21, 6, "Templar", 100, 5, 50, 0, 15, 256, RES_RELICS, 5, ""},
        {21, 9, "Bishop", 10, -1, 40, 10, 0, 37, -1, 0, ""},
        {22, 1, "Mirror", 100, 1, 30, 0, 0, 516, RES_RUBIES + 2, 1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const shoprec& r = shopdata[k.cls][k.index];
        EXPECT_STREQ(r.name, k.name);
        EXPECT_EQ(r.chance, k.chance);
        EXPECT_EQ(r.nbr, k.nbr);
        EXPECT_EQ(r.price, k.price);
        EXPECT_EQ(r.prand, k.prand);
        EXPECT_EQ(r.iron, k.iron);
        EXPECT_EQ(r.flags, k.flags);
        EXPECT_EQ(r.xcost[0], k.xkind);
        if (k.xkind >= 0) {
            EXPECT_EQ(r.xcost[1], k.xamount);
        }
        // The loaded record stores a missing limiter as an empty string, whereas the rows checked
        // in the test above use a null pointer.
        EXPECT_STREQ(r.limiters[0], k.limiter);
    }
    // The location offers of the infernal citadels and of the Baron's Castle.
    EXPECT_EQ(locshop[0].loc, -36);
    EXPECT_STREQ(locshop[2].offer.name, "Bloodsworn");
    EXPECT_EQ(locshop[2].offer.prand, 25);
    EXPECT_EQ(locshop[10].loc, 30);
    EXPECT_STREQ(locshop[10].offer.name, "Catapult");
    EXPECT_EQ(locshop[10].offer.iron, 50);
    // The 26 location offers fill indexes 0 to 25, so the end mark sits at 26.
    EXPECT_EQ(locshop[26].loc, LOCSHOP_END);
}

struct ShopTest : RulesFixture {
    void SetUp() override {
        RulesFixture::SetUp();
        initshops();
        controller[0] = CONTROLLER_HUMAN;
        playerclass[0] = 1;
        cult[0].ailevel = 2;
        // shophigh is the index of the last offer, so -1 is an empty list and the first offer
        // added gets index 0.
        cult[0].shophigh = -1;
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) square[x][y].knownby[0] = 2;
    }
    void TearDown() override {
        // shopdata is global and a test may append to it, so the built-in lists are loaded again
        // for whatever runs next.
        initshops();
        RulesFixture::TearDown();
    }
    // Gives the index of the first offer of that type in player 0's list, or -1 when there is
    // none.
    i32 offered(const char* name) {
        for (i32 k = 0; k <= cult[0].shophigh; k++)
            if (std::strcmp(monname(cult[0].shopmnr[k]), name) == 0) return k;
        return -1;
    }
    // Rolls one offer of chance c and the flags for player 0 with the next GFARAND(100) = draw.
    bool rolls(i32 c, i32 flags, i32 temples, i32 draw) {
        cult[0].shophigh = -1;
        shoprec r{};
        snprintf(r.name, sizeof r.name, "Archer");
        r.chance = c;
        r.nbr = 5;
        r.price = 40;
        r.flags = flags;
        // The braces above set every field to zero, but zero in xcost[0] would be read as a
        // resource kind, so "no extra cost" has to be written out.
        r.xcost[0] = -1;
        // Seeding comes last, directly before the roll, so that no other draw can use up the
        // chosen number. An offer comes when the draw is below its chance.
        drawnext(100, draw);
        processshopdata(0, r, temples, 0, 0);
        return cult[0].shophigh == 0;
    }
};

// A class's static list grows by one record at a time, always ended by an empty one, and the
// offer appended is rolled like the built-in ones.
TEST_F(ShopTest, OffersAppendedToAClassListEndIt) {
    const i32 cls = 99;  // no class of the game
    EXPECT_EQ(addshopdata(-1, "Archer", 100, 5, 40, 0, 0, 0), -1);
    EXPECT_EQ(addshopdata(SHOPCLASSES, "Archer", 100, 5, 40, 0, 0, 0), -1);
    // Leftover text in the second record shows that appending clears the record after the new one
    // and does not rely on it being empty.
    snprintf(shopdata[cls][1].name, sizeof shopdata[cls][1].name, "stale");
    ASSERT_EQ(addshopdata(cls, "Archer", 100, 5, 40, 0, 3, 0), 0);
    EXPECT_EQ(shopdata[cls][1].name[0], 0) << "the record after the new one ends the list";
    EXPECT_EQ(shopdata[cls][0].xcost[0], -1);
    cult[0].shophigh = -1;
    processshopdata(0, shopdata[cls][0], 0, 0, 0);
    ASSERT_EQ(cult[0].shophigh, 0);
    EXPECT_EQ(cult[0].shopcost[0][RES_GOLD], 40);
    EXPECT_EQ(cult[0].shopcost[0][RES_IRON], 3);
    // Index 0 is taken, so these fill 1 to SHOPROWS - 2. The last record is reserved for the end
    // of the list, which is why the next call returns -1.
    for (i32 k = 1; k < SHOPROWS - 1; k++) ASSERT_EQ(addshopdata(cls, "Spearman", 50, 5, 50, 0, 0, 0), k);
    EXPECT_EQ(addshopdata(cls, "Spearman", 50, 5, 50, 0, 0, 0), -1);
    EXPECT_EQ(shopdata[cls][SHOPROWS - 1].name[0], 0);
}

TEST_F(ShopTest, ATypeComesOnceAMonthAndTheAlwaysOffersAlwaysCome) {
    for (u32 seed = 1; seed <= 40; seed++) {
        RANDOMIZE(seed);
        createshoplist(0);
        const i32 k = offered("Spearman");
        ASSERT_GE(k, 0);
        // Spearman has two rows: five for 50 gold at chance 100, and later ten for 70 at chance 5.
        // The first is always taken, and a type already offered is not offered again.
        EXPECT_EQ(cult[0].shopnbr[k], 5) << "the rare bulk row never comes up behind the always row";
        EXPECT_EQ(cult[0].shopcost[k][RES_GOLD], 50);
        std::set<i32> types;
        // insert reports false for a value already in the set, so a type offered twice in one
        // month fails here.
        for (i32 j = 0; j <= cult[0].shophigh; j++) EXPECT_TRUE(types.insert(cult[0].shopmnr[j]).second);
        EXPECT_GE(offered("Longbowman"), 0);
        EXPECT_GE(offered("Sinner"), 0) << "an always offer of a location comes whoever owns one";
    }
}

TEST_F(ShopTest, TemplesLibrariesAndTheComputersLevelRaiseTheChance) {
    struct Case {
        const char* what;
        i32 chance, flags, temples, ctl, level, draw;
        bool added;
    };
    // The cases sit on the edge of the raised chance. A chance of 11 accepts draws 0 to 10, so 10
    // is added and 11 is not. Three temples add 6 to a chance of 5 but 9 to a chance of 10; level
    // 10 adds 4 to a chance of 5.
    const Case cases[] = {
        {"5 and 3 temples make 11", 5, SHOP_TEMPLES, 3, CONTROLLER_HUMAN, 2, 10, true},
        {"... but not 12", 5, SHOP_TEMPLES, 3, CONTROLLER_HUMAN, 2, 11, false},
        {"10 and 3 temples make 19", 10, SHOP_TEMPLES, 3, CONTROLLER_HUMAN, 2, 18, true},
        {"... but not 20", 10, SHOP_TEMPLES, 3, CONTROLLER_HUMAN, 2, 19, false},
        {"temples raise only their offers", 5, 0, 3, CONTROLLER_HUMAN, 2, 5, false},
        {"a level-10 computer: 5 + 4", 5, 0, 0, CONTROLLER_COMPUTER, 10, 8, true},
        {"... not 10", 5, 0, 0, CONTROLLER_COMPUTER, 10, 9, false},
        {"a level-1 computer loses nothing", 5, 0, 0, CONTROLLER_COMPUTER, 1, 4, true},
        {"a human gains nothing from a level", 5, 0, 0, CONTROLLER_HUMAN, 10, 5, false},
        {"always is always", 100, 0, 0, CONTROLLER_COMPUTER, 10, 99, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        controller[0] = static_cast<i16>(k.ctl);
        cult[0].ailevel = static_cast<i16>(k.level);
        EXPECT_EQ(rolls(k.chance, k.flags, k.temples, k.draw), k.added);
    }
}

TEST_F(ShopTest, LimitersNeedOneOfTheirTypesOrRefuse) {
    playerclass[0] = 2;  // Necromancer: goblins only under a chieftain
    const i32 chief = monname2nbr("Goblin Chieftain", 0), baron = monname2nbr("Baron", 0);
    auto goblins = [&](u32 seed) {
        RANDOMIZE(seed);
        createshoplist(0);
        return offered("Goblin Spearman") >= 0;
    };
    // Both loops use the same 40 seeds, so the chieftain added between them is what makes the
    // difference. About ten months should bring goblins, and asking for more than three leaves
    // room for luck.
    i32 without = 0, with = 0;
    for (u32 s = 1; s <= 40; s++) without += goblins(s);
    addunit(chief, 0, 3, 3);
    for (u32 s = 1; s <= 40; s++) with += goblins(s);
    EXPECT_EQ(without, 0);
    EXPECT_GT(with, 3);  // 25 % of 40 months
    // The Baron's own "Baron" never comes to a player holding one.
    playerclass[0] = 1;
    addunit(baron, 0, 4, 4);
    // The "Baron" row has chance 10, so without its "-Baron" limiter about six offers would be
    // expected in 60 months.
    for (u32 s = 1; s <= 60; s++) {
        RANDOMIZE(s);
        createshoplist(0);
        EXPECT_LT(offered("Baron"), 0);
    }
}

TEST_F(ShopTest, RareOffersAreAnnouncedAndBadOffersRefused) {
    messages.clear();
    EXPECT_TRUE(rolls(25, 0, 0, 0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Recruitment Offer");
    EXPECT_EQ(messages[0].text, "5 Archers for 40 gold.");
    // A chance of 25 was announced and 34 is not, so the limit lies between them. The count stays
    // at 1 because messages is not cleared in between.
    EXPECT_TRUE(rolls(34, 0, 0, 0));
    EXPECT_EQ(messages.size(), 1u) << "a common offer comes without a message";
    testing::internal::CaptureStderr();
    EXPECT_EQ(addshopitem(1, "No Such Thing", 10, 0, 0, 0, 0, 0, nullptr, 0, nullptr), -1);
    // With the last index already in use the list is full, and the item must be refused before
    // anything is written past the end.
    cult[0].shophigh = MAXSHOP - 1;
    EXPECT_EQ(addshopitem(1, "Archer", 10, 0, 0, 0, 0, 0, nullptr, 0, nullptr), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("***** failed to add No Such Thing"), std::string::npos);
    EXPECT_NE(err.find("*** out of shop space Archer"), std::string::npos);
    // Flags: a one-time named offer, a sage, a barred offer.
    cult[0].shophigh = -1;
    // The three calls differ in a few arguments. The fifth, 1, gives the commander a name. The
    // sixth is 2 for the two offers with SHOP_ONCE and SHOP_FREESLOT, and 1 for the one without a
    // free slot. The eighth marks a sage with 1 and a barred offer with -1.
    const i32 a = addshopitem(1, "Archer", 10, 0, 1, 2, 0, 0, nullptr, 0, nullptr);
    const i32 b = addshopitem(1, "Spearman", 10, 0, 0, 2, 0, 1, nullptr, 0, nullptr);
    const i32 c = addshopitem(1, "Swordsman", 10, 0, 0, 1, 0, -1, nullptr, 0, nullptr);
    EXPECT_EQ(cult[0].shopflags[a], SHOP_ONCE | SHOP_FREESLOT);
    EXPECT_NE(cult[0].shopname[a][0], 0) << "a named commander";
    EXPECT_EQ(cult[0].shopflags[b], SHOP_ONCE | SHOP_FREESLOT | SHOP_SAGE);
    EXPECT_EQ(cult[0].shopflags[c], SHOP_ONCE | SHOP_BARRED);
}

TEST_F(ShopTest, TheDwarvesHeroArrivesOnAGoldStream) {
    playerclass[0] = 20;
    // 33 is the terrain listed in herodata for class 20's first hero; the player must also own the
    // square for the hero to have a place to arrive.
    square[6][5].tnr = 33;  // Gold Stream
    putsquareowner(6, 5, 0);
    messages.clear();
    // 8 is the highest of the nine draws, 0 to 8, that give this kind.
    drawnext(500, 8);  // a kind-1 roll (9 in 500)
    EXPECT_EQ(herocreation(0), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "A Hero");
    EXPECT_NE(messages[0].text.find("has arrived to help your empire to greatness."), std::string::npos);
    EXPECT_EQ(countplayermonsters(0, "Chosen of Dvalin"), 1);
    // The hero has to stand on the stream square itself, not just somewhere in the player's realm.
    EXPECT_EQ(getplayermon(0, 6, 5, "Chosen of Dvalin") >= 0, true);
    // A class without heroes gets nothing on a kind-1 roll.
    playerclass[0] = 1;
    drawnext(500, 0);
    EXPECT_EQ(herocreation(0), 0);
}

}  // namespace
