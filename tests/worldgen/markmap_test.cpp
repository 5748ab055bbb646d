// The mark map: saving, marking, blobs and caves, conversion to terrain, random marked squares,
// and least-cost river courses.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "genfixture.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/bridges.h"
#include "worldgen/markmap.h"
#include "worldgen/randloc.h"
#include "worldgen/plane.h"
#include "worldgen/sea.h"

namespace {

using MarkMapTest = GenTest;

i32 mark(i32 x, i32 y) { return markmapdata[x * MAXWORLDY + y]; }

// 1 when every square carrying m is joined to (x, y) through squares carrying m.
bool connected(i32 m, i32 x, i32 y) {
    std::vector<u8> seen(MAXWORLDX * MAXWORLDY, 0);
    std::vector<std::pair<i32, i32>> todo = {{x, y}};
    i32 reached = 0;
    while (!todo.empty()) {
        auto [cx, cy] = todo.back();
        todo.pop_back();
        if (!onmap(cx, cy) || seen[cx * MAXWORLDY + cy] || mark(cx, cy) != m) continue;
        seen[cx * MAXWORLDY + cy] = 1;
        reached++;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({cx + dx, cy + dy});
    }
    return reached == countmapmarks(m, m);
}

TEST_F(MarkMapTest, SavingMarkingAndCounting) {
    addtestplane("Orvande", 10, 8);
    restoremapmarks();  // nothing saved: nothing happens
    EXPECT_EQ(countmapmarks(1, 32767), 0);
    markmapsquare(8, 6, 4, 4, 7);  // partly off the map
    EXPECT_EQ(countmapmarks(7, 7), 4);
    EXPECT_EQ(getmapmark(9, 7), 7);
    EXPECT_EQ(getmapmark(10, 7), 0);
    savemapmarks();
    markmapall(-3);
    EXPECT_EQ(countmapmarks(-3, -3), 80);
    EXPECT_EQ(countmapmarks(-32768, 32767), 80);
    restoremapmarks();
    EXPECT_EQ(savedmmdata, nullptr);
    EXPECT_EQ(countmapmarks(7, 7), 4);
    EXPECT_EQ(countmapmarks(-3, -3), 0);
    putmapmark(-1, 0, 9);
    putmapmark(10, 0, 9);
    EXPECT_EQ(countmapmarks(9, 9), 0);
    // Marks are 16 bits: a code of 70000 is stored and compared as 4464.
    markmapsquare(0, 0, 1, 1, 70000);
    EXPECT_EQ(getmapmark(0, 0), 4464);
    EXPECT_EQ(mapmarks2terr(70000, TERR_FOREST), 1);
}

TEST_F(MarkMapTest, MarksToTerrain) {
    addtestplane("Orvande", 10, 10, TERR_CAVEWALL);
    fill(2, 2, 3, 3, TERR_ROCKGROUND);
    // Cave Wall beside Rock Ground: the ring around the hole.
    EXPECT_EQ(markmapneighbors(TERR_CAVEWALL, TERR_ROCKGROUND, 5), 16);
    EXPECT_EQ(mark(1, 1), 5);
    EXPECT_EQ(mark(3, 3), 0);
    markmapsquare(0, 0, 4, 4, 6);
    EXPECT_EQ(mapmarkchangeterr(6, TERR_CAVEWALL, 53), 16 - 4);  // the Cave Wall ones only
    EXPECT_EQ(getterrain(2, 2), TERR_ROCKGROUND);
    EXPECT_EQ(getterrain(0, 0), 53);
    EXPECT_EQ(mapmarkchangeterr(6, -1, TERR_PLAIN), 16);
    EXPECT_EQ(getterrain(2, 2), TERR_PLAIN);
    EXPECT_EQ(mark(2, 2), 6);  // converting keeps the marks

    // With a chance, one draw per marked square; at 100 % no draw at all.
    markmapall(8);
    RANDOMIZE(SEED);
    i32 n = mapmarks2terrmaybe(8, TERR_FOREST, 30);
    EXPECT_EQ(draws(), 100);
    EXPECT_GT(n, 10);
    EXPECT_LT(n, 50);
    RANDOMIZE(SEED);
    EXPECT_EQ(mapmarks2terr(8, TERR_MOUNTAINS), 100);
    EXPECT_EQ(draws(), 0);
}

TEST_F(MarkMapTest, BlobsGrowConnectedOnTheMap) {
    addtestplane("Orvande", 30, 20);
    for (i32 x = 0; x < MAXWORLDX; x++) markmapdata[x * MAXWORLDY + 20] = 99;  // beyond the map
    for (i32 y = 0; y < MAXWORLDY; y++) markmapdata[30 * MAXWORLDY + y] = 99;
    markmapblob(-1, 5, 10, 2);
    EXPECT_EQ(countmapmarks(2, 2), 0);
    EXPECT_EQ(draws(), 0);

    markmapblob(15, 10, 60, 2);
    EXPECT_EQ(countmapmarks(2, 2), 60);
    EXPECT_TRUE(connected(2, 15, 10));

    // From a corner (and from off the map, clamped to it) a blob stays on the map.
    markmapblob(0, 0, 25, 3);
    markmapblob(40, -5, 25, 4);
    EXPECT_EQ(countmapmarks(3, 3), 25);
    EXPECT_EQ(countmapmarks(4, 4), 25);
    EXPECT_EQ(mark(29, 0), 4);
    for (i32 x = 0; x < MAXWORLDX; x++) EXPECT_EQ(markmapdata[x * MAXWORLDY + 20], 99);
    for (i32 y = 0; y < MAXWORLDY; y++) EXPECT_EQ(markmapdata[30 * MAXWORLDY + y], 99);
}

TEST_F(MarkMapTest, BlobLargerThanTheMapGivesUp) {
    addtestplane("Orvande", 3, 3);
    markmapblob(1, 1, 20, 2);
    EXPECT_EQ(countmapmarks(2, 2), 9);
    EXPECT_EQ(draws(), 2 * 1000001);
}

TEST_F(MarkMapTest, CavesStayInsideSolidRock) {
    addtestplane("Orvande", 30, 20, TERR_CAVEWALL);
    fill(20, 0, 10, 20, TERR_PLAIN);  // open land on the east
    markmapcave(10, 10, TERR_CAVEWALL, 80, 9);
    EXPECT_EQ(countmapmarks(9, 9), 80);
    EXPECT_TRUE(connected(9, 10, 10));
    for (i32 x = 0; x < 30; x++) {
        for (i32 y = 0; y < 20; y++) {
            if (mark(x, y) != 9) continue;
            EXPECT_EQ(nearbyterr(x, y, TERR_CAVEWALL), 9) << x << "," << y;
        }
    }
    // Without a terrain limit a cave still keeps off the outermost ring.
    markmapcave(0, 0, -1, 40, 10);
    EXPECT_EQ(countmapmarks(10, 10), 40);
    for (i32 x = 0; x < 30; x++) EXPECT_NE(mark(x, 0), 10);
    for (i32 y = 0; y < 20; y++) EXPECT_NE(mark(0, y), 10);

    // Started in open land far from any rock, only the start square is marked.
    markmapcave(27, 10, TERR_CAVEWALL, 3, 11);
    EXPECT_EQ(countmapmarks(11, 11), 1);
    EXPECT_EQ(mark(27, 10), 11);
}

TEST_F(MarkMapTest, RandomMarkedSquare) {
    addtestplane("Orvande", 20, 20);
    markmapsquare(3, 3, 2, 2, 4);
    put(4, 4, TERR_FOREST);
    put(3, 3, TERR_RIVER);
    for (i32 i = 0; i < 50; i++) {
        i32 x, y;
        ASSERT_EQ(randommarkloc(4, -1, 0, &x, &y), 1);
        EXPECT_TRUE(x >= 3 && x <= 4 && y >= 3 && y <= 4);
        ASSERT_EQ(randommarkloc(4, TERR_FOREST, 0, &x, &y), 1);
        EXPECT_TRUE(x == 4 && y == 4);
        ASSERT_EQ(randommarkloc(4, -1, 1, &x, &y), 1);
        EXPECT_FALSE(x == 3 && y == 3) << "a river may not be changed";
    }
    RANDOMIZE(SEED);
    i32 x = 0, y = 0;
    EXPECT_EQ(randommarkloc(4, TERR_MOUNTAINS, 0, &x, &y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(draws(), 0);  // the system generator only
}

// The least cost to the target as the relaxation sweeps define it, run to their fixed point.
std::vector<i32> sweepdistances(i32 x2, i32 y2) {
    std::vector<i32> d(MAXWORLDX * MAXWORLDY, 20000);
    d[x2 * MAXWORLDY + y2] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (i32 y = 0; y < worldysize; y++) {
            for (i32 x = 0; x < worldxsize; x++) {
                i32 here = d[x * MAXWORLDY + y];
                if (x < 1 || x > worldxsize - 2 || y < 1 || y > worldysize - 2 || here >= 20000) continue;
                for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                    if (!onmap(nx, ny)) continue;
                    i32 j = nx * MAXWORLDY + ny;
                    i32 nd = std::min(here + rivercostat(nx, ny), 30000);
                    if (nd < d[j]) {
                        d[j] = nd;
                        changed = true;
                    }
                }
            }
        }
    }
    return d;
}

// A landscape for rivers: land with a ridge of Cave Wall and a band that may not be changed, sea
// on the west, and beside it a plane of solid rock with an open cave.
struct RiverTest : MarkMapTest {
    void SetUp() override {
        MarkMapTest::SetUp();
        addtestplane("Orvande", 40, 24);
        addtestplane("Agartha", 20, 24, TERR_CAVEWALL);
        lay();
    }
    // The terrain of the landscape over the two planes.
    static void lay() {
        fill(plane[0].x, 0, plane[0].w, plane[0].h, 0);
        fill(plane[1].x, 0, plane[1].w, plane[1].h, TERR_CAVEWALL);
        fill(0, 0, 4, 24, TERR_SHALLOWSEA);
        fill(15, 3, 2, 15, TERR_CAVEWALL);
        fill(25, 8, 10, 2, 48);
        fill(48, 5, 3, 10, TERR_ROCKGROUND);
        put(30, 15, TERR_RIVER);
    }
    static i32 at(const std::vector<i32>& v, i32 x, i32 y) { return v[x * MAXWORLDY + y]; }
    static i32 cost(i32 x, i32 y) { return rivercostat(x, y); }
};

// The course over the least costs: from the start to the nearest of the four neighbours (the
// first of equals, west, north, south, east), each square taken 1,000 farther, until nothing
// nearer than 22,000 is left, the sea is reached (not marked) or the target.
std::vector<i32> coursealong(std::vector<i32> d, i32 x, i32 y, i32 x2, i32 y2) {
    std::vector<i32> course;
    for (;;) {
        const i32 nx[4] = {x - 1, x, x, x + 1}, ny[4] = {y, y - 1, y + 1, y};
        i32 best = -1;
        for (int k = 0; k < 4; k++)
            if (onmap(nx[k], ny[k]) && (best < 0 || d[nx[k] * MAXWORLDY + ny[k]] < d[nx[best] * MAXWORLDY + ny[best]]))
                best = k;
        if (best < 0 || d[nx[best] * MAXWORLDY + ny[best]] >= 22000) break;
        x = nx[best];
        y = ny[best];
        d[x * MAXWORLDY + y] += 1000;
        if (issea(x, y)) break;
        course.push_back(x * MAXWORLDY + y);
        if (x == x2 && y == y2) break;
    }
    return course;
}

// The search settles the squares up to the start's least cost and may stop there: those hold their
// least costs (the course's squares 1,000 more), every other square no less than its least cost,
// and the course is the one over the least costs of the whole map.
TEST_F(RiverTest, CoursesFollowTheLeastCostsOfTheSweeps) {
    struct Case {
        i32 x1, y1, x2, y2, mode;
    } cases[] = {{30, 12, 2, 12, 0},  {30, 12, 2, 12, 1}, {45, 10, 55, 4, 1},
                 {45, 10, 55, 4, 2},  {5, 12, 36, 20, 0},  // across the map, the start nearly the farthest square
                 {30, 12, 30, 12, 0},                      // from the target itself: it steps off to the nearest square
                 {20, 20, 0, 0, 0}};                       // the target lies on the border and so reaches nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " mode " << c.mode);
        clearmapmarks();
        mapmarkriver(c.x1, c.y1, c.x2, c.y2, 7, c.mode);
        const std::vector<i32> want = sweepdistances(c.x2, c.y2);
        // From the target, or from a start the target does not reach, the whole map is searched.
        const bool whole = (c.x1 == c.x2 && c.y1 == c.y2) || at(want, c.x1, c.y1) >= 20000;
        const i32 start = at(want, c.x1, c.y1);
        i32 settled = 0;
        for (i32 x = 0; x < worldxsize; x++) {
            for (i32 y = 0; y < worldysize; y++) {
                const i32 diff = bestriver[x * MAXWORLDY + y] - at(want, x, y);
                ASSERT_GE(diff, 0) << x << "," << y;
                if (!whole && at(want, x, y) > start) continue;
                ASSERT_EQ(diff % 1000, 0) << x << "," << y << " off by " << diff;
                if (mark(x, y) == 7) {
                    EXPECT_GE(diff, 1000);
                }
                settled++;
            }
        }
        EXPECT_GT(settled, 0);
        std::vector<i32> course;
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++)
                if (mark(x, y) == 7) course.push_back(x * MAXWORLDY + y);
        std::vector<i32> wantcourse = coursealong(want, c.x1, c.y1, c.x2, c.y2);
        std::sort(wantcourse.begin(), wantcourse.end());
        wantcourse.erase(std::unique(wantcourse.begin(), wantcourse.end()), wantcourse.end());
        EXPECT_GT(course.size(), 0u);
        EXPECT_EQ(course, wantcourse);
    }
}

// The cost of entering each square in use for a river of the mode starting on plane pl, on the
// terrain as it stands, with its draws from the generator as it stands (which moves on).
std::vector<i32> rulecosts(i32 mode, i32 pl) {
    const planerec& p = plane[pl];
    const auto rock = [](i32 x, i32 y) {
        i32 t = getterrain(x, y);
        return t == TERR_CAVEWALL || t == TERR_MAGMARIVER;
    };
    std::vector<i32> c(MAXWORLDX * MAXWORLDY, 0);
    for (i32 y = 0; y < worldysize; y++) {
        for (i32 x = 0; x < worldxsize; x++) {
            const i32 t = getterrain(x, y);
            i32 v = die(20);
            v += GFARAND(100) < 20 ? 100 : 0;
            bool block = x >= 1 && x <= worldxsize - 2 && y >= 1 && y <= worldysize - 2;
            for (i32 i = -1; i <= 1; i++)
                for (i32 j = -1; j <= 1; j++) block = block && rock(x + i, y + j);
            if (mode == 1 && !block) v += 200;
            if (mode == 2 && t == TERR_CAVEWALL) v += 300;
            if (t != TERR_CAVEWALL && t != TERR_MAGMARIVER && t != TERR_MAGMA && !changeablesquare(x, y)) v += 1500;
            if (x <= p.x || x >= p.x + p.w - 1 || y <= p.y || y >= p.y + p.h - 1) v += 500;
            c[static_cast<size_t>(x * MAXWORLDY + y)] = v;
        }
    }
    return c;
}

// Each river reads the terrain as it stands when it is laid: over rivers of every mode on both
// planes, one after another and Cave Wall opened between some, the costs of every square are the
// rule's on the terrain of that moment, the generator moves on by two draws a square, and the
// course is the one over the sweeps' least costs.
TEST_F(RiverTest, EachRiverCostsTheTerrainAsItStands) {
    struct river {
        i32 x1, y1, x2, y2, mode;
    };
    // Mode -1: the Cave Wall marked so far is opened (mapmarkchangeterr) before the next river.
    const river rivers[] = {{30, 12, 2, 12, 1}, {0, 0, 0, 0, -1},   {36, 20, 6, 3, 1},  {45, 10, 55, 4, 1},
                            {30, 12, 2, 12, 2}, {45, 10, 55, 4, 2}, {0, 0, 0, 0, -1},   {42, 20, 57, 3, 2},
                            {45, 10, 55, 4, 1}, {0, 0, 0, 0, -1},   {42, 20, 57, 3, 1}, {45, 12, 56, 4, 1},
                            {20, 5, 33, 18, 0}};
    for (const river& r : rivers) {
        if (r.mode < 0) {
            EXPECT_GT(mapmarkchangeterr(7, TERR_CAVEWALL, TERR_ROCKGROUND), 0);
            continue;
        }
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " mode " << r.mode);
        const tablestate from = tablenow();
        const std::vector<i32> want = rulecosts(r.mode, coord2plane(r.x1, r.y1));
        const tablestate to = tablenow();
        randtabpos = from.pos;
        randshift = from.shift;
        randxor = from.xr;
        std::vector<i16> marked(markmapdata, markmapdata + 500 * 160);
        mapmarkriver(r.x1, r.y1, r.x2, r.y2, 7, r.mode);
        EXPECT_TRUE(tablenow() == to);
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) ASSERT_EQ(cost(x, y), at(want, x, y)) << x << "," << y;
        for (i32 j : coursealong(sweepdistances(r.x2, r.y2), r.x1, r.y1, r.x2, r.y2))
            marked[static_cast<size_t>(j)] = 7;
        EXPECT_TRUE(std::equal(marked.begin(), marked.end(), markmapdata));
    }
}

// The costs of a river: a part for the terrain and the plane's edge, then die(20) and 100 more on
// GFARAND(100) below 20, two draws per square of the world in use, rows outer, all of them taken
// whether the search reads the square or not.
TEST_F(RiverTest, CostsFollowTheTerrainAndThePlane) {
    RANDOMIZE(SEED);
    mapmarkriver(30, 12, 2, 12, 7, 0);
    const tablestate after = tablenow();
    RANDOMIZE(SEED);
    i32 dear = 0;
    for (i32 y = 0; y < worldysize; y++) {
        for (i32 x = 0; x < worldxsize; x++) {
            const i32 drawn = die(20), extra = GFARAND(100) < 20 ? 100 : 0;
            // On the edge of plane 0 or outside it; a square that may not be changed.
            bool edge = x == 0 || x >= 39 || y == 0 || y == 23;
            i32 t = getterrain(x, y);
            bool fixed = t != TERR_CAVEWALL && t != 52 && t != 53 && !changeablesquare(x, y);
            i32 rest = cost(x, y) - (edge ? 500 : 0) - (fixed ? 1500 : 0);
            ASSERT_EQ(rest, drawn + extra) << x << "," << y;
            if (rest > 100) dear++;
        }
    }
    EXPECT_TRUE(tablenow() == after);
    const i32 all = worldxsize * worldysize;
    EXPECT_GT(dear, all / 10);  // a fifth of the squares cost 100 more
    EXPECT_LT(dear, all * 3 / 10);

    // Mode 2 charges Cave Wall; mode 1 everything that is not deep inside Cave Wall or Magma River.
    mapmarkriver(45, 10, 55, 4, 7, 2);
    EXPECT_GE(cost(44, 10), 301);
    EXPECT_LE(cost(44, 10), 420);
    mapmarkriver(45, 10, 55, 4, 7, 1);
    EXPECT_LE(cost(45, 18), 120);
    EXPECT_GE(cost(49, 10), 201);
    EXPECT_LE(cost(49, 10), 320);
}

// Rivers run downhill by least cost: each square of the course lies exactly its own cost above the
// next, and the course ends beside the sea.
TEST_F(RiverTest, RiversRunDownhillToTheSea) {
    EXPECT_EQ(makeriver(30, 12, 2, 12), 1);
    const std::vector<i32> want = sweepdistances(2, 12);
    EXPECT_NE(getterrain(30, 12), TERR_RIVER);  // the source is not part of the course
    put(30, 15, TERR_PLAIN);                    // the river that was there before
    i32 x = 30, y = 12, steps = 0;
    for (;;) {
        i32 bx = -1, by = -1;
        for (auto [nx, ny] : {std::pair{x - 1, y}, {x, y - 1}, {x, y + 1}, {x + 1, y}}) {
            if (getterrain(nx, ny) != TERR_RIVER) continue;
            if (bx < 0 || at(want, nx, ny) < at(want, bx, by)) bx = nx, by = ny;
        }
        if (bx < 0) break;
        EXPECT_EQ(at(want, x, y) - at(want, bx, by), cost(x, y)) << x << "," << y;
        put(bx, by, TERR_PLAIN);  // walked
        x = bx;
        y = by;
        ASSERT_LT(++steps, 200);
    }
    EXPECT_GE(steps, 26);
    EXPECT_EQ(x, 4) << "the course ends beside the sea";
    EXPECT_EQ(countplaneterr(0, TERR_RIVER), 0) << "a course without branches";
    EXPECT_EQ(countmapmarks(MARK_RIVER, MARK_RIVER), 0);  // the course marks are not kept
}

TEST_F(RiverTest, CoursesEndingAtOnceOrAtTheirOwnStart) {
    markmapsquare(0, 0, 40, 24, 3);  // marks of an earlier step survive a river
    makeriver(4, 12, 2, 12);         // the cheapest way lies in the sea beside: nothing is laid
    EXPECT_EQ(countplaneterr(0, TERR_RIVER), 1);
    EXPECT_EQ(countmapmarks(3, 3), 40 * 24);

    clearmapmarks();
    mapmarkriver(30, 12, 30, 12, 7, 0);
    EXPECT_EQ(countmapmarks(7, 7), 2);
    EXPECT_EQ(mark(30, 12), 7);  // the cheapest neighbour, then the start, which is the target

    EXPECT_DEATH(mapmarkriver(70, 0, 30, 12, 7, 0), "mmr: bad plane");
}

}  // namespace
