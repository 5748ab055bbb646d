// The consistency check: a clean state passes at every level, each corrupted field it names stops
// the program with its message (one table), the repairable states are repaired, and the levels,
// tablet mode and --nochecks select what runs. Also the free portal pair numbers.
#include <gtest/gtest.h>

#include <functional>

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/portalnr.h"
#include "world/rulesfixture.h"

namespace {

struct CheckTest : RulesFixture {
    i32 soldier = 0, c = 0, b = 0, f = 0;
    void SetUp() override {
        RulesFixture::SetUp();
        soldier = addtype("Soldier");
        mondata[soldier].fx[0] = {fx_farsight, 1};
        b = addunit(soldier, 0, 2, 2);
        c = addcommander(b);
        f = addunit(soldier, 0, 2, 2);
        unit[f].following = c;
        calcarmyhere(2, 2);
        switch_nochecks = switch_padmode = switch_server = switch_client = 0;
    }
    void TearDown() override {
        switch_nochecks = switch_padmode = switch_server = switch_client = 0;
        dbglevel = 0;
        RulesFixture::TearDown();
    }
};

TEST_F(CheckTest, CleanStatePassesEveryLevel) {
    for (i32 level : {0, 1, 2, 3, 100}) {
        bugcheck("clean", level);
        EXPECT_EQ(unit[f].following, c);
        EXPECT_EQ(armyhere[2][2], 2);
    }
}

// The army count is checked only where the living units are of one team: a square shared by two
// sides (a battle due) is left alone whatever its count; one team's units are counted across the
// others on the map in unit order.
TEST_F(CheckTest, ArmyCountsOfSharedSquaresAreLeftAlone) {
    dbglevel = 3;
    addunit(soldier, 0, 4, 4);
    addunit(soldier, 0, 5, 5);
    addunit(soldier, 1, 4, 4);
    addunit(soldier, 0, 5, 5);
    armyhere[4][4] = 7;
    calcarmyhere(5, 5);
    bugcheck("t", 3);
    EXPECT_EQ(armyhere[4][4], 7);
    EXPECT_EQ(armyhere[5][5], 2);
    armyhere[5][5] = 1;
    EXPECT_DEATH(bugcheck("t", 3), "bad armyhere at 5,5 \\(should be 2, was 1\\)");
}

struct Corruption {
    const char* what;
    std::function<void(CheckTest&)> corrupt;
    i32 level;
    const char* message;
};

TEST_F(CheckTest, EachCorruptionStopsTheProgram) {
    const Corruption cases[] = {
        {"sprite", [](CheckTest& t) { mondata[t.soldier].spr = 16384; }, 2, "Bad sprite for Soldier 16384/16384"},
        {"fx list not ended",
         [](CheckTest& t) {
             for (monfxpair& p : mondata[t.soldier].fx) p = {7, 1};
         },
         2, "bc: fx not 0 term"},
        {"pointless fx",
         [](CheckTest& t) {
             mondata[t.soldier].fx[1] = {7, 0};
         },
         2, "bc: pointless fx"},
        {"name type",
         [](CheckTest& t) {
             mondata[t.soldier].fx[1] = {39, 99};
         },
         2, "bc: bad fx_nametype"},
        {"mastery",
         [](CheckTest& t) {
             mondata[t.soldier].fx[1] = {811, 31};
         },
         2, "bc: bad fx_mastery"},
        {"unit-only fx",
         [](CheckTest& t) {
             mondata[t.soldier].fx[1] = {153, 1};
         },
         2, "bc: bad fx 153"},
        {"fx that must be 1",
         [](CheckTest& t) {
             mondata[t.soldier].fx[1] = {150, 2};
         },
         2, "bc: bad fx 150"},
        {"attacks not ended",
         [](CheckTest& t) {
             for (monattack& a : mondata[t.soldier].att) a = {1, 1, 0};
         },
         2, "bc: weapons not 0 term"},
        {"negative weapon",
         [](CheckTest& t) {
             mondata[t.soldier].att[0] = {1, -1, 0};
         },
         2, "bc: neg wnr"},
        {"rank above 1",
         [](CheckTest& t) {
             mondata[t.soldier].att[0] = {1, 1, 0};
             mondata[t.soldier].rank = 2;
         },
         2, "bc: rank > 1"},
        {"rank below -1",
         [](CheckTest& t) {
             mondata[t.soldier].att[0] = {1, 1, 0};
             mondata[t.soldier].rank = -2;
         },
         2, "bc: rank < -1"},
        {"commander's unit past the highest", [](CheckTest& t) { com[t.c].unr = highestunit + 1; }, 0, "bc: u>highest"},
        {"two commanders of one unit", [](CheckTest& t) { addcommander(t.b); }, 0, "bc: com incon"},
        {"commander owner", [](CheckTest& t) { unit[t.b].owner = 21; }, 0, "bc: bad com owner"},
        {"unit type", [](CheckTest& t) { unit[t.f].mnr = -1; }, 1, "bc: bad mt. u1 mt-1"},
        {"unit type past the table", [](CheckTest& t) { unit[t.f].mnr = MAXMONSTERS; }, 1, "bc: bad mt"},
        {"unit position", [](CheckTest& t) { unit[t.f].y = worldysize; }, 1, "unit has bad coords 2,10"},
        {"terrain move cost",
         [](CheckTest&) {
             testterrain(245).gold = 1;
             terrdata[245].movecost = 0;
         },
         2, "bc: Bad mpcost"},
        {"terrain corpses",
         [](CheckTest&) {
             testterrain(245).herbs = 1;
             terrdata[245].dead = -1;
         },
         2, "bc: Bad initdeath"},
        {"terrain 1 flags",
         [](CheckTest&) {
             terrdata[1].flags = 0;
             terrdata[1].flags2 = 0;
         },
         0, "bc: Fort hoburg modified"},
        {"server and client", [](CheckTest&) { switch_server = switch_client = 1; }, 0, "server and client at once"},
        {"army count at debug level 3",
         [](CheckTest&) {
             dbglevel = 3;
             armyhere[2][2] = 3;
         },
         3, "bad armyhere at 2,2 \\(should be 2, was 3\\)"},
        {"army count of an empty square at debug level 3",
         [](CheckTest&) {
             dbglevel = 3;
             armyhere[7][7] = 1;
         },
         3, "bad armyhere at 7,7. tnr 0 \\(should be 0, was 1\\)"},
    };
    for (const Corruption& k : cases)
        EXPECT_DEATH(
            {
                k.corrupt(*this);
                bugcheck("t", k.level);
            },
            k.message)
            << k.what;
}

// A spell table given through the hook, as the rituals layer registers it.
struct testspell {
    const char* name;
    i32 path, level;
};
inline std::vector<testspell> spells;

TEST_F(CheckTest, SpellTable) {
    worldhook.spellentry = [](i32 i, const char** name, i32* path, i32* level) {
        if (i < 0 || i >= static_cast<i32>(spells.size())) return 0;
        *name = spells[i].name;
        *path = spells[i].path;
        *level = spells[i].level;
        return 1;
    };
    spells = {{"Spark", 3, 1}, {"Frost", 4, 1}, {"Flame", 3, 2}, {"Gale", 4, 3}};
    bugcheck("t", 2);
    struct {
        std::vector<testspell> table;
        const char* message;
    } const cases[] = {
        {{{"Spark", 3, 1}, {"Odd", 62, 1}}, "bad path 62 for spell 1 Odd \\(MAXPATHS 62\\)"},
        {{{"Odd", 3, 4}}, "bad level 4 for spell Odd"},
        {{{"Flame", 3, 2}, {"Frost", 4, 1}, {"Spark", 3, 1}}, "spell Spark \\(2, path 3\\) is out of place"},
    };
    for (const auto& k : cases) {
        spells = k.table;
        EXPECT_DEATH(bugcheck("t", 2), k.message);
        bugcheck("t", 1);  // the table is checked from level 2
    }
}

TEST_F(CheckTest, RepairsWithAWarning) {
    struct {
        const char* what;
        std::function<void(CheckTest&)> corrupt;
    } const cases[] = {
        {"following a corpse", [](CheckTest& t) { unit[t.b].hp = 0; }},
        {"following an enemy", [](CheckTest& t) { unit[t.b].owner = 3; }},
        {"following a freed commander", [](CheckTest& t) { com[t.c].unr = -1; }},
        {"following a commander past the highest", [](CheckTest& t) { unit[t.f].following = highestcommander + 1; }},
    };
    for (const auto& k : cases) {
        resetunits();
        SetUp();
        k.corrupt(*this);
        bugcheck("t", 1);
        EXPECT_EQ(unit[f].following, -1) << k.what;
    }
    // A commander's unit that follows its own record is cut loose at every level.
    resetunits();
    SetUp();
    unit[b].following = c;
    bugcheck("t", 0);
    EXPECT_EQ(unit[b].following, -1);
    // A wrong army count below debug level 3 is recounted.
    armyhere[2][2] = 5;
    armyhere[8][8] = 2;
    bugcheck("t", 3);
    EXPECT_EQ(armyhere[2][2], 2);
    EXPECT_EQ(armyhere[8][8], 0);
    // A bad defender is only reported.
    square[2][2].defender = -1;
    bugcheck("t", 3);
    EXPECT_EQ(square[2][2].defender, -1);
    // Two hostile sides on a square: passed over whatever its count says; a lone stranger counts.
    addunit(soldier, 3, 2, 2);
    addunit(soldier, 3, 9, 9);
    armyhere[2][2] = 7;
    armyhere[9][9] = 4;
    bugcheck("t", 3);
    EXPECT_EQ(armyhere[2][2], 7);
    EXPECT_EQ(armyhere[9][9], 1);
}

TEST_F(CheckTest, LevelsTabletModeAndNoChecks) {
    // The unit check runs from level 1 and not while a battle is fought.
    unit[f].mnr = -1;
    bugcheck("t", 0);
    worldhook.battlerunning = [] { return 1; };
    bugcheck("t", 1);
    worldhook.battlerunning = nullptr;
    EXPECT_DEATH(bugcheck("t", 1), "bad mt");
    unit[f].mnr = static_cast<i16>(soldier);
    // Tablet mode at level 0 skips the commanders; at level 1 they are checked.
    unit[b].owner = 21;
    switch_padmode = 1;
    bugcheck("t", 0);
    EXPECT_DEATH(bugcheck("t", 1), "bad com owner");
    // With --nochecks a broken record passes every checkpoint.
    switch_padmode = 0;
    switch_nochecks = 1;
    unit[f].mnr = -1;
    bugcheck("t", 100);
}

TEST_F(CheckTest, PortalNumbersNeverMerge) {
    // The number the next draw gives is in use (as an exit): the draw is made again.
    RANDOMIZE(9);
    i32 first = PORTALNR_FIRST + peekrand(PORTALNR_COUNT);
    square[3][3].portal = static_cast<i16>(-first);
    EXPECT_EQ(portalnrinuse(first), 1);
    i32 n = newportalnumber();
    EXPECT_NE(n, first);
    EXPECT_GE(n, PORTALNR_FIRST);
    EXPECT_LT(n, PORTALNR_FIRST + PORTALNR_COUNT);
    EXPECT_EQ(portalnrinuse(n), 0);
    // A free first draw is kept: one draw, as before.
    RANDOMIZE(9);
    square[3][3].portal = 0;
    EXPECT_EQ(newportalnumber(), first);
    // Every number but one in use: that one is found.
    addtestplane("wide", 400, 30, TERR_PLAIN);
    i32 k = 0;
    for (i32 x = 0; x < worldxsize && k < PORTALNR_COUNT; x++)
        for (i32 y = 0; y < worldysize && k < PORTALNR_COUNT; y++, k++)
            if (k != 777) square[x][y].portal = static_cast<i16>(PORTALNR_FIRST + k);
    EXPECT_EQ(newportalnumber(), PORTALNR_FIRST + 777);
    square[worldxsize - 1][5].portal = PORTALNR_FIRST + 777;
    EXPECT_EQ(newportalnumber(), -1);
}

}  // namespace
