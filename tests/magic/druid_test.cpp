// The druids' animal summonings on the fixture world: every row of every table calls animals
// that exist, the table follows the terrain, and the summoned animals join the druid.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/random.h"
#include "magic/druid.h"
#include "magic/ritual.h"
#include "magic/ritualexec.h"
#include "world/army.h"
#include "world/monster.h"
#include "world/rulesfixture.h"

namespace {

constexpr i32 P = 1;

struct DruidTest : RulesFixture {
    i32 cnr = -1;
    void SetUp() override {
        RulesFixture::SetUp();
        initrituals();
        cnr = addleader(addtype("Druid", 10, 0, 0, {{505, 3}}), P, 2, 2);
    }
    // Removes everything but the druid.
    void clear() {
        for (i32 n = 0; n <= highestunit; n++)
            if (n != com[cnr].unr) unit[n].hp = 0, unit[n].x = unit[n].y = -1;
        calcarmyhere(2, 2);
    }
    // The names of the units that stand with the druid.
    std::set<std::string> summoned() {
        std::set<std::string> s;
        for (i32 n = 0; n <= highestunit; n++)
            if (n != com[cnr].unr && unit[n].hp > 0 && unit[n].x == 2 && unit[n].y == 2) s.insert(monname(unit[n].mnr));
        return s;
    }
};

// Every row summons at least one animal (no count can be 0 but the Great Ape's, which comes with
// apes), so a misspelt name shows as a draw that summons nothing.
TEST_F(DruidTest, EveryRowOfEveryTableCallsAnimalsThatExist) {
    struct cs {
        const char* what;
        i32 terrain, tier;
        const char* one;  // an animal of this table
    };
    const cs cases[] = {
        {"ancient forest", 4, 1, "Snake Familiar"},
        {"swamp", 107, 1, "Frog"},
        {"a palace in the jungle", 114, 1, "Monkey"},
        {"desert", 117, 1, "Camel"},
        {"mountains", 12, 1, "Goat"},
        {"jungle, a forest", 115, 1, "Great Boar"},
        {"plain, wild land", 0, 1, "Rabbit Familiar"},
        {"farm, inhabited land", 5, 1, "Donkey"},
        {"ancient forest", 4, 2, "Woodman"},
        {"forest", 2, 2, "Woodman"},
        {"a palace in the jungle", 114, 2, "Elephant"},
        {"mountains", 12, 2, "Bear"},
        {"anywhere", 0, 3, "Roc"},
    };
    for (const cs& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ", tier " << c.tier);
        square[2][2].tnr = static_cast<i16>(c.terrain);
        std::set<std::string> all;
        for (u32 seed = 1; seed <= 150; seed++) {
            clear();
            RANDOMIZE(seed);
            const i32 last = druidsummoning(cnr, c.tier);
            const std::set<std::string> s = summoned();
            EXPECT_GE(last, 0) << "seed " << seed;
            EXPECT_FALSE(s.empty()) << "seed " << seed;
            for (i32 n = 0; n <= highestunit; n++)
                if (unit[n].hp > 0 && n != com[cnr].unr) {
                    EXPECT_EQ(unit[n].owner, P);
                }
            all.insert(s.begin(), s.end());
        }
        EXPECT_TRUE(all.count(c.one)) << c.one;
    }
}

TEST_F(DruidTest, TheTablesFollowTheTerrain) {
    square[2][2].tnr = 0;  // grassland: nothing of tier 2
    clear();
    EXPECT_LT(druidsummoning(cnr, 2), 0);
    EXPECT_TRUE(summoned().empty());
    EXPECT_EQ(executeritual(cnr, 7, 2, 2, 100, 0), 1) << "the ritual is still cast";
    EXPECT_LT(druidsummoning(cnr, 4), 0) << "no tier 4";
    EXPECT_TRUE(summoned().empty());

    // Tier 3, row 3: a Beholder commander for the druid's owner.
    bool beholder = false;
    for (u32 seed = 1; seed <= 400 && !beholder; seed++) {
        clear();
        RANDOMIZE(seed);
        if (peekrand(17) != 3) continue;
        const i32 b = druidsummoning(cnr, 3);
        ASSERT_GE(b, 0);
        EXPECT_STREQ(monname(unit[b].mnr), "Beholder");
        EXPECT_GE(unit2com(b), 0);
        EXPECT_EQ(unit[b].owner, P);
        beholder = true;
    }
    EXPECT_TRUE(beholder);
}

}  // namespace
