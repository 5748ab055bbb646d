// Movement, path finding, morale, round effects and clouds on a small fixture battlefield.
#include <gtest/gtest.h>

#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/morale.h"
#include "battle/movement.h"
#include "battle/roundfx.h"
#include "battle/target.h"
#include "magic/enchant.h"
#include "world/unitfixture.h"

namespace {

struct MovementTest : UnitFixture {
    i32 man = -1;
    void SetUp() override {
        UnitFixture::SetUp();
        man = addtype("Fixture Man", 10);
        mondata[man].rank = 1;
        clearbattlefield(16, 8);
        fight_active = 1;
        fight_attacker = 0;
        fight_defender = 1;
        fight_xpos = fight_ypos = 4;
        fight_winner = -1;
        warturn = 0;
    }
    void TearDown() override {
        fight_active = 0;
        UnitFixture::TearDown();
    }
    i32 place(i32 type, i32 owner, i32 x, i32 y) {
        i32 u = addunit(type, owner, 4, 4);
        setbatunit(u, x, y);
        return u;
    }
    static void pos(i32 u, i32* x, i32* y) { ASSERT_TRUE(getbatpos(u, x, y)); }
};

TEST_F(MovementTest, PathsGoAroundWalls) {
    i32 u = place(man, 0, 1, 3);
    i32 dx, dy;
    RANDOMIZE(1);
    EXPECT_EQ(fightfindpath2(u, 1, 3, &dx, &dy), 0);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(fightfindpath2(u, 6, 3, &dx, &dy), 5);
    EXPECT_EQ(dx, 1);
    // A wall in column 3 with one opening in row 7: the way goes down to it.
    for (i32 y = 0; y < 7; y++) bgsquare[3 * BGMAXHEIGHT + y].flags |= BG_BLOCKED;
    EXPECT_EQ(fightfindpath2(u, 6, 3, &dx, &dy), 8);
    EXPECT_EQ(dy, 1);
    // A goal inside the wall, and no way at all once the opening is closed.
    EXPECT_EQ(fightfindpath2(u, 3, 2, &dx, &dy), -1);
    bgsquare[3 * BGMAXHEIGHT + 7].flags |= BG_BLOCKED;
    EXPECT_EQ(fightfindpath2(u, 6, 3, &dx, &dy), -1);
}

// While the rounds are fought the searches trust the floor they compared once; a wall laid between
// two battles' rounds is seen by the next one's (a checking build stops on a floor trusted wrongly).
TEST_F(MovementTest, PathsSeeWallsLaidBetweenBattles) {
    i32 u = place(man, 0, 1, 3);
    i32 dx, dy;
    RANDOMIZE(1);
    floorfixed(true);
    EXPECT_EQ(fightfindpath2(u, 6, 3, &dx, &dy), 5);
    EXPECT_EQ(fightfindpath2(u, 6, 3, &dx, &dy), 5);
    floorfixed(false);
    for (i32 y = 0; y < 7; y++) bgsquare[3 * BGMAXHEIGHT + y].flags |= BG_BLOCKED;
    floorfixed(true);
    EXPECT_EQ(fightfindpath2(u, 6, 3, &dx, &dy), 8);
    floorfixed(false);
}

// A unit on the field without a monster type stops the target choice, whether or not it could be a
// target: on the chooser's side or out of its range alike.
TEST_F(MovementTest, TargetChoiceStopsOnAUnitWithoutAType) {
    struct {
        const char* what;
        i32 owner, x;
    } cases[] = {{"an enemy out of range", 1, 14}, {"a friend beside the chooser", 0, 2}};
    for (const auto& c : cases) {
        const i32 chooser = place(man, 0, 1, 3), typeless = place(man, c.owner, c.x, 3);
        place(man, 1, 2, 4);
        unit[typeless].mnr = -1;
        bgchanged();
        EXPECT_DEATH(randomtarget(chooser, 1, 1, 1), "rt: bad m") << c.what;
        unit[typeless].mnr = static_cast<i16>(man);
        clearbattlefield(16, 8);
        resetunits();
    }
}

TEST_F(MovementTest, StepsByRankPanicAndZoneOfControl) {
    i32 archer = addtype("Fixture Archer", 10);
    mondata[archer].rank = -1;
    i32 bow = testweapon(20, 3);
    weapon[bow].mode = 2;
    setattacks(archer, {{2, static_cast<i16>(bow), 0}});
    struct {
        const char* name;
        bool archer, panicked, adjacent;
        i32 x, enemyx;
        i32 wantx;  // column after the step, -1 fled
    } cases[] = {
        {"front rank advances", false, false, false, 3, 12, 4},
        {"back rank waits for the enemy", true, false, false, 3, 7, 3},
        {"panicked steps back", false, true, false, 3, 12, 2},
        {"panicked at the edge flees", false, true, false, 0, 12, -1},
        {"held by a zone of control", false, false, true, 3, 4, 3},
    };
    for (auto c : cases) {
        resetunits();
        clearbattlefield(16, 8);
        i32 u = place(c.archer ? archer : man, 0, c.x, 3);
        // A front-rank friend keeps the archer in its rank.
        if (c.archer) place(man, 0, 0, 0);
        place(man, 1, c.enemyx, 3);
        if (c.panicked) unit[u].aff |= AFF_PANIC;
        RANDOMIZE(4);
        advanceunit(u, 0);
        i32 x, y;
        if (c.wantx < 0) {
            EXPECT_FALSE(getbatpos(u, &x, &y)) << c.name;
            EXPECT_EQ(unit[u].x, UNITX_LEFTBATTLE) << c.name;
            continue;
        }
        pos(u, &x, &y);
        EXPECT_EQ(x, c.wantx) << c.name;
    }
}

TEST_F(MovementTest, TramplersPushAsideAndStrike) {
    i32 beast = addtype("Fixture Beast", 30, RES_SIZE2, 0, {{fx_trample, 3}});
    i32 b = place(beast, 0, 2, 2);
    i32 e1 = place(man, 1, 4, 2), e2 = place(man, 1, 4, 3);
    RANDOMIZE(8);
    ASSERT_EQ(fightmove(b, 3, 2, 3, 1), 1);
    i32 x, y;
    pos(b, &x, &y);
    EXPECT_EQ(x, 3);
    for (i32 e : {e1, e2}) {
        EXPECT_TRUE(getbatpos(e, &x, &y) || unit[e].hp < 1);
        EXPECT_NE(unitinsquare(4, 2), e);
    }
    EXPECT_TRUE(unit[e1].hp < 10 || unit[e2].hp < 10) << "the charge strikes";
}

TEST_F(MovementTest, FearFrightensWithinItsRange) {
    i32 terror = addtype("Fixture Terror", 10, 0, 0, {{fx_fear, 3}});
    struct {
        i32 dist;
        bool frightened;
    } cases[] = {{3, true}, {4, false}};
    for (auto c : cases) {
        resetunits();
        clearbattlefield(16, 8);
        i32 t = place(terror, 0, 2, 3);
        i32 v = place(man, 1, 2 + c.dist, 3);
        EXPECT_EQ(fearnearby(2 + c.dist, 3, 1) > 0, c.frightened) << c.dist;
        (void)t;
        (void)v;
    }
    // With morale 1 every frightened unit panics or is afraid.
    resetunits();
    clearbattlefield(16, 8);
    mondata[man].mor = 1;
    place(terror, 0, 2, 3);
    i32 v = place(man, 1, 4, 3);
    RANDOMIZE(6);
    fearallunits();
    EXPECT_TRUE(unit[v].aff & (AFF_PANIC | AFF_FEAR));
}

TEST_F(MovementTest, RoundEffects) {
    // Poison 25 deals 3, then 3, then 2.
    i32 u = place(addtype("Sturdy", 100), 1, 5, 5);
    unit[u].poison = 25;
    i32 dealt[3];
    for (i32& d : dealt) {
        i32 before = unit[u].hp;
        doturneffects(u, 0);
        d = before - unit[u].hp;
    }
    EXPECT_EQ(dealt[0], 3);
    EXPECT_EQ(dealt[1], 3);
    EXPECT_EQ(dealt[2], 2);
    // Decay never harms an unaging unit and leaves it.
    i32 old = place(addtype("Ageless", 10, RES_UNAGING), 1, 7, 5);
    unit[old].aff |= AFF_DECAY;
    doturneffects(old, 0);
    EXPECT_EQ(unit[old].hp, 10);
    EXPECT_EQ(unit[old].aff & AFF_DECAY, 0u);
}

TEST_F(MovementTest, CloudsSpreadAgeAndBurn) {
    i32 stinker = place(addtype("Fixture Stinker", 20, RES_POISONIMMUNE, 0, {{fx_poisonaura, 1}}), 0, 4, 3);
    // Aura 1 clouds exactly the unit's own cell, always.
    RANDOMIZE(2);
    EXPECT_EQ(makeclouds(stinker), 1);
    EXPECT_TRUE(bgsquare[4 * BGMAXHEIGHT + 3].flags & BG_POISON);
    // Aura 3 clouds a 5 x 5 block with patchy edges.
    mondata[unit[stinker].mnr].fx[0] = {fx_poisonaura, 3};
    bgchanged();  // its form changed
    i32 n = makeclouds(stinker);
    EXPECT_GE(n, 9);
    EXPECT_LE(n, 25);
    for (i32 x = 3; x <= 5; x++)
        for (i32 y = 2; y <= 4; y++) EXPECT_TRUE(bgsquare[x * BGMAXHEIGHT + y].flags & BG_POISON) << x << "," << y;
    // An enemy in the cloud is struck by the poison; the clouds thin out round by round.
    i32 victim = place(man, 1, 5, 3);
    executeclouds(0);
    EXPECT_LT(unit[victim].hp + unit[victim].poison * 0, 10 + 1);
    i32 hpafter = unit[victim].hp;
    i32 poisoned = unit[victim].poison;
    EXPECT_TRUE(hpafter < 10 || poisoned > 0) << "the cloud strikes";
    for (i32 k = 0; k < 20; k++) removeclouds();
    i32 left = 0;
    for (i32 x = 0; x < 16; x++)
        for (i32 y = 0; y < 8; y++)
            if (bgsquare[x * BGMAXHEIGHT + y].flags & BG_POISON) left++;
    EXPECT_EQ(left, 0);
    // Vafur Flames on the wall burn attackers, never defenders.
    fight_siege = 1;
    fight_wallx = 8;
    newench(-1, 8, 4, 4, 0, 1, -1);
    i32 a = place(man, 0, 7, 1);
    i32 d = place(man, 1, 7, 5);
    removeclouds();
    EXPECT_TRUE(bgsquare[7 * BGMAXHEIGHT + 1].flags & BG_FLAMES);
    EXPECT_FALSE(bgsquare[7 * BGMAXHEIGHT + 5].flags & BG_FLAMES) << "flames under a defender go out";
    RANDOMIZE(3);
    executeclouds(0);
    EXPECT_LT(unit[a].hp, 10);
    EXPECT_EQ(unit[d].hp, 10);
    fight_siege = 0;
}

}  // namespace

namespace {

// The quick answers kept during a battle (the cover of each cell, kept up as units step, and the
// nearest-enemy and enemy-column searches over the list of grid units) against the plain scans of
// the anchors made outside a battle, over random fields with units of several sizes.
TEST_F(MovementTest, QuickSearchesAnswerAsThePlainScans) {
    i32 small = man, big = addtype("Fixture Ogre", 10, RES_SIZE2);
    std::uint32_t seed = 12345;
    auto rnd = [&](i32 n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<i32>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    for (i32 field = 0; field < 20; field++) {
        resetunits();
        clearbattlefield(16, 8);
        fight_active = 1;
        for (i32 k = 0; k < 24; k++) {
            i32 type = rnd(4) == 0 ? big : small;
            i32 u = addunit(type, rnd(2), 4, 4);
            i32 x = rnd(16), y = rnd(8);
            if (unitfitshere(u, x, y, 0)) setbatunit(u, x, y);
            // Some temporary men, whom the near tries of getrandgoodtarget pass over.
            if (rnd(5) == 0) maketempman(u);
        }
        for (i32 step = 0; step < 40; step++) {
            // A random unit steps, as fightmove does: off its cell, onto the new one.
            i32 u = rnd(highestunit + 1), bx, by;
            if (!getbatpos(u, &bx, &by)) continue;
            i32 nx = bx + rnd(3) - 1, ny = by + rnd(3) - 1;
            removefrombg(u);
            setbatunit(u, unitfitshere(u, nx, ny, 0) ? nx : bx, unitfitshere(u, nx, ny, 0) ? ny : by);
            for (i32 v = 0; v <= highestunit; v++) {
                fight_active = 1;
                i32 d1, d2, lo1, hi1, lo2, hi2;
                i32 e1 = closestenemy(v, &d1);
                getenemyteampos(unit[v].owner, &lo1, &hi1);
                i32 cover[16 * 8];
                for (i32 c = 0; c < 16 * 8; c++) cover[c] = unitinsquare(c / 8, c % 8);
                // The target searches draw in grid order: same choices, same draws after.
                // randomtarget for enemies and for friends, near and across the field, with and
                // without an area to score.
                static const i32 rtcases[][3] = {{1, 3, 1}, {1, 1, 1}, {-9, 100, 1}, {9, 6, 3}, {-1, 2, 1}};
                i32 rt1[5], rt2[5];
                RANDOMIZE(static_cast<std::uint32_t>(step));
                for (i32 k = 0; k < 5; k++) rt1[k] = randomtarget(v, rtcases[k][0], rtcases[k][1], rtcases[k][2]);
                i32 t1 = rt1[0], g1 = getrandtarget(v, 2, 1, 1, 0), r1 = getrandgoodtarget(v, 0),
                    after1 = GFARAND(1000);
                fight_active = 0;
                i32 e2 = closestenemy(v, &d2);
                getenemyteampos(unit[v].owner, &lo2, &hi2);
                RANDOMIZE(static_cast<std::uint32_t>(step));
                for (i32 k = 0; k < 5; k++) rt2[k] = randomtarget(v, rtcases[k][0], rtcases[k][1], rtcases[k][2]);
                i32 t2 = rt2[0], g2 = getrandtarget(v, 2, 1, 1, 0), r2 = getrandgoodtarget(v, 0),
                    after2 = GFARAND(1000);
                for (i32 k = 0; k < 5; k++) ASSERT_EQ(rt1[k], rt2[k]) << "case " << k;
                ASSERT_EQ(t1, t2);
                ASSERT_EQ(g1, g2);
                ASSERT_EQ(r1, r2);
                ASSERT_EQ(after1, after2);
                ASSERT_EQ(e1, e2) << "field " << field << " step " << step << " unit " << v;
                ASSERT_EQ(d1, d2);
                ASSERT_EQ(lo1, lo2);
                ASSERT_EQ(hi1, hi2);
                for (i32 c = 0; c < 16 * 8; c++) ASSERT_EQ(cover[c], unitinsquare(c / 8, c % 8)) << c;
            }
            fight_active = 1;
        }
    }
}

}  // namespace
