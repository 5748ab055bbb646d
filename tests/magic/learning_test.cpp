// Ritual learning: the start rituals of commanders of each school level, learning with a level,
// the teach-next chain, the top-up and mastery.
#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "magic/castcheck.h"
#include "magic/learning.h"
#include "magic/ritual.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/rulesfixture.h"

namespace {

// Owns the commanders built in these tests; SetUp sets its controller entry to 0.
constexpr i32 P = 1;

// The base world is set up first, then the ritual table is filled, since the tests read ritual[]
// directly as well as through the learning calls. Reseeding before each test makes the random
// picks repeat, whatever ran earlier.
struct LearningTest : RulesFixture {
    void SetUp() override {
        RulesFixture::SetUp();
        initrituals();
        controller[P] = 0;
        RANDOMIZE(4242);
    }
    i32 commander(std::initializer_list<monfxpair> fx) { return addleader(addtype("Scholar", 10, 0, 0, fx), P, 2, 2); }
    // The list ends at the first entry below 1, so writing 0 to the first slot empties it. A set
    // drops duplicates, so a ritual stored twice would make it smaller than the count
    // getstartrituals returns.
    static std::set<i32> known(i32 cnr) {
        std::set<i32> s;
        for (i16 r : com[cnr].rituals) {
            if (r < 1) break;
            s.insert(r);
        }
        return s;
    }
};

// A new commander of school level L knows: every learnable mastery and with-level ritual of its
// school up to L, then one random ritual of each level 1..L (less the quota the with-level rituals
// took), and nothing of another school or a higher level.
TEST_F(LearningTest, CommandersOfEachSchoolLevelKnowTheirStartRituals) {
    struct cs {
        i32 school, level;
    };
    const cs cases[] = {{501, 1}, {501, 2}, {501, 3}, {505, 1}, {505, 2}, {505, 3},
                        {511, 1}, {511, 2}, {511, 3}, {526, 1}, {526, 2}, {526, 3}};
    for (const cs& c : cases) {
        SCOPED_TRACE(testing::Message() << "school " << c.school << " level " << c.level);
        const i32 cnr = commander({{c.school, c.level}});
        const i32 learned = getstartrituals(cnr);
        const std::set<i32> k = known(cnr);
        EXPECT_EQ(learned, static_cast<i32>(k.size()));
        // Indexed by ritual level, so slot 0 takes no part in the quota check below. Mastery
        // rituals go into neither count and so use up no quota.
        i32 drawn[4] = {0, 0, 0, 0}, withlevel[4] = {0, 0, 0, 0};
        for (i32 r : k) {
            EXPECT_EQ(ritual[r].school, c.school) << ritual[r].name;
            EXPECT_LE(ritual[r].level, c.level) << ritual[r].name;
            EXPECT_FALSE(ritual[r].flags & ritflag_norandom) << ritual[r].name;
            if (ritual[r].flags & ritflag_withlevel) withlevel[ritual[r].level]++;
            if (!(ritual[r].flags & (ritflag_withlevel | ritflag_mastery))) drawn[ritual[r].level]++;
        }
        for (i32 r = 1; r <= highestritual; r++) {
            const ritualrec& rec = ritual[r];
            if (rec.school != c.school || rec.level > c.level || (rec.flags & ritflag_norandom)) continue;
            // A ritual that canlearnrit refuses to this commander is passed over, so its absence
            // is no failure.
            if ((rec.flags & (ritflag_mastery | ritflag_withlevel)) && canlearnrit(cnr, r)) {
                EXPECT_TRUE(k.count(r)) << rec.name << " comes with the level";
            }
        }
        for (i32 l = 1; l <= 3; l++) {
            const i32 quota = l <= c.level ? 1 : 0;
            // For a level 2 commander with one with-level ritual of level 1 and none of level 2,
            // this expects max(0, 1 - 1) = 0 drawn at level 1, 1 at level 2 and 0 at level 3,
            // where the quota is 0.
            EXPECT_EQ(drawn[l], std::max(0, quota - withlevel[l])) << "level " << l;
        }
    }
}

TEST_F(LearningTest, KnowingAllRitualsLearnsTheWholeSchool) {
    const i32 cnr = commander({{501, 3}, {fx_knowsallrituals, -1}});
    getstartrituals(cnr);
    const std::set<i32> k = known(cnr);
    i32 learnable = 0;
    for (i32 r = 1; r <= highestritual; r++)
        if (ritual[r].school == 501 && !(ritual[r].flags & ritflag_norandom) && canlearnrit(cnr, r)) {
            learnable++;
            // The known list has 32 slots, so a learnable ritual may be missing only when the list
            // is full.
            EXPECT_TRUE(k.count(r) || k.size() == 32) << ritual[r].name;
        }
    // Makes sure the loop tested something: with no learnable ritual it would pass without a
    // single check.
    EXPECT_GT(learnable, 10);
}

TEST_F(LearningTest, LevellingUpTeachesTheLevelAndItsChain) {
    // Enchantment 511 level 3: a random pick of "Create Home Portal" also teaches "Create Portal".
    const i32 cnr = commander({{511, 3}});
    // The pick is random, so it is repeated up to 40 times until ritual 57 turns up. Emptying the
    // list before each try leaves just the last try's rituals for the checks that follow.
    for (i32 t = 0; t < 40 && !knowsrit(cnr, 57); t++) {
        com[cnr].rituals[0] = 0;
        leveluprituals(cnr, 511, 3);
    }
    ASSERT_EQ(knowsrit(cnr, 57), 1);
    EXPECT_EQ(knowsrit(cnr, 58), 1) << "the teach-next chain";
    // Ritual 58 is exempt from the level check because it comes by the chain and not by the draw.
    for (i32 r : known(cnr)) EXPECT_TRUE(ritual[r].level == 3 || r == 58) << ritual[r].name;

    // Every candidate known: 10,000 draws and nothing more.
    const i32 full = commander({{526, 1}});
    for (i32 r = 1; r <= highestritual; r++)
        if (ritual[r].school == 526 && ritual[r].level == 1) addknownrit(full, r);
    const size_t before = known(full).size();
    leveluprituals(full, 526, 1);
    EXPECT_EQ(known(full).size(), before);
    // Level 0 has to leave the list alone too.
    leveluprituals(full, 526, 0);
    EXPECT_EQ(known(full).size(), before);
}

TEST_F(LearningTest, TheKnownListTakesThirtyTwo) {
    const i32 cnr = commander({{501, 1}});
    // Numbers 100 to 131 fill the 32 slots exactly. 131 is therefore the last one stored, and 200
    // is refused without pushing out an older entry.
    for (i32 i = 0; i < 32; i++) EXPECT_EQ(addknownrit(cnr, 100 + i), 1);
    EXPECT_EQ(addknownrit(cnr, 200), 0);
    EXPECT_EQ(knowsrit(cnr, 131), 1);
    EXPECT_EQ(knowsrit(cnr, 200), 0);
    EXPECT_EQ(addknownrit(-1, 5), 0);
    EXPECT_EQ(getrandomknownrit(cnr, 501, -1) < 0, true) << "none of 100..131 is a necromancy ritual";
}

TEST_F(LearningTest, MasteryTurnsTheTypeAndTopsUpTheRituals) {
    const i32 base = addtype("Adept", 10, 0, 0, {{501, 1}, {fx_masteryshift, 1}});
    // Must be registered straight after "Adept": the mastery shift of 1 leads from a type to the
    // one behind it.
    const i32 next = addtype("Master", 20, 0, 0, {{501, 2}, {505, 1}});
    const i32 cnr = addleader(base, P, 2, 2);
    const i32 u = com[cnr].unr;
    EXPECT_EQ(performmastery(u), 1);
    EXPECT_EQ(unit[u].mnr, next);
    // The unit had 10 hit points as an Adept, so 20 shows that it took over those of the new type.
    EXPECT_EQ(unit[u].hp, 20);
    EXPECT_GE(getrandomknownrit(cnr, 505, -1), 1) << "the new school's rituals";
    // "Master" has no mastery shift, so a second call returns 0 and leaves the type as it is.
    EXPECT_EQ(performmastery(u), 0) << "the master has no further form";
    EXPECT_EQ(unit[u].mnr, next);
    EXPECT_EQ(performmastery(-1), 0);
}

}  // namespace
