// Square income on fixture terrains: base yields, season, snow, events, mines and class effects,
// the player totals with their bonuses and the tithe, the cache, and the computer players' credit.
#include <gtest/gtest.h>

#include <vector>

#include "world/army.h"
#include "world/classes.h"
#include "world/income.h"
#include "world/resources.h"
#include "world/rulesfixture.h"
#include "world/square.h"

namespace {

struct IncomeTest : RulesFixture {
    static constexpr i32 T = 240;  // the square's fixture terrain
    i32 herbalist = 0, miner = 0;
    void SetUp() override {
        RulesFixture::SetUp();
        addtestplane("Agartha", 12, 10, TERR_PLAIN);
        herbalist = addtype("Herbalist", 10, 0, 0,
                            {{fx_herbuser, 1}, {fx_fungususer, 1}, {fx_weeduser, 1}, {fx_sacrificeuser, 1}});
        miner = addtype("Miner", 10, 0, 0, {{137, 75}});
        playerclass[0] = 1;
        for (fxpair& f : classdata[1].fx) f = {0, 0};
    }
    static void classfx(std::initializer_list<fxpair> pairs) {
        int k = 0;
        for (const fxpair& f : pairs) classdata[1].fx[k++] = f;
        classdata[1].fx[k] = {0, 0};
    }
    static void put(i32 x, i32 y, i32 t, i32 owner = 0) {
        square[x][y].tnr = static_cast<i16>(t);
        square[x][y].owner = static_cast<i8>(owner);
    }
};

TEST_F(IncomeTest, BaseYields) {
    terrrec& t = testterrain(T);
    t.gold = 3;
    t.res = 2;
    t.trade = 4;
    t.herbs = 5;
    t.fungus = 6;
    t.weed = 7;
    t.sacr = 8;
    t.hands = 9;
    put(2, 2, T);
    square[2][2].gems[2] = 4;
    const i32 base[13] = {3, 2, 5, 6, 8, 9, 7, 0, 0, 4, 0, 4, 9};
    for (i32 k = 0; k < 13; k++) EXPECT_EQ(unmodifiedincome(0, 2, 2, k), base[k]) << "kind " << k;
    EXPECT_EQ(unmodifiedincome(0, 2, 2, 13), 0);
    square[3][3].tnr = -1;
    for (i32 k = 0; k < 13; k++) {
        EXPECT_EQ(unmodifiedincome(0, -1, 2, k), 0);
        EXPECT_EQ(modifiedincome(0, 3, 3, k), 0);
        EXPECT_EQ(modifiedincome(0, 2, worldysize, k), 0);
    }
}

TEST_F(IncomeTest, RelicsFromHandsAndFlags) {
    struct {
        i16 hands;
        u32 flags;
        i32 relics;
    } const cases[] = {
        {0, TF_TEMPLE, 2},      {3, TF_TEMPLE, 3},
        {4, TF_RELICMINUS2, 2}, {3, TF_RELICMINUS1 | TF_RELICMINUS2, 0},
        {0, TF_RELICMINUS1, 0}, {1, TF_RELIC1 | TF_RELIC2, 4},
    };
    for (const auto& k : cases) {
        testterrain(T, k.flags).hands = k.hands;
        put(2, 2, T);
        EXPECT_EQ(unmodifiedincome(0, 2, 2, RES_RELICS), k.relics) << k.hands << " " << k.flags;
    }
}

TEST_F(IncomeTest, SeasonSnowAndEvents) {
    testterrain(T).herbs = 1;
    put(2, 2, T);                                                // Orvande
    put(plane[1].x + 2, 2, T);                                   // Agartha
    square[2][2].ground = square[plane[1].x + 2][2].ground = 6;  // both snowy
    event_draught = 1;
    struct {
        i16 season;
        i32 x;
        i32 herbs;
    } const cases[] = {
        {0, 2, 25},               // doubled in summer, halved by snow, quartered by the drought
        {0, plane[1].x + 2, 12},  // summer doubles only on the main world
        {1, 2, 12},
    };
    for (const auto& k : cases) {
        season = k.season;
        EXPECT_EQ(modifiedincome(0, k.x, 2, RES_HERBS), k.herbs) << "season " << k.season << " x " << k.x;
    }
    event_draught = 0;
    season = 1;
    testterrain(T).fungus = 1;
    square[2][2].ground = 0;
    event_fungusyear = 1;
    EXPECT_EQ(modifiedincome(0, 2, 2, RES_FUNGUS), 400);  // autumn and fungus year
    // A farm in a bumper harvest during a drought yields nothing; either alone doubles or clears.
    terrrec& farm = testterrain(T + 1, TF_FARM);
    farm.gold = 2;
    farm.hands = 1;
    put(3, 3, T + 1);
    event_bumperharvest = 1;
    EXPECT_EQ(modifiedincome(0, 3, 3, RES_GOLD), 400);
    event_draught = 1;
    EXPECT_EQ(modifiedincome(0, 3, 3, RES_GOLD), 0);
    EXPECT_EQ(modifiedincome(0, 3, 3, RES_HANDS), 0);
    event_bumperharvest = event_draught = 0;
    event_eviltimes = 1;
    EXPECT_EQ(modifiedincome(0, 3, 3, RES_HANDS), 200);
    // Snow-proof terrain keeps its gold in the snow.
    square[3][3].ground = 6;
    event_eviltimes = 0;
    EXPECT_EQ(modifiedincome(0, 3, 3, RES_GOLD), 100);
    farm.flags2 = TF2_SNOWPROOF;
    EXPECT_EQ(modifiedincome(0, 3, 3, RES_GOLD), 200);
}

TEST_F(IncomeTest, ClassEffectsAndMines) {
    testterrain(T).gold = 1;
    testterrain(T + 1);  // no gold
    terrrec& mine = testterrain(T + 2, TF_MINE);
    mine.gold = 4;
    mine.res = 2;
    put(1, 1, T);
    put(2, 1, T + 1);
    put(3, 1, T + 2);
    classfx({{217, -1}});
    EXPECT_EQ(modifiedincome(0, 1, 1, RES_GOLD), 0);
    EXPECT_EQ(modifiedincome(0, 2, 1, RES_GOLD), 0);
    EXPECT_EQ(modifiedincome(0, 3, 1, RES_GOLD), 400);
    EXPECT_EQ(modifiedincome(-1, 1, 1, RES_GOLD), 100);  // no player: no class
    classfx({{217, 2}, {216, 50}});
    EXPECT_EQ(modifiedincome(0, 2, 1, RES_IRON), 200);
    EXPECT_EQ(modifiedincome(0, 2, 1, RES_HERBS), 0);  // flat class income is gold and iron only
    EXPECT_EQ(modifiedincome(0, 3, 1, RES_IRON), 300);
    // Miners of the player on the mine, 150 in total, and no class percentage: 2.5 times the gold.
    classfx({});
    addunit(miner, 0, 3, 1);
    addunit(miner, 0, 3, 1);
    addunit(miner, 1, 3, 1);  // another player's miner does not dig for player 0
    EXPECT_EQ(modifiedincome(0, 3, 1, RES_GOLD), 1000);
    EXPECT_EQ(modifiedincome(0, 3, 1, RES_IRON), 200);
}

TEST_F(IncomeTest, GoldTotalWithBonusAndTithe) {
    testterrain(T).gold = 5;
    put(1, 1, T);
    put(2, 1, T);
    put(3, 1, T, 1);  // another player's
    square[2][1].spec |= SPEC_BLESSED;
    classfx({{200, 25}, {fx_goldincome, 3}});
    i32 lost = -7;
    EXPECT_EQ(globalmoneybonus(0), 25);
    EXPECT_EQ(moneyincome(0, &lost, 0), 13);  // 1250 gross, 166 withheld: 10, plus 3
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(moneyincome(-1, &lost, 0), 0);
    // A +25 terrain adds 25 for every such square owned.
    testterrain(T + 1, TF_GOLD25 | TF_IRON25).res = 1;
    put(4, 4, T + 1);
    put(5, 4, T + 1);
    EXPECT_EQ(globalmoneybonus(0), 75);
    EXPECT_EQ(globalresbonus(0), 50);
    EXPECT_EQ(globaltradebonus(0), 0);
    EXPECT_EQ(resourceincome(0), 3);  // 200 x 150 / 100 / 100
    EXPECT_EQ(globalmoneybonus(-1), 0);
}

TEST_F(IncomeTest, SpecialKindsNeedAUser) {
    terrrec& t = testterrain(T);
    t.herbs = 1;
    t.sacr = 3;
    t.hands = 2;
    put(1, 1, T);
    put(2, 1, T);
    season = 3;  // spring: no snow, no doubling
    EXPECT_EQ(herbincome(0), 0);
    EXPECT_EQ(sacrincome(0), 0);
    addcommander(addunit(herbalist, 0, 1, 1));
    EXPECT_EQ(herbincome(0), 2);
    EXPECT_EQ(sacrincome(0), 6);
    EXPECT_EQ(handsincome(0), 0);  // nobody uses hands
    classfx({{171, 150}});         // herbs per month, in hundredths
    EXPECT_EQ(herbincome(0), 3);   // (200 + 150) / 100
    // Gems: the raw stock of owned squares, for gem users only.
    square[1][1].gems[1] = 3;
    EXPECT_EQ(gemincome(1, 0), 0);
    i32 jeweller = addtype("Jeweller", 10, 0, 0, {{526, 1}});
    addcommander(addunit(jeweller, 0, 1, 1));
    EXPECT_EQ(gemincome(1, 0), 3);
    EXPECT_EQ(gemincome(-1, 0), 0);
    EXPECT_EQ(worldmodifiedincome(0, 8), 3);
    EXPECT_EQ(worldmodifiedincome(0, 13), 0);
}

TEST_F(IncomeTest, CacheHoldsUntilCleared) {
    testterrain(T).gold = 5;
    put(1, 1, T);
    square[1][1].gems[0] = 2;
    square[1][1].gems[3] = 1;
    i32 jeweller = addtype("Jeweller", 10, 0, 0, {{526, 1}});
    addcommander(addunit(jeweller, 0, 1, 1));
    EXPECT_EQ(cachedinc(0, RES_GOLD), 5);
    EXPECT_EQ(cachedinc(0, 14), cachedinc(0, 7) + cachedinc(0, 8) + cachedinc(0, 9) + cachedinc(0, 10));
    EXPECT_EQ(cachedinc(0, 14), 3);
    EXPECT_EQ(cachedinc(0, 13), 0);
    EXPECT_EQ(cachedinc(-1, 0), 0);
    put(2, 1, T);  // more land: the cache keeps the old total until cleared
    EXPECT_EQ(cachedinc(0, RES_GOLD), 5);
    clearcachedinc();
    EXPECT_EQ(cachedinc(0, RES_GOLD), 10);
}

// Inside an incomescope every total walks the listed squares of its player; the answers are the
// scan's for each player in turn (the list follows the player asked), and a scope opened after
// the land changed hands lists it anew.
TEST_F(IncomeTest, ListedSquaresGiveTheScansTotals) {
    terrrec& t = testterrain(T, TF_GOLD25 | TF_IRON25 | TF_TRADE25);
    t.gold = 3;
    t.res = 2;
    t.trade = 1;
    t.herbs = 2;
    terrrec& mine = testterrain(T + 1, TF_MINE);
    mine.gold = 4;
    mine.res = 3;
    const i32 owners[][3] = {{1, 1, 0}, {2, 1, 0}, {3, 1, 1}, {1, 4, 1}, {5, 5, 0}, {6, 2, 2}};
    for (const auto& o : owners) put(o[0], o[1], T, o[2]);
    put(4, 4, T + 1, 0);
    put(7, 7, T + 1, 1);
    square[2][1].spec |= SPEC_BLESSED;
    square[5][5].gems[0] = 3;
    addunit(miner, 0, 4, 4);
    addunit(miner, 1, 7, 7);
    addcommander(addunit(herbalist, 0, 1, 1));
    addcommander(addunit(addtype("Jeweller", 10, 0, 0, {{526, 1}}), 1, 3, 1));
    season = 3;
    auto totals = [](i32 p) {
        i32 lost = 0;
        const i32 gold = moneyincome(p, &lost, 0);
        std::vector<i32> v{gold, lost, resourceincome(p), tradeincome(p), herbincome(p), gemincome(0, p)};
        v.insert(v.end(), {globalmoneybonus(p), globalresbonus(p), sacrincome(p)});
        return v;
    };
    for (i32 round = 0; round < 2; round++) {
        std::vector<i32> scanned[3];
        for (i32 p = 0; p < 3; p++) scanned[p] = totals(p);
        {
            incomescope listed;
            for (i32 p : {0, 1, 2, 0, 1}) EXPECT_EQ(totals(p), scanned[p]) << "round " << round << ", player " << p;
        }
        // Land changes hands between two scopes.
        put(1, 1, T, 2);
        put(7, 7, T + 1, 0);
    }
}

TEST_F(IncomeTest, ComputerPlayersCreditPercent) {
    controller[0] = CONTROLLER_COMPUTER;
    cult[0].ailevel = 10;
    EXPECT_EQ(incomepercent(0, RES_GOLD), 400);  // uses no special kind
    addcommander(addunit(herbalist, 0, 1, 1));
    EXPECT_EQ(incomepercent(0, RES_SACRIFICES), 475);
    EXPECT_EQ(incomepercent(0, RES_GOLD), 325);
    EXPECT_EQ(incomepercent(0, RES_TRADE), 325);
    const i32 special[11] = {0, 75, 100, 131, 162, 193, 225, 266, 307, 375, 475};
    const i32 common[11] = {0, 75, 100, 119, 138, 157, 175, 200, 225, 265, 325};
    for (i32 l = 1; l <= 10; l++) {
        cult[0].ailevel = static_cast<i16>(l);
        EXPECT_EQ(incomepercent(0, RES_HERBS), special[l]) << ainame[l];
        EXPECT_EQ(incomepercent(0, RES_IRON), common[l]) << ainame[l];
    }
    controller[0] = CONTROLLER_HUMAN;
    EXPECT_EQ(incomepercent(0, RES_HERBS), 100);
    EXPECT_EQ(creditedincome(37, 100), 37);
    EXPECT_EQ(creditedincome(3, 475), 14);  // 1425 + 50 = 14.75
    EXPECT_EQ(creditedincome(7, 75), 5);    // 525 + 50 = 5.75
}

}  // namespace
