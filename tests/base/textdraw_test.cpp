// Text on screen, read back from the frame: each of the three GUI fonts inside the box the
// measuring functions report, in the colour asked for, at positions and sizes cut to integers,
// drawn again after the GL objects were given back, and outside texts that cannot be drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/scratch.h"
#include "base/display.h"
#include "base/drawbatch.h"
#include "base/font.h"
#include "gltest.h"

namespace {

// Bounding box of the pixels brighter than the background in the window rectangle.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, lit = 0;
    bool redonly = true;
};

Box litbox(int w, int h) {
    std::vector<std::uint8_t> p(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    Box b;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const std::uint8_t* q = &p[(static_cast<size_t>(y) * w + x) * 4];
            if (q[0] + q[1] + q[2] < 40) continue;
            b.lit++;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
            if (q[1] > 8 || q[2] > 8) b.redonly = false;
        }
    return b;
}

struct TextDrawTest : ::testing::Test {
    void TearDown() override { opengl_deinit(); }
    void SetUp() override {
        openwindow("textdraw", 320, 120);
        InitPrint();
        setup2d();
        clearto(0, 0, 0);
        opengl_swap();  // the first frame of a new window is not kept by the display
    }
};

TEST_F(TextDrawTest, EachFontDrawsInsideItsMeasuredBox) {
    for (const char* name : {"guifont.ttf", "guifont_fancy.ttf", "guifont_texty.ttf"}) {
        const std::string font = datafile(name);
        const char* text = "Dravenholt Wg";
        clearto(0, 0, 0);
        RenderText(font.c_str(), 20, 30, 24, 0, 1, 0, 0, 1, text);
        const i32 f = loadfont(font.c_str(), 24, 0);
        i32 w = 0, h = 0;
        gettextsize(f, text, &w, &h);
        const Box b = litbox(xres, yres);
        SCOPED_TRACE(name);
        ASSERT_GT(b.lit, 50);
        EXPECT_TRUE(b.redonly);
        EXPECT_EQ(TextWidth(font.c_str(), 24, 0, text), static_cast<f32>(w));
        EXPECT_GE(b.x0, 20);
        EXPECT_LT(b.x1, 20 + w);
        EXPECT_GE(b.y0, 30);
        EXPECT_LT(b.y1, 30 + h);
        EXPECT_GT(b.x1 - b.x0, w / 2);  // the ink fills most of the measured width
        EXPECT_GT(b.y1 - b.y0, h / 3);
    }
}

TEST_F(TextDrawTest, PositionsAndSizesAreCutToIntegers) {
    const std::string font = datafile("guifont.ttf");
    clearto(0, 0, 0);
    RenderText(font.c_str(), 10.0f, 40.0f, 13.0f, 0, 1, 1, 1, 1, "Cut");
    const Box a = litbox(xres, yres);
    clearto(0, 0, 0);
    RenderText(font.c_str(), 10.7f, 40.9f, 13.9f, 0, 1, 1, 1, 1, "Cut");
    const Box b = litbox(xres, yres);
    EXPECT_EQ(std::make_tuple(a.x0, a.y0, a.x1, a.y1, a.lit), std::make_tuple(b.x0, b.y0, b.x1, b.y1, b.lit));
    EXPECT_EQ(ttsize[loadfont(font.c_str(), 13, 0)], 13);
}

TEST_F(TextDrawTest, DrawnAgainAfterTheTexturesWereGivenBack) {
    const std::string font = datafile("guifont.ttf");
    clearto(0, 0, 0);
    RenderText(font.c_str(), 5, 5, 20, 0, 1, 1, 1, 1, "Again");
    const Box a = litbox(xres, yres);
    const int renders = tcrenders;
    FlushPrint();
    for (int s = 0; s < TEXTCACHE; s++) ASSERT_EQ(tctex[s], 0);
    clearto(0, 0, 0);
    RenderText(font.c_str(), 5, 5, 20, 0, 1, 1, 1, 1, "Again");
    const Box b = litbox(xres, yres);
    EXPECT_EQ(tcrenders, renders);  // a new texture from the kept surface, no new rendering
    EXPECT_EQ(a.lit, b.lit);
    EXPECT_EQ(std::make_pair(a.x0, a.y1), std::make_pair(b.x0, b.y1));
}

std::vector<std::uint8_t> readframe() {
    std::vector<std::uint8_t> p(static_cast<size_t>(xres) * yres * 4);
    glReadPixels(0, 0, xres, yres, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// More large texts in one queued frame than the shared text texture holds: it is emptied and
// filled again while the frame is queued, and every text still shows its own letters, as when
// each is drawn alone into an empty one.
TEST_F(TextDrawTest, TextsOverflowingTheSharedTextureKeepTheirLetters) {
    const std::string font = datafile("guifont.ttf");
    auto draw = [&](bool queued) {
        clearto(0, 0, 0);
        if (queued) BatchBegin();
        for (int i = 0; i < 90; i++) {
            const std::string text = "Banner " + std::to_string(i) + " of the realm";
            if (!queued) FlushPrint();
            RenderText(font.c_str(), static_cast<f32>(i % 6 * 40 - 200), static_cast<f32>(i / 6 * 6 - 40), 80, 0,
                       (i % 3) / 2.0f, (i % 5) / 4.0f, 1, 0.3f, text.c_str());
        }
        if (queued) BatchEnd();
        return readframe();
    };
    const std::vector<std::uint8_t> alone = draw(false);
    FlushPrint();
    const int before = tcrenders;
    const std::vector<std::uint8_t> queued = draw(true);
    EXPECT_EQ(tcrenders, before);  // the texts came from the cache: only their places were lost
    int lit = 0, differ = 0;
    for (size_t i = 0; i < alone.size(); i += 4) {
        lit += alone[i] + alone[i + 1] + alone[i + 2] > 40;
        differ += alone[i] != queued[i] || alone[i + 1] != queued[i + 1] || alone[i + 2] != queued[i + 2];
    }
    EXPECT_GT(lit, 5000);
    EXPECT_EQ(differ, 0);
}

TEST_F(TextDrawTest, RefusedOutsideTextDrawsNothing) {
    const std::string font = datafile("guifont.ttf");
    clearto(0, 0, 0);
    RenderText(font.c_str(), 5, 5, 20, 0, 1, 1, 1, 1, "\xe2\x80\x8b", TEXT_FOREIGN);
    RenderText(font.c_str(), 5, 5, 20, 0, 1, 1, 1, 1, "\xe2\x80\x8b", TEXT_FOREIGN);
    EXPECT_EQ(litbox(xres, yres).lit, 0);
    RenderText(font.c_str(), 5, 5, 20, 0, 1, 1, 1, 1, "");  // empty texts draw nothing either
    EXPECT_EQ(litbox(xres, yres).lit, 0);
}

}  // namespace
