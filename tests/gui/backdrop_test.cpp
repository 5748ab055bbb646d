// The backdrop effects without a display: the background line table and its spawners, the
// back-fade stack, the tip box, the weather waves by quality, the instant message's raising, and
// the text-only branches of the frame loop and the dialogs.
#include <chrono>
#include <string>

#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/dialogs.h"
#include "gui/instantmsg.h"
#include "gui/mainevent.h"
#include "guitest.h"
#include "gui/snow.h"

namespace {

using BackdropTest = GuiTest;

// Setting highestbgline to -1 empties the table, so the slots come back in order 0, 1, 2 up to
// MAXBGLINES - 1. That order holds only if a new line of either kind starts with an alpha other
// than 0, since a slot at 0 is handed out again.
TEST_F(BackdropTest, AFullLineTableRefusesNewLines) {
    highestbgline = -1;
    for (int i = 0; i < MAXBGLINES; i++) ASSERT_EQ(newbgline(i & 1 ? 1 : 2), i);
    EXPECT_EQ(newbgline(2), -1);
    // Slot 1234 is the one free slot in a full table, so the exact index shows that newbgline
    // searches the whole table before it gives up.
    bgline[1234].alpha = 0;
    EXPECT_EQ(newbgline(1), 1234) << "a line faded to 0 frees its slot";
    highestbgline = -1;
}

TEST_F(BackdropTest, KindOneLinesComeFiveASecondAndBroadBandsFadeIn) {
    highestbgline = -1;
    // 50 frames of 20 ms are one second, which gives five lines; the sixth allowed below leaves
    // room for where the spawn interval starts.
    for (int i = 0; i < 50; i++) updatebglines(20);
    const i32 lines = highestbgline + 1;
    EXPECT_GE(lines, 5);
    EXPECT_LE(lines, 6);
    for (i32 i = 0; i <= highestbgline; i++) {
        const bglinerec& l = bgline[i];
        EXPECT_TRUE(l.state == 3 || l.state == 1) << "a beam only fades out, a band fades in";
        EXPECT_GT(l.alpha, 0);
    }

    highestbgline = -1;
    // The table was just emptied, so this single band sits in slot 0 and no spawner has touched
    // it.
    const i32 i = newbgline(2);
    EXPECT_EQ(bgline[i].state, 1);
    EXPECT_GE(bgline[i].parallax, 0.25f);
    EXPECT_LE(bgline[i].parallax, 1.0f);
    // At 0.05 a second even a start from 0 reaches 0.1 after 2 s, or 100 steps. The remaining 150
    // steps show that the alpha stops there and that the state moves from 1 to 4.
    for (int k = 0; k < 250; k++) updatebglines2(20);  // 5 s: 0.05 a second up to 0.1
    EXPECT_EQ(bgline[i].state, 4) << "kind-2 lines hold steady once faded in";
    EXPECT_FLOAT_EQ(bgline[i].alpha, 0.1f);
    fadeallbglines();
    // 60 steps are 1.2 s of fading. The last step may overshoot, so the check accepts an alpha
    // below 0.
    for (int k = 0; k < 60; k++) updatebglines2(20);
    EXPECT_LE(bgline[i].alpha, 0);
    highestbgline = -1;
}

TEST_F(BackdropTest, BackFadeStackKeepsItsOldestEntry) {
    backfadeon = 1, backfadealpha = 0.1f;
    pushbackfade();
    backfadeon = 2, backfadealpha = 0.5f;
    pushbackfade();
    // The reset clears the current values, so what the pops bring back can only come from the
    // stack.
    resetbackfade();
    popbackfade();
    EXPECT_EQ(backfadeon, 2);
    EXPECT_FLOAT_EQ(backfadealpha, 0.5f);
    popbackfade();
    EXPECT_EQ(backfadeon, 1);
    // Both pushed entries are used up by now. This third pop reads the oldest entry again instead
    // of falling back to an empty state.
    popbackfade();
    EXPECT_EQ(backfadeon, 1) << "entry 1 is never cleared";
    EXPECT_FLOAT_EQ(backfadealpha, 0.1f);

    startbackfade();
    // At 20 ms a frame, one second is 50 frames, give or take one for rounding. The cap of 100
    // makes a fade that does not end fail the check instead of hanging the test.
    int frames = 0;
    while (backfadeon == 1 && frames < 100) UpdateBackfade(20), frames++;
    EXPECT_NEAR(frames, 50, 1) << "fully dark after one second";
    EXPECT_FLOAT_EQ(backfadealpha, 0.5f);
    resetbackfade();
}

TEST_F(BackdropTest, TipsReplaceOnlyAFadingTip) {
    // With no tip active and nothing left of an old one, the first ActivateTip has to choose a
    // text.
    tipactive = 0;
    tipalpha = 0;
    ActivateTip();
    EXPECT_EQ(std::string(tipstr).rfind("Tip of the turn:  ", 0), 0u) << tipstr;
    EXPECT_GT(strlen(tipstr), strlen("Tip of the turn:  "));
    // The marker is a text no tip has, so it shows whether a later ActivateTip wrote the buffer
    // again.
    strcpy(tipstr, "marker");
    ActivateTip();
    EXPECT_STREQ(tipstr, "marker") << "an active tip stays";
    DeactivateTip();
    // The alpha is set by hand to a value between 0 and 1, which stands for a tip caught halfway
    // through its fade.
    tipalpha = 0.4f;
    ActivateTip();
    EXPECT_STRNE(tipstr, "marker") << "a fading tip is replaced";
    EXPECT_FLOAT_EQ(tipalpha, 1.0f);
    EXPECT_EQ(tipactive, 1);
    tipactive = 0;
    tipalpha = 0;
}

TEST_F(BackdropTest, WeatherWavesScaleWithQuality) {
    struct cas {
        i32 mode, quality, flakes;
    };
    // The flakes are written as the sum of the groups in one wave. Mode 8 gives 76, 38, 16 and 7
    // flakes as the quality drops from 12 to 9; the first group, 1 in mode 8 and 2 in mode 9,
    // keeps its size while the others shrink.
    const cas cases[] = {{8, 12, 1 + 25 + 50}, {8, 11, 1 + 12 + 25}, {8, 10, 1 + 5 + 10},
                         {8, 9, 1 + 2 + 4},    {9, 12, 2 + 30 + 40}, {9, 9, 2 + 2 + 2}};
    for (const cas& c : cases) {
        switch_quality = c.quality;
        ResetSnow();
        // The first wave may not come on the first call, so up to ten steps of 200 ms are tried.
        // The loop stops once flakes exist, because a second wave would spoil the count.
        for (int k = 0; k < 10 && highestsnow < 0; k++) UpdateWeather(c.mode, 200);
        EXPECT_EQ(highestsnow + 1, c.flakes) << "mode " << c.mode << " quality " << c.quality;
    }
    // The quality is a global that outlives the test, so it goes back to 12.
    switch_quality = 12;
    ResetSnow();
}

TEST_F(BackdropTest, StopIntroEndsTheOverlayForGood) {
    StopIntro();
    EXPECT_EQ(intro_mode, 999);
    EXPECT_EQ(intro_logoalpha, 0);
    EXPECT_EQ(intro_grnalpha, 0);
    EXPECT_EQ(intro_veralpha, 0);
    EXPECT_EQ(me_modalpha, 0);
}

TEST_F(BackdropTest, InstantMessagesOnlyWhileOutputIsOn) {
    output_bool = 0;
    instantmsg_alpha = 0;
    // The old text and the alpha of 0 must both survive the call made while output is off.
    strcpy(instantmsg_str, "old");
    instantmsg(4, "You found and killed a %s.", "troll");
    EXPECT_STREQ(instantmsg_str, "old");
    EXPECT_EQ(instantmsg_alpha, 0);
    output_bool = 1;
    // Even a negative first argument raises the message, with an alpha of 1.5. Starting above 1
    // delays the moment at which a fade becomes visible.
    instantmsg(-1, "You found and killed a %s.", "troll");
    EXPECT_STREQ(instantmsg_str, "You found and killed a troll.");
    EXPECT_FLOAT_EQ(instantmsg_alpha, 1.5f);
    instantmsg_alpha = 0;
}

// Runs the tests with switch_textonly set. The switches are set after GuiTest::SetUp, so that
// nothing done there can undo them, and cleared again afterwards because they are globals shared
// with the other tests.
struct TextOnlyTest : GuiTest {
    void SetUp() override {
        GuiTest::SetUp();
        switch_textonly = 1;
        dbglevel = 1;
    }
    void TearDown() override {
        switch_textonly = 0;
        dbglevel = 0;
    }
};

TEST_F(TextOnlyTest, StatusAndMessageBoxesWriteTheirText) {
    testing::internal::CaptureStdout();
    bulletin2(-1, "Moving armies");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a negative time logs nothing";
    // GetCapturedStdout ends a capture, so each check has to start its own before the call it
    // watches.
    testing::internal::CaptureStdout();
    bulletin2(0, "Turn %d", 7);
    const char* again = "";
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"  // a format that is not a literal, on purpose
    bulletin2(0, again);
#pragma GCC diagnostic pop
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Turn 7\nTurn 7\n") << "an empty format repeats the text";
    // At debug level 0 boxmsg must still write its text.
    dbglevel = 0;
    testing::internal::CaptureStdout();
    boxmsg("The %s has fallen.", "citadel");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "The citadel has fallen.\n");
}

TEST_F(TextOnlyTest, TheFrameLoopReturnsAtOnceAndAWaitingOneSleeps) {
    global_minframetime = 16;
    const auto t0 = std::chrono::steady_clock::now();
    // If each of these calls slept for the 16 ms set above, the loop would take 1600 ms, far over
    // the 100 ms allowed below.
    for (int i = 0; i < 100; i++) EXPECT_EQ(MainEvent(0, 4), 0);
    const auto t1 = std::chrono::steady_clock::now();
    // A first argument of 1 makes the call wait for a whole frame time, so five calls take at
    // least 80 ms.
    for (int i = 0; i < 5; i++) EXPECT_EQ(MainEvent(1, 0), 0);
    const auto t2 = std::chrono::steady_clock::now();
    EXPECT_LT(t1 - t0, std::chrono::milliseconds(100)) << "a progress frame costs nothing";
    EXPECT_GE(t2 - t1, std::chrono::milliseconds(5 * 16)) << "a screen polling for input does not spin";
    EXPECT_EQ(oldmaineventmode, -1) << "nothing else changes";
}

}  // namespace
