// Raising the dead of the caster's square: which corpses rise as what, the summoning they are
// handed to, the caster's insanity, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "world/deadgems.h"
#include "world/raising.h"
#include "world/rulehooks.h"
#include "world/unitfixture.h"
#include "world/draws.h"

namespace {

// One call caught by the hooks below. Calls through summonstr carry their amounts inside the text,
// so n stays 0 for them.
struct summoned {
    std::string what;  // the summon string, or the type name of a summoning
    i32 unr, chance, n;
};
// At namespace scope because the hook lambdas capture nothing and still need a place to record
// their calls.
std::vector<summoned> calls;

// Puts one caster of player 3 on (4, 4) and swaps the summoning hooks for recorders, so the tests
// see what would be summoned without any unit being made.
struct RaisingTest : UnitFixture {
    worldhooks saved;
    i32 necro = 0, caster = 0, cnr = 0;
    void SetUp() override {
        UnitFixture::SetUp();
        // A copy of the whole hook table, taken before anything is replaced; TearDown puts it back
        // so the recorders do not leak into other tests.
        saved = worldhook;
        // The list outlives a single test, so the calls of an earlier one have to go.
        calls.clear();
        // The arguments that are the same for each raising are checked here, and only those that
        // vary are recorded.
        worldhook.summonstr = [](i32 unr, i32 pct, const char* text, i32 chance, i32 scale, i32 add, i32 fail) {
            EXPECT_EQ(pct, 100);
            EXPECT_EQ(scale, 100);
            EXPECT_EQ(add, 0);
            EXPECT_EQ(fail, 16);
            calls.push_back({text, unr, chance, 0});
        };
        worldhook.summoning = [](i32 unr, const char* name, i32 chance, i32 n) {
            calls.push_back({name, unr, chance, n});
        };
        worldhook.sendalteredsquaretoserver = nullptr;
        necro = addtype("Necromancer");
        caster = addunit(necro, 3, 4, 4);
        cnr = addcommander(caster, "Morbus");
    }
    void TearDown() override {
        worldhook = saved;
        UnitFixture::TearDown();
    }
    // Sets the count on the caster's square rather than adding to it, so a loop can start each
    // round from known corpses.
    void corpses(i32 kind, i32 n) { square[4][4].dead[kind] = static_cast<i16>(n); }
};

// With at most one corpse of a kind the outcome does not hang on the draws, so no seed is set and
// the text can be compared word for word, zero terms included.
TEST_F(RaisingTest, TheDeadRiseAsTheTermsOfTheirSquareSay) {
    struct Case {
        i32 terrain, human, small;
        const char* text;  // the summon string handed over
        i32 raised;
    } cases[] = {
        // One human corpse: no Longdead is drawn (GFARAND(1) = 0), so one Soulless rises.
        {TERR_PLAIN, 1, 0, "0*Longdead & 1*Soulless & 0*Little Longdead & 0*Little Soulless", 1},
        {TERR_PLAIN, 0, 1, "0*Longdead & 0*Soulless & 0*Little Longdead & 1*Little Soulless", 1},
        // Pyramids and the Sphinx raise no Soulless.
        {TERR_PYRAMIDS, 1, 0, "1*Longdead & 0*Soulless & 0*Little Longdead & 0*Little Soulless", 1},
        {TERR_SPHINX, 1, 1, "1*Longdead & 0*Soulless & 0*Little Longdead & 1*Little Soulless", 2},
    };
    for (const Case& c : cases) {
        calls.clear();
        square[4][4].tnr = static_cast<i16>(c.terrain);
        corpses(DEAD_HUMAN, c.human);
        corpses(DEAD_SMALL, c.small);
        // Insanity adds up over rituals, so it is cleared to measure this one alone.
        com[cnr].insanity = 0;
        EXPECT_EQ(raisedead(cnr), c.raised) << c.text;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].what, c.text);
        EXPECT_EQ(calls[0].unr, caster);
        EXPECT_EQ(calls[0].chance, 997);
        // Each raised body is taken off the square, whichever of the two kinds it came from.
        EXPECT_EQ(getdead(4, 4, DEAD_HUMAN) + getdead(4, 4, DEAD_SMALL), c.human + c.small - c.raised);
        // isqrt(n) + 3 and a half die of 2 * isqrt(n): 5 or more for one or two corpses.
        EXPECT_GE(com[cnr].insanity, 5) << c.text;
    }
}

// Here the split between Longdead and Soulless is random, so the checks are on sums and limits
// that hold for each seed.
TEST_F(RaisingTest, ManyCorpsesRiseInPartsThatAddUp) {
    for (u32 seed = 1; seed <= 40; seed++) {
        calls.clear();
        corpses(DEAD_HUMAN, 12);
        corpses(DEAD_SMALL, 5);
        corpses(DEAD_ANIMAL, 3);
        com[cnr].insanity = 0;
        RANDOMIZE(seed);
        i32 n = raisedead(cnr);
        ASSERT_EQ(calls.size(), 1u);
        i32 a, b, c, d;
        // Reads the four amounts back out of the summon string. Fewer than four matches would
        // leave some of them unset, hence the ASSERT.
        ASSERT_EQ(sscanf(calls[0].what.c_str(), "%d*Longdead & %d*Soulless & %d*Little Longdead & %d*Little Soulless",
                         &a, &b, &c, &d),
                  4);
        EXPECT_EQ(n, a + b + c + d);
        EXPECT_GE(b, 1);  // some of a kind that has corpses always rise as Soulless
        EXPECT_GE(d, 1);
        // Longdead and Soulless share the human corpses, and the two little kinds share the small
        // ones, so each pair is limited by its own stock.
        EXPECT_LE(a + b, 12);
        EXPECT_LE(c + d, 5);
        EXPECT_EQ(getdead(4, 4, DEAD_HUMAN), 12 - a - b);
        EXPECT_EQ(getdead(4, 4, DEAD_SMALL), 5 - c - d);
        EXPECT_EQ(getdead(4, 4, DEAD_ANIMAL), 3);  // animals are not raised by this ritual
        EXPECT_GE(com[cnr].insanity, 1 + 2 * 1 + 3);
    }
}

// The limits fit (n + 1) / 2 plus a draw below n / 2: 7 corpses give 4 + 0..2, so 4 to 6, and 9
// give 5 + 0..3, so 5 to 8. Two corpses leave a draw of 0 only, so exactly one rises.
TEST_F(RaisingTest, AnimalsRiseAtLeastHalf) {
    struct Case {
        i32 animals, beasts;
        i32 lowa, higha, lowb, highb;
    } cases[] = {
        {7, 0, 4, 6, 0, 0},  // GFARAND(3) + 4
        {1, 0, 1, 1, 0, 0},  // one corpse always rises, without a draw
        {0, 2, 0, 0, 1, 1},
        {4, 9, 2, 3, 5, 8},
    };
    for (const Case& c : cases) {
        for (u32 seed = 1; seed <= 12; seed++) {
            calls.clear();
            corpses(DEAD_ANIMAL, c.animals);
            corpses(DEAD_BEAST, c.beasts);
            // Bait of the wrong kind, which has to be untouched at the end of the round.
            corpses(DEAD_HUMAN, 4);
            com[cnr].insanity = 0;
            RANDOMIZE(seed);
            i32 n = raiseanimals(cnr);
            // The raised are worked out from the corpses left behind, independently of the return
            // value and of the recorded calls.
            i32 a = c.animals - getdead(4, 4, DEAD_ANIMAL), b = c.beasts - getdead(4, 4, DEAD_BEAST);
            EXPECT_EQ(n, a + b);
            EXPECT_GE(a, c.lowa) << c.animals;
            EXPECT_LE(a, c.higha) << c.animals;
            EXPECT_GE(b, c.lowb) << c.beasts;
            EXPECT_LE(b, c.highb) << c.beasts;
            // Animals are handed over before beasts, and a kind of which none rise causes no call
            // at all.
            std::vector<summoned> want;
            if (a > 0) want.push_back({"Longdead Animal", caster, 997, a});
            if (b > 0) want.push_back({"Longdead Beast", caster, 997, b});
            // Has to hold before the loop indexes both lists.
            ASSERT_EQ(calls.size(), want.size());
            for (size_t i = 0; i < want.size(); i++) {
                EXPECT_EQ(calls[i].what, want[i].what);
                EXPECT_EQ(calls[i].n, want[i].n);
                EXPECT_EQ(calls[i].chance, 997);
                EXPECT_EQ(calls[i].unr, caster);
            }
            EXPECT_EQ(getdead(4, 4, DEAD_HUMAN), 4);
            // A half die of half the raised (none for one) and 4.
            EXPECT_GE(com[cnr].insanity, (a + b) / 2 >= 1 ? 5 : 4);
            // With one raised, half of it is 0 and both limits meet at 4. With six, half is 3 and
            // the limits are 5 and 16.
            EXPECT_LE(com[cnr].insanity, (a + b) / 2 >= 1 ? 4 + 2 * (a + b) : 4);
        }
    }
}

TEST_F(RaisingTest, NothingRisesWithoutCorpsesOrWithoutACaster) {
    // Four broken casters follow the valid one: a unit without an owner, a unit off the map, a
    // commander without a unit, and numbers outside the commander table.
    i32 orphan = addunit(necro, 3, 4, 4);
    i32 nobody = addcommander(orphan, "Nobody's");
    unit[orphan].owner = -1;
    i32 away = addcommander(addunit(necro, 3, -1, -1), "Away");
    i32 bodiless = addcommander(addunit(necro, 3, 4, 4), "Bodiless");
    com[bodiless].unr = -1;
    corpses(DEAD_HUMAN, 3);
    corpses(DEAD_ANIMAL, 3);
    struct Case {
        // highestcommander is read after all the commanders are made, so adding 1 points just past
        // the last.
        i32 cnr, result;
    } refused[] = {{-1, -1}, {highestcommander + 1, -1}, {nobody, -1}, {away, -1}, {bodiless, -1}};
    for (auto fn : {raisedead, raiseanimals})
        for (const Case& c : refused) {
            // A refusal has to come before the first draw, or a useless order would change the
            // random numbers that follow.
            randstate before = saverand();
            EXPECT_EQ(fn(c.cnr), c.result) << c.cnr;
            EXPECT_EQ(drawssince(before), 0);
        }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(getdead(4, 4, DEAD_HUMAN), 3);
    // A square without the right corpses: 0, no draw, no summoning, no insanity.
    corpses(DEAD_HUMAN, 0);
    corpses(DEAD_SMALL, 0);
    // Saved once for both rituals; setting corpses in between draws nothing.
    randstate before = saverand();
    EXPECT_EQ(raisedead(cnr), 0);
    corpses(DEAD_ANIMAL, 0);
    corpses(DEAD_BEAST, 0);
    corpses(DEAD_HUMAN, 5);
    EXPECT_EQ(raiseanimals(cnr), 0);
    EXPECT_EQ(drawssince(before), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(com[cnr].insanity, 0);
}

}  // namespace
