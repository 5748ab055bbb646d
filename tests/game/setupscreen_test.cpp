// The "Setup Participants" screen in a window, answered by a synthesised click on "Ok"; the frame
// is saved as screen_setupparticipants.png in the scratch directory.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/scratch.h"
#include "capture.h"
#include "frame.h"
#include "game/initvars.h"
#include "game/newgamesetup.h"
#include "game/screen/participants.h"
#include "png.h"
#include "world/classes.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/terrain.h"
#include "world/worldrec.h"

namespace {

using SetupScreenTest = FrameTest;

TEST_F(SetupScreenTest, OkStartsWithTheParticipantsShown) {
    initterrain();
    initmonsters();
    initclasses();
    initvars();
    initworld();
    controller[0] = CONTROLLER_HUMAN;
    controller[1] = controller[2] = CONTROLLER_COMPUTER;
    playerclass[0] = 1;
    playerclass[1] = -1;
    playerclass[2] = 21;
    cult[1].ailevel = 2;
    cult[2].ailevel = 7;
    cult[2].team = 3;
    i32 unique = 0;

    // Return answers the first pass, which lays the box out; then "Ok" is clicked where it stands.
    typekey(13, 13);
    ASSERT_EQ(setupparticipants(&unique), 1);
    EXPECT_EQ(std::string(window[0].title), "Setup Participants");
    float x, y;
    ASSERT_TRUE(areacentre(1, &x, &y));
    ASSERT_TRUE(areacentre(100, &x, &y)) << "slot 0's class can be chosen";
    ASSERT_TRUE(areacentre(402, &x, &y)) << "slot 2's difficulty can be chosen";
    ASSERT_TRUE(areacentre(1, &x, &y));
    MainEvent(0, 0);
    click(x, y);
    captureframes = true;
    EXPECT_EQ(setupparticipants(&unique), 1);
    captureframes = false;
    ASSERT_EQ(capturedframe.size(), 800u * 600u * 4u);

    std::vector<unsigned char> px(capturedframe.size());
    for (int r = 0; r < 600; r++) memcpy(&px[static_cast<size_t>(599 - r) * 3200], &capturedframe[r * 3200u], 3200);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    const std::filesystem::path root = scratchroot();
    std::filesystem::create_directories(root);
    const std::string path = (root / "screen_setupparticipants.png").string();
    EXPECT_EQ(write_png(path, px.data(), 800, 600), 1) << path;
    // The box is drawn: its middle is not the empty black of the background.
    double sum = 0;
    const int bx = static_cast<int>(window[0].x + window[0].w / 2),
              by = static_cast<int>(window[0].y + window[0].h / 2);
    for (int dy = -20; dy < 20; dy++)
        for (int dx = -60; dx < 60; dx++) {
            const unsigned char* p = &px[(static_cast<size_t>(599 - (by + dy)) * 800 + (bx + dx)) * 4];
            sum += p[0] + p[1] + p[2];
        }
    EXPECT_GT(sum / (3.0 * 40 * 120), 5.0);

    // Without a human "Ok" cannot be clicked: Esc cancels instead.
    controller[0] = CONTROLLER_COMPUTER;
    typekey(27, 27);
    EXPECT_EQ(setupparticipants(&unique), 0);
    EXPECT_FALSE(areacentre(1, &x, &y));
}

}  // namespace
