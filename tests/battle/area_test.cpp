// Areas of effect as cell lists, one row per area code (beams and cones included), stored so that
// every build and machine must list the same cells; the area score; bounded strike nesting.
#include <gtest/gtest.h>

#include <string>

#include "base/random.h"
#include "battle/area.h"
#include "battle/battlefield.h"
#include "battle/strike.h"
#include "world/unitfixture.h"

namespace {

struct AreaTest : UnitFixture {
    i32 man = -1, att = -1;
    void SetUp() override {
        UnitFixture::SetUp();
        man = addtype("Fixture Man", 10);
        clearbattlefield(10, 6);
        fight_active = 1;
        fight_attacker = 0;
        fight_defender = 1;
        att = place(0, 1, 2);
        place(0, 1, 3);
        place(1, 5, 2);
        place(1, 6, 2);
        place(1, 5, 4);
        place(1, 7, 1);
    }
    void TearDown() override {
        fight_active = 0;
        UnitFixture::TearDown();
    }
    i32 place(i32 owner, i32 x, i32 y) {
        i32 u = addunit(man, owner, 4, 4);
        setbatunit(u, x, y);
        return u;
    }
    static std::string cells(i32 level) {
        std::string s;
        for (i32 i = 0; i <= highestaoe[level]; i++) {
            if (!s.empty()) s += ' ';
            s += std::to_string(calcaoe_sq[level][i].x) + "," + std::to_string(calcaoe_sq[level][i].y);
        }
        return s;
    }
};

TEST_F(AreaTest, EveryAreaCodeListsItsCells) {
    struct {
        i32 code, x, y;
        const char* cells;
    } cases[] = {
#include "area_cells.inc"
    };
    for (auto c : cases) {
        RANDOMIZE(42);
        i32 n = calcaoe(att, c.x, c.y, c.code, 1);
        EXPECT_EQ(cells(1), c.cells) << "area " << c.code << " at " << c.x << "," << c.y;
        EXPECT_EQ(n, highestaoe[1] + 1);
    }
}

TEST_F(AreaTest, EdgesAndOutOfField) {
    RANDOMIZE(1);
    EXPECT_EQ(calcaoe(-1, 2, 2, 5, 1), 0);
    EXPECT_EQ(calcaoe(att, 10, 2, 5, 1), 0);
    // A burst of 9 in a corner stays on the field with nine distinct cells.
    EXPECT_EQ(calcaoe(att, 0, 0, 9, 2), 9);
    for (i32 i = 0; i <= highestaoe[2]; i++) {
        EXPECT_GE(calcaoe_sq[2][i].x, 0);
        EXPECT_GE(calcaoe_sq[2][i].y, 0);
    }
    // A beam of 5 along the bottom row towards the left edge from column 2 reaches columns 1 and 0.
    i32 low = place(0, 2, 5);
    EXPECT_EQ(calcaoe(low, 0, 5, 1005, 3), 2);
    EXPECT_EQ(cells(3), "1,5 0,5");
    // A chain aimed at an empty cell lists nothing.
    EXPECT_EQ(calcaoe(att, 9, 5, 9203, 3), 0);
}

TEST_F(AreaTest, ScoresFavourEnemiesOverFriends) {
    struct {
        i32 code, x, y, score;
    } cases[] = {
        {1, 5, 2, 15},
        {1, 1, 3, -10},
        {999, 0, 0, 100},
        {998, 0, 0, -100},
        // A burst of 5 at (5, 3): rim weight 5; enemies at (5, 2), (6, 2) and (5, 4) on the rim.
        {5, 5, 3, 21},
        // Everything: four enemies and two friends.
        {9998, 0, 0, 40},
    };
    for (auto c : cases) EXPECT_EQ(aoescore(att, c.x, c.y, c.code), c.score) << c.code;
}

TEST_F(AreaTest, DeathExplosionChainsEnd) {
    // Units that burst into fire when they die, packed so that each burst kills the next: the chain
    // of nested strikes stops at its bound instead of running the stack out.
    i32 bomb = addtype("Fixture Bomb", 1, 0, 0, {{fx_fireburst, 50}});
    clearbattlefield(10, 6);
    i32 first = -1;
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 6; y++) {
            i32 u = addunit(bomb, x < 5 ? 0 : 1, 4, 4);
            setbatunit(u, x, y);
            if (first < 0) first = u;
        }
    i32 w = testweapon(1, 50, dt_fire);
    RANDOMIZE(2);
    doweaponattack(first + 59, w, 0, 1, 0, 0, 0, 0);
    EXPECT_LT(unit[first].hp, 1);
}

}  // namespace
