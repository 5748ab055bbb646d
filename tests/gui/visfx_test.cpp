// The GUI's visual effects: the effect clock, the alternation of even and odd areas, which codes
// add which particles, and that none of it draws from the table generator.
#include "frame.h"
#include "gui/visfx.h"
#include "gui/particles.h"

namespace {

struct VisfxTest : FrameTest {
    void SetUp() override {
        FrameTest::SetUp();
        ResetGUI();
        ResetParticles2D();
        visfx_drawtime = 0;
        visfx_offs = 0;
    }
    // Area i shows the opaque palette swatch (sprite file 27, sprite 16) with effect code c.
    void effectarea(i32 i, i32 c) {
        for (i32 k = highestguiarea + 1; k <= i; k++) guiarea[k] = guiarearec{};
        if (highestguiarea < i) highestguiarea = i;
        guiarearec& g = guiarea[i];
        g = guiarearec{};
        g.x = 100, g.y = 100, g.w = 40, g.h = 40;
        g.sprfile = 27;
        g.sprnr = 16;
        g.viseffect = static_cast<i16>(c);
    }
    i32 particles() const {
        i32 n = 0;
        for (i32 i = 0; i <= highestparticle2d; i++) n += particle2d[i].type != -1;
        return n;
    }
};

TEST_F(VisfxTest, OneTickPerTwentyMilliseconds) {
    // Frames of 16 ms from a clock at 0: ticks and the time owed after each frame.
    const i32 ticks[] = {1, 1, 1, 1, 1, 0};
    const i32 left[] = {4, 8, 12, 16, 20, 4};
    for (int f = 0; f < 6; f++) {
        const i32 offs = visfx_offs;
        DrawGUIVisfx(16);
        EXPECT_EQ(visfx_offs != offs, ticks[f] == 1) << "frame " << f;
        EXPECT_EQ(visfx_drawtime, left[f]) << "frame " << f;
    }
    visfx_drawtime = 20;
    const i32 offs = visfx_offs;
    DrawGUIVisfx(1000);
    EXPECT_EQ(visfx_drawtime, 20) << "a frame of the one-second cap runs 50 ticks";
    EXPECT_EQ(visfx_offs, offs);
}

TEST_F(VisfxTest, EvenAndOddAreasTakeTurns) {
    effectarea(4, 10);
    effectarea(5, 10);
    DrawGUIVisfx(16);
    EXPECT_EQ(particles(), 2) << "area 4: a glow and a smoke puff";
    EXPECT_EQ(particle2d[0].type, 0);
    EXPECT_EQ(particle2d[1].type, PART_SMOKE);
    EXPECT_FLOAT_EQ(particle2d[1].y - particle2d[0].y, 3) << "the puff sits 3 pixels higher";
    EXPECT_FLOAT_EQ(particle2d[0].size, 0.1f * 40);
    EXPECT_FLOAT_EQ(particle2d[0].r, 1);
    EXPECT_FLOAT_EQ(particle2d[0].g, 0.3f);
    EXPECT_GE(particle2d[0].x, 100);
    EXPECT_LE(particle2d[0].x, 140);
    DrawGUIVisfx(16);
    EXPECT_EQ(particles(), 4) << "then area 5";
}

TEST_F(VisfxTest, CodesAndTheirParticles) {
    struct cas {
        i32 code;
        i32 most;  // particles one visit adds at most
        i32 type;
    };
    const cas cases[] = {{8, 0, 0}, {21, 0, 0}, {11, 1, PART_SMOKE}, {15, 1, PART_SMOKE}, {30, 1, 0}, {20, 2, 0}};
    for (const cas& c : cases) {
        ResetParticles2D();
        effectarea(0, c.code);
        visfx_offs = 0;
        DrawGUIVisfx(20);
        EXPECT_EQ(particles(), c.most) << "code " << c.code;
        if (c.most) {
            EXPECT_EQ(particle2d[0].type, c.type) << "code " << c.code;
        }
    }
    ResetParticles2D();
    effectarea(0, 1);
    guiarea[0].h = 0;  // a free slot is passed over
    for (int k = 0; k < 20; k++) DrawGUIVisfx(20);
    EXPECT_EQ(particles(), 0);
}

TEST_F(VisfxTest, EffectsNeverMoveTheTableGenerator) {
    for (i32 i = 0; i < 8; i++) effectarea(i, i < 4 ? 1 + i * 3 : 10 * (i - 3));  // 1, 4, 7, 10, 10 .. 40
    RANDOMIZE(777);
    const i32 next = peekrand(1000);
    for (int k = 0; k < 100; k++) DrawGUIVisfx(20);
    EXPECT_EQ(peekrand(1000), next) << "a screen shown must not change the game's dice";
    EXPECT_GT(particles(), 0);
}

}  // namespace
