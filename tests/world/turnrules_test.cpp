// Terrain change by temperature and during play, forest fires, terrain hazards and drowning, and
// spies and scouts, each on a tiny fixture world.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "world/ground.h"
#include "world/draws.h"
#include "world/fires.h"
#include "world/hazards.h"
#include "world/knownby.h"
#include "world/rulesfixture.h"
#include "world/spies.h"
#include "world/square.h"
#include "world/terrainchange.h"

namespace {

// The tests write terrain, burn states, temperatures and units straight into the global world
// arrays, run one turn rule and read the arrays back. Random rules are pinned by choosing a seed,
// by counting draws, or by running many seeds and checking bounds. Strikes and drownings reach the
// units through worldhook, so some tests put a recorder there and compare who was hit and in which
// order. Unit records and the per-square army counts are separate: after placing units, a test
// recounts the squares before it calls a rule that goes by those counts. The season is global too,
// and the tests that change it set it back to 0 at the end.
struct TurnRulesTest : RulesFixture {};

TEST_F(TurnRulesTest, TemperatureFreezesThawsAndDries) {
    struct Case {
        const char* what;
        i32 terrain, ground, temp;
        // The value -1 marks a row where chance plays no part: the seed search is skipped and the
        // generator stays as it is.
        i32 draw;  // 0: the draws win (lowest), 99: the first loses, 50: the first loses and the second wins
        i32 newterrain, newground;
        i32 draws;  // of the rule (a new terrain draws its gems too)
    } cases[] = {
        {"a lake at 0 freezes", TERR_LAKE, 0, 0, -1, TERR_FROZENLAKE, 0, 0},
        {"the other lake row freezes to its own row", TERR_LAKE2, 0, -20, -1, TERR_FROZENLAKE2, 0, 0},
        {"a river at 0 freezes", TERR_RIVER, 0, 0, -1, TERR_FROZENRIVER, 0, 0},
        {"a frozen lake at 1 thaws", TERR_FROZENLAKE, 0, 1, -1, TERR_LAKE, 0, 0},
        {"a frozen river thaws back", TERR_FROZENRIVER, 0, 30, -1, TERR_RIVER, 0, 0},
        {"a plain at 70 that wins becomes savanna", TERR_PLAIN, 0, 70, 0, TERR_SAVANNA, 2, 1},
        {"a plain at 70 that loses stays", TERR_PLAIN, 0, 70, 99, TERR_PLAIN, 0, 1},
        {"a plain at 80 becomes desert with sand", TERR_PLAIN, 0, 80, 0, TERR_DESERT, 3, 1},
        {"a forest at 80 becomes savanna, the ground sand", TERR_FOREST, 0, 80, 0, TERR_SAVANNA, 3, 1},
        {"a hill keeps its terrain, its grass turns", TERR_HILLS, 0, 70, 0, TERR_HILLS, 2, 1},
        {"no grass, no ground change", TERR_HILLS, 4, 70, 0, TERR_HILLS, 4, 1},
        {"a plain at 150 turns to desert at once", TERR_PLAIN, 0, 150, 0, TERR_DESERT, 3, 1},
        {"mountains at 150 spared by the heat", TERR_MOUNTAINS, 0, 150, 0, TERR_MOUNTAINS, 0, 1},
        {"mountains at 150 out of the heat's draw: step b may still sand the grass", TERR_MOUNTAINS, 0, 150, 50,
         TERR_MOUNTAINS, 3, 2},
        {"a mild plain draws nothing", TERR_PLAIN, 0, 65, -1, TERR_PLAIN, 0, 0},
    };
    season = 1;  // autumn adds nothing to the base temperature
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetworld();
        addtestplane("Orvande", 1, 1, c.terrain);
        square[0][0].ground = static_cast<i16>(c.ground);
        square[0][0].basetemp = static_cast<i16>(c.temp);
        // Tries seeds from 1 up until the coming draws give the outcome the row asks for. ahead()
        // looks at a coming draw without using it up, so the rule then gets exactly the draws
        // inspected here. For a row with 50, the first draw must be 50 or more and the second
        // below 85.
        for (u32 seed = 1; c.draw >= 0; seed++) {
            RANDOMIZE(seed);
            if ((c.draw == 0 && ahead(0, 100) == 0 && ahead(1, 100) == 0) || (c.draw == 99 && ahead(0, 100) == 99) ||
                (c.draw == 50 && ahead(0, 100) >= 50 && ahead(1, 100) < 85))
                break;
        }
        // Saved after the seed search, so the count covers the draws of the rule alone.
        randstate s = saverand();
        tempchangeterrain();
        EXPECT_EQ(getterrain(0, 0), c.newterrain);
        EXPECT_EQ(getground(0, 0), c.newground);
        // Rows whose terrain changes skip the count, so their draws column is not compared with
        // anything.
        if (c.newterrain == c.terrain) {
            EXPECT_EQ(drawssince(s), c.draws);
        }
        // Only a change of terrain sets the mark. The hill whose ground goes from 0 to 2 keeps its
        // terrain and must stay unmarked.
        EXPECT_EQ((getsquarespec(0, 0) & SPEC_ALTERED) != 0, c.newterrain != c.terrain);
    }
    season = 0;
}

TEST_F(TurnRulesTest, TemperatureModifiersDecayByAThird) {
    // The pairs fit a cap at 100 either way, then two thirds rounded toward zero: 150 counts as
    // 100 and gives 200 / 3 = 66, -7 gives -14 / 3 = -4, and 1 gives 2 / 3 = 0, so small modifiers
    // do die out.
    const i32 cases[][2] = {{150, 66}, {100, 66}, {-7, -4}, {1, 0}, {-150, -66}, {0, 0}};
    for (const auto& c : cases) {
        square[3][3].tempmod = static_cast<i16>(c[0]);
        tempchangeterrain();
        EXPECT_EQ(square[3][3].tempmod, c[1]) << c[0];
    }
}

TEST_F(TurnRulesTest, AlterTerrainReseedsReownsAndMarks) {
    // A terrain number past the end of the table is refused: the square keeps its plain and gets
    // no mark.
    alterterrain(2, 2, highestterr + 1);
    EXPECT_EQ(getterrain(2, 2), TERR_PLAIN);
    EXPECT_EQ(getsquarespec(2, 2) & SPEC_ALTERED, 0u);
    // An owned farm turned into a pit goes to nobody, unless an army of an owner holds it.
    square[3][3].tnr = TERR_FARM;
    square[3][3].owner = 0;
    alterterrain(3, 3, TERR_PIT);
    EXPECT_EQ(getterrain(3, 3), TERR_PIT);
    EXPECT_EQ(getsquareowner(3, 3), PLAYER_INDEPENDENTS);
    EXPECT_NE(getsquarespec(3, 3) & SPEC_ALTERED, 0u);
}

TEST_F(TurnRulesTest, SpreadingATerrainWalksThroughWhatItTurnedAndGivesUpShutIn) {
    // From a square that is not t: that square changes at once, without a draw.
    randstate s = saverand();
    // The return value is the number of squares turned, which the later calls rely on to tell a
    // finished spread from one that gave up.
    EXPECT_EQ(alterterrains(5, 5, TERR_VOID, 1, 0), 1);
    EXPECT_EQ(getterrain(5, 5), TERR_VOID);
    EXPECT_EQ(drawssince(s), 0);
    // The next walks pass through the Void already laid and turn a neighbour.
    EXPECT_EQ(alterterrains(5, 5, TERR_VOID, 3, 0), 3);
    i32 voids = 0;
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) voids += getterrain(x, y) == TERR_VOID;
    // One square from the first call and three from the second; a walk that counted a square
    // already Void would leave fewer than 4.
    EXPECT_EQ(voids, 4);
    // A wide plane all of t: a walk may wander for a very long time; it stops at its bound.
    resetworld();
    // All squares are Void already, so a walk from the middle has nothing to turn and can end only
    // by its step limit. The result is then 0 although one square was asked for.
    addtestplane("Orvande", 400, 160, TERR_VOID);
    s = saverand();
    EXPECT_EQ(alterterrains(200, 80, TERR_VOID, 1, 0), 0);
    long draws = drawssince(s);
    EXPECT_GT(draws, 0);
    // Allows at most two draws for a step of the walk.
    EXPECT_LE(draws, 2L * ALTERWALK_MAXSTEPS);
    EXPECT_EQ(alterterrains(-1, 0, TERR_VOID, 5, 0), 0) << "no plane, no walk";
}

TEST_F(TurnRulesTest, ForestsWitherAndHeal) {
    const i32 cases[][2] = {{TERR_FOREST, TERR_DEADFOREST},
                            {TERR_BRIGANDLAIR, TERR_DEADFOREST},
                            {TERR_TROLLFOREST, TERR_DEADFOREST},
                            {TERR_ANCIENTTROLLFOREST, TERR_DEADFOREST},
                            {TERR_ANCIENTFOREST, TERR_SHADOWWOOD},
                            {TERR_JUNGLE, TERR_DESTROYEDJUNGLE},
                            {TERR_PLAIN, TERR_PLAIN}};
    for (const auto& c : cases) {
        square[1][1].tnr = static_cast<i16>(c[0]);
        witherwood(1, 1);
        EXPECT_EQ(getterrain(1, 1), c[1]) << c[0];
    }
    // The last case left a plain here, so this call only has to return; the terrain is set again
    // before the call whose result is checked.
    healforest(1, 1);
    square[1][1].tnr = TERR_DEADFOREST;
    healforest(1, 1);
    EXPECT_EQ(getterrain(1, 1), TERR_FOREST);
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].tnr = TERR_FOREST;
    // The diagonal neighbours lie at about 1.41 and fall inside 1.5, while squares two steps away
    // fall outside, which gives 3 x 3 = 9.
    witherwoodlarge(5, 5, 1.5f);
    i32 dead = 0;
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) dead += getterrain(x, y) == TERR_DEADFOREST;
    EXPECT_EQ(dead, 9) << "radius 1.5 reaches the 3 x 3 block only";
    witherwood(-1, 0);
}

TEST_F(TurnRulesTest, KnownNeighboursCountTheBlockOnTheMap) {
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].knownby[2] = 1;
    // The square itself counts. At the corner only x 0..1 and y 0..1 are on the map, giving 4,
    // against the full 9 in the open.
    EXPECT_EQ(knownnbors(2, 0, 0), 4);
    EXPECT_EQ(knownnbors(2, 5, 5), 9);
    EXPECT_EQ(knownnbors(3, 5, 5), 0);
    // A player number below zero is answered with 0 rather than used as an index into knownby.
    EXPECT_EQ(knownnbors(-1, 5, 5), 0);
}

TEST_F(TurnRulesTest, FiresSpreadBurnOutAndDieDown) {
    EXPECT_EQ(burnsquare(1, 1), 0) << "a plain does not burn";
    EXPECT_EQ(burnsquare(-1, 1), 0);
    square[2][2].tnr = TERR_SEA;
    EXPECT_EQ(burnsquare(2, 2), 0);
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].tnr = TERR_FOREST;
    ASSERT_EQ(burnsquare(5, 5), 1);
    EXPECT_EQ(square[5][5].burn, BURN_BURNING);
    EXPECT_NE(getsquarespec(5, 5) & SPEC_ALTERED, 0u);

    // Month by month the fire runs through its states; withered woods never burn again.
    bool spread = false, smouldered = false, out = false;
    // Spreading is a matter of chance, so the loop allows up to 40 months and stops as soon as a
    // second square has burned and some square has smouldered.
    for (i32 month = 0; month < 40; month++) {
        spreadallfires();
        for (i32 x = 0; x < 12; x++) {
            for (i32 y = 0; y < 10; y++) {
                i16 b = square[x][y].burn;
                // 100 is a burning wood and 10 a smouldering one. Any in-between value used while
                // the fires spread must be settled before spreadallfires returns, or the next
                // month would start from it.
                EXPECT_TRUE(b == 0 || b == 10 || b == 100) << "no fire is left half caught";
                // Square (5, 5) is left out because the test lit it itself; fire anywhere else
                // must have spread there.
                if (b == 100 && (x != 5 || y != 5)) spread = true;
                if (b == 10) {
                    smouldered = true;
                    EXPECT_EQ(getterrain(x, y), TERR_DEADFOREST);
                }
                if (b == 100) {
                    EXPECT_EQ(getterrain(x, y), TERR_FOREST) << "a withered wood cannot burn";
                }
            }
        }
        if (spread && smouldered) {
            out = true;
            break;
        }
    }
    EXPECT_TRUE(out);
    // The first square may or may not have burned out by now, and the check holds either way: a
    // wood still standing must accept fire, a withered one must refuse it.
    EXPECT_EQ(burnsquare(5, 5) == 0, getterrain(5, 5) == TERR_DEADFOREST);
}

TEST_F(TurnRulesTest, InWinterFiresDoNotSpreadButStillBurnOut) {
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].tnr = TERR_FOREST;
    season = 2;
    burnsquare(5, 5);
    // Runs until the single fire is out, with 30 months as the limit; the checks after the loop
    // fail if it is still burning or smouldering by then.
    for (i32 month = 0; month < 30 && square[5][5].burn != 0; month++) {
        spreadallfires();
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++)
                if (x != 5 || y != 5) {
                    EXPECT_EQ(square[x][y].burn, 0);
                }
    }
    EXPECT_EQ(square[5][5].burn, 0);
    EXPECT_EQ(getterrain(5, 5), TERR_DEADFOREST);
    season = 0;
}

// Replaces the weaponhit hook with a recorder that notes target, weapon and bonus and does no
// damage, so struck units keep their hit points and can be counted.
struct HazardTest : RulesFixture {
    struct strike {
        i32 target, weapon;
        i64 bonus;
    };
    // Static so that the hook's lambda, which captures nothing, can reach it. It therefore
    // outlives a single test and is cleared in SetUp.
    static inline std::vector<strike> strikes;
    void SetUp() override {
        RulesFixture::SetUp();
        strikes.clear();
        // Set after the base SetUp, so nothing done there can replace the recorder.
        worldhook.weaponhit = [](i32, i32 t, i32 w, i64 b) { strikes.push_back({t, w, b}); };
    }
};

TEST_F(HazardTest, EachTerrainStrikesWithItsStrength) {
    struct Case {
        const char* what;
        i32 terrain;
        i16 burn;
        u32 spec;
        // The value -1 means that no strike is expected.
        i32 weapon;
        i64 strength;
    } cases[] = {
        {"a burning forest", TERR_FOREST, 100, 0, WEAPON_TERRAINFIRE, 5},
        {"magma", TERR_MAGMA, 0, 0, WEAPON_TERRAINFIRE, 20},
        {"a magma river", TERR_MAGMARIVER, 0, 0, WEAPON_TERRAINFIRE, 20},
        {"flames", TERR_FLAMES, 0, 0, WEAPON_TERRAINFIRE, 40},
        {"miasma", TERR_PLAIN, 0, SPEC_HARMFUL, WEAPON_TERRAINPOISON, 5},
        {"a quiet plain", TERR_PLAIN, 0, 0, -1, 0},
    };
    i32 t = addtype("Soldier");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        strikes.clear();
        square[4][4].tnr = static_cast<i16>(c.terrain);
        square[4][4].burn = c.burn;
        square[4][4].spec = c.spec;
        // Player 0 has three units here: a leader, its follower and a second leader; player 1 has
        // one. Naming commander a must strike 2, naming no commander (-1) must strike 3, and
        // player 1's unit is left alone in both.
        i32 a = addleader(t, 0, 4, 4);
        i32 f = addfollower(t, a);
        i32 other = addleader(t, 0, 4, 4);
        addunit(t, 1, 4, 4);
        terraindamage(0, a, 4, 4);
        if (c.weapon < 0) {
            EXPECT_TRUE(strikes.empty());
            continue;
        }
        ASSERT_EQ(strikes.size(), 2u) << "the commander's army only";
        // addleader returns a commander number, so the struck unit is looked up through com;
        // addfollower returns the unit number itself.
        EXPECT_EQ(strikes[0].target, com[a].unr);
        EXPECT_EQ(strikes[1].target, f);
        EXPECT_EQ(strikes[0].weapon, c.weapon);
        EXPECT_EQ(strikes[0].bonus, c.strength);
        strikes.clear();
        terraindamage(0, -1, 4, 4);
        EXPECT_EQ(strikes.size(), 3u) << "all the player's units";
        (void)other;
    }
}

TEST_F(HazardTest, RunningWaterHurtsItsHatersAndTheVoidDrivesMad) {
    i32 vampire = addtype("Vampire", 200, 0, 0, {{fx_runningwater, 40}});
    square[4][4].tnr = TERR_BRIDGE;
    i32 v = addunit(vampire, 0, 4, 4);
    // Placing a unit writes only its record, so the square is recounted before the turn-start pass
    // looks at it.
    calcarmyhere(4, 4);
    damagefromfires(0);
    // The weaponhit recorder takes no hit points, so this loss shows that running water does its
    // harm by another way than a terrain weapon.
    EXPECT_LT(unit[v].hp, 200);
    // The lower bound is 200 - 195 = 5: room for a top roll of 39 five times over.
    EXPECT_GE(unit[v].hp, 200 - 39 * 5) << "an open-ended die of 40";

    square[6][6].tnr = TERR_VOID;
    i32 t = addtype("Wanderer");
    i32 c = addleader(t, 0, 6, 6);
    addfollower(t, c);
    randstate s = saverand();
    terraindamage(0, -1, 6, 6);
    // Leader and follower cost one draw apiece, although insanity is kept in the commander record
    // alone. Skipping the follower's draw would shift the random sequence for whatever comes
    // after.
    EXPECT_EQ(drawssince(s), 2) << "every marked unit draws its die";
    EXPECT_GE(com[c].insanity, 1);
    EXPECT_LE(com[c].insanity, 4);
}

TEST_F(HazardTest, ABattleSquareIsSparedAtTheTurnStartAndHeatWarmsTheSquare) {
    i32 t = addtype("Soldier");
    i32 stove = addtype("Salamander", 10, 0, 0, {{fx_heatsquare, 7}});
    square[4][4].tnr = TERR_MAGMA;
    addunit(t, 0, 4, 4);
    // Written by hand in place of a count. The soldier stands on magma, so without this mark it
    // would be struck.
    armyhere[4][4] = ARMYHERE_BATTLE;
    damagefromfires(0);
    EXPECT_TRUE(strikes.empty());
    addunit(stove, 0, 2, 2);
    addunit(stove, 0, 2, 2);
    terraindamage(0, -1, 2, 2);
    // The heat adds up over the units on the square: 2 x 7 = 14.
    EXPECT_EQ(square[2][2].tempmod, 14);
}

TEST_F(HazardTest, TheTurnStartStrikesWhatEverySquaresOwnScanStrikes) {
    i32 t = addtype("Soldier");
    i32 stove = addtype("Salamander", 10, 0, 0, {{fx_heatsquare, 3}});
    // Units are numbered in list order, 0 to 7, which is not the order of the squares: a scan by
    // rows reaches (7, 2) before (2, 3), so unit 5 comes before unit 3. A pass that simply ran
    // through the units by number would give another order. Square (2, 3) holds units of both
    // players, and those of player 1 must not be struck or give heat.
    struct spot {
        i32 x, y, terrain, owner, type;
    } spots[] = {
        {1, 1, TERR_FLAMES, 0, t}, {5, 1, TERR_PLAIN, 0, stove},  {2, 3, TERR_MAGMA, 1, t},
        {2, 3, TERR_MAGMA, 0, t},  {6, 6, TERR_PLAIN, 1, stove},  {7, 2, TERR_MAGMA, 0, stove},
        {3, 7, TERR_PLAIN, 0, t},  {1, 1, TERR_FLAMES, 0, stove},
    };
    // Both runs start from here. Emptying the units gives them the same numbers again, which makes
    // the target lists comparable, and the modifiers go back to 0 because heat is added to what is
    // there.
    auto build = [&] {
        resetunits();
        strikes.clear();
        for (const spot& p : spots) {
            square[p.x][p.y].tnr = static_cast<i16>(p.terrain);
            square[p.x][p.y].tempmod = 0;
            addunit(p.type, p.owner, p.x, p.y);
        }
        recalcarmyhere();
    };
    auto tempmods = [&] {
        std::vector<i32> v;
        for (const spot& p : spots) v.push_back(square[p.x][p.y].tempmod);
        return v;
    };
    auto targets = [&] {
        std::vector<std::pair<i32, i32>> v;
        for (const strike& k : strikes) v.emplace_back(k.target, k.weapon);
        return v;
    };
    build();
    // The reference run: one scan for each occupied square, row by row. The single turn-start pass
    // must match it in heat, in targets and in the order of the strikes.
    for (i32 y = 0; y < worldysize; y++)
        for (i32 x = 0; x < worldxsize; x++)
            if (getarmyhere(x, y) > 0) terraindamage(0, -1, x, y);
    // Copied out before the second build, which clears the strikes and the modifiers.
    const auto wantheat = tempmods();
    const auto wanthits = targets();
    ASSERT_GE(wanthits.size(), 3u) << "the flames and the magma strike";
    build();
    damagefromfires(0);
    EXPECT_EQ(tempmods(), wantheat);
    EXPECT_EQ(targets(), wanthits);
}

TEST_F(HazardTest, AUnitDrivenOntoALaterHazardAtTheTurnStartIsStruckThere) {
    i32 t = addtype("Soldier");
    square[1][1].tnr = TERR_FLAMES;
    square[6][6].tnr = TERR_MAGMA;
    i32 burnt = addunit(t, 0, 1, 1);
    i32 runner = addunit(t, 0, 3, 0);
    // Keeps the count at (6, 6) above zero from the start. The hook below moves the runner without
    // a recount, so the square counts as occupied only through this unit, which itself belongs to
    // another player and is not struck.
    addunit(t, 1, 6, 6);
    recalcarmyhere();
    // The first strike drives the other unit onto the magma further on.
    worldhook.weaponhit = [](i32, i32 target, i32 w, i64 b) {
        strikes.push_back({target, w, b});
        if (strikes.size() == 1) {
            for (i32 u = 0; u <= lastunit(); u++)
                if (unit[u].owner == 0 && unit[u].x == 3) unit[u].x = 6, unit[u].y = 6;
        }
    };
    damagefromfires(0);
    ASSERT_EQ(strikes.size(), 2u);
    EXPECT_EQ(strikes[0].target, burnt);
    EXPECT_EQ(strikes[1].target, runner);
    // 20 is the strength of magma, so the runner was struck for the square it was driven to.
    EXPECT_EQ(strikes[1].bonus, 20);
}

TEST_F(HazardTest, UnitsDrownWhereTheyCannotBreathe) {
    i32 walker = addtype("Walker");
    // Amphibious units live both in the sea and on land; adding the aquatic bit takes the land
    // away. That is why the newt survives in the sea and the fish dies at (5, 5).
    i32 fish = addtype("Fish", 10, 0, MT_AMPHIBIOUS | MT_AQUATIC);
    i32 newt = addtype("Newt", 10, 0, MT_AMPHIBIOUS);
    square[3][3].tnr = TERR_SEA;
    i32 a = addunit(walker, 0, 3, 3), b = addunit(walker, 0, 3, 3), c = addunit(walker, 1, 3, 3);
    i32 f = addunit(fish, 0, 3, 3), n = addunit(newt, 0, 3, 3);
    i32 stranded = addunit(fish, 2, 5, 5);
    square[7][7].tnr = TERR_VOID;
    i32 infish = addunit(fish, 2, 7, 7);
    recalcarmyhere();
    drowncheck();
    EXPECT_LE(unit[a].hp, 0);
    EXPECT_LE(unit[b].hp, 0);
    EXPECT_LE(unit[c].hp, 0);
    EXPECT_GT(unit[f].hp, 0);
    EXPECT_GT(unit[n].hp, 0);
    EXPECT_LE(unit[stranded].hp, 0) << "a fish on land drowns in the air";
    EXPECT_GT(unit[infish].hp, 0) << "the Void drowns nobody";
    // Only the fish and the newt are left, so drowncheck must recount a square after its deaths.
    EXPECT_EQ(getarmyhere(3, 3), 2);
    // Player 0 loses two walkers in the same sea and gets one notice with the number 2; player 1
    // gets one for its walker and player 2 one for the stranded fish.
    ASSERT_EQ(messages.size(), 3u) << "one notice per player and square";
    EXPECT_EQ(messages[0].to, 0);
    EXPECT_EQ(messages[0].title, "Unforeseen Casualties");
    EXPECT_EQ(messages[0].text, "2 units drowned in a Sea");
    EXPECT_EQ(messages[1].text, "1 units drowned in a Sea");
    EXPECT_EQ(messages[2].to, 2);
}

TEST_F(HazardTest, AUnitCarriedOutToSeaByADrowningDrownsThereToo) {
    i32 walker = addtype("Walker");
    square[1][1].tnr = TERR_SEA;
    square[6][6].tnr = TERR_SEA;
    i32 first = addunit(walker, 0, 1, 1);
    i32 carried = addunit(walker, 1, 3, 0);
    recalcarmyhere();
    static std::vector<i32> hits;
    hits.clear();
    // The first drowning carries the walker from the shore out onto the far sea.
    worldhook.hit = [](i32 u, i32 d) {
        hits.push_back(u);
        unit[u].hp = static_cast<i16>(unit[u].hp - d);
        if (hits.size() == 1)
            for (i32 v = 0; v <= lastunit(); v++)
                if (unit[v].x == 3) unit[v].x = 6, unit[v].y = 6;
        // Without the recount the far sea would still count as empty when drowncheck gets there.
        calcarmyhere(6, 6);
    };
    drowncheck();
    // Both drown once, in the order the squares are reached.
    EXPECT_EQ(hits, (std::vector<i32>{first, carried}));
}

TEST_F(HazardTest, HatersKillTheKindTheyHateButNeverThemselves) {
    // The hater is itself of the kind it hates, so nothing but the rule's own exception keeps it
    // from being its own victim, both beside the elf and alone at (5, 5).
    i32 hater = addtype("Orc", 10, 0, 0, {{fx_hates, 3}, {fx_kind, 3}});
    i32 elf = addtype("Elf", 10, 0, 0, {{fx_kind, 3}});
    i32 killed = 0;
    // Whether the hater kills is up to chance, so many seeds are run: survival of the haters must
    // hold in all of them, and at least 5 of the 200 must kill the elf.
    for (u32 seed = 1; seed <= 200; seed++) {
        resetunits();
        messages.clear();
        i32 h = addunit(hater, 0, 1, 1);
        i32 e = addunit(elf, 1, 1, 1);
        i32 alone = addunit(hater, 0, 5, 5);
        RANDOMIZE(seed);
        runhatreds();
        EXPECT_GT(unit[h].hp, 0);
        EXPECT_GT(unit[alone].hp, 0);
        if (unit[e].hp <= 0) {
            killed++;
            // Only the owner of the victim is told; the hater's owner gets no message.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].to, 1);
            EXPECT_EQ(messages[0].title, "Strife");
            EXPECT_EQ(messages[0].text, "A Elf got killed by an angry Orc");
        }
    }
    EXPECT_GE(killed, 5);
}

// Soldiers can fight and scouts are noncombatants, and this difference decides who catches whom.
// Square (4, 4) is marked as seen for players 0 to 3, so no test here fails for want of sight of
// the square.
struct SpyTest : RulesFixture {
    i32 soldier = 0, scout = 0;
    void SetUp() override {
        RulesFixture::SetUp();
        soldier = addtype("Soldier");
        scout = addtype("Scout", 5, RES_NONCOMBATANT);
        for (i32 p = 0; p < 4; p++) square[4][4].knownby[p] = KNOWN_SEEN;
    }
};

TEST_F(SpyTest, DefendersCatchTheScoutsTheySee) {
    struct Case {
        const char* what;
        bool defenderfights;
        bool stealthy;
        bool ally;
        bool killed;
    } cases[] = {
        {"a fighting defender kills a scout", true, false, false, true},
        {"scouts alone catch nobody", false, false, false, false},
        {"a stealthy scout unseen survives", true, true, false, false},
        {"the defender's team is safe", true, false, true, false},
    };
    i32 sneak = addtype("Sneak", 5, RES_NONCOMBATANT | RES_STEALTH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        messages.clear();
        cult[0].team = 1;
        // Equal team numbers make the two players allies, and the scout is then spared even by a
        // soldier.
        cult[1].team = c.ally ? 1 : 2;
        addunit(c.defenderfights ? soldier : scout, 0, 4, 4);
        i32 s = addunit(c.stealthy ? sneak : scout, 1, 4, 4);
        recalcarmyhere();
        // The recount must have made player 0 the defender, even where it has only a scout there;
        // otherwise a surviving intruder would prove nothing.
        ASSERT_EQ(square[4][4].defender, 0);
        findkillnoncombatants();
        EXPECT_EQ(unit[s].hp <= 0, c.killed);
        // A kill sends two messages, to the defender first and then to the scout's owner; a spared
        // scout sends none.
        EXPECT_EQ(messages.size(), c.killed ? 2u : 0u);
        if (c.killed) {
            EXPECT_EQ(messages[0].to, 0);
            EXPECT_EQ(messages[0].title, "Spy killed");
            EXPECT_EQ(messages[0].text, "A spying Scout was found and killed.");
            EXPECT_EQ(messages[1].to, 1);
            EXPECT_EQ(messages[1].title, "Unit killed");
            EXPECT_EQ(getarmyhere(4, 4), 1) << "the square is recounted";
        }
    }
}

TEST_F(SpyTest, TwoScoutsGiveOneMessageNamingTheLast) {
    i32 spy2 = addtype("Spy", 5, RES_NONCOMBATANT);
    addunit(soldier, 0, 4, 4);
    addunit(scout, 1, 4, 4);
    addunit(spy2, 2, 4, 4);
    recalcarmyhere();
    killnoncombatants(0, 4, 4, SPIES_MESSAGE);
    // Two intruders of different owners still give one pair of messages. The later one, player 2's
    // Spy, fills both texts, and player 1 gets no notice.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "A spying Spy was found and killed.");
    EXPECT_EQ(messages[1].to, 2);
    EXPECT_EQ(messages[1].text, "A Spy on scouting mission was found and killed.");
    // A square off the map must be turned away before it is used as an index.
    killnoncombatants(0, -1, 4, SPIES_MESSAGE);
}

}  // namespace
