// The game log: one record a month, appended whole; a disk that refuses a record stops the log
// with one message and leaves the records before it as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/scratch.h"
#include "base/switches.h"
#include "game/turn.h"
#include "world/players.h"
#include "world/state.h"

namespace {

struct GameLog : ::testing::Test {
    i32 keep[MAXPLAYERS];
    i32 keepturn = gameturn;
    void SetUp() override {
        // No players: a record is its header line and the blank line that ends it.
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            keep[p] = controller[p];
            controller[p] = CONTROLLER_EMPTY;
        }
    }
    void TearDown() override {
        for (i32 p = 0; p < MAXPLAYERS; p++) controller[p] = keep[p];
        switch_gamelog[0] = 0;
        gameturn = keepturn;
    }
};

TEST_F(GameLog, AFullDiskStopsTheLogOnceAndCutsNoRecord) {
    ScratchDir scratch;
    const std::string log = scratch / "game.log";
    snprintf(switch_gamelog, sizeof switch_gamelog, "%s", log.c_str());
    gameturn = 4;
    EXPECT_EQ(updategamelog(), 1);
    gameturn = 5;
    EXPECT_EQ(updategamelog(), 1);
    EXPECT_EQ(slurp(log), "turn: 4, season " + std::to_string(season) + "\n\nturn: 5, season " +
                              std::to_string(season) + "\n\n");

    // /dev/full takes the open and refuses every write, as a full disk does.
    snprintf(switch_gamelog, sizeof switch_gamelog, "/dev/full");
    testing::internal::CaptureStderr();
    EXPECT_EQ(updategamelog(), 0);
    EXPECT_EQ(updategamelog(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Failed to write gamelog: /dev/full (No space left on device); no more game log entries are "
                   "written.\n");
    EXPECT_EQ(switch_gamelog[0], 0) << "logging stops";
}

}  // namespace
