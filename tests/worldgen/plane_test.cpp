// The plane list: layout of a generated world, growth of the last plane, squares to planes.
#include <gtest/gtest.h>

#include "world/square.h"
#include "world/worldfixture.h"
#include "worldgen/plane.h"

namespace {

// Builds small plane lists through the fixture and checks what layout, lookup and coordinate
// shifting make of them. generated() gives the six-plane world used by the layout, lookup and
// first shifting tests, and the others lay out planes of their own to reach growth, size limits
// and folding. Planes lie left to right in one shared square array, so a plane's x is the sum of
// the widths before it, and the expected numbers below follow from that.
struct PlaneTest : WorldTest {
    // The planes of a world of map size w x h, as world creation lays them out.
    void generated(i32 w, i32 h) {
        addtestplane("Orvande", w, h);
        // Each call adds 4 to width and height and moves the old squares by 2, which puts a ring
        // two squares wide around the map: 40 x 28 becomes 44 x 32 with deep sea, then 48 x 36
        // with Void terrain. This has to happen before the next plane is added, because only the
        // last plane may grow.
        enlargeplane(0, 4, 4, 2, 2, TERR_DEEPSEA);
        enlargeplane(0, 4, 4, 2, 2, TERR_VOID);
        // The size is read from plane 0 after its growth, so the underground planes get 48 x 36
        // and not the map size that was passed in.
        addplane("Agartha", plane[0].w, plane[0].h);
        addplane("Inferno", plane[0].w, plane[0].h);
        addplane("Hades", plane[0].w, plane[0].h);
        addplane("Elemental Planes", 64, 64);
        addplane("Void", 25, 25);
    }
};

TEST_F(PlaneTest, AGeneratedWorldLiesSideBySide) {
    generated(40, 28);
    struct Want {
        const char* name;
        i32 x, w, h;
    } want[] = {{"Orvande", 0, 48, 36}, {"Agartha", 48, 48, 36},           {"Inferno", 96, 48, 36},
                {"Hades", 144, 48, 36}, {"Elemental Planes", 192, 64, 64}, {"Void", 256, 25, 25}};
    ASSERT_EQ(highestplane, 5);
    for (int p = 0; p < 6; p++) {
        EXPECT_STREQ(plane[p].name, want[p].name);
        EXPECT_EQ(plane[p].x, want[p].x);
        EXPECT_EQ(plane[p].y, 0);
        EXPECT_EQ(plane[p].w, want[p].w);
        EXPECT_EQ(plane[p].h, want[p].h);
    }
    EXPECT_EQ(worldxsize, 281);  // 4 * 48 + 89
    // The world is as high as its highest plane, here the 64 of the Elemental Planes, although the
    // main plane has only 36 rows.
    EXPECT_EQ(worldysize, 64);
    // Six planes are the limit. A seventh is refused with -1, and neither the count nor the world
    // width may have moved.
    EXPECT_EQ(addplane("Seventh", 5, 5), -1);
    EXPECT_EQ(highestplane, 5);
    EXPECT_EQ(worldxsize, 281);
}

TEST_F(PlaneTest, SquaresMapToTheirPlane) {
    generated(40, 28);
    // The cases sit on both sides of the edges. Square 47,36 is inside the 281 x 64 world but
    // below the 36 rows of plane 0, so it belongs to no plane; the same holds for 256,25 under the
    // Void.
    struct Case {
        i32 x, y, plane;
    } cases[] = {{0, 0, 0},    {47, 35, 0}, {48, 0, 1},    {47, 36, -1}, {191, 35, 3}, {192, 63, 4},
                 {256, 24, 5}, {280, 0, 5}, {256, 25, -1}, {281, 0, -1}, {-1, 0, -1},  {0, -1, -1}};
    for (const Case& c : cases) EXPECT_EQ(coord2plane(c.x, c.y), c.plane) << c.x << "," << c.y;
    // Planes 2, 3 and 5 have a slot of their own; the others, and plane numbers that do not exist,
    // fall back to 16.
    struct Indep {
        i32 plane, slot;
    } indep[] = {{0, 16}, {1, 16}, {2, 20}, {3, 19}, {4, 16}, {5, 18}, {-1, 16}, {9, 16}};
    for (const Indep& i : indep) EXPECT_EQ(plane2indepplayer(i.plane), i.slot) << i.plane;
    // Unit 0 at x 200 lies in 192 to 255, the columns of plane 4. Unit 1 has a negative x and so
    // no plane, and unit numbers outside the table also give -1.
    highestunit = 1;
    unit[0].x = 200;
    unit[0].y = 3;
    unit[1].x = -3;
    EXPECT_EQ(unit2plane(0), 4);
    EXPECT_EQ(unit2plane(1), -1);
    EXPECT_EQ(unit2plane(-1), -1);
    EXPECT_EQ(unit2plane(MAXUNITS), -1);
}

TEST_F(PlaneTest, EnlargingKeepsTheOldSquaresShiftedAndFillsTheRing) {
    addtestplane("Orvande", 6, 5, TERR_FOREST);
    for (i32 x = 0; x < 6; x++)
        for (i32 y = 0; y < 5; y++) {
            // 10 * x + y differs for each old square, so a shift by the wrong amount or with the
            // axes swapped shows up in the check.
            square[x][y].basetemp = static_cast<i16>(10 * x + y);
            square[x][y].ground = 3;
        }
    square[1][1].tnr = 12;
    // Cleared first, so that the 1 expected later can come only from the enlargement.
    bgaltered[0] = 0;
    enlargeplane(0, 4, 4, 2, 2, TERR_DEEPSEA);
    EXPECT_EQ(plane[0].w, 10);
    EXPECT_EQ(plane[0].h, 9);
    EXPECT_EQ(worldxsize, 10);
    EXPECT_EQ(worldysize, 9);
    for (i32 x = 0; x < 10; x++) {
        for (i32 y = 0; y < 9; y++) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // The 6 x 5 old squares moved by 2,2 now fill columns 2 to 7 and rows 2 to 6 of the 10
            // x 9 plane; the marked square 1,1 is found at 3,3.
            bool old = x >= 2 && x < 8 && y >= 2 && y < 7;
            if (old) {
                EXPECT_EQ(getterrain(x, y), x == 3 && y == 3 ? 12 : TERR_FOREST);
                EXPECT_EQ(square[x][y].basetemp, 10 * (x - 2) + (y - 2));
                EXPECT_EQ(square[x][y].ground, 3);
            } else {
                EXPECT_EQ(getterrain(x, y), TERR_DEEPSEA);
                EXPECT_EQ(square[x][y].basetemp, 25);
                EXPECT_EQ(square[x][y].ground, 0);
            }
        }
    }
    EXPECT_EQ(bgaltered[0], 1);
    enlargeplane(0, 2, 0, 0, 0, -5);  // a negative fill is Plain
    EXPECT_EQ(getterrain(11, 0), TERR_PLAIN);
    enlargeplane(-1, 1, 1, 0, 0, 0);  // nothing
    EXPECT_EQ(plane[0].w, 12);
}

// The two planes use up the whole 500 x 160 grid, so one more column or row is fatal. Each death
// statement runs in a child process, which leaves these two planes as they are for the next one.
TEST_F(PlaneTest, SizeLimitsAreFatal) {
    addtestplane("Orvande", 400, 100);
    EXPECT_EQ(addplane("Agartha", 100, 160), 1);
    EXPECT_EQ(worldxsize, 500);
    EXPECT_DEATH(addplane("Inferno", 1, 1), "world too wide");
    EXPECT_DEATH(enlargeplane(1, 0, 1, 0, 0, 0), "world too high");
    EXPECT_DEATH(enlargeplane(0, 1, 0, 0, 0, 0), "elpl, only for last plane");
    // Taking away the full 100 columns or 160 rows would leave a plane of size zero, which is
    // fatal as well.
    EXPECT_DEATH(enlargeplane(1, -100, 0, 0, 0, 0), "plane disapperead");
    EXPECT_DEATH(enlargeplane(1, 0, -160, 0, 0, 0), "plane disappeared");
}

TEST_F(PlaneTest, ShiftingCoordinatesBetweenPlanes) {
    generated(40, 28);
    // Folding comes before the margin: x 30 on the 25 wide Void becomes 30 - 25 = 5, whereas
    // moving it to the nearest allowed column first would give 20. Between planes of one size no
    // margin applies, so column 47 stays 47.
    struct Case {
        i32 x, y, to, wx, wy;
    } cases[] = {
        {47, 20, 1, 95, 20},                                 // last column of the main plane to Agartha's last column
        {10, 30, 3, 154, 30},                                // planes of one size keep the offset
        {30, 2, 5, 256 + 5, 4},                              // to the Void: folded, then kept 4 from the edges
        {1, 24, 5, 256 + 4, 20}, {20, 30, 4, 192 + 20, 30},  // to the larger Elemental Planes: unchanged
        {200, 60, 0, 0 + 8, 24},                   // 64 x 64 to 48 x 36: (8, 60 - 36 = 24) stays inside 4..43 and 4..31
        {-1, 5, 1, -1, 5},                         // on no plane: unchanged
        {5, 5, -1, 5, 5},        {5, 5, 6, 5, 5},  // no such plane: unchanged
    };
    for (const Case& c : cases) {
        i32 x = c.x, y = c.y;
        planeshiftcoords(c.to, &x, &y);
        EXPECT_EQ(x, c.wx) << c.x << "," << c.y << " to " << c.to;
        EXPECT_EQ(y, c.wy) << c.x << "," << c.y << " to " << c.to;
    }
}

TEST_F(PlaneTest, AWideMainPlaneFoldsIntoTheElementalPlanes) {
    addtestplane("Orvande", 80, 40);
    addplane("Agartha", 80, 40);
    addplane("Inferno", 80, 40);
    addplane("Hades", 80, 40);
    addplane("Elemental Planes", 64, 64);
    // 70 is beyond the 64 columns and folds to 6, while row 39 fits and stays.
    i32 x = 70, y = 39;
    planeshiftcoords(4, &x, &y);
    EXPECT_EQ(x - plane[4].x, 6);
    EXPECT_EQ(y, 39);
    // Column 79 folds to 15. Row 1 needs no folding, yet it is moved to 4, so the margin covers
    // both axes once the target is narrower.
    x = 79;
    y = 1;
    planeshiftcoords(4, &x, &y);
    EXPECT_EQ(x - plane[4].x, 15);
    EXPECT_EQ(y, 4);
}

}  // namespace
