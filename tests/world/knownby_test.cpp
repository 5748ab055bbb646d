// Knowledge of squares on fixture worlds: vision from owned squares and armies, the plane edges,
// team-mates, fading at the turn start, stealth, revealing the map, and the local update after a
// step giving what the whole-world update gives.
#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "world/army.h"
#include "world/knownby.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "world/team.h"
#include "worldgen/plane.h"

namespace {

struct KnowTest : RulesFixture {
    i32 foot = 0, scout = 0, sneak = 0, ghost = 0, senses = 0, spirit = 0;
    void SetUp() override {
        RulesFixture::SetUp();
        addtestplane("Agartha", 12, 10, TERR_PLAIN);
        foot = addtype("Footman");
        scout = addtype("Augur", 10, 0, 0, {{fx_farsight, 1}});
        sneak = addtype("Sneak", 10, RES_STEALTH);
        ghost = addtype("Shade", 10, RES_INVISIBLE);
        senses = addtype("Hound", 10, RES_ACUTESENSES);
        spirit = addtype("Seer", 10, RES_SPIRITSIGHT);
        for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].team = static_cast<i16>(100 + p);
        controller[0] = controller[1] = controller[2] = CONTROLLER_COMPUTER;
    }
    static std::vector<std::pair<i32, i32>> seen(i32 p) {
        std::vector<std::pair<i32, i32>> s;
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++)
                if (square[x][y].knownby[p] >= KNOWN_SEEN) s.push_back({x, y});
        return s;
    }
    i32 place(i32 type, i32 owner, i32 x, i32 y) {
        i32 u = addunit(type, owner, x, y);
        calcarmyhere(x, y);
        return u;
    }
};

struct VisionCase {
    const char* what;
    i32 terrain;
    bool owned, army, farsight;
    i32 x, y;
    i32 seencount;
};

TEST_F(KnowTest, VisionFromOwnedSquaresAndArmies) {
    const VisionCase cases[] = {
        {"owned plain shows its 3 x 3 block", TERR_PLAIN, true, false, false, 5, 5, 9},
        {"owned forest shows itself only", TERR_FOREST, true, false, false, 5, 5, 1},
        {"owned castle without an army: 3 x 3", 22, true, false, false, 5, 5, 9},
        {"owned castle with its owner's army: 5 x 5", 22, true, true, false, 5, 5, 25},
        {"an army on unowned plain: 3 x 3", TERR_PLAIN, false, true, false, 5, 5, 9},
        {"a scout on unowned plain: 5 x 5", TERR_PLAIN, false, true, true, 5, 5, 25},
        {"a scout in the corner of a plane", TERR_PLAIN, false, true, true, 0, 0, 9},
        {"on the left edge of Agartha nothing of Orvande shows", TERR_PLAIN, true, false, false, 12, 4, 6},
        {"an unowned square without army shows nothing", TERR_PLAIN, false, false, false, 5, 5, 0},
    };
    for (const VisionCase& k : cases) {
        resetterrain();
        resetunits();
        memset(armyhere, 0, sizeof armyhere);
        square[k.x][k.y].tnr = static_cast<i16>(k.terrain);
        if (k.owned) square[k.x][k.y].owner = 0;
        if (k.army) place(k.farsight ? scout : foot, 0, k.x, k.y);
        updateknownby(0);
        EXPECT_EQ(seen(0).size(), static_cast<size_t>(k.seencount)) << k.what;
        if (k.x == 12) {
            EXPECT_EQ(square[11][4].knownby[0], 0) << k.what;
        }
    }
}

TEST_F(KnowTest, TeamMatesSeeTogetherAndForgetAtTurnStart) {
    cult[1].team = cult[0].team = 7;
    place(foot, 1, 3, 3);
    updateknownby(0);
    // The team-mate's army shows its block to both members in the same update.
    EXPECT_EQ(square[3][3].knownby[0], KNOWN_SEEN);
    EXPECT_EQ(square[3][3].knownby[1], KNOWN_SEEN);
    EXPECT_EQ(square[3][3].knownby[2], 0);
    // Something only the team-mate saw last turn (a square now out of view).
    square[9][9].knownby[1] = KNOWN_SEEN;
    square[9][8].knownby[1] = KNOWN_SCRIED;
    // A square scried by player 0 that is in view is seen (2) again after the update.
    square[4][4].knownby[0] = KNOWN_SCRIED;
    setknownby(0);
    EXPECT_EQ(square[9][9].knownby[0], KNOWN_BEFORE);
    EXPECT_EQ(square[9][8].knownby[0], KNOWN_BEFORE);
    EXPECT_EQ(square[3][3].knownby[0], KNOWN_SEEN);
    EXPECT_EQ(square[4][4].knownby[0], KNOWN_SEEN);
    // A team-mate that is out of the game shares nothing.
    square[10][1].knownby[1] = KNOWN_SEEN;
    controller[1] = CONTROLLER_OUT;
    spreadknownby(0);
    EXPECT_EQ(square[10][1].knownby[0], 0);
}

TEST_F(KnowTest, ArmiesOfOthersAndBattles) {
    // A unit of player 0 standing with the defender of another team shows nothing, unless a battle
    // is due there.
    place(foot, 1, 6, 6);
    place(foot, 0, 6, 6);
    square[6][6].defender = 1;
    armyhere[6][6] = 2;
    updateknownby(0);
    EXPECT_EQ(square[6][6].knownby[0], 0);
    armyhere[6][6] = ARMYHERE_BATTLE;
    updateknownby(0);
    EXPECT_EQ(square[6][6].knownby[0], KNOWN_SEEN);
}

TEST_F(KnowTest, StealthAndScouts) {
    i32 s = place(sneak, 1, 5, 5), g = place(ghost, 1, 5, 5);
    square[5][5].knownby[0] = KNOWN_SEEN;
    // Seen square without a scout: neither shows; the owner always sees its own.
    EXPECT_EQ(canseeunitat(0, s, 5, 5), 0);
    EXPECT_EQ(canseeunitat(0, g, 5, 5), 0);
    EXPECT_EQ(canseeunitat(1, g, 9, 9), 1);
    EXPECT_EQ(canseearmy(0, 5, 5), 0);
    // Scried: both visible.
    square[5][5].knownby[0] = KNOWN_SCRIED;
    EXPECT_EQ(canseeunitat(0, s, 5, 5), 1);
    EXPECT_EQ(canseeunitat(0, g, 5, 5), 1);
    square[5][5].knownby[0] = KNOWN_SEEN;
    // Acute senses next door find the stealthy one but not the invisible one.
    place(senses, 0, 4, 5);
    square[4][5].defender = 0;
    EXPECT_EQ(canseeunitat(0, s, 5, 5), 1);
    EXPECT_EQ(canseeunitat(0, g, 5, 5), 0);
    EXPECT_EQ(canseearmy(0, 5, 5), 1);
    // Spirit sight finds both.
    place(spirit, 0, 6, 6);
    square[6][6].defender = 0;
    EXPECT_EQ(canseeunitat(0, g, 5, 5), 1);
    // Unknown square: nothing, scouts or not.
    square[5][5].knownby[0] = KNOWN_BEFORE;
    EXPECT_EQ(canseeunitat(0, s, 5, 5), 0);
    // An ordinary unit shows on any square; bad arguments give 0.
    i32 f = place(foot, 1, 8, 8);
    EXPECT_EQ(canseeunitat(0, f, 8, 8), 1);
    EXPECT_EQ(canseeunitat(0, -1, 8, 8), 0);
    EXPECT_EQ(canseeunit(0, highestunit + 1), 0);
    unit[f].x = -1;
    EXPECT_EQ(canseeunit(0, f), 0);
}

TEST_F(KnowTest, RevealMapAndHighlights) {
    // Agartha is shorter: the squares below it belong to no plane.
    enlargeplane(PLANE_AGARTHA, 0, -4, 0, 0, 0);
    revealmap(0, PLANE_AGARTHA);
    EXPECT_EQ(square[12][5].knownby[0], KNOWN_SEEN);
    EXPECT_EQ(square[12][6].knownby[0], 0);
    EXPECT_EQ(square[0][0].knownby[0], 0);
    EXPECT_EQ(square[12][0].hasowned[0], 255);
    revealmap(1, -1);
    EXPECT_EQ(square[12][9].knownby[1], KNOWN_SEEN);
    EXPECT_EQ(seen(1).size(), static_cast<size_t>(worldxsize * worldysize));
    revealmap(2, -2);
    revealmap(-1, -1);
    EXPECT_TRUE(seen(2).empty());
    // The plane cache goes stale with the reveal.
    revealmap(2, PLANE_AGARTHA);
    EXPECT_EQ(planeknownby(2, PLANE_AGARTHA), 1);
    highlightsquares(0, 0, 1, 0.8f);
    EXPECT_FLOAT_EQ(square[1][1].highlight, 0.8f);
    EXPECT_FLOAT_EQ(square[2][2].highlight, 0.0f);
    resethighlightedsquares();
    EXPECT_FLOAT_EQ(square[1][1].highlight, 0.0f);
}

// The reset clears every highlight however it came there: laid again after an earlier reset,
// brought back with whole squares rewritten (a battle replay's restore), or left beyond the edge of
// the world that the last reset cleared.
TEST_F(KnowTest, TheHighlightResetClearsWhatWasLaidOrRewritten) {
    struct step {
        const char* what;
        void (*lay)();
    };
    const step steps[] = {
        {"laid", [] { highlightsquares(4, 4, 0, 0.5f); }},
        {"rewritten",
         [] {
             square[4][4].highlight = 0.5f;
             squaresrewritten++;
         }},
        {"left beyond the edge of a narrower world",
         [] {
             worldxsize--;
             resethighlightedsquares();
             square[worldxsize][4].highlight = 0.5f;
             worldxsize++;
         }},
    };
    resethighlightedsquares();
    for (const step& s : steps) {
        s.lay();
        resethighlightedsquares();
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++)
                ASSERT_EQ(square[x][y].highlight, 0.0f) << s.what << " at " << x << "," << y;
    }
}

TEST_F(KnowTest, SetKnownByBlocks) {
    setknownby2(12, 0, 0);  // corner of Agartha: its own four squares
    EXPECT_EQ(seen(0).size(), 4u);
    setknownbyR(5, 5, 1, 3);
    EXPECT_EQ(seen(1).size(), 49u);
    setknownby1(3, 3, 21);
    setknownbyR(3, 3, -1, 1);
    setknownby1(-1, 3, 2);
    EXPECT_TRUE(seen(2).empty());
}

// The local update from the army's new square after a step gives what the whole-world update
// gives, on random worlds of owned squares and armies.
TEST_F(KnowTest, LocalUpdateAfterAStepMatchesTheWholeWorld) {
    cult[0].team = cult[1].team = 3;
    RANDOMIZE(11);
    for (i32 round = 0; round < 20; round++) {
        resetterrain();
        resetunits();
        memset(armyhere, 0, sizeof armyhere);
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                square[x][y].tnr = GFARAND(4) == 0 ? TERR_FOREST : GFARAND(8) == 0 ? 22 : TERR_PLAIN;
                square[x][y].owner = static_cast<i8>(GFARAND(5) == 0 ? GFARAND(3) : 16);
            }
        for (i32 i = 0; i < 12; i++) {
            i32 x = GFARAND(worldxsize), y = GFARAND(worldysize);
            place(GFARAND(3) == 0 ? scout : foot, GFARAND(3), x, y);
            square[x][y].defender = static_cast<i16>(unit[highestunit].owner);
        }
        updateknownby(0);
        // One army of the team steps one square.
        i32 u = GFARAND(highestunit + 1);
        while (unit[u].owner == 2) u = (u + 1) % (highestunit + 1);
        i32 ox = unit[u].x, oy = unit[u].y;
        i32 nx = std::clamp(ox + GFARAND(3) - 1, 0, worldxsize - 1),
            ny = std::clamp(oy + GFARAND(3) - 1, 0, worldysize - 1);
        unit[u].x = nx;
        unit[u].y = ny;
        calcarmyhere(ox, oy);
        calcarmyhere(nx, ny);
        squarerec before[24][10];
        for (i32 x = 0; x < 24; x++)
            for (i32 y = 0; y < 10; y++) before[x][y] = square[x][y];
        updateknownbynear(unit[u].owner, nx, ny, 0);
        std::vector<std::vector<u8>> local(24 * 10);
        for (i32 x = 0; x < 24; x++)
            for (i32 y = 0; y < 10; y++) {
                local[x * 10 + y].assign(square[x][y].knownby, square[x][y].knownby + 21);
                square[x][y] = before[x][y];
            }
        updateknownby(unit[u].owner);
        for (i32 x = 0; x < 24; x++)
            for (i32 y = 0; y < 10; y++)
                for (i32 p = 0; p < 21; p++)
                    ASSERT_EQ(local[x * 10 + y][p], square[x][y].knownby[p])
                        << "round " << round << " square " << x << "," << y << " player " << p;
    }
}

}  // namespace
