// The flake pool: drift, spin and life of a flake, the full pool, the creation box and the draw's
// argument checks.
#include <gtest/gtest.h>

#include "base/short.h"
#include "gui/snow.h"

namespace {

// The pool is global, so it is emptied before each test; the slot numbers expected below count
// from 0.
struct SnowTest : ::testing::Test {
    void SetUp() override {
        ResetSnow();
        SetSnowType(27, 62, 0.1f, -3.0f, 0, 10.0f);
    }
};

TEST_F(SnowTest, AFlakeDriftsSpinsAndDiesAfterItsLife) {
    const i32 i = NewSnow(1, 2, 3);
    ASSERT_EQ(i, 0);
    const f32 s1 = snow[i].spin1, s2 = snow[i].spin2;
    // Ten steps of 0.1 make one second, so x gains the 0.1 and y the -3 set in SetUp.
    for (int k = 0; k < 10; k++) MoveAllSnow(0.1f);
    EXPECT_NEAR(snow[i].x, 1.1f, 1e-4);
    EXPECT_NEAR(snow[i].y, -1.0f, 1e-4);
    EXPECT_FLOAT_EQ(snow[i].z, 3) << "the vertical drift is stored, not applied";
    EXPECT_NEAR(snow[i].spin1 - s1, 100, 1e-3);
    EXPECT_NEAR(snow[i].spin2 - s2, 250, 1e-3);
    // 10.5 seconds in all, past the life of 10 with room for rounding in the summed steps.
    for (int k = 0; k < 95; k++) MoveAllSnow(0.1f);
    EXPECT_LE(snow[i].life, 0);
    EXPECT_EQ(highestsnow, -1);
    EXPECT_EQ(NewSnow(0, 0, 0), 0) << "the freed slot is taken again";
}

TEST_F(SnowTest, ThePoolHoldsTwentyThousandFlakes) {
    for (int k = 0; k < MAXSNOW; k++) ASSERT_EQ(NewSnow(0, 0, 0), k);
    EXPECT_EQ(NewSnow(0, 0, 0), -1);
    // The 0.01 step is too short to end any other flake, so slot 7 alone comes free.
    snow[7].life = 0;
    MoveAllSnow(0.01f);
    EXPECT_EQ(NewSnow(0, 0, 0), 7);
}

TEST_F(SnowTest, CreateFillsTheBoxAndCountsNothingForNoFlakes) {
    EXPECT_EQ(CreateSnow(0, 0, 0, 0, 1, 1, 1), 0);
    EXPECT_EQ(CreateSnow(-3, 0, 0, 0, 1, 1, 1), -3);
    EXPECT_EQ(highestsnow, -1);
    RANDOMIZE(99);
    // Peeking leaves the seeded generator where it is, so an equal value afterwards shows that
    // CreateSnow drew nothing from it.
    const i32 next = peekrand(1000);
    EXPECT_EQ(CreateSnow(200, -5, 4.5f, -2.5f, 10, 1, -4.5f), 199);
    EXPECT_EQ(peekrand(1000), next) << "flakes draw from the system generator";
    for (int k = 0; k < 200; k++) {
        EXPECT_GE(snow[k].x, -5);
        EXPECT_LE(snow[k].x, 5);
        // z runs from -2.5 to -2.5 - 4.5 = -7.
        EXPECT_LE(snow[k].z, -2.5f) << "a negative extent reaches the other way";
        EXPECT_GE(snow[k].z, -7);
    }
}

TEST_F(SnowTest, BadDrawArgumentsAreFatal) {
    EXPECT_DEATH(DrawSomeSnow(27, 62, 0, 0), "dss: bad step");
    EXPECT_DEATH(DrawSomeSnow(27, 62, 1, -1), "dss: bad offs");
}

}  // namespace
