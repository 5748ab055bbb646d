// Way-finding on generated worlds: every first step it hands out is a step the army may take, the
// fast flood chooses the same ways as the box flood, and a remembered flood answers as a new one.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "base/random.h"
#include "game/ai/waytogo.h"
#include "world/army.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/worldfixture.h"
#include "worldgen/newworld.h"
#include "worldgen/portal.h"

namespace {

constexpr i32 WALKER = MAXMONSTERS - 1;

struct GeneratedWayTest : ::testing::TestWithParam<u32> {
    i32 cnr = -1;
    void SetUp() override {
        preparetables();
        makenewworld(79, 61, 1 + static_cast<i32>(GetParam() % 6), GetParam(), GetParam());
        memset(&mondata[WALKER], 0, sizeof mondata[WALKER]);
        snprintf(mondata[WALKER].name, sizeof mondata[WALKER].name, "Walker");
        monstertablechanged();
        mondata[WALKER].hp = 10;
        resetunits();
        unit[0].mnr = WALKER;
        unit[0].owner = 0;
        unit[0].hp = 10;
        unit[0].following = -1;
        highestunit = 0;
        com[0].unr = 0;
        com[0].reserved = -1;
        highestcommander = 0;
        for (i32 p = 0; p < MAXPLAYERS; p++) controller[p] = CONTROLLER_COMPUTER;
        activeplayer = 0;
        avoidplayer = avoidclass = -1;
        aiway_dontexplore = 0;
    }
    void TearDown() override {
        resetunits();
        memset(&mondata[WALKER], 0, sizeof mondata[WALKER]);
    }
    void placeat(i32 x, i32 y) {
        unit[0].x = x;
        unit[0].y = y;
    }
    // A random square the walker may stand on, on plane pl.
    bool landsquare(i32 pl, i32* x, i32* y) {
        for (i32 i = 0; i < 500; i++) {
            *x = plane[pl].x + GFARAND(plane[pl].w);
            *y = GFARAND(plane[pl].h);
            if (mayentersquare(0, *x, *y) > 0 && mpcostquery(0, *x, *y) < 90) return true;
        }
        return false;
    }
    // The step from (x, y) by (dx, dy) is a neighbour the army may enter or the jump through the
    // start's portal to another end of its group.
    static bool legalstep(i32 x, i32 y, i32 dx, i32 dy) {
        const i32 nx = x + dx, ny = y + dy;
        if (!onmap(nx, ny) || mayentersquare(0, nx, ny) <= 0) return false;
        if (IABS(dx) <= 1 && IABS(dy) <= 1 && (dx || dy)) return mpcostquery(0, nx, ny) < 90;
        const i32 p = square[x][y].portal;
        return p > 0 && IABS(square[nx][ny].portal) == p;
    }
};

TEST_P(GeneratedWayTest, EveryFirstStepIsALegalMove) {
    RANDOMIZE(GetParam() * 31 + 5);
    i32 found = 0, crossplane = 0, tries = 0;
    for (i32 i = 0; i < 40; i++) {
        const i32 pl = i % 3 == 2 && planeinuse(1) ? 1 : 0;
        i32 x1, y1, x2, y2;
        ASSERT_TRUE(landsquare(0, &x1, &y1));
        if (!landsquare(pl, &x2, &y2)) continue;
        placeat(x1, y1);
        tries++;
        i32 dx = 99, dy = 99;
        const i32 r = waytogo(0, x1, y1, x2, y2, WAY_NOENEMYLIMIT, &dx, &dy);
        if (r <= 0) continue;
        found++;
        if (pl != 0) crossplane++;
        EXPECT_TRUE(legalstep(x1, y1, dx, dy))
            << x1 << "," << y1 << " -> " << x2 << "," << y2 << " step " << dx << "," << dy;
        EXPECT_EQ(aiway_cost[x2][y2], r);
        // Walking the way step by step arrives (a few ways: each step floods again).
        if (found > 4) continue;
        i32 x = x1, y = y1, steps = 0;
        while ((x != x2 || y != y2) && steps < 400) {
            placeat(x, y);
            i32 sx = 0, sy = 0;
            ASSERT_GT(waytogo(0, x, y, x2, y2, WAY_NOENEMYLIMIT, &sx, &sy), 0);
            ASSERT_TRUE(legalstep(x, y, sx, sy));
            x += sx;
            y += sy;
            steps++;
        }
        EXPECT_EQ(x, x2);
        EXPECT_EQ(y, y2);
    }
    // Many land squares of a world are joined (islands and seas part the others): a broken flood
    // finds few ways.
    EXPECT_GT(found, tries / 3);
    if (planeinuse(1) && portalsknown(-1, 0) > 0) {
        EXPECT_GT(crossplane, 0);
    }
}

TEST_P(GeneratedWayTest, FastFloodChoosesTheSameWays) {
    RANDOMIZE(GetParam());
    for (i32 i = 0; i < 12; i++) {
        i32 x1, y1, x2, y2;
        ASSERT_TRUE(landsquare(0, &x1, &y1));
        ASSERT_TRUE(landsquare(i % 2 && planeinuse(1) ? 1 : 0, &x2, &y2));
        placeat(x1, y1);
        i32 r[2], dx[2], dy[2];
        for (i32 mode = 0; mode < 2; mode++) {
            waytogo_boxflood = mode;
            RANDOMIZE(1000 + i);
            dx[mode] = dy[mode] = 0;
            r[mode] = waytogo(0, x1, y1, x2, y2, WAY_NOENEMYLIMIT, &dx[mode], &dy[mode]);
        }
        waytogo_boxflood = 0;
        EXPECT_EQ(r[0], r[1]);
        EXPECT_EQ(dx[0], dx[1]);
        EXPECT_EQ(dy[0], dy[1]);
    }
}

// Ways of the army -1 asked twice while the map stands still: the second answer comes from the
// remembered flood and must equal a new flood's in result, step, costs and draws, for ways found
// and ways that stall alike.
TEST_P(GeneratedWayTest, RememberedFloodsAnswerAsNewOnes) {
    struct answer {
        i32 r, dx, dy;
        i32 drawpos;  // the table generator's place: the walk back's draws
        std::vector<i16> costs;
    };
    auto ask = [](i32 x1, i32 y1, i32 x2, i32 y2, u32 seed) {
        RANDOMIZE(seed);
        answer a{0, 0, 0, 0, {}};
        a.r = waytogo(-1, x1, y1, x2, y2, 10000, &a.dx, &a.dy);
        a.drawpos = randtabpos + RANDTAB_SIZE * randshift;
        a.costs.assign(&aiway_cost[0][0], &aiway_cost[0][0] + MAXWORLDX * MAXWORLDY);
        return a;
    };
    RANDOMIZE(GetParam() + 77);
    std::vector<std::array<i32, 4>> ways;
    for (i32 i = 0; i < 10; i++) {
        i32 x1, y1, x2, y2;
        ASSERT_TRUE(landsquare(0, &x1, &y1));
        ASSERT_TRUE(landsquare(i % 3 == 2 && planeinuse(1) ? 1 : 0, &x2, &y2));
        ways.push_back({x1, y1, x2, y2});
    }
    std::vector<answer> fresh;
    for (size_t i = 0; i < ways.size(); i++)
        fresh.push_back(ask(ways[i][0], ways[i][1], ways[i][2], ways[i][3], 500 + i));
    i32 found = 0;
    waytogostill(1);
    for (i32 pass = 0; pass < 2; pass++)
        for (size_t i = 0; i < ways.size(); i++) {
            const answer a = ask(ways[i][0], ways[i][1], ways[i][2], ways[i][3], 500 + i);
            const answer& f = fresh[i];
            EXPECT_EQ(a.r, f.r) << "way " << i << " pass " << pass;
            EXPECT_EQ(a.dx, f.dx) << "way " << i << " pass " << pass;
            EXPECT_EQ(a.dy, f.dy) << "way " << i << " pass " << pass;
            EXPECT_EQ(a.drawpos, f.drawpos) << "way " << i << " pass " << pass;
            EXPECT_TRUE(a.costs == f.costs) << "way " << i << " pass " << pass;
            if (pass == 0) found += f.r > 0;
        }
    waytogostill(0);
    EXPECT_GT(found, 0);
}

// The searches of one commander inside a waysharescope share a flood: each must answer as its own
// flood would in result, step, costs and draws, whether its target lies inside the part already
// flooded, beyond it or out of reach, and after the start or the limits changed.
TEST_P(GeneratedWayTest, SharedFloodsAnswerAsOwnFloods) {
    struct answer {
        i32 r, dx, dy, drawpos;
        std::vector<i16> costs;
    };
    auto ask = [](i32 x1, i32 y1, i32 x2, i32 y2, i32 str, u32 seed) {
        RANDOMIZE(seed);
        answer a{0, 0, 0, 0, {}};
        a.r = waytogo(0, x1, y1, x2, y2, str, &a.dx, &a.dy);
        a.drawpos = randtabpos + RANDTAB_SIZE * randshift;
        a.costs.assign(&aiway_cost[0][0], &aiway_cost[0][0] + MAXWORLDX * MAXWORLDY);
        return a;
    };
    // A hostile army on the way makes the strength limit matter.
    unit[1] = unit[0];
    unit[1].owner = 1;
    unit[1].hp = 10;
    highestunit = 1;
    RANDOMIZE(GetParam() + 91);
    i32 sx[2], sy[2];
    ASSERT_TRUE(landsquare(0, &sx[0], &sy[0]));
    ASSERT_TRUE(landsquare(0, &sx[1], &sy[1]));
    i32 ex, ey;
    ASSERT_TRUE(landsquare(0, &ex, &ey));
    unit[1].x = ex;
    unit[1].y = ey;
    calcarmyhere(ex, ey);
    std::vector<std::array<i32, 2>> targets;
    for (i32 i = 0; i < 14; i++) {
        i32 x2, y2;
        ASSERT_TRUE(landsquare(i % 4 == 3 && planeinuse(1) ? 1 : 0, &x2, &y2));
        targets.push_back({x2, y2});
    }
    targets.push_back({ex, ey});
    // Each row: the start, the strength, and the targets in the order asked (near and far mixed,
    // asked again in reverse, a target asked twice).
    struct row {
        i32 start, str;
        bool reverse;
    };
    const row rows[] = {{0, WAY_NOENEMYLIMIT, false},
                        {0, WAY_NOENEMYLIMIT, true},
                        {0, 1, false},
                        {1, 1, true},
                        {1, WAY_NOENEMYLIMIT, false},
                        {0, 1, true}};
    auto order = [&](bool reverse) {
        std::vector<size_t> o;
        for (size_t i = 0; i < targets.size(); i++) o.push_back(reverse ? targets.size() - 1 - i : i);
        o.push_back(o.front());
        return o;
    };
    std::vector<std::vector<answer>> own;
    for (const row& w : rows) {
        placeat(sx[w.start], sy[w.start]);
        std::vector<answer> a;
        u32 seed = 700;
        for (size_t t : order(w.reverse))
            a.push_back(ask(sx[w.start], sy[w.start], targets[t][0], targets[t][1], w.str, seed++));
        own.push_back(a);
    }
    i32 reached = 0;
    {
        waysharescope ways;
        for (size_t k = 0; k < std::size(rows); k++) {
            const row& w = rows[k];
            placeat(sx[w.start], sy[w.start]);
            u32 seed = 700;
            size_t i = 0;
            for (size_t t : order(w.reverse)) {
                const answer a = ask(sx[w.start], sy[w.start], targets[t][0], targets[t][1], w.str, seed++);
                const answer& f = own[k][i++];
                EXPECT_EQ(a.r, f.r) << "row " << k << " target " << t;
                EXPECT_EQ(a.dx, f.dx) << "row " << k << " target " << t;
                EXPECT_EQ(a.dy, f.dy) << "row " << k << " target " << t;
                EXPECT_EQ(a.drawpos, f.drawpos) << "row " << k << " target " << t;
                EXPECT_TRUE(a.costs == f.costs) << "row " << k << " target " << t;
                reached += f.r > 0;
            }
        }
    }
    EXPECT_GT(reached, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedWayTest, ::testing::Values(3u, 11u, 20u));

}  // namespace
