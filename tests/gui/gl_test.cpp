// The GUI's drawing under a real GL context: each primitive lands on the pixels it should, shades
// are cut in nine pieces, box backgrounds fade in, popups sit where they belong, and image files
// become temporary textures and border textures once.
#include <cmath>
#include <string>
#include <vector>

#include "base/drawbatch.h"
#include "base/framecopy.h"
#include "base/image.h"
#include "base/scratch.h"
#include "base/sprites.h"
#include "base/texture.h"
#include "gui/layercache.h"
#include "guigl.h"
#include "tcswrite.h"

namespace {

// A texture of w x h texels given row by row from the bottom, drawn without filtering.
i32 texture(i32 w, i32 h, const std::vector<rgb>& texels) {
    // The vector starts zeroed, so a list of fewer than w * h texels leaves the rest black and
    // transparent, while a longer one would write past its end. Callers give exactly w * h
    // colours.
    std::vector<u8> img(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < texels.size(); i++) {
        for (int k = 0; k < 3; k++) img[i * 4 + k] = static_cast<u8>(texels[i][k]);
        img[i * 4 + 3] = 255;
    }
    // The GL name comes back as an i32, the type guitex and SetGlState work with. The texture
    // belongs to the test that asked for it, which casts the name to GLuint and deletes it at its
    // end.
    return RGBA2Texture2(w, h, img.data(), 0, 0, 0, 0, 0, 0, 0);
}

// A TGA file of one colour.
void tgafile(const std::string& path, i32 w, i32 h, rgb c) {
    std::vector<u8> img(static_cast<size_t>(w * h * 4));
    for (i32 i = 0; i < w * h; i++) {
        for (int k = 0; k < 3; k++) img[i * 4 + k] = static_cast<u8>(c[k]);
        img[i * 4 + 3] = 255;
    }
    // A fatal assertion leaves just this helper, which is why it returns void: after a failed
    // write the caller carries on, and its own checks on the image fail next.
    ASSERT_EQ(rgba32_2_tgafile(img.data(), w, h, path.c_str()), 1);
}

// Draws a textured GUI area the way the drawing pass draws its type 24 areas.
void drawtexarea(i32 i) {
    const guiarearec& g = guiarea[i];
    SetGlState(g.texture, 22);
    glColor4f(g.r, g.g, g.b, g.a);
    DrawTexRectangle(g.x, g.y, g.w, g.h, g.value, g.value2, g.value3, g.value4);
}

using PrimitiveTest = GuiGlTest;

TEST_F(PrimitiveTest, RectanglesFramesAndLinesScaleToTheWindow) {
    gui_xres = 400;  // the window is twice the GUI space
    gui_yres = 300;
    SetGlState(0, 22);
    glColor4f(1, 0, 0, 1);
    // GUI units double on the way to the screen: 10 .. 15 becomes pixels 20 .. 30. Pixel 29 is the
    // last one filled and 30 the first beyond, so the probes pin both edges exactly.
    DrawRectangle(10, 10, 5, 5);
    EXPECT_EQ(pixelat(20, 20), RED);
    EXPECT_EQ(pixelat(29, 29), RED);
    EXPECT_EQ(pixelat(30, 25), BLACK);
    EXPECT_EQ(pixelat(25, 19), BLACK);

    glColor4f(0, 0, 1, 1);
    DrawFrame(100, 50, 20, 10, 2);  // screen 200..240 x 100..120, frame 4 pixels thick
    // The frame grows outward from its rectangle. With 4 pixels on each side its outer edge is 196
    // .. 244 x 96 .. 124, so x 196 is its first column and x 195 is already outside.
    EXPECT_EQ(pixelat(196, 98), BLUE) << "the left piece covers the corners";
    EXPECT_EQ(pixelat(241, 121), BLUE);
    EXPECT_EQ(pixelat(220, 98), BLUE) << "the bottom piece";
    EXPECT_EQ(pixelat(220, 110), BLACK) << "inside stays clear";
    EXPECT_EQ(pixelat(195, 110), BLACK);

    DrawColRect(150, 10, 10, 10, 0, 1, 0, 1);
    EXPECT_EQ(pixelat(310, 30), GREEN);

    SetGlState(0, 22);
    glColor4f(1, 1, 1, 1);
    // Row 200.5 is the centre of pixel row 200. On a whole number the line would lie on the border
    // between two rows, and which of them lights up would depend on rounding. In x it covers 100
    // .. 200, so 210 is past its end.
    DrawLine(50, 100.25f, 100, 100.25f);  // screen row 200.5
    EXPECT_EQ(pixelat(150, 200), WHITE);
    EXPECT_EQ(pixelat(150, 203), BLACK);
    EXPECT_EQ(pixelat(210, 200), BLACK);
}

TEST_F(PrimitiveTest, TexturedRectanglesAndClipping) {
    // Stretched over 100 pixels, each of the four texels covers 25: red to 25, green to 50, blue
    // to 75, white to 100. The probes stay well inside their bands, away from the seams.
    i32 bands = texture(4, 1, {RED, GREEN, BLUE, WHITE});
    SetGlState(bands, 22);
    glColor4f(1, 1, 1, 1);
    DrawTexRectangle(0, 0, 100, 20, 0, 0, 1, 1);
    EXPECT_EQ(pixelat(10, 10), RED);
    EXPECT_EQ(pixelat(40, 10), GREEN);
    EXPECT_EQ(pixelat(90, 10), WHITE);
    // The last four numbers are a start and an extent, not two corners: s begins at 0.5 and runs
    // for 0.5. Blue then fills 0 .. 50 and white 50 .. 100.
    DrawTexRectangle(0, 30, 100, 20, 0.5f, 0, 0.5f, 1);
    EXPECT_EQ(pixelat(10, 40), BLUE) << "the right half of the texture across the whole rectangle";
    EXPECT_EQ(pixelat(90, 40), WHITE);

    // The clip is x, y, width and height, so 25 .. 75 stays visible. Cutting has to trim the
    // texture coordinates as well: were the whole texture squeezed into those 50 pixels, x 30
    // would read s 0.1, red, and x 70 would read s 0.9, white.
    DrawTexRectangleClip(0, 60, 100, 20, 0, 0, 1, 1, 25, 0, 50, 600);
    EXPECT_EQ(pixelat(10, 70), BLACK);
    EXPECT_EQ(pixelat(30, 70), GREEN) << "the texture stays in register: s runs 0.25 to 0.75";
    EXPECT_EQ(pixelat(70, 70), BLUE);
    EXPECT_EQ(pixelat(80, 70), BLACK);
    DrawTexRectangleClip(200, 60, 100, 20, 0, 0, 1, 1, 400, 0, 50, 600);
    EXPECT_EQ(pixelat(250, 70), BLACK) << "wholly outside the clip: nothing";

    GLuint t = static_cast<GLuint>(bands);
    glDeleteTextures(1, &t);
}

TEST_F(PrimitiveTest, Scissor) {
    // The rectangle ends at x 50, so pixel 49 is the last one let through. The three draws of this
    // test use rows of their own, from y 0, 20 and 40, so that no probe reads what an earlier draw
    // left.
    ScissorOn(0, 0, 50, 600);
    DrawColRect(0, 0, 200, 10, 1, 0, 0, 1);
    EXPECT_EQ(pixelat(49, 5), RED);
    EXPECT_EQ(pixelat(50, 5), BLACK);
    ScissorOff();
    ScissorOn(-999, 0, 0, 0);
    DrawColRect(0, 20, 200, 10, 0, 1, 0, 1);
    EXPECT_EQ(pixelat(60, 25), BLACK) << "-999 switches on the rectangle set last";
    ScissorOff();
    DrawColRect(0, 40, 200, 10, 0, 1, 0, 1);
    EXPECT_EQ(pixelat(60, 45), GREEN);
}

// Window copies held upside down come back the right way up: whole, by rectangle, saved by
// rectangle, and through a layer cache put back whole or by a queued rectangle.
TEST_F(PrimitiveTest, CopiesHeldUpsideDownComeBackTheRightWayUp) {
    if (!FrameCopyReady()) GTEST_SKIP() << "no frame buffer objects";
    const rgb YELLOW{{255, 255, 0}};
    auto paint = [] {  // four bands from the bottom: a picture turned over shows
        DrawColRect(0, 0, 800, 150, 1, 0, 0, 1);
        DrawColRect(0, 150, 800, 150, 0, 1, 0, 1);
        DrawColRect(0, 300, 800, 150, 0, 0, 1, 1);
        DrawColRect(0, 450, 800, 150, 1, 1, 1, 1);
    };
    // The probes sit in the middle of the 150-pixel bands. A picture turned over would read white,
    // blue, green, red from the bottom up, so each of the four checks would fail by itself.
    auto bands = [&](const char* what) {
        EXPECT_EQ(pixelat(10, 75), RED) << what;
        EXPECT_EQ(pixelat(10, 225), GREEN) << what;
        EXPECT_EQ(pixelat(10, 375), BLUE) << what;
        EXPECT_EQ(pixelat(10, 525), WHITE) << what;
    };
    paint();
    ASSERT_TRUE(FrameSave(FRAMECOPY_LAYER, 0, 0, xres, yres, true));
    // The window is cleared between a save and its restore here and below; otherwise the painted
    // bands would still be there and the probes would pass without any copy coming back.
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(FrameRestore(FRAMECOPY_LAYER, 0, 0, xres, yres, true));
    bands("whole");

    glClear(GL_COLOR_BUFFER_BIT);
    // The rectangle spans y 140 .. 160, across the seam between red and green at 150. Turned over
    // within itself it would show green at 141; fetched from the wrong end of the copy it would
    // hold rows 440 .. 460, blue and white.
    ASSERT_TRUE(FrameRestore(FRAMECOPY_LAYER, 100, 140, 50, 20, true));
    EXPECT_EQ(pixelat(120, 141), RED) << "a rectangle";
    EXPECT_EQ(pixelat(120, 158), GREEN);
    EXPECT_EQ(pixelat(99, 145), BLACK) << "nothing beside it";
    EXPECT_EQ(pixelat(120, 161), BLACK);

    paint();
    DrawColRect(300, 100, 20, 20, 1, 1, 0, 1);
    // Just the yellow square is saved, into the copy that already holds the whole window.
    // Restoring everything must therefore show the square at its place and the bands of the
    // earlier save around it; the band probes at x 10 lie clear of the square.
    ASSERT_TRUE(FrameSave(FRAMECOPY_LAYER, 300, 100, 20, 20, true));
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(FrameRestore(FRAMECOPY_LAYER, 0, 0, xres, yres, true));
    EXPECT_EQ(pixelat(301, 101), YELLOW) << "a rectangle saved into the whole";
    EXPECT_EQ(pixelat(318, 118), YELLOW);
    EXPECT_EQ(pixelat(310, 125), RED);
    bands("around the rectangle saved");

    layercache c{FRAMECOPY_LAYERBASE, 0, 0, false, {}, true};
    // The contents of the key do not matter here. What counts is that the picture is kept and
    // asked for under the same bytes, in the whole restore and in the queued one.
    const std::vector<u8> key{1, 2, 3};
    paint();
    ASSERT_TRUE(layerkeep(&c, key));
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(layerrestore(&c, key));
    bands("a layer put back");
    glClear(GL_COLOR_BUFFER_BIT);
    BatchBegin();
    // This call takes two corners where FrameRestore takes a corner and a size: 100, 140 to 150,
    // 160 is the same 50 x 20 rectangle as above. The copy is queued, so the pixels are read after
    // BatchEnd.
    ASSERT_TRUE(layerrestorerect(&c, key, {100, 140, 150, 160}));
    BatchEnd();
    EXPECT_EQ(pixelat(120, 141), RED) << "a queued rectangle of a layer";
    EXPECT_EQ(pixelat(120, 158), GREEN);
    EXPECT_EQ(pixelat(99, 145), BLACK);
}

TEST_F(PrimitiveTest, NinePieceShadesAndBorderRectangles) {
    // A 64-texel border image: an 8-texel red frame around green, read at 512 texels.
    std::vector<rgb> texels;
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) texels.push_back(x < 8 || x >= 56 || y < 8 || y >= 56 ? RED : GREEN);
    }
    i32 border = texture(64, 64, texels);
    SetGUIBorder(64, 64, 448, 448);  // inner rectangle 0.125 .. 0.875: a frame of 64 GUI pixels
    // Name and texture are set together by hand, which makes the test's own texture the active
    // border without loading a file. Both are cleared again before the texture is deleted, so that
    // no later shade draws with a dead name.
    strcpy(guiactivetexture, "border");
    guitex = border;
    // The content is 200 .. 300 x 200 .. 250 and the frame lies outside it, 64 wide: 136 .. 364 x
    // 136 .. 314. The probes at x 140 and y 310 are just within that edge, those at x 130 and y
    // 320 just beyond it.
    DrawShade(1, 1, 1, 1, 200, 200, 100, 50);
    EXPECT_EQ(pixelat(250, 225), GREEN);
    EXPECT_EQ(pixelat(140, 225), RED) << "left piece";
    EXPECT_EQ(pixelat(250, 310), RED) << "top piece";
    EXPECT_EQ(pixelat(360, 140), RED) << "bottom right corner";
    EXPECT_EQ(pixelat(130, 225), BLACK);
    EXPECT_EQ(pixelat(250, 320), BLACK);
    guitex = 0;
    guiactivetexture[0] = 0;

    // Quadrants: red, green below; blue, white above.
    i32 quads = texture(2, 2, {RED, GREEN, BLUE, WHITE});
    SetGlState(quads, 22);
    glColor4f(1, 1, 1, 1);
    // The border of 10 is added around the rectangle, which makes 490 .. 610 x 90 .. 160. The
    // corner pieces must show the corners of the texture, and with a different colour in each
    // quadrant a swapped or mirrored piece is noticed.
    DrawBorderRectangle(500, 100, 100, 50, 10);
    EXPECT_EQ(pixelat(495, 155), BLUE) << "top left corner";
    EXPECT_EQ(pixelat(605, 155), WHITE);
    EXPECT_EQ(pixelat(495, 95), RED);
    EXPECT_EQ(pixelat(605, 95), GREEN);
    EXPECT_EQ(pixelat(485, 125), BLACK);
    GLuint t[2] = {static_cast<GLuint>(border), static_cast<GLuint>(quads)};
    glDeleteTextures(2, t);
}

TEST_F(PrimitiveTest, BoxBackgroundsFadeInOver1333Milliseconds) {
    i32 white = texture(1, 1, {WHITE});
    strcpy(guiactivetexture, "white");
    guitex = white;
    SetGUIColor(1, 1, 1, 0.8f);
    border_x0 = border_y0 = 0;  // one stretched texture area
    // A fade starts 0.3 below the colour's alpha of 0.8 and rises evenly to it in 1333 ms. After
    // 667 ms that gives 0.5 + 0.3 * 667 / 1333 = 0.65; at 5000 ms the alpha is held at 0.8.
    // AutoFade also begins at 0.5, and with fading switched off the shade has its final alpha at
    // once.
    struct Case {
        i32 fade;     // fade option of the player
        i32 elapsed;  // ms since FadeNow; -1: AutoFade
        f32 start;
    } cases[] = {{1, 0, 0.5f}, {1, 667, 0.65f}, {1, 1333, 0.8f}, {1, 5000, 0.8f}, {1, -1, 0.5f}, {0, 0, 0.8f}};
    int x = 10;
    for (const Case& c : cases) {
        // The areas of the case before are dropped, so that the shade made below is area 0 in
        // every round.
        ResetGUIAreas();
        gui_fadeeffect_enabled = c.fade;
        FadeNow();
        if (c.elapsed < 0) {
            AutoFade();
        } else {
            // Moving the start back stands in for waiting. It has to follow FadeNow, which begins
            // the fade.
            fadestarttime = Timer() - static_cast<u32>(c.elapsed);
        }
        CreateShade2(static_cast<f32>(x + 20), 100, 20, 30, 1);
        ASSERT_EQ(highestguiarea, 0);
        const guiarearec& g = guiarea[0];
        // The clock may run on between setting the start and creating the shade. At 0.3 in 1333 ms
        // a tolerance of 0.01 allows for about 44 ms.
        EXPECT_NEAR(g.a, c.start, 0.01f) << c.elapsed;
        EXPECT_EQ(g.basealpha, g.a);
        EXPECT_EQ(g.targetalpha, 0.8f) << "every shade rises to the GUI colour's alpha";
        EXPECT_EQ(g.x, x) << "the frameless background is 20 wider on each side";
        EXPECT_EQ(g.w, 60);
        EXPECT_EQ(g.h, 50);
        drawtexarea(0);
        // White at alpha a over a black window gives a * 255 in each channel: 0.5 becomes 128 and
        // 0.8 becomes 204. This ties the alpha stored in the area to what is really drawn.
        int v = static_cast<int>(lroundf(c.start * 255));
        EXPECT_TRUE(near(pixelat(x + 30, 120), rgb{{v, v, v}})) << c.elapsed << " " << pixelat(x + 30, 120);
        // The shades are 60 wide, so steps of 70 keep them apart; where two overlapped, the
        // blended colour would be brighter than the alpha of either.
        x += 70;
    }
    gui_fadeeffect_enabled = 1;
    guitex = 0;
    guiactivetexture[0] = 0;
    GLuint t = static_cast<GLuint>(white);
    glDeleteTextures(1, &t);
}

TEST_F(PrimitiveTest, FramedBackgroundsAndTheExitButton) {
    // This test looks at the list of areas and draws none of them, so the number need not be a
    // real texture.
    guitex = 5;
    strcpy(guiactivetexture, "five");
    SetGUIBorder(15, 15, 497, 497);
    // The button is announced before the shade is made, and its two areas are appended after the
    // nine border pieces: the back as area 9 with id 0, the button as area 10 with the id given
    // here.
    AddBoxExit(4);
    gui_fadeeffect_enabled = 0;
    CreateShade2(100, 100, 200, 100, 1);
    ASSERT_EQ(highestguiarea, 10) << "nine pieces, the exit button's back and the button";
    const f32 b = 15.0f / 512 * 512;
    EXPECT_EQ(guiarea[1].y, 200) << "the top piece sits on the content";
    EXPECT_FLOAT_EQ(guiarea[1].h, b);
    EXPECT_FLOAT_EQ(guiarea[2].x, 100 - b);
    EXPECT_EQ(guiarea[10].id, 4);
    // The button is placed from the content's top right corner, 300, 200: 26 to the left and 2 up,
    // which puts it on the top border piece.
    EXPECT_EQ(guiarea[10].x, 274);
    EXPECT_EQ(guiarea[10].y, 202);
    EXPECT_STREQ(popup[guiarea[10].popup].text, "Exit this window");
    EXPECT_EQ(guiarea[9].id, 0);
    gui_fadeeffect_enabled = 1;
    guitex = 0;
    guiactivetexture[0] = 0;
}

using PopupTest = GuiGlTest;

TEST_F(PopupTest, AOneLinePopupSitsAtTheBottomCentre) {
    guipopuptexture[0] = 0;  // the plain background: a rectangle and a frame
    gui_fadeeffect_enabled = 0;
    SetGUIColor(1, 1, 1, 0.8f);
    AddBox();
    activepopup = AddBoxPopup("Spearmen guard the gate");
    drawactivepopup();
    f32 W = StrLength2("Spearmen guard the gate", default_popupsize, guifontfile);
    // The box is as wide as its line plus 4 pixels. The probes at right - 2 fall into that margin,
    // past the text, where nothing but the background is blended: 0.75 * 255 = 191.
    int left = static_cast<int>((800 - W) / 2), right = static_cast<int>((800 - W) / 2 + W + 4);
    for (int y : {15, 27}) {
        EXPECT_TRUE(near(pixelat(right - 2, y), rgb{{191, 191, 191}}))
            << "alpha 0.75 for a GUI colour above 0.8, at y " << y << ": " << pixelat(right - 2, y);
    }
    EXPECT_EQ(pixelat(right - 2, 10), BLACK) << "the box of one line lies on y 14 .. 28";
    EXPECT_EQ(pixelat(right - 2, 32), BLACK);
    EXPECT_EQ(pixelat(left - 3, 20), BLACK);
    EXPECT_EQ(pixelat(right + 3, 20), BLACK) << "the box is 4 pixels wider than its line";
    gui_fadeeffect_enabled = 1;
    activepopup = -1;
    drawactivepopup();
}

TEST_F(PopupTest, APopupFadesInOver500Milliseconds) {
    guipopuptexture[0] = 0;
    SetGUIColor(1, 1, 1, 0.8f);
    AddBox();
    activepopup = AddBoxPopup("Tip");
    f32 W = StrLength2("Tip", default_popupsize, guifontfile);
    // The clock is read before and after the draw because the popup's alpha follows real time. The
    // difference bounds how far the rise can have come, which keeps a slow machine from failing
    // the test.
    const u32 t0 = Timer();
    drawactivepopup();  // the first frame of this popup
    const int took = static_cast<int>(Timer() - t0);
    int right = static_cast<int>((800 - W) / 2 + W + 2);
    // 0.25 below its final alpha of 0.75, rising by 0.25 in 500 ms: however long the frame took
    // to draw, its alpha lies between 0.5 and where the rise had come by the frame's end.
    const int v = pixelat(right, 20)[0];
    EXPECT_GE(v, 128 - 3) << "0.25 below its final alpha: " << pixelat(right, 20);
    // For a frame of 40 ms the upper bound is 0.5 + 0.0005 * 40 = 0.52, or 132 of 255, plus 4 for
    // rounding.
    EXPECT_LE(v, static_cast<int>(255 * (0.5f + 0.0005f * static_cast<f32>(took))) + 4)
        << "0.25 below its final alpha: " << pixelat(right, 20) << " after " << took << " ms";
    activepopup = -1;
    drawactivepopup();
}

// How far right dark text pixels reach in the rows y0 .. y1 of a light background; -1 none.
int textreach(int x0, int x1, int y0, int y1) {
    int reach = -1;
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            // Red alone is enough to tell black text from a white box. The cleared window is dark
            // as well, so the range searched has to lie on the box.
            if (pixelat(x, y)[0] < 100) reach = x > reach ? x : reach;
        }
    }
    return reach;
}

TEST_F(PopupTest, TextBoxesCentreAndStackTheirLines) {
    guipopuptexture[0] = 0;
    SetGUIColor(1, 1, 1, 1);
    SetGUITextColor(0, 0, 0, 1);
    const char* lines = "the first line is the longest\nmiddle\nx";
    // An x of -9999 asks for centring, while y is the bottom of the last line. The lines are
    // stacked upward from there, 14 apart, so the box spans y 75 .. 117.
    DrawTextBox(-9999, 75, 600, 14, 1, 1, lines);
    f32 W = StrLength2("the first line is the longest", 14, guifontfile);
    int left = static_cast<int>((800 - W) / 2), right = static_cast<int>((800 - W) / 2 + W + 4);
    EXPECT_NEAR(left + right, 804, 2) << "centred";
    EXPECT_TRUE(near(pixelat(right - 1, 76), WHITE));
    EXPECT_TRUE(near(pixelat(right - 1, 116), WHITE)) << "three lines of 14: a box 42 high from y 75";
    EXPECT_EQ(pixelat(right - 1, 71), BLACK);
    EXPECT_EQ(pixelat(right - 1, 121), BLACK);
    // The three ranges are the 14-pixel rows of the lines, 75, 89 and 103 upward, without their
    // edge rows. The lines differ in length, so how far right the text reaches tells which line
    // was drawn in which row.
    int top = textreach(left, right, 104, 116), mid = textreach(left, right, 90, 102),
        bottom = textreach(left, right, 76, 88);
    EXPECT_GT(top, mid) << "line 0 at the top, y + 28";
    EXPECT_GT(mid, bottom);
    EXPECT_GT(bottom, left) << "the last line at y";
}

struct TempTexTest : GuiGlTest {
    ScratchDir scratch;
    std::string file(const char* name, i32 w = 8, i32 h = 8, rgb c = RED) {
        std::string path = scratch / name;
        tgafile(path, w, h, c);
        return path;
    }
    // The table of temporary textures outlives a test. Flushing deletes its textures and empties
    // it, and the tests below count on that when they expect their first file in entry 0.
    void TearDown() override { FlushGUI(); }
};

TEST_F(TempTexTest, OneEntryPerFileAndFreedEntriesAreReused) {
    std::string a = file("a.tga");
    i32 e = maketemptex(a.c_str(), 1, 1);
    ASSERT_EQ(e, 0);
    i32 tex = temptex[e];
    EXPECT_NE(tex, 0);
    EXPECT_EQ(temptexwidth[e], 8);
    EXPECT_EQ(maketemptex(a.c_str(), 0, 0), 0);
    EXPECT_EQ(temptex[0], tex) << "loaded once, whatever the second call asks";
    EXPECT_EQ(filename2temptex(a.c_str()), 0);
    EXPECT_EQ(maketemptex((scratch / "none.tga").c_str(), 0, 0), -1);

    std::vector<std::string> files;
    for (int i = 0; i < 6; i++) {
        char name[32];
        snprintf(name, sizeof name, "f%d.tga", i);
        files.push_back(file(name));
    }
    FlushGUI();
    EXPECT_EQ(highesttemptex, -1);
    EXPECT_EQ(glIsTexture(static_cast<GLuint>(tex)), GL_FALSE);
    for (int i = 0; i < 6; i++) EXPECT_EQ(maketemptex(files[i].c_str(), 0, 0), i);
    // Freeing an entry in the middle leaves a hole and moves no other entry, since callers hold on
    // to their indices. The next file loaded fills the hole at 3, so the highest entry stays 5.
    FreeGUITex(files[3].c_str());
    EXPECT_EQ(filename2temptex(files[3].c_str()), -1);
    EXPECT_EQ(maketemptex(a.c_str(), 0, 0), 3);
    EXPECT_EQ(highesttemptex, 5);
}

TEST_F(TempTexTest, ImagesDrawWhereTheyAreVisible) {
    std::string red = file("red.tga", 256, 16, RED);
    DrawImage(red.c_str(), -50, 10, 50, 20);
    EXPECT_EQ(pixelat(0, 20), BLACK) << "x + w = 0 is off the screen";
    // One pixel further right, the image covers -49 .. 1, and column 0 is the single column that
    // shows.
    DrawImage(red.c_str(), -49, 10, 50, 20);
    EXPECT_EQ(pixelat(0, 20), RED);
    DrawImageAdv(red.c_str(), 0, 0, 99999, 99999, 100, 100, 50, 50, 0, 1, 1, 1);
    EXPECT_EQ(pixelat(125, 125), BLACK) << "tinted to black-green-blue: no red";
    // Nothing is checked after this call: a null name must simply be survived.
    DrawImage(nullptr, 0, 0, 10, 10);
}

TEST_F(TempTexTest, BoxItemsAndAreasOfImages) {
    std::string wide = file("wide.tga", 200, 100, BLUE);
    // A width of -1 takes the proportions from the file: 200 x 100 gives twice the box size. That
    // means the image is loaded when the item is added, and a file that cannot be found yields -1
    // instead of an item.
    i32 item = AddBoxTGA(3, -1, 0, "%s", wide.c_str());
    EXPECT_EQ(boxitem[item].w, 2 * boxsize) << "as wide as the image's aspect allows";
    EXPECT_EQ(boxitem[item].alphamode, 2);
    EXPECT_EQ(boxitem[AddBoxTGACol(3, 1.5f, 1, 1, 1, 0.5f, "%s", wide.c_str())].alphamode, 5);
    EXPECT_EQ(AddBoxTGA(3, -1, 0, "%s/none.tga", scratch.path.c_str()), -1);

    // A green of 1 is stored as 0.99 once another component is below 1, here the alpha. Opaque
    // white keeps exactly 1, as the plain area below shows.
    i32 half = AddGUITGA(1, 0, 0, 10, 10, 1, 1, 1, 0.5f, "%s", wide.c_str());
    EXPECT_EQ(guiarea[half].g, 0.99f);
    EXPECT_EQ(guiarea[half].basealpha, 0.5f);
    i32 plain = AddGUITGA(1, 0, 0, 10, 10, 1, 1, 1, 1, "%s", wide.c_str());
    EXPECT_EQ(guiarea[plain].g, 1);
    EXPECT_EQ(AddGUITGA(1, 0, 601, 10, 10, 1, 1, 1, 1, "%s", wide.c_str()), -1);
    EXPECT_GE(AddGUIFramedTex2(wide.c_str(), 100, 100, 50, 50, 0.1f, 0.1f, 5, 5, 1, 1, 1, 1), 0);
}

TEST_F(TempTexTest, BorderTexturesLoadOncePerName) {
    std::string a = file("border_a.tga"), b = file("border_b.tga", 8, 8, GREEN);
    // An empty table, no active name and no texture: the first border set then takes slot 0,
    // whatever earlier tests loaded.
    highestguibordertype = -1;
    guiactivetexture[0] = 0;
    guitex = 0;
    SetActiveGUIBorderTexture(a.c_str());
    i32 ta = guitex;
    EXPECT_NE(ta, 0);
    EXPECT_EQ(guitexidx, 0);
    SetActiveGUIBorderTexture(b.c_str());
    EXPECT_EQ(guitexidx, 1);
    SetActiveGUIBorderTexture(a.c_str());
    EXPECT_EQ(guitex, ta) << "switching back does not load again";
    EXPECT_EQ(highestguibordertype, 1);

    // A flush deletes the textures but keeps the names and their slots. Setting the name that is
    // already active returns early and leaves guitex at 0, so the reload has to come from
    // LoadActiveBorderTex. Switching to the other name finds its old slot 1 and loads the texture
    // itself.
    FlushGUI();
    EXPECT_EQ(guitex, 0);
    EXPECT_EQ(guibordertex[0], 0);
    SetActiveGUIBorderTexture(a.c_str());
    EXPECT_EQ(guitex, 0) << "the active name again: nothing is touched";
    LoadActiveBorderTex();
    EXPECT_NE(guitex, 0);
    EXPECT_EQ(guibordertex[0], guitex) << "loaded again into the same slot";
    SetActiveGUIBorderTexture(b.c_str());
    EXPECT_EQ(guitexidx, 1);
    EXPECT_NE(guibordertex[1], 0);

    PushGUIBorderTexture();
    SetActiveGUIBorderTexture("");
    EXPECT_EQ(guitexidx, -1);
    PopGUIBorderTexture();
    EXPECT_EQ(guitexidx, 1);
}

TEST_F(TempTexTest, SixtyFourBorderNamesAtMost) {
    // In this style the death test starts the program anew instead of merely forking it, which
    // matters when a GL driver runs threads. The child goes through the loop below again before it
    // reaches the fatal call.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    highestguibordertype = -1;
    for (int i = 0; i < MAXGUIBORDERS; i++) {
        char name[32];
        snprintf(name, sizeof name, "missing%d", i);
        // None of these files exists, yet each name takes a slot. The 64 names fill slots 0 .. 63,
        // and the next new name ends the program.
        SetActiveGUIBorderTexture((scratch / name).c_str());
    }
    EXPECT_EQ(highestguibordertype, 63);
    EXPECT_DEATH(SetActiveGUIBorderTexture("one more"), "out of gui textures");
}

// An archive "guistuff.trs" (sprite file 0) with sprite 0 of 80 x 40 and sprite 1 of 40 x 40.
struct SpriteAdderTest : GuiGlTest {
    ScratchDir scratch;
    void SetUp() override {
        GuiGlTest::SetUp();
        tcsarchive a;
        for (i32 w : {80, 40}) {
            tcssprite s;
            s.w = w;
            s.h = 40;
            s.px.assign(static_cast<size_t>(w * 40), tcs_pixel(200, 40, 40, 255));
            a.sprites.push_back(s);
        }
        ASSERT_EQ(tcs_write(a, (scratch / "guistuff.trs").c_str()), 1);
        // Whatever is still held for sprite file 0 is dropped before the new directory is named,
        // so that the sizes come from the archive just written. TearDown does the same to keep
        // these two sprites from the tests that follow.
        FlushSprites();
        FreeTRSFile(0);
        InitSprites(scratch.path.c_str());
    }
    void TearDown() override {
        FlushSprites();
        FreeTRSFile(0);
    }
};

TEST_F(SpriteAdderTest, BoxSpritesTakeTheSpritesProportions) {
    i32 plain = AddBoxSprite(1, 0, 0, 4);
    EXPECT_EQ(boxitem[plain].type, BOX_SPRITE);
    EXPECT_EQ(boxitem[plain].w, 2 * boxsize);
    EXPECT_EQ(boxitem[plain].alphamode, 4);
    EXPECT_FLOAT_EQ(boxlinewidth, 0) << "the item ended its line";
    EXPECT_FLOAT_EQ(boxwidth, 2 * boxsize + 0.1f * boxsize);

    struct Case {
        f32 r, g, b, a, wantg;
    } cases[] = {{0.5f, 1, 0.5f, 1, 0.99f}, {1, 1, 1, 1, 1}, {1, 0.5f, 1, 1, 0.5f}};
    for (const Case& c : cases) {
        // Mode 4 turns into 14 in the tinting call even when the colour is plain white, while mode
        // 2 is kept. Green follows the rule seen with images: 1 becomes 0.99 beside a component
        // below 1, and 0.5 is left alone.
        i32 i = AddBoxSpriteCol(1, 0, 0, 4, c.r, c.g, c.b, c.a);
        EXPECT_EQ(boxitem[i].alphamode, 14) << "tinted sprites draw modulated by their colour";
        EXPECT_EQ(boxitem[i].g, c.wantg);
    }
    EXPECT_EQ(boxitem[AddBoxSpriteCol(1, 0, 0, 2, 1, 1, 1, 1)].alphamode, 2) << "other modes stay";

    // The shrink factor goes into the width, 80 / 40 * 0.5 = 1 box size, and is also kept in
    // value.
    i32 shrunk = AddBoxSpriteShrink(1, 0, 0, 4, 0.5f);
    EXPECT_EQ(boxitem[shrunk].type, BOX_SPRITESHRINK);
    EXPECT_EQ(boxitem[shrunk].w, boxsize);
    EXPECT_EQ(boxitem[shrunk].value, 0.5f);
    EXPECT_EQ(boxitem[shrunk].alphamode, 14);
    EXPECT_EQ(boxitem[shrunk].g, 1);

    // The number in the call's name ends up in value. The width comes from the sprite's
    // proportions, and sprite 1 is square, so it is one box size.
    i32 sized = AddBoxSprite40Col(2, 0, 1, 4, 1, 1, 0, 1);
    EXPECT_EQ(boxitem[sized].type, BOX_SPRITESIZE);
    EXPECT_EQ(boxitem[sized].value, 40);
    EXPECT_EQ(boxitem[sized].w, boxsize);
    EXPECT_EQ(boxitem[sized].alphamode, 14);
    EXPECT_EQ(boxitem[sized].g, 0.99f);
    i32 vis = AddBoxSprite40CentVis(2, 0, 1, 4, 3);
    EXPECT_EQ(boxitem[vis].type, BOX_SPRITESIZECENT);
    EXPECT_EQ(boxitem[vis].viseffect, 3);
    EXPECT_EQ(boxitem[AddBoxSprite100(0, 0, 1, 4)].value, 100);
    EXPECT_EQ(boxitem[AddBoxSprite30Cent(0, 0, 1, 4)].type, BOX_SPRITESIZECENT);
}

TEST_F(SpriteAdderTest, SizedGuiSpritesScaleByTheSpritesSize) {
    // The given box is what a sprite of 40 would fill; the real one scales with it: 40 * 80 / 40 =
    // 80 wide. With the right edge kept at 140, x becomes 60.
    i32 right = AddGUISprite40(3, 0, 0, 4, 100, 100, 40, 40);
    EXPECT_EQ(guiarea[right].w, 80);
    EXPECT_EQ(guiarea[right].h, 40);
    EXPECT_EQ(guiarea[right].x, 60) << "the right edge stays that of the given box";
    i32 r50 = AddGUISprite50(3, 0, 1, 4, 100, 100, 50, 50);
    EXPECT_EQ(guiarea[r50].w, 40);
    // Here the point given is the centre: the sprite is 40 x 20, so it starts at 80, 90. The Bcent
    // calls below centre it in x alone and take y as the bottom.
    i32 cent = AddGUISprite40Cent(3, 0, 0, 4, 100, 100, 20, 20);
    EXPECT_EQ(guiarea[cent].x, 80);
    EXPECT_EQ(guiarea[cent].y, 90);
    i32 bcent = AddGUISprite80Bcent(3, 0, 0, 4, 100, 100, 80, 80);
    EXPECT_EQ(guiarea[bcent].x, 60);
    EXPECT_EQ(guiarea[bcent].y, 100);
    // Mirroring is stored as a negative width. The x is still the left edge an unmirrored sprite
    // would have, 100 - 40 / 2 = 80.
    i32 flip = AddGUISprite50BcentFlipped(3, 0, 1, 4, 100, 100, 50, 50);
    EXPECT_EQ(guiarea[flip].w, -40) << "mirrored";
    EXPECT_EQ(guiarea[flip].x, 80);

    i32 before = highestguiarea;
    // These calls answer 0 for a sprite off the screen, where AddGUITGA answers -1. As 0 is also
    // the index of the first area, the unchanged highestguiarea is what proves that nothing was
    // added.
    EXPECT_EQ(AddGUISprite40(3, 0, 0, 4, 800, 100, 40, 40), 0) << "off the screen";
    EXPECT_EQ(AddGUISprite40Cent(3, 0, 0, 4, 830, 100, 20, 20), 0);
    EXPECT_EQ(AddGUISpriteSizeBcent(3, 0, 0, 4, 100, -61, 60, 60, 60), 0);
    EXPECT_EQ(highestguiarea, before);
    // 815 - 20 = 795 is left of the edge at 800, whereas 830 - 20 = 810 above was not. Areas
    // already exist, so a real index is greater than 0.
    EXPECT_GT(AddGUISprite40Cent(3, 0, 0, 4, 815, 100, 20, 20), 0) << "x - w still on the screen";
}

using SetUpTest = GuiGlTest;

TEST_F(SetUpTest, InitNamesTheDataDirectorysFilesAndLoadsTheBorder) {
    const std::string dir = datadir();
    // A stale count, so that the check for 0 below shows that InitGUI resets the table before it
    // loads the standard border into the first slot.
    highestguibordertype = 5;
    InitGUI(dir.c_str());
    EXPECT_EQ(guistandardtexture, dir + "/guiborder.tga");
    EXPECT_EQ(guipopuptexture, dir + "/guiborder.tga");
    EXPECT_EQ(guititletexture, dir + "/guititle.tga");
    EXPECT_EQ(guibardarktexture, dir + "/guibar_dark.tga");
    EXPECT_EQ(guifontfile1, dir + "/guifont_fancy.ttf");
    EXPECT_EQ(guipath, dir);
    EXPECT_EQ(highestguibordertype, 0) << "the border cache starts anew";
    EXPECT_NE(guitex, 0) << "the standard border is loaded at once";
    EXPECT_EQ(guibordertex[0], guitex);
    EXPECT_EQ(highestboxitem, -1);

    // The enclosure's border goes through the table of temporary textures, not the border slots,
    // and is the first entry there.
    i32 e = StartBoxEnclosure(1);
    EXPECT_NE(boxitem[e].texture, 0);
    EXPECT_EQ(filename2temptex(guiborder2texture), 0);
    EndBoxEnclosure();

    DeinitGUI();
    EXPECT_EQ(guitex, 0);
    EXPECT_EQ(guibordertex[0], 0);
    EXPECT_EQ(highesttemptex, -1);
    EXPECT_EQ(highestboxitem, -1);
    // The active border's name survives DeinitGUI, so its texture can be loaded again without
    // another InitGUI. The flush after it releases that texture.
    LoadActiveBorderTex();
    EXPECT_NE(guitex, 0) << "loaded again on next use";
    FlushGUI();
}

}  // namespace
