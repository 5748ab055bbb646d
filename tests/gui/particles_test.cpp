// The 2-D particle pool: slots and watermarks, the full pool's rotation, movement with gravity,
// drag and fading, shifting and zooming, and that particles never touch the table generator.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/short.h"
#include "gui/particles.h"

namespace {

// Drives the global particle pool through its adders, then steps it by seconds with MoveParticle2D
// or MoveAllParticles2D and reads the slots of particle2d directly. An adder returns the slot it
// filled or -1, and a slot whose type is -1 is free. The pool's limit outlives a test, so it is
// restored before the reset and again afterwards, even when an assertion fails.
struct ParticleTest : ::testing::Test {
    void SetUp() override {
        LimitParticleAmount2D(MAXPARTICLES2D);
        ResetParticles2D();
    }
    void TearDown() override { LimitParticleAmount2D(MAXPARTICLES2D); }
};

// A still particle of the given type and fade, added without a random spread.
i32 still(i32 type, f32 fade) { return AddParticle2D(10, 20, 0, type, 0, 4, fade, 1, 1, 1); }

TEST_F(ParticleTest, SlotsReuseTheLowestFreeOneAndTheTopShrinks) {
    for (int i = 0; i < 4; i++) ASSERT_EQ(still(0, 0.5f), i);
    EXPECT_EQ(highestparticle2d, 3);
    particle2d[1].alpha = 0.001f;  // dies in its next step
    particle2d[3].alpha = 0.001f;
    particle2d[2].alpha = 0.001f;
    // Slots 1 to 3 die and slot 0 lives on, so the top must drop from 3 to 0 in one call, not just
    // by one.
    MoveAllParticles2D(0.01f);
    EXPECT_EQ(highestparticle2d, 0) << "the top falls past every free slot";
    EXPECT_EQ(lowestfreeparticle2d, 1);
    EXPECT_EQ(still(0, 0.5f), 1);
}

TEST_F(ParticleTest, AFullPoolTakesEverySecondParticleInRotation) {
    // Ten adds meet five slots. Nothing fades or moves, so no slot comes free: four adds fill the
    // pool, and of the other six three are refused and three get 2, 4 and 0.
    LimitParticleAmount2D(5);
    std::vector<i32> got;
    for (int i = 0; i < 10; i++) got.push_back(still(0, 0));
    // Slots 0..3 fill (the limit's last slot is never handed out); then the pool rotates.
    EXPECT_EQ(got, (std::vector<i32>{0, 1, 2, 3, -1, -1, 2, -1, 4, 0}));
    // The reset empties the slots filled above; the top of -1 below then shows that a refused add
    // leaves it alone.
    LimitParticleAmount2D(0);
    ResetParticles2D();
    EXPECT_EQ(still(0, 0), -1) << "a limit of 0 refuses everything";
    EXPECT_EQ(highestparticle2d, -1);
}

TEST_F(ParticleTest, FadingOutFreesAfterTwoSecondsAndTheSizeGrows) {
    const i32 i = still(0, 0.5f);
    int steps = 0;
    f32 size = particle2d[i].size;
    while (particle2d[i].type != -1 && steps < 1000) {
        // Read before the step, so that after the loop it holds the last size of the living
        // particle, which has grown steps - 1 times.
        size = particle2d[i].size;
        MoveAllParticles2D(0.02f);
        steps++;
    }
    // Alpha loses 0.5 x 0.02 = 0.01 a step and stands at about 0.01 after 99, where rounding
    // decides whether one more step is needed; hence the tolerance of 1.
    EXPECT_NEAR(steps, 100, 1) << "alpha 1 falls below 0.01 after about two seconds";
    EXPECT_NEAR(size, 4 * std::pow(1 + 0.02f * 0.5f, steps - 1), 0.01) << "the size grows by 1 + dt x fade a step";
    EXPECT_EQ(highestparticle2d, -1);
}

TEST_F(ParticleTest, FadeInRisesToItsCeilingThenFadesOut) {
    struct cas {
        i32 type;
        f32 ceiling;
    };
    // With both bits set the lower ceiling, 0.15, applies.
    for (cas c : {cas{PART_FADEIN2, 0.15f}, cas{PART_FADEIN, 0.5f}, cas{PART_FADEIN | PART_FADEIN2, 0.15f}}) {
        ResetParticles2D();
        const i32 i = still(c.type, 1);
        // A new particle has alpha 1, already above both ceilings, so the rise has to be started
        // from 0 by hand.
        particle2d[i].alpha = 0;
        MoveParticle2D(i, 0.1f);
        EXPECT_NEAR(particle2d[i].alpha, 0.1f, 1e-5) << c.type;
        // At 0.01 a step the rise from 0.1 takes about 5 steps to 0.15 and 40 to 0.5, well inside
        // the bound of 100.
        for (int k = 0; k < 100 && (particle2d[i].type & (PART_FADEIN | PART_FADEIN2)); k++) MoveParticle2D(i, 0.01f);
        EXPECT_GE(particle2d[i].alpha, c.ceiling) << c.type;
        EXPECT_EQ(particle2d[i].type & (PART_FADEIN | PART_FADEIN2), 0) << c.type;
        const f32 top = particle2d[i].alpha;
        MoveParticle2D(i, 0.01f);
        EXPECT_LT(particle2d[i].alpha, top) << "it fades out from then on";
    }
    ResetParticles2D();
    const i32 i = still(PART_FADEIN, 1);
    MoveParticle2D(i, 0.01f);
    EXPECT_EQ(particle2d[i].type, 0) << "left at alpha 1 it clears its bits in the first step";
}

TEST_F(ParticleTest, GravityAndDrag) {
    // Fade 0 keeps the particle alive through the hundreds of steps below.
    i32 i = still(PART_DRAG, 0);
    particle2d[i].dy = 3;
    for (int k = 0; k < 300; k++) MoveParticle2D(i, 0.01f);
    EXPECT_NEAR(particle2d[i].dy, 0, 1e-4) << "a rising drag particle stops after three seconds";
    particle2d[i].dy = -5;
    for (int k = 0; k < 200; k++) MoveParticle2D(i, 0.01f);
    EXPECT_NEAR(particle2d[i].dy, -3, 1e-3);
    // At the rate seen so far, 1 per second, three more seconds would bring -3 to 0; the result of
    // -1 shows the limit.
    for (int k = 0; k < 300; k++) MoveParticle2D(i, 0.01f);
    EXPECT_FLOAT_EQ(particle2d[i].dy, -1) << "falling, it slows to -1 and no further";
    particle2d[i].dx = -0.5f;
    MoveParticle2D(i, 1);
    EXPECT_FLOAT_EQ(particle2d[i].dx, 0) << "dx moves toward 0 without crossing it";

    i = still(0, 0);
    particle2d[i].gravity = 10;
    MoveParticle2D(i, 0.5f);  // y moves with the velocity from before this step's gravity
    EXPECT_FLOAT_EQ(particle2d[i].y, 20);
    EXPECT_FLOAT_EQ(particle2d[i].dy, -5);
    // The first step left dy at -10 x 0.5 = -5, so this one moves y by -2.5, from 20 to 17.5.
    MoveParticle2D(i, 0.5f);
    EXPECT_FLOAT_EQ(particle2d[i].y, 17.5f);
}

TEST_F(ParticleTest, TranslateAndZoom) {
    const i32 i = still(0, 0);
    TranslateAllParticles2D(0, 0);
    EXPECT_FLOAT_EQ(ZoomAllParticles2D(0, 0, 0), 1);
    EXPECT_FLOAT_EQ(particle2d[i].x, 10);
    TranslateAllParticles2D(5, -5);
    EXPECT_FLOAT_EQ(particle2d[i].x, 15);
    EXPECT_FLOAT_EQ(particle2d[i].y, 15);
    // A zoom of 1 means a factor of 1 + 1 = 2 about the point (5, 5): x goes from 15 to 5 + (15 -
    // 5) x 2 = 25, and the size doubles too.
    EXPECT_FLOAT_EQ(ZoomAllParticles2D(1, 5, 5), 2);
    EXPECT_FLOAT_EQ(particle2d[i].x, 25);
    EXPECT_FLOAT_EQ(particle2d[i].y, 25);
    EXPECT_FLOAT_EQ(particle2d[i].size, 8);
}

TEST_F(ParticleTest, EffectsLeaveTheTableGeneratorAlone) {
    RANDOMIZE(4711);
    const i32 expect = peekrand(1000);
    AddParticle2D(0, 0, 50, PART_SMOKE, 1, 3, 1, 1, 1, 1);
    AddExplosion2D(20, 0, 0, 50, 0, 1, 3, 1, 1, 1, 1, 0.5f);
    AddNebula2D(10, 5, 5, 1, 1, 1, 3);
    AddNebula2_2D(5, 5, 30, 50, 1, 1, 1, 3);
    MoveAllParticles2D(0.1f);
    EXPECT_EQ(peekrand(1000), expect);
    // Makes sure the adders really filled slots, since calls that did nothing would also leave the
    // generator alone.
    EXPECT_GT(highestparticle2d, 20);
}

TEST_F(ParticleTest, NebulaPuffsStartFaintAndStillParticlesStay) {
    AddNebula2D(1, 5, 5, 1, 1, 1, 10);
    EXPECT_FLOAT_EQ(particle2d[0].alpha, 0.03f);
    // The factor is 1 + 0.2 = 1.2, so a puff of size 10 begins at 12.
    EXPECT_NEAR(particle2d[0].size, 10 * (1 + 10 * 0.02f), 1e-4) << "advanced by ten seconds first";
    ResetParticles2D();
    const i32 i = AddStillParticle2D(1, 2, 0, 3, 1, 1, 1, 0.5f);
    // A hundred steps of a whole second would show even a slight fade or drift.
    for (int k = 0; k < 100; k++) MoveAllParticles2D(1);
    EXPECT_FLOAT_EQ(particle2d[i].alpha, 0.5f);
    EXPECT_FLOAT_EQ(particle2d[i].x, 1);
}

}  // namespace
