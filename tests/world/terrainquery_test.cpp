// Nearby-terrain counts, world terrain counts with their owner filters, and whether owning a square
// is worth anything to a player.
#include <gtest/gtest.h>

#include "world/terrainchange.h"
#include "world/terrainquery.h"
#include "world/unitfixture.h"

namespace {

constexpr i32 PIT = 104;  // no yield, no flags
constexpr i32 GEMDEPOSIT = 40;

// The terrain table is global and the ownership tests overwrite the flags of PIT, so its record is
// copied before each test and put back afterwards. Otherwise a citadel flag set in one test would
// still make the pit worth owning in the next.
struct TerrainQueryTest : UnitFixture {
    terrrec savedpit{};
    void SetUp() override {
        UnitFixture::SetUp();  // a 12 x 10 plain
        savedpit = terrdata[PIT];
    }
    void TearDown() override {
        terrdata[PIT] = savedpit;
        UnitFixture::TearDown();
    }
};

// The third argument is a radius, and the centre counts: radius 1 is a box of nine squares. Around
// (5, 5) that gives the lake and the deep sea as water and seven plains as land.
TEST_F(TerrainQueryTest, BoxCounts) {
    square[5][5].tnr = TERR_LAKE;
    square[6][5].tnr = TERR_DEEPSEA;
    square[0][0].tnr = TERR_LAKE;
    square[7][7].tnr = -1;  // no terrain: neither water nor land
    EXPECT_EQ(waternearby(5, 5, 0), 1);
    EXPECT_EQ(landnearby(5, 5, 0), 0);
    EXPECT_EQ(waternearby(4, 4, 0), 0);
    EXPECT_EQ(landnearby(4, 4, 0), 1);
    EXPECT_EQ(waternearby(5, 5, 1), 2);
    EXPECT_EQ(landnearby(5, 5, 1), 7);
    // Nine squares less the centre, which has no terrain.
    EXPECT_EQ(landnearby(7, 7, 1), 8);
    EXPECT_EQ(waternearby(0, 0, 1), 1);  // a corner: four squares on the map
    EXPECT_EQ(landnearby(0, 0, 1), 3);
    // A box wholly off the map counts nothing, as water or as land.
    EXPECT_EQ(waternearby(-5, -5, 0) + landnearby(20, 3, 0), 0);

    // Asking for -1 turns the edge into a match: of the nine squares around the corner only four
    // exist, so five are counted.
    EXPECT_EQ(terrnearby(0, 0, 1, -1), 5);  // the five box squares off the map
    EXPECT_EQ(terrnearby(7, 7, 0, -1), 1);  // and a square without terrain
    EXPECT_EQ(terrnearby(5, 5, 1, TERR_PLAIN), 7);
    // nearbyterr takes no radius and agrees with terrnearby at radius 1.
    EXPECT_EQ(nearbyterr(0, 0, -1), 5);
    EXPECT_EQ(nearbyterr(5, 5, TERR_LAKE), 1);
    EXPECT_EQ(nearbyterr(5, 5, TERR_DEEPSEA), 1);

    // Rows outer, columns inner: (6, 4) is met before (4, 6).
    square[6][4].tnr = TERR_FOREST;
    square[4][6].tnr = TERR_FOREST;
    // Either terrain matches, so two forests and the lake make 3, but only the first match met is
    // changed to the last argument. The three checks below tell a single replacement from a
    // replacement of all.
    EXPECT_EQ(terrainnearby(5, 5, 1, TERR_FOREST, TERR_LAKE, PIT), 3);
    EXPECT_EQ(square[6][4].tnr, PIT);
    EXPECT_EQ(square[4][6].tnr, TERR_FOREST);
    EXPECT_EQ(square[5][5].tnr, TERR_LAKE);
    EXPECT_EQ(terrainnearby(5, 5, 1, -1, TERR_FOREST, -1), 1);
    // Here -1 is an empty slot and not a terrain to look for: the five squares off the map are not
    // counted, unlike in terrnearby.
    EXPECT_EQ(terrainnearby(0, 0, 1, -1, -1, PIT), 0);
}

TEST_F(TerrainQueryTest, WorldCountsAndTheirOwnerFilters) {
    // The owners sit on both sides of the limits the filters use: 3 and 15 are players, 16 stands
    // for nobody, 17 and 20 lie above.
    struct {
        i32 x, y, owner;
    } owned[] = {{1, 1, 3}, {2, 1, 16}, {3, 1, 17}, {4, 1, 20}, {1, 2, 15}, {9, 9, 3}};
    for (auto o : owned) {
        square[o.x][o.y].tnr = GEMDEPOSIT;
        square[o.x][o.y].owner = static_cast<i8>(o.owner);
    }
    square[0][5].tnr = 41;  // a gem deposit of another number
    square[0][5].owner = 16;
    square[9][9].spec = SPEC_USED | SPEC_AMBUSH;

    EXPECT_EQ(countterrain(-1, GEMDEPOSIT, GEMDEPOSIT), 6);
    EXPECT_EQ(countterrain(-2, GEMDEPOSIT, GEMDEPOSIT), 3);  // the players 0..15 only
    // Player 3 holds (1, 1) and (9, 9). Widening the range to 41 adds nothing for him, as that
    // square belongs to 16.
    EXPECT_EQ(countterrain(3, GEMDEPOSIT, 41), 2);
    EXPECT_EQ(countterrain(-1, GEMDEPOSIT, 41), 7);
    // The count also leaves the position and owner of its first match in globals. They must be
    // read before the next count, which overwrites them.
    EXPECT_EQ(countterrain_x, 0);  // x outer, y inner
    EXPECT_EQ(countterrain_y, 5);
    EXPECT_EQ(countterrain_aplayer, 16);
    EXPECT_EQ(countterrain2(-1, GEMDEPOSIT, GEMDEPOSIT, SPEC_USED), 1);
    EXPECT_EQ(countterrain_x, 9);
    EXPECT_EQ(countterrain_aplayer, 3);
    // Every bit of the mask has to be set on the square. With no match the globals go back to -1,
    // so no stale position survives.
    EXPECT_EQ(countterrain2(-1, GEMDEPOSIT, GEMDEPOSIT, SPEC_USED | SPEC_HOLDIT), 0);
    EXPECT_EQ(countterrain_x, -1);
    EXPECT_EQ(countterrain_y, -1);
    EXPECT_EQ(countterrain_aplayer, -1);

    u32 flags2 = terrdata[GEMDEPOSIT].flags2;
    ASSERT_NE(flags2, 0u);
    ASSERT_EQ(terrdata[TERR_PLAIN].flags2 & flags2, 0u);
    square[6][6].owner = 18;                   // a plain of the horrors
    // A mask of 0 accepts any terrain, so the five deposits not owned by 16 and the plain of 18
    // make 6. Unlike in countterrain, -2 does not stop at 15 here.
    EXPECT_EQ(countterrainspec(-2, 0, 0), 6);  // every slot but 16, the special players included
    EXPECT_EQ(countterrainspec(-2, flags2, 0), 5);
    EXPECT_EQ(countterrainspec(3, flags2, 0), 2);
    EXPECT_EQ(countterrainspec(-1, flags2, 0), 7);
    EXPECT_EQ(countterrainspec(-1, 0xffffffffu, 0), 0);

    i32 x = 77, y = 77;
    EXPECT_EQ(findterrain(-2, GEMDEPOSIT, &x, &y), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(findterrain(20, GEMDEPOSIT, &x, &y), 1);
    EXPECT_EQ(x, 4);
    x = y = 77;
    // A failed search leaves the caller's coordinates alone, which the 77 shows.
    EXPECT_EQ(findterrain(5, GEMDEPOSIT, &x, &y), 0);
    EXPECT_EQ(x, 77);
}

TEST_F(TerrainQueryTest, WhetherOwningASquareIsWorthIt) {
    struct Case {
        const char* what;
        i32 terrain;
        i32 usercode;  // a school of the player's commander, 0 none
        i8 gem;        // rubies on the square
        u32 pitflags, pitflags2;
        i32 expected;
    } cases[] = {
        {"a pit", PIT, 0, 0, 0, 0, 0},
        {"a gem deposit yields gold", GEMDEPOSIT, 0, 0, 0, 0, 1},
        {"a forest for nobody who uses herbs or fungus", TERR_FOREST, 0, 0, 0, 0, 0},
        {"a forest for a fungus user", TERR_FOREST, 504, 0, 0, 0, 1},
        {"a forest for a herb user", TERR_FOREST, 505, 0, 0, 0, 1},
        {"a forest for a gem user", TERR_FOREST, 510, 0, 0, 0, 0},
        {"gems for a gem user", PIT, 510, 2, 0, 0, 1},
        {"gems for a user of any gems", PIT, 526, 2, 0, 0, 1},
        {"gems for others", PIT, 504, 2, 0, 0, 0},
        {"a citadel", PIT, 0, 0, TF_CITADEL, 0, 1},
        {"always worth owning", PIT, 0, 0, TF_OWNWORTH, 0, 1},
        {"a temple", PIT, 0, 0, TF_TEMPLE, 0, 1},
        {"a library", PIT, 0, 0, 0, TF2_LIBRARY2, 1},
        {"other flags are not enough", PIT, 0, 0, TF_TRADE25, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without units. A mage left from the fungus case would otherwise make a
        // later forest case come out as 1.
        resetunits();
        nexttype = FIRSTTYPE;
        // The commander stands at (9, 9), away from the square asked about, so what counts is that
        // the player has such a user and not where he is.
        if (c.usercode) addcommander(addunit(addtype("Mage", 10, 0, 0, {{c.usercode, 1}}), 2, 9, 9));
        terrdata[PIT].flags = c.pitflags;
        terrdata[PIT].flags2 = c.pitflags2;
        square[3][3].tnr = static_cast<i16>(c.terrain);
        square[3][3].gems[0] = c.gem;
        EXPECT_EQ(canownsquare(2, 3, 3), c.expected);
    }
}

TEST_F(TerrainQueryTest, EnchantmentsAndClassTerrainsMakeASquareWorthOwning) {
    square[3][3].tnr = PIT;
    EXPECT_EQ(canownsquare(2, 3, 3), 0);
    ench[0] = {ENCH_MIASMA, -1, 2, 0, 3, 3, 1, 0};
    highestench = 0;
    square[3][3].spec |= SPEC_ENCHANTED;
    EXPECT_EQ(canownsquare(2, 3, 3), 1);
    EXPECT_EQ(canownsquare(4, 3, 3), 0);
    // With the enchantment gone, a 1 further down can only come from the class.
    memset(ench, 0, sizeof ench);

    // The class may name terrains its players may own.
    playerclass[2] = 1;
    // Only entries already carrying fx_ownterrain are redirected to the pit. The test relies on
    // class 1 having at least one.
    for (fxpair& p : classdata[1].fx)
        if (p.code == fx_ownterrain) p.value = PIT;
    EXPECT_EQ(canownsquare(2, 3, 3), 1);
    square[3][4].tnr = TERR_PLAIN;
    EXPECT_EQ(canownsquare(2, 3, 4), 0);
    EXPECT_EQ(canownsquare(-1, 3, 3), 0);  // no class consulted
    EXPECT_EQ(canownsquare(2, 30, 3), 0);
    square[3][5].tnr = -1;
    EXPECT_EQ(canownsquare(2, 3, 5), 0);
}

}  // namespace

namespace {

// One call changes the terrain, sets the gems to suit it and settles the owner. The city's gems
// must vanish again with the city, and a square its owner gains nothing from falls back to 16.
TEST_F(TerrainQueryTest, AlterterrainSeedsGemsAndDecidesTheOwnerAgain) {
    const i32 farm = 5, dwarvencity = 126;
    square[3][3].tnr = farm;
    square[3][3].owner = 2;
    alterterrain(3, 3, dwarvencity);
    EXPECT_EQ(square[3][3].gems[2], 2);
    EXPECT_EQ(square[3][3].gems[3], 1);
    EXPECT_EQ(square[3][3].owner, 2);  // a city is worth owning
    alterterrain(3, 3, PIT);
    EXPECT_EQ(square[3][3].owner, 16);  // nothing to gain any more
    EXPECT_EQ(square[3][3].gems[2] + square[3][3].gems[3], 0);

    // The army holding the square takes it when its side gains from it.
    square[3][3].tnr = farm;
    square[3][3].owner = 2;
    addunit(addtype("Guard"), 4, 3, 3);
    calcarmyhere(3, 3);
    playerclass[4] = 1;
    for (fxpair& p : classdata[1].fx)
        if (p.code == fx_ownterrain) p.value = PIT;
    // The same change from farm to pit gave 16 above. Now a unit of player 4 stands there and his
    // class may own pits, so the square passes from 2 to 4.
    alterterrain(3, 3, PIT);
    EXPECT_EQ(square[3][3].owner, 4);
    EXPECT_NE(square[3][3].spec & SPEC_ALTERED, 0u);
}

}  // namespace
