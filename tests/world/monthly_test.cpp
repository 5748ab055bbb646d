// The monthly unit effects on a tiny world: each effect family in its place in the sequence, with
// the table generator's draws read ahead so every case knows which way its dice fall.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "base/random.h"
#include "world/draws.h"
#include "world/deadgems.h"
#include "world/followers.h"
#include "world/monthly.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "world/unitfx.h"
#include "world/army.h"
#include "world/income.h"
#include "world/names.h"
#include "world/terrreq.h"
#include "world/terrain.h"

namespace {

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

// The units that joined commander c this month, by type name.
std::map<std::string, i32> joined(i32 c, i32 except) {
    std::map<std::string, i32> out;
    for (i32 u = 0; u <= highestunit; u++)
        if (u != except && unit[u].hp > 0 && unit[u].following == c) out[monname(unit[u].mnr)]++;
    return out;
}

// A terrain that meets the requirement "fortified citadel" and is not the King's Castle.
i32 fortifiedcitadel() {
    for (i32 t = 1; t <= highestterr; t++) {
        if (t == TERR_KINGSCASTLE) continue;
        square[9][9].tnr = static_cast<i16>(t);
        if (terrreqok(-9, 9, 9)) return t;
    }
    return -1;
}

// Castle guards and swamp spawn: which kinds join the unit's commander, how many, and where none
// do. Over forty seeds every kind of the list turns up, so a name the monster table lacks fails.
TEST_F(MonthlyTest, GuardsAndSpawnJoinTheCommanderByTerrain) {
    const std::set<std::string> guards = {"Halberdier", "Archer", "Pikeneer", "Crossbowman", "Tower Guard"};
    const std::set<std::string> spawn = {"Hydra Hatchling", "Marsh Worm", "Doppel Spawn", "Swamp Monster"};
    const std::set<std::string> none;
    const i32 citadel = fortifiedcitadel();
    ASSERT_GE(citadel, 0);
    struct Case {
        const char* what;
        monfxpair fx;
        i32 terrain, owner;
        const std::set<std::string>* kinds;
        i32 most;  // most units joining in one month (Tower Guards: 3 at the King's Castle)
    } cases[] = {
        {"guards at the King's Castle", {fx_castleguards, 1}, TERR_KINGSCASTLE, 0, &guards, 3},
        {"one guard at a fortified citadel", {fx_castleguards, 1}, citadel, 4, &guards, 1},
        {"no guards in the open", {fx_castleguards, 1}, TERR_FOREST, 0, &none, 0},
        {"no guards for the independents", {fx_castleguards, 1}, TERR_KINGSCASTLE, 16, &none, 0},
        {"one of the swamp's spawn", {fx_spawnmonsters, 1}, TERR_FOREST, 0, &spawn, 1},
        {"spawn only for the value 1", {fx_spawnmonsters, 2}, TERR_FOREST, 0, &none, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::set<std::string> seen;
        const i32 t = addtype("Castellan", 10, 0, 0, {k.fx});
        for (u32 seed = 1; seed <= 40; seed++) {
            resetunits();
            square[3][3].tnr = static_cast<i16>(k.terrain);
            i32 c = addleader(t, k.owner, 3, 3);
            RANDOMIZE(seed);
            monthlyuniteffects(k.owner);
            i32 n = 0;
            for (const auto& [name, count] : joined(c, com[c].unr)) {
                EXPECT_TRUE(k.kinds->count(name)) << name;
                seen.insert(name);
                n += count;
                EXPECT_LE(count, name == "Tower Guard" ? k.most : std::min(k.most, 2)) << name;
            }
            EXPECT_EQ(n > 0, k.most > 0);
        }
        EXPECT_EQ(seen, *k.kinds);
    }
}

// The long dead rise from the corpses of their square, each kind at most a half die of the power,
// and the corpses they rose from are gone.
TEST_F(MonthlyTest, TheLongDeadRiseFromTheCorpsesOfTheirSquare) {
    struct Case {
        i32 power, human, small;
    } cases[] = {{3, 2, 5}, {1, 4, 4}, {6, 0, 3}, {6, 3, 0}, {4, 0, 0}};
    for (const Case& k : cases) {
        const i32 t = addtype("Necromancer", 10, 0, 0, {{fx_raiselongdead, static_cast<i16>(k.power)}});
        for (u32 seed = 1; seed <= 10; seed++) {
            SCOPED_TRACE(testing::Message() << k.power << " " << k.human << " " << k.small << " seed " << seed);
            resetunits();
            square[3][3].dead[DEAD_HUMAN] = static_cast<i16>(k.human);
            square[3][3].dead[DEAD_SMALL] = static_cast<i16>(k.small);
            i32 c = addleader(t, 0, 3, 3);
            RANDOMIZE(seed);
            monthlyuniteffects(0);
            auto risen = joined(c, com[c].unr);
            i32 a = risen["Longdead"], b = risen["Little Longdead"];
            EXPECT_EQ(getdead(3, 3, DEAD_HUMAN), k.human - a);
            EXPECT_EQ(getdead(3, 3, DEAD_SMALL), k.small - b);
            EXPECT_EQ(a > 0, k.human > 0) << "a half die is at least 1";
            EXPECT_EQ(b > 0, k.small > 0);
            EXPECT_LE(a, k.human);
            EXPECT_LE(b, k.small);
        }
    }
}

// A commander with the gathering power takes in the player's sacred units standing free on its
// square; no one else is moved, and a gatherer that follows another gathers nobody.
TEST_F(MonthlyTest, SacredUnitsGatherToTheirCommander) {
    i32 gatherer = addtype("Abbot", 10, 0, 0, {{fx_gathersacred, 1}});
    i32 monk = addtype("Monk", 10, RES_SACRED);
    i32 layman = addtype("Layman");
    i32 c = addleader(gatherer, 0, 3, 3);
    struct Case {
        const char* what;
        i32 unr;
        bool gathered;
    };
    i32 other = addleader(layman, 0, 3, 3);
    const Case cases[] = {
        {"a free sacred unit", addunit(monk, 0, 3, 3), true},
        {"a free layman", addunit(layman, 0, 3, 3), false},
        {"a sacred unit of another player", addunit(monk, 1, 3, 3), false},
        {"a sacred unit elsewhere", addunit(monk, 0, 4, 3), false},
        {"a sacred commander", com[addleader(monk, 0, 3, 3)].unr, false},
        {"a sacred unit following another", addfollower(monk, other), false},
    };
    monthlyuniteffects(0);
    for (const Case& k : cases) EXPECT_EQ(unit[k.unr].following == c, k.gathered) << k.what;
    // A gatherer that follows another commander gathers nobody.
    i32 loose = addunit(monk, 0, 3, 3);
    unit[com[c].unr].following = other;
    monthlyuniteffects(0);
    EXPECT_EQ(unit[loose].following, -1);
}

TEST_F(MonthlyTest, RuinFallsOnSettlementsThatHaveARuinForm) {
    struct Case {
        i32 terrain, power, expected;
    } cases[] = {
        {TERR_CASTLE, 100, TERR_OLDCASTLERUIN},  // 100 beats every draw
        {TERR_CASTLE, 0, TERR_CASTLE},
        {TERR_FOREST, 100, TERR_FOREST},  // no ruin form
    };
    for (const Case& k : cases) {
        resetunits();
        square[3][3].tnr = static_cast<i16>(k.terrain);
        addunit(addtype("Wrecker", 10, 0, 0, {{fx_ruinsettlement, static_cast<i16>(k.power)}}), 0, 3, 3);
        monthlyuniteffects(0);
        EXPECT_EQ(getterrain(3, 3), k.expected) << k.terrain << " " << k.power;
    }
}

// The Inferno's gatherers take sinners from settlements, leave them on a destroyed gateway until
// enough stand there to restore it, and deliver them to the citadels of the Inferno.
TEST_F(MonthlyTest, TheInfernoGathersSinnersAndRestoresItsGateway) {
    addtestplane("Agartha", 4, 4);
    addtestplane("Inferno", 6, 6);
    const i32 ix = plane[PLANE_INFERNO].x;
    for (i32 x = ix; x < ix + 6; x++)
        for (i32 y = 0; y < 6; y++) square[x][y].tnr = TERR_FROZENWASTE;
    const i32 devil = addtype("Soul Taker", 10, 0, 0, {{fx_sinnergatherer, 10}});
    const i32 sinner = monname2nbr("Sinner", 0);
    ASSERT_GE(sinner, 0);
    auto sinners = [&](i32 c) { return countfollowers(c, "Sinner"); };

    // A settlement gives up some sinners and shrinks.
    square[3][3].tnr = TERR_TOWN;
    i32 c = addleader(devil, PLAYER_INFERNO, 3, 3);
    monthlyuniteffects(PLAYER_INFERNO);
    EXPECT_GE(sinners(c), 1);
    EXPECT_LE(sinners(c), 10 + terr_sacr(PLAYER_INFERNO, 3, 3) + 100);
    EXPECT_NE(getterrain(3, 3), TERR_TOWN);

    // On a destroyed gateway they stop following and stay.
    resetunits();
    square[3][3].tnr = TERR_DESTROYEDGATEWAY;
    c = addleader(devil, PLAYER_INFERNO, 3, 3);
    for (i32 i = 0; i < 3; i++) addfollower(sinner, c);
    monthlyuniteffects(PLAYER_INFERNO);
    EXPECT_EQ(sinners(c), 0);
    EXPECT_EQ(countmonsters(3, 3, "Sinner"), 3);
    EXPECT_EQ(getterrain(3, 3), TERR_DESTROYEDGATEWAY);
    EXPECT_TRUE(messages.empty());

    // With 99 there, they are sacrificed and the gateway opens, with its other end in the Inferno;
    // those beyond the 99 stay.
    for (i32 i = 0; i < 97; i++) addunit(sinner, PLAYER_INFERNO, 3, 3);
    addfollower(sinner, c);
    monthlyuniteffects(PLAYER_INFERNO);
    EXPECT_EQ(countmonsters(3, 3, "Sinner"), 3 + 97 + 1 - 99);
    EXPECT_EQ(getterrain(3, 3), TERR_GATEWAYTOINFERNO);
    const i32 n = square[3][3].portal;
    EXPECT_GE(n, 1000);
    EXPECT_LT(n, 11000);
    i32 ends = 0;
    for (i32 x = ix; x < ix + 6; x++)
        for (i32 y = 0; y < 6; y++)
            if (getterrain(x, y) == TERR_GATEWAYTOORVANDE && square[x][y].portal == n) ends++;
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "World News");
    EXPECT_EQ(messages[0].text,
              "Infernal forces has managed to restore the gateway to Inferno by sacrificing a huge number of sinners "
              "there. Orvande risks getting overrun by devils and demons if this gateway isn't closed once again.");

    // In the Inferno a citadel takes them in.
    i32 citadel = -1;
    for (i32 t = 1; t <= highestterr && citadel < 0; t++)
        if (terrdata[t].flags & TF_CITADEL) citadel = t;
    ASSERT_GE(citadel, 0);
    resetunits();
    square[ix + 2][2].tnr = static_cast<i16>(citadel);
    c = addleader(devil, PLAYER_INFERNO, ix + 2, 2);
    for (i32 i = 0; i < 4; i++) addfollower(sinner, c);
    monthlyuniteffects(PLAYER_INFERNO);
    EXPECT_EQ(sinners(c), 0);
}

// The heart of the forest conquers up to three unguarded forests near it for its player (it
// defends them now; a forest yields nothing a player could own, so the owner stays).
TEST_F(MonthlyTest, AForestHeartTakesNearbyForests) {
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) {
            square[x][y].tnr = TERR_FOREST;
            square[x][y].owner = 16;
        }
    const i32 guard = addtype("Guard");
    const i32 heart = addtype("Heart of the Forest", 10, 0, 0, {{fx_forestheart, 1}});
    i32 took = 0;
    for (u32 seed = 1; seed <= 10; seed++) {
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) {
                square[x][y].owner = x == 6 && y == 5 ? 1 : 16;
                square[x][y].defender = -1;
            }
        resetunits();
        addunit(guard, 1, 6, 5);
        calcarmyhere(6, 5);
        addunit(heart, 2, 5, 5);
        RANDOMIZE(seed);
        monthlyuniteffects(2);
        i32 owned = 0;
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) owned += square[x][y].defender == 2;
        EXPECT_GE(owned, 1);
        EXPECT_LE(owned, 3);
        EXPECT_EQ(square[6][5].owner, 1) << "a guarded forest is not taken";
        EXPECT_NE(square[6][5].defender, 2);
        took += owned;
    }
    EXPECT_GT(took, 10);
}

}  // namespace
