// The world settings without their dialog: sizes and societies preset by the switches, unattended
// runs, and the limits of the world's size.
#include <gtest/gtest.h>

#include "world/squares.h"
#include "base/switches.h"
#include "world/worldrec.h"
#include "worldgen/worldswitches.h"
#include "worldgen/society.h"
#include "ui/worldsettings.h"

namespace {

struct WorldSettingsTest : ::testing::Test {
    void SetUp() override {
        switch_autorun = switch_textonly = switch_graphs = 0;
        switch_mapw = switch_maph = switch_society = -1;
        society = 0;
        world.scoregraphs = 0;
        RANDOMIZE(123);
    }
    void TearDown() override { SetUp(); }
};

TEST_F(WorldSettingsTest, SwitchesPresetTheSizeWithinTheLimitsOfTheWorld) {
    struct Case {
        i32 mapw, maph, w, h;
    } cases[] = {
        {600, -1, 94, 20},   // the height not given becomes the least size
        {95, 153, 94, 152},  // wider or higher main worlds would not fit the planes
        {94, 152, 94, 152}, {93, 151, 93, 151}, {10, 10, 20, 20}, {20, 21, 20, 21}, {-1, 60, 20, 60},
    };
    for (const Case& c : cases) {
        switch_mapw = c.mapw;
        switch_maph = c.maph;
        switch_society = 2;
        society = 2;
        worldxsize = worldysize = 0;
        EXPECT_EQ(customizedworld(), 1);
        EXPECT_EQ(worldxsize, c.w) << c.mapw << " x " << c.maph;
        EXPECT_EQ(worldysize, c.h) << c.mapw << " x " << c.maph;
        EXPECT_EQ(society, 2);
    }
}

TEST_F(WorldSettingsTest, AnUnattendedRunMakesAMediumWorldOfARandomSociety) {
    for (i32 run : {0, 1}) {  // autorun, then text-only
        for (u32 seed = 1; seed <= 40; seed++) {
            switch_autorun = run == 0;
            switch_textonly = run == 1;
            society = 0;
            // Society first, then the width and the height.
            RANDOMIZE(seed);
            i32 soc = 1 + GFARAND(6), dw = GFARAND(3) - 1, dh = GFARAND(3) - 1;
            RANDOMIZE(seed);
            ASSERT_EQ(customizedworld(), 1);
            EXPECT_EQ(society, soc);
            EXPECT_EQ(worldxsize, 50 + dw);
            EXPECT_EQ(worldysize, 36 + dh);
        }
    }
    // A society in force is kept.
    society = 5;
    EXPECT_EQ(customizedworld(), 1);
    EXPECT_EQ(society, 5);
}

TEST_F(WorldSettingsTest, TheGraphsSwitchTurnsScoreGraphsOnWithoutTheDialog) {
    switch_autorun = 1;
    switch_graphs = 1;
    EXPECT_EQ(customizedworld(), 1);
    EXPECT_EQ(world.scoregraphs, 1);
}

}  // namespace
