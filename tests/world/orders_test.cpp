// The orders' one path: what an order sends to the network server when it is done, and the
// recruitment order with its checks, on a tiny world with recorders in place of the senders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "world/armymove.h"
#include "world/creation.h"
#include "world/orders.h"
#include "world/resources.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "world/terrainchange.h"
#include "world/terrainnumbers.h"
#include "world/unitslots.h"

namespace {

struct sentrec {
    std::string what;  // "square", "units" or "move"
    i32 player, a, b;  // (x, y) of a square or a move; the count and first unit of a list
};
std::vector<sentrec> sent;
std::vector<i32> sentunits;

struct OrdersTest : RulesFixture {
    i32 foot = 0;
    void SetUp() override {
        RulesFixture::SetUp();
        sent.clear();
        sentunits.clear();
        worldhook.sendalteredsquaretoserver = [](i32 p, i32 x, i32 y) { sent.push_back({"square", p, x, y}); };
        worldhook.sendmovetoserver = [](i32 p, i32 x, i32 y) { sent.push_back({"move", p, x, y}); };
        unithook.sendunitstoserver = [](i32 p, i32 n, const i32* list) {
            sent.push_back({"units", p, n, n > 0 ? list[0] : -1});
            sentunits.assign(list, list + n);
        };
        foot = addtype("Footman", 10);
    }
};

TEST_F(OrdersTest, AnOrderSendsWhatItChangedOnceWhenItIsDone) {
    const i32 u = addunit(foot, 3, 2, 2);
    {
        orderscope outer(3);
        EXPECT_EQ(alterterrainif(4, 4, -1, -1, TERR_FOREST), 1);
        EXPECT_EQ(alterterrainif(4, 4, TERR_FOREST, -1, TERR_PLAIN), 1);
        EXPECT_EQ(alterterrainif(5, 5, TERR_FOREST, TERR_SWAMP, TERR_PLAIN), 0) << "a plain is neither";
        EXPECT_EQ(altergroundif(6, 6, 13), 1);
        {
            orderscope inner(3);  // a nested order sends with the outer one
            notechangedunit(u);
            notechangedunit(u);
            notemove(2, 3);
        }
        EXPECT_TRUE(sent.empty()) << "nothing goes out before the outermost order is done";
    }
    ASSERT_EQ(sent.size(), 4u);
    const std::pair<i32, i32> squares[] = {{4, 4}, {6, 6}};
    for (i32 i = 0; i < 2; i++) {
        EXPECT_EQ(sent[i].what, "square");
        EXPECT_EQ(sent[i].player, 3);
        EXPECT_EQ(std::make_pair(sent[i].a, sent[i].b), squares[i]);
    }
    EXPECT_EQ(sent[2].what, "units");
    EXPECT_EQ(sentunits, std::vector<i32>{u});
    EXPECT_EQ(sent[3].what, "move");
    EXPECT_EQ(std::make_pair(sent[3].a, sent[3].b), std::make_pair(2, 3));
    EXPECT_EQ(square[4][4].tnr, TERR_PLAIN);
    EXPECT_EQ(square[6][6].ground, 13);

    // Rules run outside any order change the world and send nothing, then or with the next order.
    sent.clear();
    EXPECT_EQ(alterterrainif(7, 7, -1, -1, TERR_FOREST), 1);
    notechangedunit(u);
    { orderscope empty(3); }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(square[7][7].tnr, TERR_FOREST);
    EXPECT_EQ(alterterrainif(-1, 0, -1, -1, TERR_FOREST), 0);
    EXPECT_EQ(alterterrainif(7, 7, -1, -1, MAXTERRAIN), 0);
    EXPECT_EQ(altergroundif(7, 7, MAXGROUND + 1), 0);
}

TEST_F(OrdersTest, AGroupStepIsSentByItsOwnerEvenWhenRefused) {
    const i32 c = addleader(foot, 2, 5, 5);
    const i32 tired = addleader(foot, 2, 5, 5);
    com[c].group = com[tired].group = 7;
    unit[com[tired].unr].apused = 3;
    calcarmyhere(5, 5);
    for (const i32 expected : {MOVE_NOTADJACENT, MOVE_OK}) {
        SCOPED_TRACE(expected);
        sent.clear();
        ASSERT_EQ(groupmove(7, 6, 5), expected);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].what, "move");
        EXPECT_EQ(sent[0].player, 2);
        EXPECT_EQ(std::make_pair(sent[0].a, sent[0].b), std::make_pair(6, 5));
        unit[com[tired].unr].apused = 0;
    }
    // A single step of move alone sends nothing for the step itself: the group order does.
    sent.clear();
    ASSERT_EQ(move(c, 7, 5), MOVE_OK);
    EXPECT_TRUE(sent.empty());
}

struct RecruitTest : OrdersTest {
    i32 militia = 0, lord = 0;
    static constexpr i32 X = 3, Y = 3;
    void SetUp() override {
        OrdersTest::SetUp();
        militia = addtype("Militia", 10);
        lord = addtype("Warlord", 30);
        offers();
    }
    // Every offer three footmen for 20 gold and 2 iron; 100 gold and 10 iron in stock; no units.
    void offers() {
        resetunits();
        sent.clear();
        cultrec& c = cult[0];
        c.shophigh = 0;
        for (i32 k = 0; k < MAXSHOP; k++) {
            c.shopnbr[k] = 3;
            c.shopmnr[k] = foot;
            for (i32& v : c.shopcost[k]) v = 0;
            c.shopcost[k][RES_GOLD] = 20;
            c.shopcost[k][RES_IRON] = 2;
            c.shopflags[k] = 0;
            c.shoploc[k] = 0;
            c.shopname[k][0] = c.shopfrom[k][0] = 0;
        }
        c.res[RES_GOLD] = 100;
        c.res[RES_IRON] = 10;
        square[X][Y].spec = 0;
    }
    // Living units of the player on the recruiting square, commanders' bodies included.
    static i32 unitshere(i32 p) {
        i32 n = 0;
        for (i32 u = 0; u <= lastunit(); u++)
            if (unit[u].owner == p && unit[u].hp > 0 && unit[u].x == X && unit[u].y == Y) n++;
        return n;
    }
};

TEST_F(RecruitTest, RefusalsSayWhyAndChangeNothing) {
    struct Case {
        const char* what;
        void (*set)(cultrec& c);
        i32 x, y;
        const char* why;
    } cases[] = {
        {"already recruited here", [](cultrec&) { square[X][Y].spec |= SPEC_RECRUITED; }, X, Y,
         "Recruitment has already taken place here this month"},
        {"gold short", [](cultrec& c) { c.res[RES_GOLD] = 19; }, X, Y, "Not enough gold"},
        {"iron short", [](cultrec& c) { c.res[RES_IRON] = 1; }, X, Y, "Not enough iron"},
        {"herbs short", [](cultrec& c) { c.shopcost[0][RES_HERBS] = 1; }, X, Y, "Not enough resources"},
        {"nothing to convert", [](cultrec& c) { std::strcpy(c.shopfrom[0], "Militia"); }, X, Y,
         "No Militia available here"},
        {"sold out", [](cultrec& c) { c.shopnbr[0] = 0; }, X, Y, "Not possible right now"},
        {"no location", [](cultrec&) {}, -1, -1, "Bad location"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        offers();
        k.set(cult[0]);
        const cultrec before = cult[0];
        const u32 spec = square[X][Y].spec;
        const char* why = recruitcheck(0, 0, k.x, k.y);
        ASSERT_NE(why, nullptr);
        EXPECT_STREQ(why, k.why);
        EXPECT_EQ(recruit(0, 0, k.x, k.y), -1);
        EXPECT_EQ(std::memcmp(&before, &cult[0], sizeof before), 0) << "stocks and offers unchanged";
        EXPECT_EQ(square[X][Y].spec, spec);
        EXPECT_EQ(unitshere(0), 0);
        EXPECT_TRUE(sent.empty());
    }
    // An offer free of the monthly rule may be bought where others already were.
    square[X][Y].spec |= SPEC_RECRUITED;
    cult[0].shopflags[0] = SHOP_FREESLOT;
    EXPECT_EQ(recruitcheck(0, 0, X, Y), nullptr);
}

TEST_F(RecruitTest, UnitsAreMadeOrConvertedPaidForAndTheSquareMarked) {
    struct Case {
        const char* what;
        i32 flags;
        i32 sources;        // wounded militia of the player on the square before (4 of 10 hp lost)
        bool converts;      // the offer converts militia
        bool commander;     // a named commander offer
        i32 made, newones;  // units the order reports, of them made new
        bool marked, sold;
    } cases[] = {
        {"three new footmen", 0, 0, false, false, 3, 3, true, false},
        {"a one-time offer free of the monthly rule", SHOP_ONCE | SHOP_FREESLOT, 0, false, false, 3, 3, false, true},
        {"three converted", 0, 3, true, false, 3, 0, true, false},
        {"a commander", 0, 0, false, true, 1, 1, true, false},
        {"a commander whose body is a converted unit", 0, 1, true, true, 1, 1, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        offers();
        cultrec& c = cult[0];
        c.shopflags[0] = k.flags;
        std::vector<i32> sources;
        for (i32 i = 0; i < k.sources; i++) {
            sources.push_back(addunit(militia, 0, X, Y));
            unit[sources.back()].hp = 6;
        }
        calcarmyhere(X, Y);
        if (k.converts) std::strcpy(c.shopfrom[0], "Militia");
        if (k.commander) {
            std::strcpy(c.shopname[0], "Lord Dunmar");
            c.shopmnr[0] = lord;
        }
        static std::vector<std::pair<i32, i32>> fresh;  // (i, n) of each unit made new
        fresh.clear();
        // Made inside an index of free records, as the computer player buys: the records the
        // order leaves free are handed out as a scan of the unit array hands them out.
        // A record of nobody's for the order's first new unit or commander.
        const i32 spare = addunit(militia, 0, -1, -1);
        unit[spare].hp = 0;
        unit[spare].owner = -1;
        i32 made = 0, reserved = -1, next = -1;
        {
            unitslotscope slots;
            made = recruit(0, 0, X, Y, [](i32, i32, i32, i32 i, i32 n, i32) { fresh.push_back({i, n}); });
            reserved = getreservedunit(0);
            next = freeman(0);
        }
        EXPECT_EQ(reserved, getreservedunit(0));
        EXPECT_EQ(next, freeman(0));
        EXPECT_EQ(made, k.made);
        EXPECT_EQ(c.res[RES_GOLD], 80);
        EXPECT_EQ(c.res[RES_IRON], 8);
        EXPECT_EQ((square[X][Y].spec & SPEC_RECRUITED) != 0, k.marked);
        EXPECT_EQ(c.shopnbr[0], k.sold ? 0 : 3);
        if (!k.commander) {
            EXPECT_EQ(static_cast<i32>(fresh.size()), k.newones);
            EXPECT_EQ(unitshere(0), k.sources + k.newones);
            for (i32 s : sources) {
                EXPECT_EQ(unit[s].mnr, foot);
                EXPECT_EQ(unit[s].hp, 6) << "the damage taken stays";
            }
        } else {
            EXPECT_TRUE(fresh.empty()) << "the guard choice is for troops";
            i32 cnr = -1;
            for (i32 n = 0; n <= lastcom(); n++)
                if (com[n].unr >= 0 && std::strcmp(com[n].name, "Lord Dunmar") == 0) cnr = n;
            ASSERT_GE(cnr, 0);
            EXPECT_EQ(unitshere(0), 1) << "one body, the converted one when there is one";
            if (!sources.empty()) {
                EXPECT_EQ(com[cnr].unr, sources[0]);
                EXPECT_EQ(unit[sources[0]].hp, 26) << "the 4 hit points lost stay lost";
                EXPECT_EQ(unit[sources[0]].following, -1);
            }
            EXPECT_EQ(unit[com[cnr].unr].mnr, lord);
        }
        // The marked square and every unit made or converted go to the server, once.
        const size_t squares = k.marked ? 1 : 0;
        ASSERT_EQ(sent.size(), squares + 1);
        if (k.marked) {
            EXPECT_EQ(std::make_pair(sent[0].a, sent[0].b), std::make_pair(X, Y));
        }
        EXPECT_EQ(sent[squares].what, "units");
        EXPECT_GE(static_cast<i32>(sentunits.size()), k.made);
    }
}

// The purchase checks that need units or tables: a conversion short of source units, an offer for
// another terrain, and a full commander table. Each refusal says why, and nothing is paid, marked
// or sold.
TEST_F(RecruitTest, ShortConversionsWrongSquaresAndFullTablesPayNothing) {
    struct Case {
        const char* what;
        i32 sources;       // militia of the player on the square
        bool commander;    // a named commander offer
        const char* from;  // the source type of a conversion, "" none
        i32 shoploc;       // the offer's terrain requirement
        bool fulltable;    // every commander record taken
        const char* why;   // nullptr: allowed, but nothing can be made
    } cases[] = {
        {"two militia for an offer of three", 2, false, "Militia", 0, false,
         "There are only 2 Militias that can be converted here."},
        {"none for an offer of three", 0, false, "Militia", 0, false, "No Militia available here"},
        {"an offer for the sea", 0, false, "", TERR_SEA, false, "Not possible right now"},
        {"a commander when no commander can be made", 0, true, "", 0, true, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        offers();
        cultrec& c = cult[0];
        for (i32 i = 0; i < k.sources; i++) addunit(militia, 0, X, Y);
        calcarmyhere(X, Y);
        std::strcpy(c.shopfrom[0], k.from);
        if (k.commander) {
            std::strcpy(c.shopname[0], "Lord Dunmar");
            c.shopmnr[0] = lord;
        }
        c.shoploc[0] = k.shoploc;
        const i32 highest = highestcommander;
        std::vector<i32> bodies;
        if (k.fulltable) {
            for (i32 n = 0; n < MAXCOMMANDERS; n++)
                bodies.push_back(com[n].unr), com[n].unr = com[n].unr < 0 ? 0 : com[n].unr;
            highestcommander = MAXCOMMANDERS - 1;
        }
        const cultrec before = c;
        const i32 units = unitshere(0);
        const char* why = recruitcheck(0, 0, X, Y);
        if (k.why) {
            ASSERT_NE(why, nullptr);
            EXPECT_STREQ(why, k.why);
            EXPECT_EQ(recruit(0, 0, X, Y), -1);
        } else {
            EXPECT_EQ(why, nullptr);
            EXPECT_EQ(recruit(0, 0, X, Y), 0);
        }
        EXPECT_EQ(std::memcmp(&before, &c, sizeof before), 0) << "stocks and offers unchanged";
        EXPECT_EQ(square[X][Y].spec & SPEC_RECRUITED, 0u);
        EXPECT_EQ(unitshere(0), units);
        if (k.fulltable) {
            for (i32 n = 0; n < MAXCOMMANDERS; n++) com[n].unr = bodies[static_cast<size_t>(n)];
            highestcommander = highest;
        }
    }
}

}  // namespace
