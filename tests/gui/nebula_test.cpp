// The nebula colours: random families within their brightness bands, the player's colours with
// their spread, the fade toward the targets, and that the table generator is never drawn from.
#include <gtest/gtest.h>

#include <cmath>

#include "base/short.h"
#include "world/players.h"
#include "gui/nebula.h"

namespace {

// Checks how the nebula's layer colours in nebcol are led to their targets in newcol. FadeNebula
// and CreateNebulas choose targets, the flag fadeneb says that a fade is under way, and
// UpdateNebula moves the colours by elapsed milliseconds. This state is global and FadeNebula
// remembers its last player, so the fixture resets both before each test.
struct NebulaTest : ::testing::Test {
    void SetUp() override {
        FadeNebula(-999);  // the last player becomes -999, as at start
        CreateNebulas();
        // Cleared last, so that a flag found set later comes from the test's own call.
        fadeneb = 0;
    }
};

TEST_F(NebulaTest, CreatedLayersStartAtTheirTargets) {
    EXPECT_EQ(highestneb, 4);
    EXPECT_FLOAT_EQ(nebscale[0], 0.2f);
    EXPECT_FLOAT_EQ(nebscale[1], 0.15f);
    EXPECT_FLOAT_EQ(nebscale[2], 0.25f);
    for (i32 i = 0; i <= highestneb; i++) {
        for (int c = 0; c < 4; c++) EXPECT_FLOAT_EQ(nebcol[i][c], newcol[i][c]);
        // Brightness weighs green a little more: (1, 0.5, 0) gives 0.3 + 0.2 + 0 = 0.5, inside the
        // first two layers' band but too bright for the others.
        const f32 L = 0.3f * newcol[i][0] + 0.4f * newcol[i][1] + 0.3f * newcol[i][2];
        if (i < 2) {
            EXPECT_GE(L, 0.3f);
            EXPECT_LE(L, 0.6f);
        } else {
            EXPECT_GE(L, 0.2f);
            EXPECT_LT(L, 0.4f);
        }
    }
    EXPECT_FLOAT_EQ(newcol[2][3], 0) << "the death layer is hidden on the plain backdrop";
    EXPECT_GE(nebwidth[2], 0.35f);
    EXPECT_LE(nebwidth[2], 0.45f);
}

TEST_F(NebulaTest, PlayerColoursWithTheirSpread) {
    // Red and blue lie near the ends of the range, where a spread of 0.125 could reach 1.075 or
    // -0.105; the checks on 0 and 1 below therefore matter.
    cult[3].color[0] = 0.95f;
    cult[3].color[1] = 0.5f;
    cult[3].color[2] = 0.02f;
    FadeNebula(3);
    EXPECT_EQ(fadeneb, 1);
    for (i32 i = 0; i <= highestneb; i++) {
        if (i == 2) {
            EXPECT_FLOAT_EQ(newcol[i][3], 0);
            continue;
        }
        EXPECT_FLOAT_EQ(newcol[i][3], 0.15f);
        for (int c = 0; c < 3; c++) {
            EXPECT_LE(std::fabs(newcol[i][c] - cult[3].color[c]), 0.125f + 1e-6);
            EXPECT_GE(newcol[i][c], 0);
            EXPECT_LE(newcol[i][c], 1);
        }
    }
}

TEST_F(NebulaTest, TheSamePlayerStartsNoSecondFadeAndHighSlotsCountAsTwenty) {
    FadeNebula(20);
    fadeneb = 0;
    FadeNebula(25);
    EXPECT_EQ(fadeneb, 0) << "25 counts as 20";
    // A different player must still start a fade, which shows that the flag was not merely stuck
    // at 0.
    FadeNebula(19);
    EXPECT_EQ(fadeneb, 1);
}

TEST_F(NebulaTest, DarkColoursForABattle) {
    FadeNebula(-2);
    for (i32 i = 0; i <= highestneb; i++)
        for (int c = 0; c < 3; c++) EXPECT_LE(newcol[i][c], 0.5f);
    EXPECT_FLOAT_EQ(newcol[1][3], 0);
    EXPECT_FLOAT_EQ(newcol[2][3], 0.2f);
}

TEST_F(NebulaTest, TheFadeMovesEveryChannelAndEnds) {
    for (i32 i = 0; i <= highestneb; i++)
        for (int c = 0; c < 4; c++) {
            nebcol[i][c] = 0.5f;
            newcol[i][c] = c == 0 ? 1.0f : c == 1 ? 0.0f : 0.5f;
        }
    fadeneb = 1;
    UpdateNebula(0);
    EXPECT_FLOAT_EQ(nebcol[0][0], 0.5f) << "0 ms changes nothing";
    UpdateNebula(50);
    EXPECT_FLOAT_EQ(nebcol[0][0], 0.525f);
    EXPECT_FLOAT_EQ(nebcol[0][1], 0.475f);
    // With the step above this makes 20 steps of 0.025, just the 0.5 between start and target.
    for (int k = 0; k < 19; k++) UpdateNebula(50);
    EXPECT_NEAR(nebcol[0][0], 1.0f, 1e-5) << "a full change takes about two seconds";
    EXPECT_EQ(fadeneb, 1);
    for (int k = 0; k < 3; k++) UpdateNebula(50);
    EXPECT_FLOAT_EQ(nebcol[0][0], 1.0f) << "never past the target";
    EXPECT_FLOAT_EQ(nebcol[0][1], 0.0f);
    EXPECT_EQ(fadeneb, 0) << "a step that changes nothing ends the fade";
}

TEST_F(NebulaTest, ColoursNeverDrawFromTheTableGenerator) {
    RANDOMIZE(1234);
    const i32 next = peekrand(1000);
    for (int k = 0; k < 20; k++) {
        RandomNebulaColors(k & 1);
        // The argument cycles through -2, -1 and 0, so no call repeats the player before it.
        FadeNebula(k % 3 - 2);
    }
    CreateNebulas();
    EXPECT_EQ(peekrand(1000), next);
}

}  // namespace
