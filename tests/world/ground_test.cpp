// Grounds from terrain: the terrains with a ground of their own, open land by climate, the realm of
// the dead, and the selection by terrain.
#include <gtest/gtest.h>

#include "world/squares.h"
#include "world/ground.h"
#include "world/worldfixture.h"
#include "worldgen/plane.h"

namespace {

struct GroundTest : WorldTest {};

TEST_F(GroundTest, TerrainGivesTheGround) {
    addtestplane("Orvande", 10, 4);
    addtestplane("Agartha", 10, 4);
    addtestplane("Inferno", 10, 4);
    addtestplane("Hades", 10, 4);
    struct Case {
        i32 terrain, basetemp, ground, hadesground;
    } cases[] = {
        {51, 25, 11, 11}, {52, 25, 12, 12},  {53, 25, 12, 12},  {47, 25, 13, 13}, {189, 25, 13, 13}, {50, 25, 16, 16},
        {56, 25, 5, 5},   {67, 25, 9, 9},    {77, 25, 9, 9},    {75, 25, 10, 10}, {68, 25, 8, 8},    {27, 25, 7, 7},
        {66, 25, 7, 7},   {69, 25, 7, 7},    {76, 25, 7, 7},    {55, 25, 4, 4},   {117, 25, 3, 3},   {119, 25, 2, 1},
        {150, 25, 1, 1},  {194, 25, 14, 14}, {198, 25, 15, 15}, {0, 25, 0, 1},    {0, 50, 2, 1},     {0, 0, 6, 6},
        {2, 49, 0, 1},    {12, 1, 0, 1},     {117, -5, 3, 3},   {44, -20, 6, 6},
    };
    for (const Case& c : cases) {
        for (i32 x : {2, 32}) {  // plane 0 and its Hades twin
            square[x][1].tnr = static_cast<i16>(c.terrain);
            square[x][1].basetemp = static_cast<i16>(c.basetemp);
            square[x][1].ground = 99;
        }
        terrain2ground(0, -1);
        terrain2ground(3, -1);
        EXPECT_EQ(square[2][1].ground, c.ground) << c.terrain << " at " << c.basetemp;
        EXPECT_EQ(square[32][1].ground, c.hadesground) << c.terrain << " at " << c.basetemp << " in Hades";
    }
}

TEST_F(GroundTest, OnlyTheChosenTerrainAndPlaneChange) {
    addtestplane("Orvande", 6, 4);
    addtestplane("Agartha", 6, 4, 51);
    square[1][1].tnr = 117;
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 4; y++) square[x][y].ground = 99;
    bgaltered[0] = bgaltered[1] = 0;
    terrain2ground(0, 117);
    EXPECT_EQ(square[1][1].ground, 3);
    EXPECT_EQ(square[2][1].ground, 99);  // Plain, not chosen
    EXPECT_EQ(square[7][1].ground, 99);  // other plane
    terrain2ground(0, 12);               // no Mountains anywhere: nothing changes
    EXPECT_EQ(square[2][2].ground, 99);
    terrain2ground(1, -1);
    EXPECT_EQ(square[7][1].ground, 11);
    EXPECT_EQ(square[2][1].ground, 99);
    terrain2ground(-1, -1);
    terrain2ground(4, -1);  // a plane not in use
    EXPECT_EQ(bgaltered[0], 0);
    EXPECT_EQ(bgaltered[1], 0);
}

}  // namespace
