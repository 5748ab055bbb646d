// Special terrain of the main world: which squares draw nothing, the draws of each case, the
// settlement tables, the distances that keep sites apart, ports, brigands by society, and a world
// without villages.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "worldgen/society.h"
#include "world/terrain.h"
#include "worldgen/bridges.h"
#include "worldgen/genfixture.h"
#include "worldgen/mainplane.h"
#include "worldgen/specterrain.h"

namespace {

// A seed after which the draws made by check come out as it wants; the table is set to that seed.
u32 seedwhere(const std::function<bool()>& check) {
    for (u32 s = 1; s < 2000000; s++) {
        RANDOMIZE(s);
        if (check()) {
            RANDOMIZE(s);
            return s;
        }
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

struct SpecTest : GenTest {
    void SetUp() override {
        GenTest::SetUp();
        society = 0;
        setupsociety(0);
        addtestplane("Orvande", 20, 12);
        for (auto& column : square)
            for (squarerec& q : column) q.basetemp = 25;  // the mild middle: neither north nor south
    }
    void TearDown() override {
        society = 0;
        setupsociety(0);
    }
    static void nochances() {
        villagechance = towerchance = marshchance = deadforestchance = hillpart = minechance = 0;
        graveyardchance = townpart = templeruinpart = battlefieldpart = oldiechance = 0;
    }
    // Table draws made by one call.
    static i64 drawsof(i32 x, i32 y) {
        tablestate before = tablenow();
        i64 n = 0;
        specterrain(x, y);
        tablestate after = tablenow();
        RANDOMIZE(0);
        // Replay from the state before: count draws until the state after.
        randtabpos = before.pos;
        randshift = before.shift;
        randxor = before.xr;
        while (!(tablenow() == after) && n < 100000) {
            randdraw();
            n++;
        }
        return n;
    }
    static i32 at(i32 x, i32 y) { return square[x][y].tnr; }
};

TEST_F(SpecTest, VoidAndRiversDrawNothingWhileSeaOnACoastGetsAPort) {
    villagechance = 1000;
    townpart = 1000;
    // Land in column 4, then a row of water squares to its east.
    fill(5, 0, 15, 12, TERR_SHALLOWSEA);
    struct Case {
        i32 terrain;
        i64 draws;
        i32 after;
    } cases[] = {{TERR_VOID, 0, TERR_VOID}, {TERR_RIVER, 0, TERR_RIVER}, {TERR_SHALLOWSEA, 2, 79}};
    for (const Case& c : cases) {
        put(5, 5, c.terrain);
        EXPECT_EQ(drawsof(5, 5), c.draws) << c.terrain;
        EXPECT_EQ(at(5, 5), c.after) << c.terrain;
    }
}

TEST_F(SpecTest, MountainsDrawTheirMineKindOnEveryPlane) {
    addtestplane("Agartha", 20, 12, TERR_MOUNTAINS);
    fill(0, 0, 20, 12, TERR_MOUNTAINS);
    minechance = 1000;
    // In Agartha the kind is drawn but not used: silver or iron by a further draw, and no hills.
    hillpart = 1000;
    put(25, 5, TERR_MOUNTAINS);
    EXPECT_EQ(drawsof(25, 5), 4);
    EXPECT_TRUE(at(25, 5) == 14 || at(25, 5) == 15);
    // On the main world the kind picks from coal, iron, silver and gold.
    hillpart = 0;
    const i32 kinds[15] = {105, 105, 105, 105, 105, 105, 105, 14, 14, 14, 14, 14, 15, 15, 33};
    std::set<i32> seen;
    for (i32 r = 0; r < 15; r++) {
        seedwhere([r] {
            GFARAND(1000);
            GFARAND(1000);
            return GFARAND(15) == r;
        });
        put(5, 5, TERR_MOUNTAINS);
        EXPECT_EQ(drawsof(5, 5), 5) << r;  // hills, mine, kind, tower, ruin
        EXPECT_EQ(at(5, 5), kinds[r]) << r;
    }
}

TEST_F(SpecTest, APlaceholderBecomesARarePlaceOrIsTreatedTwiceAsPlain) {
    nochances();
    put(6, 5, TERR_RIVER);  // water beside the square: no lake can come up
    put(5, 5, TERR_PLAIN);
    EXPECT_EQ(drawsof(5, 5), 6);  // lake, fairy circle, village, graveyard, tower, ruin
    seedwhere([] { return GFARAND(100) >= 25; });
    put(5, 5, 99);
    EXPECT_EQ(drawsof(5, 5), 9);  // the placeholder's draw, the plain square, then ports and towers again
    EXPECT_TRUE(at(5, 5) == TERR_PLAIN || at(5, 5) == 197);
    seedwhere([] { return GFARAND(100) < 25; });
    put(5, 5, 99);
    specterrain(5, 5);
    EXPECT_TRUE(terrdata[at(5, 5)].flags & TF_RARE) << at(5, 5);
}

TEST_F(SpecTest, SettlementTablesOfTheNorthAndOfOpenLand) {
    nochances();
    villagechance = 1000;
    put(6, 5, TERR_RIVER);  // no lake
    // The north: the fourth draw picks the row.
    const i32 arctic[15] = {5, 5, 7, 7, 7, 7, 18, 18, 206, 109, 109, 109, 109, 109, 109};
    for (i32 r = 0; r < 15; r++) {
        seedwhere([r] {
            for (int i = 0; i < 3; i++) GFARAND(1000);
            return GFARAND(15) == r;
        });
        put(5, 5, 44);
        square[5][5].basetemp = -5;
        specterrain(5, 5);
        i32 t = at(5, 5);
        EXPECT_TRUE(t == arctic[r] || (arctic[r] == 5 && t == 6) || (arctic[r] == 7 && t == 8)) << r << ": " << t;
    }
    // Open land: the fifth draw picks the row; in the hot south a sixth below 500 makes the middle
    // rows tribe villages.
    for (bool warm : {false, true})
        for (i32 r = 0; r < 25; r++)
            for (bool low : {false, true}) {
                seedwhere([r, low] {
                    for (int i = 0; i < 4; i++) GFARAND(1000);
                    if (GFARAND(25) != r) return false;
                    return (GFARAND(1000) < 500) == low;
                });
                put(5, 5, TERR_PLAIN);
                square[5][5].basetemp = warm ? 60 : 25;
                specterrain(5, 5);
                i32 t = at(5, 5);
                std::set<i32> want = r <= 9    ? std::set<i32>{5, 6}
                                     : r <= 17 ? std::set<i32>{7, 8}
                                     : r <= 21 ? std::set<i32>{18}
                                     : r <= 23 ? std::set<i32>{206}
                                               : std::set<i32>{70};
                if (r >= 10 && r <= 21 && warm && low) want = {188};
                EXPECT_TRUE(want.count(t)) << "row " << r << (warm ? " warm" : "") << (low ? " low" : "") << ": " << t;
            }
}

TEST_F(SpecTest, SitesKeepTheirDistanceFromOthersOfTheirKind) {
    struct Case {
        const char* what;
        i32 terrain;               // the square's own terrain
        i32 other;                 // the site already on the map
        i32 dx, dy;                // where it lies
        i16 village, town, tower;  // chances
        std::set<i32> placed;      // what the square may become then
    } cases[] = {
        {"town beside a town", TERR_PLAIN, 17, 4, 0, 1000, 1000, 0, {}},
        {"town beside a city", TERR_PLAIN, 9, 2, 2, 1000, 1000, 0, {}},
        {"town beside a capitolium", TERR_PLAIN, 83, 0, 4, 1000, 1000, 0, {}},
        {"town far enough", TERR_PLAIN, 17, 5, 0, 1000, 1000, 0, {17, 9}},
        {"palace beside a palace", 117, 160, 1, 1, 0, 0, 1000, {}},
        {"palace far enough", 117, 160, 3, 0, 0, 0, 1000, {160}},
        {"oasis beside an oasis", 117, 98, 0, 2, 2000, 0, 0, {}},
        {"oasis far enough", 117, 98, 2, 1, 2000, 0, 0, {98}},
    };
    // On the second plane, where no tower or ruin comes up to overwrite the result.
    addtestplane("Agartha", 20, 12);
    for (const Case& c : cases) {
        nochances();
        villagechance = c.village;
        townpart = c.town;
        towerchance = c.tower;
        fill(20, 0, 20, 12, TERR_PLAIN);
        put(26, 6, TERR_RIVER);
        put(25, 5, c.terrain);
        put(25 + c.dx, 5 + c.dy, c.other);
        specterrain(25, 5);
        i32 t = at(25, 5);
        if (c.placed.empty())
            EXPECT_FALSE(t == 17 || t == 9 || t == 160 || t == 98) << c.what << ": " << t;
        else
            EXPECT_TRUE(c.placed.count(t)) << c.what << ": " << t;
    }
}

TEST_F(SpecTest, PortsStandApartAndNeverInTheMainWorldsLastColumn) {
    villagechance = 1000;
    townpart = 1000;
    towerchance = oldiechance = graveyardchance = 0;
    fill(5, 0, 15, 12, TERR_SHALLOWSEA);
    put(5, 3, 79);
    for (auto [y, want] : {std::pair{8, TERR_SHALLOWSEA}, {9, 79}}) {  // Manhattan 5 and 6 from the port
        put(5, y, TERR_SHALLOWSEA);
        specterrain(5, y);
        EXPECT_EQ(at(5, y), want) << y;
    }
    // The main world's last column, with the next plane's sea beyond it.
    addtestplane("Agartha", 20, 12, TERR_SHALLOWSEA);
    fill(0, 0, 19, 12, TERR_PLAIN);
    for (auto [x, want] : {std::pair{19, TERR_SHALLOWSEA}, {18, 79}}) {
        fill(x, 0, 20 - x, 12, TERR_SHALLOWSEA);
        specterrain(x, 6);
        EXPECT_EQ(at(x, 6), want) << x;
    }
}

TEST_F(SpecTest, BrigandLairsFollowTheSocietysBanditPercent) {
    struct Case {
        i32 soc;   // its bandit percent: 200, 0, -75
        i32 draw;  // the lair draw
        bool lair;
    } cases[] = {{2, 14, true}, {2, 15, false}, {0, 4, true}, {0, 5, false}, {3, 0, true}, {3, 1, false}};
    for (const Case& c : cases) {
        society = static_cast<i16>(c.soc);
        nochances();
        seedwhere([&c] {
            GFARAND(1000);
            GFARAND(1000);
            return GFARAND(1000) == c.draw;
        });
        put(5, 5, TERR_FOREST);
        specterrain(5, 5);
        EXPECT_EQ(at(5, 5) == 125, c.lair) << "society " << c.soc << " draw " << c.draw;
    }
}

TEST_F(SpecTest, WithoutVillagesNoSettlementPortOrOasisAppears) {
    resetworld();
    setupsociety(2);  // the most villages of all, then none
    villagechance = 0;
    worldxsize = 50;
    worldysize = 36;
    createrandommap();
    makebridges();
    for (i32 y = 0; y < plane[0].h; y++)
        for (i32 x = 0; x < plane[0].w; x++) specterrain(x, y);
    const std::set<i32> settlements = {5, 6, 7, 8, 9, 17, 18, 70, 78, 79, 80, 81, 82, 98, 109, 157, 158, 188, 206};
    for (i32 y = 0; y < plane[0].h; y++)
        for (i32 x = 0; x < plane[0].w; x++)
            EXPECT_FALSE(settlements.count(at(x, y))) << at(x, y) << " at " << x << "," << y;
}

}  // namespace
