// Sprites on screen, read back from the frame: place and size in the sprite coordinate space,
// mirrored, stretched, skewed, rotated and in part, each alpha mode over a background, and the
// GL state mode each draw picks.
#include "base/spritedraw.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/display.h"
#include "base/drawbatch.h"
#include "base/texture.h"
#include "gltest.h"
#include "spritefixture.h"

namespace {

const rgba RED{248, 0, 0, 255}, GREEN{0, 252, 0, 255}, BLUE{0, 0, 248, 255}, WHITE{248, 252, 248, 255},
    BLACK{0, 0, 0, 255};

struct SpriteDrawTest : ::testing::Test {
    void TearDown() override { opengl_deinit(); }
    ScratchDir dir;
    void open(int w, int h) {
        writesprites(dir);
        openwindow("spritedraw", w, h);
        InitSprites(dir.path.c_str());
        resetsprites();
        usemipmaps = 0;  // nearest texels, so that quadrant borders stay sharp
        useminfilter = usemagfilter = 0;
        setup2d();
        clearto(0, 0, 0);  // the first frame of a new window is not kept by the display
        opengl_swap();
    }
};

// The quadrant sprite drawn into the window square (50, 50) .. (90, 90): the colours at the
// centres of its top-left, top-right, bottom-left and bottom-right quarters, and just outside.
struct Placement {
    const char* name;
    std::function<void()> draw;
    rgba tl, tr, bl, br;
};

TEST_F(SpriteDrawTest, QuadPlacementsInTheSpriteSpace) {
    open(400, 300);  // sprite space 800 x 600: half a window pixel per unit
    const Placement cases[] = {
        {"plain", [] { DrawSprite(0, SPR_QUAD, 4, 100, 100, 80, 80); }, RED, GREEN, BLUE, WHITE},
        {"centred", [] { DrawBCSprite(0, SPR_QUAD, 4, 140, 100, 80, 80); }, RED, GREEN, BLUE, WHITE},
        {"mirrored", [] { DrawSpriteAdvanced(0, SPR_QUAD, 4, 100, 100, 80, 80, -1, 0.5f); }, GREEN, RED, WHITE, BLUE},
        {"left half", [] { DrawSpriteAdvanced(0, SPR_QUAD, 4, 100, 100, 80, 80, 0.5f, 1); }, RED, RED, BLUE, BLUE},
        {"quarter turn", [] { DrawCSprite(0, SPR_QUAD, 4, 140, 140, 80, 80, 90); }, BLUE, RED, WHITE, GREEN},
        {"quarter turn, queued",
         [] {
             const u32 direct = batch_suspensions;
             BatchBegin();
             DrawCSpriteQueued(0, SPR_QUAD, 4, 140, 140, 80, 80, 90);
             EXPECT_EQ(batch_suspensions, direct) << "it joins the queue";
             BatchEnd();
         },
         BLUE, RED, WHITE, GREEN},
        {"half turn part", [] { DrawCSpritePart(0, SPR_QUAD, 4, 140, 140, 80, 80, 180, 0, 1, 0, 1, 0, 1, 0, 1); },
         WHITE, BLUE, GREEN, RED},
        {"whole part", [] { DrawSpritePart(0, SPR_QUAD, 4, 100, 100, 80, 80, 0, 1, 0, 1, 0, 1, 0, 1); }, RED, GREEN,
         BLUE, WHITE},
        {"skewed",
         [] {
             DrawSkewedSprite(0, SPR_QUAD, 4, 100, 100, 80, 80, 0);  // no skew: the plain quad
         },
         RED, GREEN, BLUE, WHITE},
    };
    for (const Placement& c : cases) {
        clearto(0, 0, 0);
        c.draw();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pixelat(60, 80), c.tl);
        EXPECT_EQ(pixelat(80, 80), c.tr);
        EXPECT_EQ(pixelat(60, 60), c.bl);
        EXPECT_EQ(pixelat(80, 60), c.br);
        EXPECT_EQ(pixelat(47, 70), BLACK);
        EXPECT_EQ(pixelat(93, 70), BLACK);
        EXPECT_EQ(pixelat(70, 47), BLACK);
        EXPECT_EQ(pixelat(70, 93), BLACK);
    }

    // The right half at the sprite's own size (32 x 32 units), half a sprite width right of x.
    clearto(0, 0, 0);
    DrawSpritePart(0, SPR_QUAD, 4, 100, 100, 0, 0, 0.5f, 1, 0, 1, 0.5f, 1, 0, 1);
    EXPECT_EQ(pixelat(62, 62), GREEN);  // window x 58 .. 66, y 50 .. 66
    EXPECT_EQ(pixelat(62, 54), WHITE);
    EXPECT_EQ(pixelat(56, 58), BLACK);
    EXPECT_EQ(pixelat(68, 58), BLACK);

    // Skewed by 40 units: the top edge runs from window x 60 to 100.
    clearto(0, 0, 0);
    DrawSkewedSprite(0, SPR_QUAD, 4, 100, 100, 80, 80, 40);
    EXPECT_EQ(pixelat(95, 85), GREEN);
    EXPECT_EQ(pixelat(55, 55), BLUE);
    EXPECT_EQ(pixelat(53, 85), BLACK);
    EXPECT_EQ(pixelat(93, 55), BLACK);
}

TEST_F(SpriteDrawTest, AlphaModesOverABackground) {
    open(400, 300);
    // The band sprite over grey 128 at window (40, 40) .. (120, 60): bands of 20 pixels.
    struct Mode {
        int mode;
        float r, g, b;  // current colour
        rgba band[4];   // transparent, shadow, white, grey
        int glmode;
    } cases[] = {
        {0, 1, 1, 1, {{0, 0, 0}, {0, 0, 0}, {248, 252, 248}, {128, 128, 128}}, 0},
        {4, 1, 1, 1, {{128, 128, 128}, {64, 64, 64}, {248, 252, 248}, {128, 128, 128}}, 2},
        {14, 1, 0, 0, {{128, 128, 128}, {64, 64, 64}, {248, 0, 0}, {128, 0, 0}}, 5},
        {24, 0.25f, 0.25f, 0.25f, {{128, 128, 128}, {128, 128, 128}, {190, 191, 190}, {160, 160, 160}}, 24},
        {1, 1, 1, 1, {{0, 0, 0}, {0, 0, 0}, {128, 128, 128}, {128, 128, 128}}, 2},
        {6, 1, 1, 1, {{128, 128, 128}, {64, 64, 64}, {255, 255, 255}, {255, 255, 255}}, 2},
        {8, 1, 1, 1, {{0, 0, 0}, {0, 0, 0}, {128, 128, 128}, {67, 67, 67}}, 5},
    };
    i32 drawntex[25] = {};  // the texture each mode's draw bound
    for (const Mode& c : cases) {
        clearto(0.5f, 0.5f, 0.5f);
        glColor4f(c.r, c.g, c.b, 1);
        DrawSprite(0, SPR_BANDS, c.mode, 80, 80, 160, 40);
        drawntex[c.mode] = gs_tex;
        EXPECT_EQ(gs_mode, c.glmode) << c.mode;
        for (int band = 0; band < 4; band++) {
            rgba got = pixelat(50 + 20 * band, 50);
            EXPECT_TRUE(near(got, c.band[band], 4))
                << "mode " << c.mode << " band " << band << ": " << testing::PrintToString(got);
        }
    }
    glColor4f(1, 1, 1, 1);

    // 4 and 14 draw one texture; only the GL state mode differs. Mode 0 has a texture of its own.
    EXPECT_NE(drawntex[4], 0);
    EXPECT_EQ(drawntex[14], drawntex[4]);
    EXPECT_NE(drawntex[0], drawntex[4]);
    // The other draws pick 2 for 8 and 24.
    DrawSprite(0, SPR_QUAD, 4, 0, 0, 10, 10);
    const u32 t = GetSpriteTex(0, SPR_QUAD, 0);
    DrawSprite(0, SPR_QUAD, 14, 0, 0, 10, 10);
    EXPECT_EQ(gs_mode, 5);
    EXPECT_EQ(gs_tex, static_cast<i32>(t));
    EXPECT_EQ(GetSpriteTex(0, SPR_QUAD, 1), 0u);
    DrawCSprite(0, SPR_QUAD, 8, 0, 0, 10, 10, 0);
    EXPECT_EQ(gs_mode, 2);
    DrawSpritePart(0, SPR_QUAD, 24, 0, 0, 10, 10, 0, 1, 0, 1, 0, 1, 0, 1);
    EXPECT_EQ(gs_mode, 2);
    DrawCSprite(0, SPR_QUAD, 14, 0, 0, 10, 10, 0);
    EXPECT_EQ(gs_mode, 5);
}

TEST_F(SpriteDrawTest, TexturesMadeBetweenDrawsDoNotChangeWhatIsDrawn) {
    open(400, 300);
    clearto(0, 0, 0);
    DrawSprite(0, SPR_QUAD, 4, 100, 100, 80, 80);
    FetchSprite(2, 0, 4);  // makes and binds a texture behind the draw's back
    DrawSprite(0, SPR_QUAD, 4, 300, 100, 80, 80);
    EXPECT_EQ(pixelat(160, 80), RED);  // not the red of the other sprite: top-left of the quadrants
    EXPECT_EQ(pixelat(180, 60), WHITE);
}

TEST_F(SpriteDrawTest, WideWindowSpriteSpace) {
    open(800, 450);  // as the frame loop sets it: 600 high, 800 * 600 / 450 wide
    sprites_xres = xres * 600 / yres;
    sprites_yres = 600;
    ASSERT_EQ(sprites_xres, 1066);
    clearto(0, 0, 0);
    DrawSprite(0, SPR_QUAD, 0, 0, 0, 1066, 600);
    EXPECT_EQ(pixelat(1, 448), RED);
    EXPECT_EQ(pixelat(798, 448), GREEN);
    EXPECT_EQ(pixelat(1, 1), BLUE);
    EXPECT_EQ(pixelat(798, 1), WHITE);
}

}  // namespace
