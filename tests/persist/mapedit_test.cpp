// The map editor's rules on a small grid: plain terrain for special terrain, the brush at the grid's
// corner and with flags, the map shifted and resized, fixed starts.
#include <gtest/gtest.h>

#include "game/initvars.h"
#include "persist/mapedit.h"
#include "world/planes.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/terrainnumbers.h"
#include "world/worldfixture.h"
#include "world/worldrec.h"

namespace {

struct MapEditTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        initvars();
        resetworld();
        addtestplane("Orvande", 12, 10, TERR_PLAIN);
    }
};

TEST_F(MapEditTest, FancyTerrainBecomesPlain) {
    const struct {
        i32 t, plain;
    } cases[] = {
        {-5, TERR_PLAIN},
        {TERR_PLAIN, TERR_PLAIN},
        {TERR_LAKE, TERR_LAKE},
        {TERR_RIVER, TERR_RIVER},
        {TERR_GEMDEPOSIT, TERR_GEMDEPOSIT},
        {TERR_FLAMES, TERR_FLAMES},
        {TERR_ANCIENTFOREST, TERR_FOREST},
        {TERR_SWAMP, TERR_FOREST},
        {TERR_HILLS2, TERR_MOUNTAINS},
        {TERR_JUNGLE, TERR_JUNGLE},
        {TERR_DESERTEDPORT3, TERR_JUNGLE},
        {TERR_DESERTPALACE, TERR_DESERT},
        {TERR_GOLDMINE, TERR_MOUNTAINS},  // a mine
        {TERR_VILLAGE, TERR_PLAIN},
        {TERR_SHALLOWSEA, TERR_SHALLOWSEA},
    };
    for (const auto& c : cases) EXPECT_EQ(unfancyterr(c.t), c.plain) << c.t;
    ASSERT_NE(terrdata[TERR_GOLDMINE].flags & TF_MINE, 0u);
    // Bridges take the water beside them.
    square[3][3].tnr = TERR_BRIDGE;
    square[2][3].tnr = TERR_PLAIN;
    square[4][3].tnr = TERR_FROZENRIVER;
    square[6][6].tnr = TERR_TOWERBRIDGE;
    square[7][7].tnr = TERR_VILLAGE;
    removefancyterrain();
    EXPECT_EQ(square[3][3].tnr, TERR_FROZENRIVER);
    EXPECT_EQ(square[6][6].tnr, TERR_RIVER) << "no water beside it";
    EXPECT_EQ(square[7][7].tnr, TERR_PLAIN);
}

// River pieces one square apart are joined, in a line and across a corner; water, a square
// between a river and plain land, and squares off the grid stay as they are.
TEST_F(MapEditTest, RiverPartsOneSquareApartAreJoined) {
    auto put = [](i32 x, i32 y, i32 t) { square[x][y].tnr = static_cast<i16>(t); };
    put(1, 1, TERR_RIVER), put(3, 1, TERR_RIVER);                              // a gap in a row: (2, 1)
    put(6, 1, TERR_FROZENRIVER), put(6, 3, TERR_FROZENRIVER);                  // a frozen gap in a column: (6, 2)
    put(1, 5, TERR_RIVER), put(2, 6, TERR_RIVER);                              // a corner: (1, 6) links them
    put(5, 6, TERR_RIVER), put(7, 6, TERR_RIVER), put(6, 6, TERR_SHALLOWSEA);  // water between
    put(9, 8, TERR_RIVER), put(11, 8, TERR_PLAIN);                             // plain land beyond: no gap
    put(0, 9, TERR_RIVER);                                                     // at the edge
    EXPECT_EQ(connectriverparts(), 3);
    EXPECT_EQ(square[2][1].tnr, TERR_RIVER);
    EXPECT_EQ(square[6][2].tnr, TERR_FROZENRIVER);
    EXPECT_EQ(square[1][6].tnr, TERR_RIVER);
    EXPECT_EQ(square[2][5].tnr, TERR_PLAIN) << "one link for a corner";
    EXPECT_EQ(square[6][6].tnr, TERR_SHALLOWSEA);
    EXPECT_EQ(square[10][8].tnr, TERR_PLAIN);
    EXPECT_EQ(connectriverparts(), 0) << "nothing is left to join";
}

TEST_F(MapEditTest, TheBrushPaintsTerrainAndFlagsOnTheGridOnly) {
    paintbrush(0, 0, 2, TERR_FOREST, -1);
    for (i32 x = 0; x < 4; x++)
        for (i32 y = 0; y < 4; y++) EXPECT_EQ(square[x][y].tnr, x <= 2 && y <= 2 ? TERR_FOREST : TERR_PLAIN) << x << y;
    paintbrush(5, 5, 0, 0, 0x100);
    EXPECT_EQ(square[5][5].spec, 0x100u);
    paintbrush(5, 5, 0, 0, 0x200);
    EXPECT_EQ(square[5][5].spec, 0x300u);
    paintbrush(5, 5, 0, 0, 0);
    EXPECT_EQ(square[5][5].spec, 0u);
}

TEST_F(MapEditTest, TheMapShiftsAndResizes) {
    for (i32 y = 0; y < 10; y++) square[0][y].tnr = TERR_FOREST, square[11][y].tnr = TERR_DESERT;
    snprintf(square[0][0].name, sizeof square[0][0].name, "Stays");
    scrollmap(1, 0);
    EXPECT_EQ(square[0][4].tnr, TERR_SHALLOWSEA);
    EXPECT_EQ(square[1][4].tnr, TERR_FOREST);
    EXPECT_EQ(square[11][4].tnr, TERR_PLAIN) << "the old last column is lost";
    EXPECT_STREQ(square[0][0].name, "Stays");
    scrollmap(0, -1);
    EXPECT_EQ(square[1][9].tnr, TERR_SHALLOWSEA);

    EXPECT_EQ(setmapwidth(-1), 0);
    EXPECT_EQ(setmapwidth(-2), 0);
    EXPECT_EQ(worldxsize, 12);
    EXPECT_EQ(setmapwidth(5), 1);
    EXPECT_EQ(worldxsize, 10);
    EXPECT_EQ(square[11][3].tnr, TERR_PLAIN) << "kept in memory beyond the edge";
    EXPECT_EQ(setmapwidth(600), 1);
    EXPECT_EQ(worldxsize, 499);
    EXPECT_EQ(square[20][3].tnr, TERR_SHALLOWSEA);
    EXPECT_EQ(setmapheight(200), 1);
    EXPECT_EQ(worldysize, 159);
    EXPECT_EQ(square[3][100].tnr, TERR_SHALLOWSEA);
    EXPECT_EQ(plane[0].w, 499);
    EXPECT_EQ(highestplane, 0);

    EXPECT_EQ(setplayerstart(2, 4, 5), 1);
    EXPECT_EQ(playerstartat(4, 5), 2);
    EXPECT_EQ(setplayerstart(16, 4, 5), 0) << "players 1-16 only";
    EXPECT_EQ(setplayerstart(3, 600, 5), 0);
    EXPECT_EQ(setplayerstart(2, -1, 0), 1);
    EXPECT_EQ(playerstartat(4, 5), -1);
    EXPECT_EQ(world.fixstart[2].y, -1);
}

}  // namespace
