// Terrain requirements: terrains by name, the groups, and the squares that meet nothing.
#include <gtest/gtest.h>

#include "world/terrreq.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/worldfixture.h"
#include "worldgen/plane.h"

namespace {

// The planes lie side by side along x in the order they are added: four of width 10 start at 0,
// 10, 20 and 30, the elemental one at 40. The coordinates in the tests depend on this order.
struct TerrReqTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"Orvande", "Agartha", "Inferno", "Hades"}) addtestplane(name, 10, 10);
        addtestplane("Elemental Planes", 21, 21);
    }
    static i32 on(i32 treq, i32 t, i32 x = 5, i32 y = 5) {
        square[x][y].tnr = static_cast<i16>(t);
        return terrreqok(treq, x, y);
    }
};

TEST_F(TerrReqTest, TerrainsAndGroups) {
    // A positive requirement is not plain equality: terrain 6 meets 5 and 43 meets 40, while 7
    // does not meet 5. Negative ones name groups.
    struct Case {
        i32 treq, t, want;
    } cases[] = {
        {5, 6, 1},    {5, 7, 0},     {40, 43, 1},  {-1, TERR_DEEPSEA, 1}, {-19, 14, 0}, {-19, 105, 0},
        {-19, 15, 1}, {-19, 33, 1},  {-19, 34, 1}, {-19, 126, 1},         {-12, 14, 1}, {-12, 105, 0},
        {-38, 4, 0},  {-6, 4, 1},    {-8, 75, 0},  {-8, 76, 0},           {-8, 77, 0},  {-8, 78, 1},
        {-11, 4, 1},  {-20, 97, 1},  {-20, 10, 0}, {-23, 9, 1},           {-23, 79, 0}, {-42, 69, 0},
        {-43, 69, 1}, {-30, 175, 1}, {-60, 0, 0},  {-100, 0, 0},          {300, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(on(c.treq, c.t), c.want) << c.treq << " on " << c.t;
    // The accepted range is -100 to 300. Both ends merely return 0 in the table, and one step
    // beyond aborts with the number in the message.
    EXPECT_DEATH(on(-101, 0), "bad treq -101");
    EXPECT_DEATH(on(301, 0), "bad treq 301");
}

TEST_F(TerrReqTest, SquaresAndPlanes) {
    EXPECT_EQ(terrreqok(-1, -1, 0), 0);
    EXPECT_EQ(terrreqok(-1, worldxsize, 0), 0);
    square[2][2].tnr = -1;
    EXPECT_EQ(terrreqok(-1, 2, 2), 0);
    // Row 15 is now on the map but still in no plane, so even "anywhere" fails there.
    worldysize = 25;  // rows below the planes of height 10
    EXPECT_EQ(terrreqok(-1, 2, 15), 0);
    worldysize = 21;

    // Outdoors: two squares inside every edge of its plane, and not Cave Wall.
    EXPECT_EQ(terrreqok(-21, 1, 5), 0);
    EXPECT_EQ(terrreqok(-21, 2, 5), 1);
    EXPECT_EQ(terrreqok(-21, 7, 5), 1);
    EXPECT_EQ(terrreqok(-21, 8, 5), 0);
    // Edges are measured from the square's own plane: 12 is two squares into the one that starts
    // at 10.
    EXPECT_EQ(terrreqok(-21, 12, 5), 1);
    EXPECT_EQ(on(-21, TERR_CAVEWALL, 5, 5), 0);

    // The elemental quarters around the centre (50, 10) of plane 4, with a band of three.
    const i32 cx = plane[PLANE_ELEMENTAL].x + 10;
    EXPECT_EQ(terrreqok(-44, cx - 4, 6), 1);
    // Three columns from the centre is still inside the band and belongs to no quarter; four is
    // the first that does.
    EXPECT_EQ(terrreqok(-44, cx - 3, 6), 0);
    EXPECT_EQ(terrreqok(-45, cx + 4, 14), 1);
    EXPECT_EQ(terrreqok(-46, cx + 4, 6), 1);
    EXPECT_EQ(terrreqok(-47, cx - 4, 14), 1);
    EXPECT_EQ(terrreqok(-44, 2, 2), 0);
    square[cx + 5][15].tnr = 9;  // a City
    EXPECT_EQ(terrreqok(-49, cx + 5, 15), 1);
    EXPECT_EQ(terrreqok(-48, cx + 5, 15), 0);
    EXPECT_EQ(terrreqok(-52, cx + 5, 15), 1);
    // Column 25 falls in the third plane, 20 to 29.
    square[25][5].tnr = 9;
    EXPECT_EQ(terrreqok(-36, 25, 5), 1);
    EXPECT_EQ(terrreqok(-37, 25, 5), 0);

    square[3][3].portal = -4;
    EXPECT_EQ(terrreqok(-53, 3, 3), 1);
    square[3][3].portal = 3;
    EXPECT_EQ(terrreqok(-53, 3, 3), 0);

    // Near water, the north and the south.
    square[6][6].tnr = TERR_LAKE;
    // Diagonal contact with the lake at (6, 6) is enough, two squares away is not.
    EXPECT_EQ(terrreqok(-17, 7, 7), 1);
    EXPECT_EQ(terrreqok(-17, 8, 8), 0);
    square[4][4].basetemp = 0;
    square[4][5].basetemp = 50;
    square[4][6].basetemp = 25;
    EXPECT_EQ(terrreqok(-25, 4, 4), 1);
    EXPECT_EQ(terrreqok(-27, 4, 5), 1);
    EXPECT_EQ(terrreqok(-26, 4, 6), 1);
    EXPECT_EQ(terrreqok(-26, 4, 4), 0);
}

// The index is the requirement negated, so -21, tested above as outdoors, is entry 21. Checking
// entries along the table catches one inserted or dropped, which would shift all later names.
TEST_F(TerrReqTest, GroupNames) {
    EXPECT_STREQ(negterrreqstr[0], "--nil--");
    EXPECT_STREQ(negterrreqstr[1], "anywhere");
    EXPECT_STREQ(negterrreqstr[21], "outdoors areas");
    EXPECT_STREQ(negterrreqstr[51], "earth citadel");
    EXPECT_STREQ(negterrreqstr[54], "--end----");
}

}  // namespace
