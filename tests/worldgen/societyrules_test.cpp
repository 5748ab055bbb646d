// The rules beside the societies: blessing gains, shrinking settlements, the troll forests and the
// monster look-ups by fx.
#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/square.h"
#include "world/worldfixture.h"
#include "worldgen/society.h"

namespace {

using SocietyRulesTest = WorldTest;

TEST_F(SocietyRulesTest, BlessingsFillPairsAndStopAtTheirCaps) {
    struct cap {
        i32 code, cap;
    };
    // The highest value each code may reach. A code missing from this list fails the test, so a
    // new blessing needs an entry here.
    const cap caps[] = {{40, 99999}, {112, 9}, {18, 3}, {42, 2}, {19, 2}, {fx_awe, 3}, {fx_fireshield, 3}, {114, 1}};
    RANDOMIZE(77);
    cultrec& c = cult[3];
    c.bless[0] = {40, 1};
    // Code 0 ends the list of used pairs, so the cult starts with just the pair for code 40 at
    // value 1.
    c.bless[1].code = 0;
    c.blesscount = 0;
    gainblessfx(-1, 0);  // nothing for no player
    EXPECT_EQ(c.blesscount, 0);
    i32 gains = 0;
    for (i32 k = 0; k < 60; k++) {
        gainblessfx(3, 0);
        gains++;
        // This is a lower bound only: blesscount may run ahead of the calls but never fall behind
        // them.
        EXPECT_GE(c.blesscount, gains) << "every draw counts, a repeated one included";
        std::set<i32> seen;
        i32 used = 0;
        while (used < 8 && c.bless[used].code != 0) used++;
        // insert reports false for a code already seen, so a repeated blessing must raise its
        // existing pair and not open a second one.
        for (i32 i = 0; i < used; i++) {
            EXPECT_TRUE(seen.insert(c.bless[i].code).second) << "code " << c.bless[i].code << " twice";
            bool known = false;
            for (const cap& cp : caps) {
                if (cp.code != c.bless[i].code) continue;
                known = true;
                EXPECT_GE(c.bless[i].value, 1);
                EXPECT_LE(c.bless[i].value, cp.cap) << "code " << cp.code;
            }
            EXPECT_TRUE(known) << c.bless[i].code;
            // Narrower than the cap check above, which would also let a value of 1 through.
            if (c.bless[i].code == fx_fireshield) {
                EXPECT_TRUE(c.bless[i].value == 2 || c.bless[i].value == 3);
            }
        }
    }
    EXPECT_GT(c.bless[0].value, 1) << "morale was raised";
    EXPECT_NE(c.bless[1].code, 0) << "other codes fill the next pairs";
}

TEST_F(SocietyRulesTest, SettlementsShrinkByTheirTable) {
    addtestplane("Orvande", 6, 6, 0);
    struct cas {
        i32 from, ground;
        i32 can;  // doit 0
        i32 to;   // after doit 1; -1 unchanged
    };
    // The rows link into a chain, 207 to 17 to 18 to 7 to 5, yet each is tested alone. The last
    // step depends on the ground: 5 on ground 3 leaves 117.
    const cas cases[] = {
        {207, 0, 1, 17}, {17, 0, 1, 18},  {9, 0, 1, 17},   {18, 0, 1, 7},  {7, 0, 1, 5},    {5, 3, 1, 117},
        {6, 0, 1, 0},    {80, 0, 1, 162}, {82, 0, 1, 164}, {163, 0, 1, 0}, {164, 0, 0, -1}, {2, 0, 0, -1},
    };
    for (const cas& c : cases) {
        SCOPED_TRACE(c.from);
        // Terrain and ground are both set anew, since the row before may have changed the square.
        square[2][2].tnr = static_cast<i16>(c.from);
        square[2][2].ground = static_cast<i16>(c.ground);
        EXPECT_EQ(reducetown(0, 2, 2, 0), c.can);
        EXPECT_EQ(getterrain(2, 2), c.from) << "asking changes nothing";
        EXPECT_EQ(reducetown(0, 2, 2, 1), c.can);
        EXPECT_EQ(getterrain(2, 2), c.to < 0 ? c.from : c.to);
    }
    // A column off the map is refused with 0 even when the change is asked for.
    EXPECT_EQ(reducetown(0, -1, 2, 1), 0);
}

TEST_F(SocietyRulesTest, TrollForestsFadeWithoutATrollKing) {
    addtestplane("Orvande", 6, 6, 0);
    RANDOMIZE(5);
    // playerclass is global, so the old class is kept and put back at the end. The EXPECT checks
    // do not stop the test, so that line is reached even when one fails.
    const i16 cls = playerclass[2];
    playerclass[2] = 3;
    i32 faded = 0;
    for (i32 month = 0; month < 400; month++) {
        // The forest is planted again each month, which makes the 400 rounds separate trials.
        // Between 21 and 69 of them must fade to terrain 2, roughly 5 to 17 percent.
        square[3][3].tnr = 130;
        square[3][3].owner = 2;
        executesquarespec(3, 3);
        faded += getterrain(3, 3) == 2;
    }
    EXPECT_GT(faded, 20);
    EXPECT_LT(faded, 70);
    // Unowned troll forests stay.
    square[3][3].tnr = 131;
    // Owner 16 stands for nobody. The square is set only once, so a single fade in the 100 rounds
    // would still show at the end.
    square[3][3].owner = 16;
    for (i32 month = 0; month < 100; month++) executesquarespec(3, 3);
    EXPECT_EQ(getterrain(3, 3), 131);
    playerclass[2] = cls;
}

TEST_F(SocietyRulesTest, MonsterLookupsByFx) {
    RANDOMIZE(9);
    for (i32 k = 0; k < 20; k++) {
        const i32 t = randomtotem();
        // A negative result is no monster number, so it must not reach getmonfx.
        if (t < 0) break;
        const i32 v = getmonfx(t, fx_totem);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 1000);
    }
    // The range starts above the 1000 that bounds the totem values, so nothing can match and -1
    // reports that.
    EXPECT_EQ(getrandmonwithfx(fx_totem, 2000, 3000), -1);
}

}  // namespace
