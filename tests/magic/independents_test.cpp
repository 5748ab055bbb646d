// The independents and the special players: summon strings placed on squares, the wandering of
// independent armies by their terrain tastes over months of a fixed-seed world, the strength limit
// of a step, and the Inferno's and Hades' turns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/random.h"
#include "magic/independents.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/creation.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/square.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/worldevents.h"
#include "world/worldfixture.h"
#include "worldgen/plane.h"
#include "worldgen/worldmaker.h"

namespace {

i32 living(i32 owner) {
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++) n += unit[u].hp > 0 && unit[u].owner == owner;
    return n;
}

struct IndepTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        fixteams();
        addtestplane("Orvande", 12, 10, 0);
        RANDOMIZE(4711);
    }
};

// The month's generation at one site the independents hold: how often it breeds over sixty months,
// for whom, and what. A site owned by a player, off the main world where that counts, or of a barren terrain never
// breeds.
TEST_F(IndepTest, SitesBreedByTheirTableEachMonth) {
    addtestplane("Agartha", 6, 6, 0);
    struct Case {
        const char* what;
        i32 terrain, plane, owner, eviltimes;
        i32 minmonths, maxmonths;  // of 60 months with newcomers
        i32 breeder;               // their owner
        std::vector<const char*> kinds;
    };
    const Case cases[] = {
        {"brigands in evil times", 125, 0, 16, 1, 60, 60, 16, {"Brigand", "Scout"}},
        {"brigands in other times", 125, 0, 16, 0, 2, 20, 16, {"Brigand", "Scout"}},
        {"a lair a player holds", 125, 0, 3, 1, 0, 0, 16, {}},
        {"a graveyard", 16, 0, 16, 0, 2, 20, 16, {"Dispossessed Spirit", "Soulless", "Ghoul"}},
        {"a graveyard under the world", 16, 1, 16, 0, 0, 0, 16, {}},
        {"a bottomless pit", 205, 0, 16, 0, 18, 42, 18,
         {"Giant Mantis", "Disease Demon", "Devil", "Fiend of Darkness", "Lesser Demon", "Serpent Fiend",
          "Giant Scorpion", "Scorpion"}},
        {"a plain", 0, 0, 16, 0, 0, 0, 16, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const i32 x = plane[k.plane].x + 2, y = 2;
        i32 months = 0;
        for (u32 m = 0; m < 60; m++) {
            resetunits();
            std::memset(armyhere, 0, sizeof armyhere);
            for (i32 sx = 0; sx < worldxsize; sx++)
                for (i32 sy = 0; sy < worldysize; sy++) {
                    square[sx][sy].tnr = 0;
                    square[sx][sy].owner = -1;
                }
            square[x][y].tnr = static_cast<i16>(k.terrain);
            putsquareowner(x, y, k.owner);
            event_eviltimes = k.eviltimes;
            RANDOMIZE(100 + m);
            independentgeneration();
            i32 made = 0;
            for (i32 u = 0; u <= lastunit(); u++) {
                if (unit[u].hp <= 0) continue;
                made++;
                EXPECT_EQ(unit[u].owner, k.breeder);
                EXPECT_LE(std::abs(unit[u].x - x), 1) << "at or next to the site";
                EXPECT_LE(std::abs(unit[u].y - y), 1);
                bool listed = false;
                for (const char* kind : k.kinds) listed = listed || strcmp(monname(unit[u].mnr), kind) == 0;
                EXPECT_TRUE(listed) << monname(unit[u].mnr);
            }
            months += made > 0;
        }
        EXPECT_GE(months, k.minmonths);
        EXPECT_LE(months, k.maxmonths);
    }
    event_eviltimes = 0;
}

TEST_F(IndepTest, SummonStringsPlaceTheirParts) {
    struct cas {
        const char* text;
        i32 coms;      // commanders made
        i32 min, max;  // units placed, commanders included
    };
    const cas cases[] = {
        {"c*Captain & 1d4*Pikeneer", 1, 2, 5},
        {"3*Wolf", 0, 3, 3},
        {"12*Deer", 0, 12, 12},
        {"1d6+1*Deer", 0, 2, 7},
        {"2d4*Wolf & Bear", 0, 3, 9},
        {"2*Wolf & 3*No Such Beast & 1*Bear", 0, 3, 3},  // an unknown part is skipped
        {"x7y*Wolf", 0, 1, 1},                           // an unknown count counts 1
    };
    for (const cas& c : cases) {
        SCOPED_TRACE(c.text);
        resetunits();
        const i32 n = popstring(16, 5, 5, c.text);
        EXPECT_GE(n, c.min);
        EXPECT_LE(n, c.max);
        EXPECT_EQ(living(16), n);
        EXPECT_EQ(nbrofcommanders(16), c.coms);
        EXPECT_EQ(countunits(16, 5, 5), n);
    }
    // The units of a commander part follow it.
    resetunits();
    popstring(16, 4, 4, "c*Captain & 3*Pikeneer");
    i32 followers = 0;
    for (i32 u = 0; u <= lastunit(); u++) followers += unit[u].hp > 0 && unit[u].following >= 0;
    EXPECT_EQ(followers, 3);
    EXPECT_EQ(popstring(-1, 4, 4, "3*Wolf"), 0);
}

TEST_F(IndepTest, SitesPlaceOnlyAwayFromTheEdgeAndOnFreeLand) {
    struct cas {
        const char* what;
        i32 x, y;
        i32 owner;   // of the square
        i32 expect;  // units placed at or next to it
    };
    const cas cases[] = {
        {"inland", 5, 5, 16, 3},   {"edge column", 0, 5, 16, 0},    {"last column", 11, 5, 16, 0},
        {"edge row", 5, 0, 16, 0}, {"held by a human", 5, 5, 0, 0}, {"held by the placer", 5, 5, 18, 3},
    };
    for (const cas& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        recalcarmyhere();
        square[c.x][c.y].owner = static_cast<i8>(c.owner);
        sitepop(18, c.x, c.y, "3*Wolf");
        EXPECT_EQ(living(18), c.expect);
        for (i32 u = 0; u <= lastunit(); u++) {
            if (unit[u].hp <= 0) continue;
            EXPECT_LE(std::abs(unit[u].x - c.x), 1);
            EXPECT_LE(std::abs(unit[u].y - c.y), 1);
        }
        square[c.x][c.y].owner = 16;
    }
    EXPECT_EQ(changeloyalty(5, 5, 18, -1), 0);
}

TEST_F(IndepTest, AnArmyNeverStepsOntoOneThreeTimesStronger) {
    // A walking type: it tries to move in three turns of four.
    const i32 bear = monname2nbr("Bear", 0);
    ASSERT_GE(bear, 0);
    const i32 archer = monname2nbr("Archer", 0);
    ASSERT_GE(archer, 0);
    struct cas {
        const char* what;
        i32 guards;     // units of a human player on every neighbour
        bool archers;   // the guards are archers in a castle, else bears in the open
        bool moves;     // the lone bear moves at least once in 60 turns
    };
    // The strengths weighed are whole armies': a lone beast counts for less than its own
    // strength, archers behind walls for more.
    const cas cases[] = {{"free", 0, false, true},
                         {"walled in by bears", 30, false, false},
                         {"castles held by archers", 2, true, false}};
    for (const cas& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        const i32 d = newunit(5, 5, 16, -1, bear);
        for (i32 dx = -1; dx <= 1; dx++)
            for (i32 dy = -1; dy <= 1; dy++)
                if (dx || dy) {
                    square[5 + dx][5 + dy].tnr = static_cast<i16>(c.archers ? 22 : 0);  // Castle or plain
                    for (i32 k = 0; k < c.guards; k++) newunit(5 + dx, 5 + dy, 0, -1, c.archers ? archer : bear);
                }
        recalcarmyhere();
        i32 moves = 0;
        for (i32 turn = 0; turn < 60; turn++) {
            moveallindependents(16);
            if (unit[d].x != 5 || unit[d].y != 5) {
                moves++;
                unit[d].x = unit[d].y = 5;
                recalcarmyhere();
            }
        }
        EXPECT_EQ(moves > 0, c.moves) << moves;
        if (c.moves) {
            // A walking lead tries in three turns of four; most tries find a step on open plain.
            EXPECT_GT(moves, 25);
            EXPECT_LT(moves, 55);
        }
    }
}

TEST_F(IndepTest, AnArmyMovesOnceATurn) {
    // A row of open plain: an army moved east is not moved again when the scan reaches it.
    resetunits();
    const i32 wolf = monname2nbr("Wolf", 0);
    for (i32 k = 0; k < 20; k++) newunit(2, 2 + (k % 6), 16, -1, wolf);
    recalcarmyhere();
    for (i32 turn = 0; turn < 20; turn++) {
        std::vector<std::pair<i32, i32>> before;
        for (i32 u = 0; u <= lastunit(); u++) before.push_back({unit[u].x, unit[u].y});
        moveallindependents(16);
        for (i32 u = 0; u <= lastunit(); u++) {
            EXPECT_LE(std::abs(unit[u].x - before[u].first), 1);
            EXPECT_LE(std::abs(unit[u].y - before[u].second), 1);
        }
    }
}

// Months of a fixed-seed world: forest lovers gather in forests, nobody walks into the sea.
TEST(IndependentWorld, WanderByTerrainTastesOverMonths) {
    static madeworld m;
    makeworld(m, 40, 30, 3, 2024);
    resetunits();
    for (int p = 0; p < MAXPLAYERS; p++) cult[p].team = -1;
    fixteams();
    // A type that loves forests and walks on land.
    i32 lover = -1;
    for (i32 mnr = 0; mnr <= highestmonster && lover < 0; mnr++) {
        const u64 mt = (static_cast<u64>(mondata[mnr].mt[0]) << 32) | mondata[mnr].mt[1];
        if (((mt >> 23) & 1) && !(mt & (MT_AQUATIC | MT_IMMOBILE | MT_FLYING | MT_AMPHIBIOUS)) && !((mt >> 35) & 1) &&
            mondata[mnr].hp > 0)
            lover = mnr;
    }
    ASSERT_GE(lover, 0) << "no monster type loves forests";
    RANDOMIZE(99);
    const planerec& pl = plane[0];
    std::vector<i32> placed;
    for (i32 x = pl.x + 2; x < pl.x + pl.w - 2; x += 4)
        for (i32 y = 2; y < pl.h - 2; y += 4)
            if (!sea(x, y) && !(getterrspec(x, y) & TF_FOREST)) placed.push_back(newunit(x, y, 16, -1, lover));
    ASSERT_GT(placed.size(), 20u);
    recalcarmyhere();
    auto inforest = [&] {
        i32 n = 0;
        for (i32 u : placed) n += lovesterrain(u, unit[u].x, unit[u].y);
        return n;
    };
    EXPECT_EQ(inforest(), 0);
    i32 steps = 0;
    for (i32 month = 0; month < 24; month++) {
        std::vector<std::pair<i32, i32>> before;
        for (i32 u : placed) before.push_back({unit[u].x, unit[u].y});
        moveallindependents(16);
        for (size_t i = 0; i < placed.size(); i++) {
            const unitrec& r = unit[placed[i]];
            steps += r.x != before[i].first || r.y != before[i].second;
            EXPECT_FALSE(sea(r.x, r.y)) << "walked into the sea at " << r.x << "," << r.y;
            EXPECT_EQ(coord2plane(r.x, r.y), 0);
        }
    }
    EXPECT_GT(steps, static_cast<i32>(placed.size()) * 6) << "the armies wander";
    // Forest is a minority of the land: most forest lovers now stand in one.
    i32 land = 0, forest = 0;
    for (i32 x = pl.x; x < pl.x + pl.w; x++)
        for (i32 y = 0; y < pl.h; y++)
            if (!sea(x, y)) land++, forest += (getterrspec(x, y) & TF_FOREST) != 0;
    const double share = static_cast<double>(forest) / land;
    EXPECT_GT(static_cast<double>(inforest()) / placed.size(), share + 0.15) << "forest share of the land " << share;

    // The special players take their turns on this world.
    i32 citx = -1;
    const planerec& inf = plane[2];
    for (i32 x = inf.x; x < inf.x + inf.w && citx < 0; x++)
        for (i32 y = 0; y < inf.h; y++)
            if (getterrspec(x, y) & TF_CITADEL) {
                citx = x;
                break;
            }
    ASSERT_GE(citx, 0) << "the Inferno has citadels";
    {
        // Every Inferno citadel held by the Inferno with a crowd of sinners: one of them breeds.
        const i32 sinner = monname2nbr("Sinner", 0);
        for (i32 x = inf.x; x < inf.x + inf.w; x++)
            for (i32 y = 0; y < inf.h; y++)
                if (getterrspec(x, y) & TF_CITADEL) {
                    square[x][y].owner = 20;
                    for (i32 k = 0; k < 45; k++) newunit(x, y, 20, -1, sinner);
                }
        recalcarmyhere();
        infernoactive = 1;
        const i32 before = living(20);
        runinfernoplayer(20);
        EXPECT_GT(nbrofcommanders(20), 0) << "sinners became a devil army";
        EXPECT_NE(living(20), before);
    }
    runhadesplayer(19);  // no monument: the spirits only wander
}

TEST_F(IndepTest, TheInfernoSleepsWithoutPortalsOrHeldCitadels) {
    infernoactive = 0;
    runinfernoplayer(20);
    EXPECT_EQ(infernoactive, 0);
    EXPECT_EQ(living(20), 0);
}

}  // namespace
