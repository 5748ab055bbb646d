// Societies: the site chances each era sets and the society fx that world creation reads.
#include <gtest/gtest.h>

#include <array>

#include "worldgen/worldswitches.h"
#include "worldgen/society.h"

namespace {

// Checks setupsociety by copying the sixteen chance globals into a Chances and comparing that
// field by field with a table holding one row per society. Further tests cover the switches that
// override the north and south parts, the fx look-ups and society numbers outside the table. The
// chances, the switches and society are globals shared by all tests, so the fixture puts them back
// after each one.
struct Chances {
    i32 tower, graveyard, marsh, battlefield, deadforest, ancientforest, village, mine, oldie, town, templeruin,
        special, hill, north, library, south;
};

// The values are matched to the fields by position alone, so this list must keep the order of
// Chances.
Chances current() {
    return {towerchance,   graveyardchance, marshchance,   battlefieldpart, deadforestchance, ancientforestchance,
            villagechance, minechance,      oldiechance,   townpart,        templeruinpart,   specialchance,
            hillpart,      worldnorthpart,  librarychance, worldsouthpart};
}

void expectchances(const Chances& want, int soc) {
    Chances got = current();
    const i32* w = &want.tower;
    const i32* g = &got.tower;
    static const char* names[] = {"tower",   "graveyard", "marsh",   "battlefield", "deadforest", "ancientforest",
                                  "village", "mine",      "oldie",   "town",        "templeruin", "special",
                                  "hill",    "north",     "library", "south"};
    // Index i is both the field's position and its name's, so 9 is town. A field added to Chances
    // needs a name here and a higher bound.
    for (int i = 0; i < 16; i++) EXPECT_EQ(g[i], w[i]) << names[i] << " in society " << soc;
}

struct SocietyTest : ::testing::Test {
    void TearDown() override {
        // The switches are cleared first because setupsociety reads them; a value left over would
        // fix the world parts again.
        switch_northpart = switch_southpart = -1;
        society = 0;
        setupsociety(0);
    }
};

TEST_F(SocietyTest, EachSocietySetsItsChancesOverTheDefaults) {
    // tower grave marsh battle dead ancient village mine oldie town temple special hill north library south
    const std::array<Chances, MAXSOCIETIES> want = {{
        {15, 7, 60, 250, 20, 25, 100, 140, 2, 200, 400, 300, 350, 25, 750, 35},
        {7, 7, 120, 250, 40, 50, 75, 140, 8, 50, 400, 600, 350, 25, 187, 35},
        {15, 7, 60, 250, 20, 25, 150, 140, 4, 40, 400, 300, 350, 25, 375, 35},
        {7, 10, 30, 250, 20, 12, 100, 140, 2, 300, 400, 300, 350, 25, 750, 35},
        {7, 21, 60, 800, 60, 37, 50, 105, 6, 200, 800, 600, 350, 25, 750, 35},
        {30, 7, 60, 250, 20, 25, 100, 210, 2, 200, 400, 300, 350, 25, 1125, 35},
        {15, 7, 60, 250, 20, 12, 100, 140, 2, 250, 400, 300, 350, 25, 937, 35},
    }};
    // Set up the most different society first, so that each call is seen to reset the defaults.
    setupsociety(4);
    for (int s = 0; s < MAXSOCIETIES; s++) {
        setupsociety(s);
        expectchances(want[s], s);
        // Spoils the globals again before the next row. Society 4 leaves battlefield at 800, so a
        // society that relied on the default 250 without resetting it would show 800.
        setupsociety(4);
    }
}

TEST_F(SocietyTest, SwitchesFixTheWorldPartsInEverySociety) {
    switch_northpart = 10;
    // Zero is a real setting that must override the usual 35; only -1 here stands for a switch
    // that is not set.
    switch_southpart = 0;
    for (int s = 0; s < MAXSOCIETIES; s++) {
        setupsociety(s);
        EXPECT_EQ(worldnorthpart, 10) << s;
        EXPECT_EQ(worldsouthpart, 0) << s;
    }
    switch_northpart = switch_southpart = -1;
    setupsociety(2);
    EXPECT_EQ(worldnorthpart, 25);
    EXPECT_EQ(worldsouthpart, 35);
}

TEST_F(SocietyTest, SocietyFxOfTheSocietyInForce) {
    struct Case {
        i32 soc, code, value;
    } cases[] = {
        {0, fx_monsterpct, 0},         {1, fx_monsterpct, 50},         {1, fx_banditpct, -50},
        {1, fx_goldminechance, 100},   {2, fx_monsterpct, 0},          {2, fx_banditpct, 200},
        {2, fx_goldminechance, 25},    {3, fx_monsterpct, -50},        {3, fx_banditpct, -75},
        {3, fx_capitoliumchance, 100}, {4, fx_banditpct, 50},          {4, fx_hauntedcapitoliumchance, 100},
        {5, fx_monsterpct, 25},        {5, fx_kingscastlechance, 100}, {5, fx_banditpct, 0},
        {6, fx_monsterpct, -25},       {6, fx_banditpct, -50},         {6, fx_capitalchance, 100},
        {6, fx_capitoliumchance, 0},   {7, fx_monsterpct, 0},          {-1, fx_banditpct, 0},
    };
    for (const Case& c : cases) {
        // Only the number is assigned, without setupsociety, so getsocfx has to work from society
        // alone. The numbers 7 and -1 lie outside the table and must give 0 here, though
        // setupsociety dies on them.
        society = static_cast<i16>(c.soc);
        EXPECT_EQ(getsocfx(c.code), c.value) << c.soc << " " << c.code;
        EXPECT_EQ(getsocfx2(c.soc, c.code), c.value) << c.soc << " " << c.code;
    }
    const char* names[] = {"Random",        "Dark Ages", "Agricultural",        "Empire",
                           "Fallen Empire", "Monarchy",  "Dawn of a New Empire"};
    for (int s = 0; s < MAXSOCIETIES; s++) EXPECT_STREQ(socdata[s].name, names[s]);
}

TEST_F(SocietyTest, ASocietyOutsideTheTableIsFatal) {
    // Each death test runs its call in a child process, so the globals of this one stay as they
    // were. 7 is the first number past the table.
    EXPECT_DEATH(setupsociety(7), "ss: bad socnr");
    EXPECT_DEATH(setupsociety(-1), "ss: bad socnr");
}

}  // namespace
