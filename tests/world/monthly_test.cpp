// The monthly unit effects on a tiny world: each effect family in its place in the sequence, with
// the table generator's draws read ahead so every case knows which way its dice fall.
#include <gtest/gtest.h>

#include <functional>

#include "base/random.h"
#include "world/draws.h"
#include "world/deadgems.h"
#include "world/followers.h"
#include "world/monthly.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "world/unitfx.h"

namespace {

// The k-th draw from now of GFARAND(n), the generator left where it was.
i32 ahead(i32 k, i32 n) {
    randstate s = saverand();
    for (i32 i = 0; i < k; i++) randdraw();
    i32 v = GFARAND(n);
    randtabpos = s.pos;
    randshift = s.shift;
    randxor = s.x;
    return v;
}

// Seeds the table generator with the first seed from 1 whose coming draws pass the test.
void seedwhere(const std::function<bool()>& ok) {
    for (u32 seed = 1; seed < 100000; seed++) {
        RANDOMIZE(seed);
        if (ok()) return;
    }
    FAIL() << "no seed found";
}

struct MonthlyTest : RulesFixture {};

// A plain unit draws twice each month (corpse eating and ruin); the cases below add theirs.
TEST_F(MonthlyTest, HealingByKindAndDisease) {
    struct Case {
        const char* what;
        u64 res;
        u64 aff;
        i32 hp;
        i32 hadesplane;  // 1: the unit stands in Hades
        i32 firstdraw;   // -1 any, 0: the first draw below 50, 1: not below 50
        i32 expected;
    } cases[] = {
        {"a plain unit heals a tenth, rounded up", 0, 0, 3, 0, -1, 4},
        {"a fast healer heals half", RES_FASTHEAL, 0, 3, 0, -1, 8},
        {"a regenerator is restored", RES_REGENERATION, 0, 3, 0, -1, 10},
        {"a unit that never heals stays", RES_NEVERHEALS, 0, 3, 0, -1, 3},
        {"hit points above the maximum fall to it", 0, 0, 14, 0, -1, 10},
        {"diseased: no healing, and half the time a point lost", 0, AFF_DISEASE, 3, 0, 0, 2},
        {"diseased, the other half: no loss", 0, AFF_DISEASE, 3, 0, 1, 3},
        {"diseased undead lose nothing and do not heal", RES_UNDEAD, AFF_DISEASE, 3, 0, 0, 3},
        {"a diseased regenerator is restored", RES_REGENERATION, AFF_DISEASE, 3, 0, 0, 10},
        {"in Hades the living do not heal and may wither", 0, 0, 3, 1, 0, 2},
        {"in Hades, the other half", 0, 0, 3, 1, 1, 3},
        {"the undead heal in Hades", RES_UNDEAD, 0, 3, 1, -1, 4},
    };
    addtestplane("Agartha", 3, 3);
    addtestplane("Inferno", 3, 3);
    addtestplane("Hades", 3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        i32 t = addtype("Patient", 10, c.res);
        i32 x = c.hadesplane ? plane[PLANE_HADES].x + 1 : 1;
        i32 u = addunit(t, 0, x, 1);
        unit[u].hp = static_cast<i16>(c.hp);
        unit[u].aff = c.aff;
        if (c.firstdraw >= 0) seedwhere([&] { return (ahead(0, 100) < 50) == (c.firstdraw == 0); });
        monthlyuniteffects(0);
        EXPECT_EQ(unit[u].hp, c.expected);
        if (c.res & RES_REGENERATION) {
            EXPECT_EQ(unit[u].aff & AFF_DISEASE, 0u) << "a regenerator is cured";
        }
    }
}

TEST_F(MonthlyTest, MadnessComesWithInsanityAndTemporaryInsanityPasses) {
    i32 t = addtype("Madman");
    i32 c = addleader(t, 0, 1, 1);
    i32 u = com[c].unr;
    for (i32 seed = 1; seed <= 40; seed++) {
        RANDOMIZE(static_cast<u32>(seed));
        com[c].insanity = 95;
        unit[u].aff = 0;
        bool fit = 95 > ahead(0, 100);
        monthlyuniteffects(0);
        EXPECT_EQ((unit[u].aff & AFF_INSANEFIT) != 0, fit) << seed;
        EXPECT_EQ(com[c].insanity, 94) << "95 always exceeds die(5) + 85";
    }
    i32 w = addunit(t, 0, 2, 2);
    for (i32 seed = 1; seed <= 40; seed++) {
        RANDOMIZE(static_cast<u32>(seed));
        unit[w].aff = AFF_INSANITY;
        com[c].insanity = 0;
        // The commander draws first (its fit), then die(5); the lone unit's draw comes after both
        // units' corpse and ruin draws: commander 4 draws (fit, die, corpse, ruin).
        bool ends = ahead(4, 100) < 25;
        monthlyuniteffects(0);
        EXPECT_EQ((unit[w].aff & AFF_INSANITY) == 0, ends) << seed;
        EXPECT_EQ((unit[w].aff & AFF_INSANEFIT) != 0, !ends) << seed;
    }
}

TEST_F(MonthlyTest, GainInsanityKeepsItsBounds) {
    struct Case {
        i32 before, resist, n, after, result;
    } cases[] = {
        {50, 0, 10, 60, 10},       {95, 0, 10, 100, 10}, {50, 3, 2, 50, 0}, {50, 3, 5, 52, 2},
        {51, 0, -9998, 25, -9998}, {5, 0, -10, 0, -10},  {5, 4, -3, 2, -3},
    };
    for (const Case& k : cases) {
        resetunits();
        i32 t = addtype("Thinker", 10, 0, 0, {{fx_insanityresistance, k.resist}});
        i32 c = addleader(t, 0, 1, 1);
        com[c].insanity = static_cast<i16>(k.before);
        EXPECT_EQ(gaininsanity(com[c].unr, k.n), k.result) << k.before << " " << k.n;
        EXPECT_EQ(com[c].insanity, k.after) << k.before << " " << k.n;
    }
    i32 lone = addunit(addtype("Nobody"), 0);
    EXPECT_EQ(gaininsanity(lone, 10), 0);
    EXPECT_EQ(gaininsanity(-1, 10), 0);
    i32 golem = addtype("Golem");
    mondata[golem].mor = 99;
    i32 g = addleader(golem, 0, 2, 2);
    EXPECT_EQ(gaininsanity(com[g].unr, 10), 0);
    EXPECT_EQ(com[g].insanity, 0);
}

TEST_F(MonthlyTest, ShapesFollowLandAndSeaAndTemporaryFormsEnd) {
    // Record w is the water form (+1 on land), w + 1 the land form (-1 at sea); f + 1 is a
    // temporary form of f.
    i32 w = addtype("Siren", 10, 0, 0, {{fx_landshape, 1}});
    i32 l = addtype("Siren", 6, 0, 0, {{fx_watershape, -1}});
    i32 f = addtype("Druid", 8);
    i32 bear = addtype("Bear form", 20, 0, 0, {{fx_tempform, 1}});
    (void)f;
    square[3][3].tnr = TERR_SEA;
    i32 a = addunit(w, 0, 1, 1);
    shapeshiftunit(a);
    EXPECT_EQ(unit[a].mnr, l) << "on land the water form takes its land shape";
    EXPECT_EQ(unit[a].hp, 6) << "hit points capped at the new form's maximum";
    unit[a].x = 3;
    unit[a].y = 3;
    shapeshiftunit(a);
    EXPECT_EQ(unit[a].mnr, w) << "at sea the land form takes its water shape";
    shapeshiftunit(a);
    EXPECT_EQ(unit[a].mnr, w) << "the water form stays at sea";
    i32 b = addunit(bear, 0, 1, 1);
    shapeshiftunit(b);
    EXPECT_EQ(unit[b].mnr, bear - 1);
    EXPECT_EQ(unit[b].hp, 8);
}

TEST_F(MonthlyTest, MeltingHurtsOffTheSnowAndDoublesInTheDesert) {
    struct Case {
        const char* what;
        i32 terrain;
        i32 ground;
        i32 hp;
        i32 expected;  // before healing: a tenth of 10 heals 1 afterwards when alive
    } cases[] = {
        {"on plain: 3 damage, then healing", TERR_PLAIN, 0, 10, 8},
        {"in the desert: doubled", TERR_DESERT, 3, 10, 5},
        {"on snow: nothing", TERR_PLAIN, 6, 5, 6},
        {"melted away: dead, and the regeneration of later steps does not bring it back", TERR_PLAIN, 0, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        square[1][1].tnr = static_cast<i16>(c.terrain);
        square[1][1].ground = static_cast<i16>(c.ground);
        i32 t = addtype("Snowman", 10, c.hp == 3 ? RES_REGENERATION : 0, 0, {{fx_melts, 3}});
        i32 u = addunit(t, 0, 1, 1);
        unit[u].hp = static_cast<i16>(c.hp);
        monthlyuniteffects(0);
        if (c.expected < 0)
            EXPECT_LE(unit[u].hp, 0);
        else
            EXPECT_EQ(unit[u].hp, c.expected);
    }
}

TEST_F(MonthlyTest, GrowthComesWithAgeWithinItsWindow) {
    i32 young = addtype("Young Dvala", 10, 0, 0, {{fx_growthage, 20}});
    i32 grown = addtype("Dvala", 30);
    for (i32 seed = 1; seed <= 30; seed++) {
        resetunits();
        messages.clear();
        i32 c = addleader(young, 0, 1, 1);
        i32 u = com[c].unr;
        setufx(u, fx_age, 18);
        RANDOMIZE(static_cast<u32>(seed));
        // A commander draws its fit and die(5) first.
        bool grows = 20 + ahead(2, 3) - 1 <= 19;
        monthlyuniteffects(0);
        EXPECT_EQ(unit[u].mnr, grows ? grown : young) << seed;
        EXPECT_EQ(getufx(u, fx_age), grows ? 0 : 19);
        if (grows) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].title, "Growth");
            EXPECT_EQ(messages[0].text, "Cmdr has grown into a Dvala");
        }
    }
    resetunits();
    i32 v = addunit(young, 0, 1, 1);
    setufx(v, fx_age, 16);
    monthlyuniteffects(0);
    EXPECT_EQ(unit[v].mnr, young) << "age 17: too young whatever the die";
    setufx(v, fx_age, 20);
    monthlyuniteffects(0);
    EXPECT_EQ(unit[v].mnr, grown) << "age 21: grown whatever the die";
}

TEST_F(MonthlyTest, BreedingAndCorpsesBringNewUnitsAndHitPoints) {
    i32 mother = addtype("Brood mother", 10, 0, 0, {{fx_spawnpercent, 150}});
    i32 child = addtype("Brood spawn", 3);
    i32 c = addleader(mother, 0, 1, 1);
    RANDOMIZE(7);
    // Commander draws: fit, die(5), then the spawn draw.
    i32 n = (150 + ahead(2, 100)) / 100;
    monthlyuniteffects(0);
    EXPECT_EQ(countfollowers(c, "Brood spawn"), n);
    EXPECT_GE(n, 1);
    EXPECT_EQ(countmonsters2(1, 1, child, 0), n);
    EXPECT_EQ(armyhere[1][1], 1 + n) << "the square is recounted";

    resetunits();
    // The end of the month cuts hit points to the maximum unless the type keeps them above it.
    i32 ghoul = addtype("Ghoul", 10, 0, 0, {{fx_absorbdead, 2}, {fx_nohpcap, 1}});
    i32 g = addunit(ghoul, 0, 2, 2);
    square[2][2].dead[DEAD_HUMAN] = 3;
    monthlyuniteffects(0);
    EXPECT_EQ(unit[g].hp, 16) << "3 per corpse, above the maximum";
    EXPECT_EQ(getdead(2, 2, -1), 1);
    monthlyuniteffects(0);
    EXPECT_EQ(unit[g].hp, 13) << "healing caps it at 10 the next month, then the last corpse adds 3";
    EXPECT_EQ(getdead(2, 2, -1), 0);
}

TEST_F(MonthlyTest, AHaterNeverKillsItselfButKillsItsTeamMates) {
    i32 hater = addtype("Berserk", 10, 0, 0, {{fx_hates, 7}, {fx_kind, 7}});
    i32 kin = addtype("Kin", 10, 0, 0, {{fx_kind, 7}});
    i32 matekilled = 0;
    for (i32 seed = 1; seed <= 300; seed++) {
        resetunits();
        messages.clear();
        i32 u = addunit(hater, 0, 1, 1);
        i32 w = addunit(kin, 0, 1, 1);
        i32 alone = addunit(hater, 0, 4, 4);
        RANDOMIZE(static_cast<u32>(seed));
        monthlyuniteffects(0);
        EXPECT_GT(unit[u].hp, 0) << seed;
        EXPECT_GT(unit[alone].hp, 0) << seed;
        if (unit[w].hp <= 0) {
            matekilled++;
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].title, "Internal Strife");
            EXPECT_EQ(messages[0].text, "A Berserk got angry at a Kin and killed it.");
        }
    }
    EXPECT_GE(matekilled, 5) << "about one month in twenty";
}

TEST_F(MonthlyTest, TrainersTeachAndTitheCollectorsBlessAndExperienceGrows) {
    i32 trainer = addtype("Drillmaster", 10, 0, 0, {{fx_armytrainer, 5}, {fx_tithecollector, 1}});
    i32 recruit = addtype("Recruit");
    square[1][1].tnr = TERR_FARM;
    i32 a = addunit(trainer, 0, 1, 1);
    i32 b = addunit(recruit, 0, 1, 1);
    i32 other = addunit(recruit, 1, 1, 1);
    monthlyuniteffects(0);
    EXPECT_EQ(unit[a].xp, 1);
    EXPECT_EQ(unit[b].xp, 6) << "5 from the trainer and 1 of its own month";
    EXPECT_EQ(unit[other].xp, 0) << "another player's unit is not trained nor touched";
    EXPECT_EQ(getsquarespec(1, 1) & SPEC_BLESSED, terrisblessable(TERR_FARM) ? SPEC_BLESSED : 0u);
}

TEST_F(MonthlyTest, EveryUnitDrawsForCorpsesAndRuinAndNothingRunsForNoPlayer) {
    i32 t = addtype("Peasant");
    for (i32 i = 0; i < 5; i++) addunit(t, 0, 1, 1);
    randstate s = saverand();
    monthlyuniteffects(0);
    EXPECT_EQ(drawssince(s), 10);
    s = saverand();
    monthlyuniteffects(-1);
    monthlyuniteffects(3);
    EXPECT_EQ(drawssince(s), 0);
}

}  // namespace
