// The drawing pass under a real GL context, read back from the frame: every area type with its
// normal, hover and highlight look, clipping, layers, and boxes laid out with their shades, titles
// and scrollbar.
#include <functional>
#include <string>
#include <vector>

#include "base/drawbatch.h"
#include "base/font.h"
#include "base/glstate.h"
#include "base/scratch.h"
#include "base/spritedraw.h"
#include "base/sprites.h"
#include "base/texture.h"
#include "gui/draw.h"
#include "gui/input.h"
#include "gui/layout.h"
#include "gui/textitems.h"
#include "guigl.h"
#include "tcswrite.h"

namespace {

// The pass as the frame loop calls it, on a cleared frame.
void draw() {
    glClear(GL_COLOR_BUFFER_BIT);
    DrawGUI(-1, -1);
}

// The brightest pixel of a rectangle of the frame (where text and marks are drawn).
rgb brightest(int x, int y, int w, int h) {
    std::vector<unsigned char> p(static_cast<size_t>(w * h * 4));
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    rgb best{{0, 0, 0}};
    for (size_t i = 0; i < p.size(); i += 4) {
        if (p[i] + p[i + 1] + p[i + 2] > best[0] + best[1] + best[2]) best = {{p[i], p[i + 1], p[i + 2]}};
    }
    return best;
}

// How many pixels of a rectangle are not black.
int lit(int x, int y, int w, int h) {
    std::vector<unsigned char> p(static_cast<size_t>(w * h * 4));
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    int n = 0;
    for (size_t i = 0; i < p.size(); i += 4) n += p[i] + p[i + 1] + p[i + 2] > 30;
    return n;
}

// A texture of w x h texels given row by row from the bottom.
i32 texture(i32 w, i32 h, const std::vector<rgb>& texels) {
    std::vector<u8> img(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < texels.size() && i < img.size() / 4; i++) {
        for (int k = 0; k < 3; k++) img[i * 4 + k] = static_cast<u8>(texels[i][k]);
        img[i * 4 + 3] = 255;
    }
    return RGBA2Texture2(w, h, img.data(), 0, 0, 0, 0, 0, 0, 0);
}

// The GUI files of the data directory, a sprite archive of two test sprites as file 0 (80 x 40,
// red on the left half and blue on the right; 40 x 40 white), and the pointer at the far corner.
struct DrawTest : GuiGlTest {
    ScratchDir scratch;
    void SetUp() override {
        GuiGlTest::SetUp();
        InitGUI(datadir().c_str());
        SetGUITextColor(0.75f, 0.75f, 0.75f, 1);
        tcsarchive a;
        tcssprite s;
        s.w = 80;
        s.h = 40;
        for (int y = 0; y < 40; y++) {
            for (int x = 0; x < 80; x++) s.px.push_back(x < 40 ? tcs_pixel(250, 0, 0, 255) : tcs_pixel(0, 0, 250, 255));
        }
        a.sprites.push_back(s);
        tcssprite w;
        w.w = w.h = 40;
        w.px.assign(1600, tcs_pixel(255, 255, 255, 255));
        a.sprites.push_back(w);
        ASSERT_EQ(tcs_write(a, (scratch / "guistuff.trs").c_str()), 1);
        FlushSprites();
        FreeTRSFile(0);
        InitSprites(scratch.path.c_str());
        activearea = -1;
        activeinput = -1;
        gui_printmode = 0;
        gui_mousesprfile = -1;
    }
    void TearDown() override {
        FlushSprites();
        FreeTRSFile(0);
        FlushGUI();
    }
};

// Areas drawn as one solid colour: the colour at a point inside, normal and hovered.
TEST_F(DrawTest, SolidAreasAndTheirHoverLook) {
    i32 white = texture(1, 1, {WHITE});
    i32 redgreen = texture(2, 1, {RED, GREEN});
    struct Case {
        const char* what;
        std::function<i32()> add;
        int px, py;
        rgb normal, hovered;
    } cases[] = {
        {"rectangle", [] { return AddGUIRect(5, 100, 100, 50, 20, 0, 1, 0, 1); }, 120, 110, GREEN, GREEN},
        {"texture, hovered with a reddish veil",
         [&] {
             i32 i = AddGUITexPart(5, white, 0, 100, 100, 50, 20, 0, 0, 1, 1);
             guiarea[i].type = GUI_TEX;
             guiarea[i].alphamode = 22;
             guiarea[i].r = guiarea[i].g = 0;
             return i;
         },
         120, 110, BLUE, rgb{{64, 0, 223}}},
        {"texture part", [&] { return AddGUITexPart(5, redgreen, 0, 100, 100, 50, 20, 0.5f, 0, 0.5f, 1); }, 120, 110,
         GREEN, GREEN},
        {"line", [] { return AddGUILine(5, 100, 100, 200, 100, 1, 0, 0, 1, 1, 3); }, 150, 100, RED, RED},
        {"horizontal line of a box",
         [] {
             i32 i = AddGUIRect(5, 100, 100, 50, 20, 0, 0, 1, 1);
             guiarea[i].type = BOX_LINE;
             return i;
         },
         120, 110, BLUE, BLUE},
        {"horizontal bar at a height",
         [] {
             i32 i = AddGUIRect(5, 100, 100, 50, 20, 1, 0, 0, 1);
             guiarea[i].type = BOX_HBAR;
             guiarea[i].value = 0.75f;
             return i;
         },
         120, 115, RED, RED},
    };
    for (const Case& c : cases) {
        ResetGUI();
        i32 a = c.add();
        ASSERT_GE(a, 0) << c.what;
        draw();
        EXPECT_PRED3(near, pixelat(c.px, c.py), c.normal, 4) << c.what;
        activearea = a;
        draw();
        EXPECT_PRED3(near, pixelat(c.px, c.py), c.hovered, 4) << c.what << " hovered";
        activearea = -1;
    }
    // The line of a box is 2 pixels at half its height; the bar line 2 pixels at its fraction.
    ResetGUI();
    i32 l = AddGUIRect(0, 100, 100, 50, 20, 0, 0, 1, 1);
    guiarea[l].type = BOX_LINE;
    draw();
    EXPECT_EQ(pixelat(120, 113), BLACK);
    EXPECT_EQ(pixelat(120, 105), BLACK);
}

TEST_F(DrawTest, TextIsBrighterWhenHighlighted) {
    i32 b = AddGUIColText(5, 100, 100, 30, 0.9f, 0.5f, 0.2f, 1, "MMMM");
    i32 h = AddGUIColText(0, 100, 200, 30, 0.9f, 0.5f, 0.2f, 1, "MMMM");
    guiarea[h].id = GUIID_HOVER;
    draw();
    EXPECT_PRED3(near, brightest(100, 100, 100, 30), (rgb{{230, 128, 51}}), 4);
    activearea = b;
    draw();
    EXPECT_PRED3(near, brightest(100, 100, 100, 30), (rgb{{255, 191, 115}}), 4);
    activearea = h;
    draw();
    EXPECT_PRED3(near, brightest(100, 200, 100, 30), (rgb{{230, 128, 51}}), 4) << "hover-only: no highlight";
    EXPECT_GT(lit(100, 100, 100, 30), 50);
}

TEST_F(DrawTest, TogglesRadioButtonsAndInputFields) {
    i32 on = 1, off = 0;
    AddBoxToggle(1, &on, "On");
    AddBoxToggle(2, &off, "Off");
    AddBoxRadio(3, 1, "Chosen");
    AddBoxRadio(4, 0, "Other");
    char text[20] = "typed";
    AddBoxInput(text, sizeof text, 0, 60, "Name");
    AddBoxMode(8);
    ASSERT_EQ(CreateBoxNoShades(100, 500), 0);
    auto markpixels = [](i32 id) {
        const guiarearec& g = guiarea[Butt2GUI(id)];
        return lit(static_cast<int>(g.x), static_cast<int>(g.y), 18, static_cast<int>(g.h));
    };
    draw();
    for (i32 id : {1, 2, 3, 4}) EXPECT_GT(markpixels(id), 5) << id;
    EXPECT_NE(markpixels(1), markpixels(2)) << "checked and unchecked marks differ";
    EXPECT_NE(markpixels(3), markpixels(4));
    const guiarearec& t = guiarea[Butt2GUI(1)];
    rgb label = brightest(static_cast<int>(t.x + 20), static_cast<int>(t.y), 30, 15);
    activearea = Butt2GUI(1);
    draw();
    rgb highlighted = brightest(static_cast<int>(t.x + 20), static_cast<int>(t.y), 30, 15);
    EXPECT_PRED3(near, label, (rgb{{191, 191, 191}}), 6) << "the grey text colour";
    EXPECT_PRED3(near, highlighted, (rgb{{255, 255, 255}}), 6);

    // The input field: the first field drawn takes the focus and gets the lighter background; its
    // text red while hovered.
    i32 f = -1;
    for (i32 i = 0; i <= highestguiarea; i++) {
        if (guiarea[i].type == BOX_INPUT) f = i;
    }
    ASSERT_GE(f, 0);
    const guiarearec& g = guiarea[f];
    activearea = -1;
    draw();
    EXPECT_EQ(activeinput, f);
    int bgx = static_cast<int>(g.x + g.value2 + 60), bgy = static_cast<int>(g.y + 2);
    EXPECT_PRED3(near, pixelat(bgx, bgy), (rgb{{51, 51, 51}}), 3);
    EXPECT_GT(lit(static_cast<int>(g.x + g.value2 + 2), static_cast<int>(g.y), 40, 15), 20) << "the field's text";
    activeinput = 999;  // another field has the focus
    draw();
    EXPECT_EQ(pixelat(bgx, bgy), BLACK);
    activearea = f;
    draw();
    rgb red = brightest(static_cast<int>(g.x + g.value2 + 2), static_cast<int>(g.y), 40, 15);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 40);
}

TEST_F(DrawTest, SpritesHoverMirrorAndGlow) {
    FetchSprite(0, 0, 4);
    i32 s = AddGUISprite(5, 0, 0, 4, 100, 100, 80, 40);
    draw();
    rgb left = pixelat(110, 120), right = pixelat(170, 120);
    EXPECT_GT(left[0], 200);
    EXPECT_GT(right[2], 200);
    activearea = s;
    draw();
    rgb hovered = pixelat(110, 120);
    EXPECT_NEAR(hovered[0], left[0] * 0.8, 4) << "hovered: tinted by 0.8";

    activearea = -1;
    guiarea[s].w = -80;
    draw();
    EXPECT_GT(pixelat(110, 120)[2], 200) << "a negative width mirrors the sprite";
    EXPECT_GT(pixelat(170, 120)[0], 200);

    // Tinted at half red, the sprite's red doubles with a glow of 0.5 (a green of 1.5).
    guiarea[s].w = 80;
    guiarea[s].alphamode = 14;
    guiarea[s].r = guiarea[s].b = 0.5f;
    guiarea[s].g = 1.0f;
    draw();
    int tinted = pixelat(110, 120)[0];
    EXPECT_NEAR(tinted, left[0] / 2, 4);
    guiarea[s].g = 1.5f;
    draw();
    EXPECT_NEAR(pixelat(110, 120)[0], 2 * tinted, 6) << "a green above 1 adds a white glow";

    // A rotated tinted sprite turns red when highlighted.
    ResetGUI();
    FetchSprite(0, 1, 14);
    i32 r = AddGUIColRotSprite(6, 0, 1, 14, 300, 300, 40, 40, 1, 1, 1, 1, 45);
    draw();
    EXPECT_PRED3(near, pixelat(300, 300), WHITE, 8);
    activearea = r;
    draw();
    EXPECT_PRED3(near, pixelat(300, 300), (rgb{{255, 51, 51}}), 8);

    // A blinking sprite shows while its countdown is above half its period.
    ResetGUI();
    i32 f = AddGUIFlashSprite(0, 0, 1, 4, 300, 300, 20, 20, 1);
    guiarea[f].value2 = 0.6f;
    draw();
    EXPECT_PRED3(near, pixelat(310, 310), WHITE, 8);
    guiarea[f].value2 = 0.4f;
    draw();
    EXPECT_EQ(pixelat(310, 310), BLACK);

    // A growing arrow sprite: drawn upwards from its centre over its length.
    ResetGUI();
    AddGUIRotArrowSprite(0, 0, 1, 300, 300, 10, 100, 0, 60, 1, 1);
    draw();
    EXPECT_GT(lit(295, 300, 10, 55), 300);
    EXPECT_EQ(lit(295, 250, 10, 45), 0);
}

TEST_F(DrawTest, BarsSlidersAndProgressBars) {
    i32 v = 7;
    SetPixBoxSize(30);
    AddBoxIntSlider2(0, 200, 0, 10, 0, &v, 0, 1, 0, 1, 1, 100);  // shows 70 at 7 of 10
    AddBoxBar(0, 200, 0.25f, 0, 0, 1, 1);
    AddBoxProgressbar(0, 104, 0.5f, 1, 0, 0, 1);
    f32 fv = 7.5f;
    AddBoxFloatSlider(200, 0, 10, 0, &fv, 1, 0, 0, 1, 2);  // the dark bar, filled to 3/4
    AddBoxMode(8);
    ASSERT_EQ(CreateBoxNoShades(100, 500), 0);
    draw();
    auto area = [](i16 type) {
        for (i32 i = 0; i <= highestguiarea; i++) {
            if (guiarea[i].type == type) return i;
        }
        return -1;
    };
    const guiarearec& s = guiarea[area(BOX_INTSLIDER)];
    int sy = static_cast<int>(s.y + s.h / 2);
    EXPECT_GT(pixelat(static_cast<int>(s.x + 20), sy)[1], 100) << "filled in the slider's green";
    EXPECT_LT(pixelat(static_cast<int>(s.x + 180), sy)[1], 100) << "past the position";
    EXPECT_GT(lit(static_cast<int>(s.x + s.w + 15), static_cast<int>(s.y), 30, 30), 10) << "the number 70";
    const guiarearec& b = guiarea[area(BOX_BAR)];
    int by = static_cast<int>(b.y + b.h / 2);
    EXPECT_GT(pixelat(static_cast<int>(b.x + 20), by)[2], 100);
    EXPECT_LT(pixelat(static_cast<int>(b.x + 100), by)[2], 100);
    const guiarearec& p = guiarea[area(BOX_PROGRESS)];
    int py = static_cast<int>(p.y + p.h / 2);
    EXPECT_PRED3(near, pixelat(static_cast<int>(p.x + 2 + 49), py), RED, 3) << "50 pixels from 2 in";
    EXPECT_EQ(pixelat(static_cast<int>(p.x + 2 + 51), py), BLACK);
    EXPECT_PRED3(near, pixelat(static_cast<int>(p.x), py), WHITE, 3) << "the light left edge";

    const guiarearec& fs = guiarea[area(BOX_FLOATSLIDER)];
    int fy = static_cast<int>(fs.y + fs.h / 2);
    EXPECT_GT(pixelat(static_cast<int>(fs.x + 140), fy)[0], 100);
    EXPECT_LT(pixelat(static_cast<int>(fs.x + 170), fy)[0], 100);

    // Without a look number no number is drawn.
    guiarea[area(BOX_INTSLIDER)].sprnr = 0;
    draw();
    EXPECT_EQ(lit(static_cast<int>(s.x + s.w + 15), static_cast<int>(s.y), 30, 30), 0);
}

static std::vector<f32> calledwith;
void recordcall(f32 x, f32 y, f32 w, f32 h, i32 n) {
    calledwith = {x, y, w, h, static_cast<f32>(n)};
    DrawColRect(x, y, w, h, 0, 1, 0, 1);
}

TEST_F(DrawTest, CallbacksClipsPrintModesAndLayers) {
    AddGUISquareCallback(0, 7, recordcall, 100, 100, 20, 20);
    AddGUIClipping(300, 300, 50, 50);
    i32 clipped = AddGUIRect(0, 280, 280, 100, 100, 1, 0, 0, 1);
    AddGUIClipping(0, 0, 800, 600);
    i32 printmode = AddGUIRect(0, 0, 0, 1, 1, 0, 0, 0, 0);
    guiarea[printmode].type = BOX_PRINTMODE;
    guiarea[printmode].value = 2;
    i32 layer2 = AddGUIRect(0, 500, 100, 20, 20, 0, 0, 1, 1);
    guiarea[layer2].layer = 2;
    i32 freed = AddGUIRect(0, 600, 100, 20, 20, 1, 1, 1, 1);
    guiarea[freed].h = 0;
    draw();
    EXPECT_EQ(calledwith, (std::vector<f32>{100, 100, 20, 20, 7}));
    EXPECT_PRED3(near, pixelat(110, 110), GREEN, 3);
    EXPECT_PRED3(near, pixelat(320, 320), RED, 3);
    EXPECT_EQ(pixelat(290, 290), BLACK) << "outside the clip rectangle";
    EXPECT_EQ(gui_printmode, 2);
    EXPECT_PRED3(near, pixelat(510, 110), BLUE, 3);
    EXPECT_EQ(pixelat(610, 110), BLACK) << "a free slot is never drawn";
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    (void)clipped;

    glClear(GL_COLOR_BUFFER_BIT);
    DrawGUI(2, -1);
    EXPECT_PRED3(near, pixelat(510, 110), BLUE, 3);
    EXPECT_EQ(pixelat(110, 110), BLACK) << "only layer 2";
    glClear(GL_COLOR_BUFFER_BIT);
    DrawGUI(-1, 2);
    EXPECT_EQ(pixelat(510, 110), BLACK) << "all but layer 2";
    EXPECT_PRED3(near, pixelat(110, 110), GREEN, 3);

    // A clip area one pixel smaller than the GUI space clips to itself.
    ResetGUI();
    AddGUIClipping(1, 0, 799, 600);
    AddGUIRect(0, 0, 100, 20, 20, 1, 1, 1, 1);
    draw();
    EXPECT_EQ(pixelat(0, 110), BLACK);
    EXPECT_PRED3(near, pixelat(1, 110), WHITE, 3);
    ScissorOff();
}

TEST_F(DrawTest, PointerSprite) {
    FetchSprite(0, 1, 4);
    AlterMouseSprite(0, 1);
    X_musx = 400;
    X_musy = 300;
    mousepressed_x = mousepressed_y = -1;
    draw();
    EXPECT_PRED3(near, pixelat(400, 300), WHITE, 8);
    EXPECT_PRED3(near, pixelat(381, 300), WHITE, 8);
    EXPECT_EQ(pixelat(378, 300), BLACK) << "its own size, centred on the mouse";
    AlterMouseSprite(-1, 0);
}

// Whole boxes: the shaded look with its title and the scrollbar of a tall box.
TEST_F(DrawTest, ShadedBoxWithTitleAndScrollbar) {
    FadeEffect(0);
    SetBoxTitle("Title");
    SetBoxWidth(300);
    for (int i = 0; i < 40; i++) AddBoxItem(100 + i, "line %d", i);
    ASSERT_EQ(CreateBox(-1, -1), 0);
    const windowrec& w = window[0];
    ASSERT_GE(scrollbargui, 0);
    // The nine shade pieces, the title plate and the title text come before the lines.
    i32 shades = 0, title = -1;
    for (i32 i = 0; i < Butt2GUI(100); i++) {
        shades += guiarea[i].type == GUI_TEXPART;
        if (guiarea[i].type == GUI_TEXT && strcmp(guiarea[i].text, "Title") == 0) title = i;
    }
    EXPECT_GE(shades, 10);
    ASSERT_GE(title, 0);
    EXPECT_EQ(guiarea[title].sprnr, 1) << "the decorative font";
    EXPECT_NEAR(guiarea[title].y, w.y + w.h + guititleyoffs, 0.01);
    for (int f = 0; f < 3; f++) {
        UpdateGUI(1, 799, 1, opengl_mousez(), 0, 1);  // let the shades rise to their alpha
    }
    draw();
    EXPECT_GT(lit(static_cast<int>(w.x + 10), static_cast<int>(w.y + 10), 50, 50), 2000) << "the box's shade";
    EXPECT_EQ(lit(static_cast<int>(w.x - 100), static_cast<int>(w.y + 10), 20, 50), 0) << "beyond its frame";
    const guiarearec& knob = guiarea[scrollbargui];
    EXPECT_GT(lit(static_cast<int>(knob.x), static_cast<int>(w.tracktop - w.tracklen), 7, static_cast<int>(w.tracklen)),
              100)
        << "the scrollbar's track";
    EXPECT_GT(lit(static_cast<int>(knob.x + 1), static_cast<int>(knob.y + 5), 5, 5), 10) << "its knob";
    FadeEffect(1);
}

}  // namespace

namespace {

// A tooltip line that the font refuses (a lone zero-width space) is left out, the other lines
// are drawn, and the refusal is logged once at the default debug level however often it is drawn.
TEST_F(DrawTest, RefusedTooltipLinesAreLeftOutAndLoggedOnce) {
    const i32 level = dbglevel;
    dbglevel = 0;
    struct Case {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"text box", [] { DrawTextBox(100, 300, 600, 20, 1, 1, "Iron Crown\n\xe2\x80\x8b\nworth 40 gold"); }},
        {"active popup",
         [] {
             activepopup = AddPopup("%s", "\xe2\x80\x8b\xe2\x80\x8b\nHold the pass");
             drawactivepopup();
             activepopup = -1;
             drawactivepopup();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        for (int frame = 0; frame < 3; frame++) {
            glClear(GL_COLOR_BUFFER_BIT);
            c.draw();
        }
        const std::string log = testing::internal::GetCapturedStderr();
        size_t n = 0;
        for (size_t at = log.find("Text not drawn"); at != std::string::npos; at = log.find("Text not drawn", at + 1))
            n++;
        EXPECT_EQ(n, 1u) << log;
        EXPECT_GT(lit(0, 0, 800, 600), 100) << "the other lines and the background are drawn";
    }
    dbglevel = level;
}

}  // namespace

namespace {

// Queued draws are sent before a texture they use is deleted (a sprite archive flushed, the
// text cache emptied) and before a callback draws straight to GL, so each lands where and when
// it would have without the queue.
TEST_F(DrawTest, TheQueueIsSentBeforeItsTexturesGoAndBeforeDirectDraws) {
    struct Case {
        const char* name;
        void (*between)();
    } cases[] = {
        {"sprites flushed", [] { FlushSprites(); }},
        {"text cache flushed", [] { FlushPrint(); }},
        {"a direct draw",
         [] {
             BatchSuspend();
             glColor4f(0, 1, 0, 1);
             glDisable(GL_TEXTURE_2D);
             glBegin(GL_QUADS);
             glVertex2f(150, 100), glVertex2f(250, 100), glVertex2f(250, 140), glVertex2f(150, 140);
             glEnd();
             ForgetGlStateTex();
             ResetGlState();
             BatchResume();
         }},
    };
    const std::string font = std::string(getenv("DVH4_DATA")) + "/guifont.ttf";
    glClear(GL_COLOR_BUFFER_BIT);
    RenderText(font.c_str(), 300, 100, 30, 0, 1, 1, 1, 1, "Queued");
    const int textpixels = lit(300, 100, 100, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        FetchSprite(0, 0, 4);
        BatchBegin();
        ASSERT_TRUE(BatchQueuing());
        DrawColor(1, 1, 1, 1);
        DrawSpriteAdvanced(0, 0, 4, 100, 100, 80, 40, 1, 1);
        RenderText(font.c_str(), 300, 100, 30, 0, 1, 1, 1, 1, "Queued");
        c.between();
        SetGlState(0, 22);
        DrawColor(0, 0, 1, 1);
        DrawRectangle(240, 120, 20, 10);  // over the direct draw's right end
        BatchEnd();
        EXPECT_FALSE(BatchQueuing());
        const rgb left = pixelat(110, 120), right = pixelat(145, 120);
        EXPECT_TRUE(left[0] > 200 && left[2] < 50 && right[2] > 200 && right[0] < 50)
            << left << right << ": the sprite, drawn before its texture went";
        EXPECT_EQ(lit(300, 100, 100, 30), textpixels) << "the text, drawn before its texture went";
        EXPECT_EQ(pixelat(250, 125), BLUE) << "the rectangle queued after, on top";
        if (c.between != cases[2].between) continue;
        EXPECT_EQ(pixelat(200, 110), GREEN) << "the direct draw over the sprite queued before it";
    }
}

// A damage rectangle cuts every queued draw to it, inside the scissor box the code asks for;
// measuring only counts the draws' bounds and draws nothing.
TEST_F(DrawTest, DamageRectanglesCutTheQueueAndMeasuringDrawsNothing) {
    struct Case {
        const char* name;
        int damage[4];  // x, y, w, h; w 0 none
        bool scissor;   // the code's own scissor box (200, 100, 300, 200) on
        int expect[4];  // the lit rectangle
    } cases[] = {
        {"no damage", {0, 0, 0, 0}, false, {100, 50, 500, 400}},
        {"damage alone", {150, 80, 60, 40}, false, {150, 80, 60, 40}},
        {"damage within the scissor box", {150, 80, 100, 60}, true, {200, 100, 50, 40}},
        {"damage outside the scissor box", {550, 400, 40, 40}, true, {0, 0, 0, 0}},
        {"damage over the whole window", {0, 0, 800, 600}, true, {200, 100, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        BatchBegin();
        BatchDamage(c.damage[0], c.damage[1], c.damage[2], c.damage[3]);
        if (c.scissor) {
            DrawScissorBox(200, 100, 300, 200);
            DrawScissorTest(true);
        }
        DrawColRect(100, 50, 500, 400, 1, 1, 1, 1);
        DrawScissorTest(false);
        BatchDamage(0, 0, 0, 0);
        BatchEnd();
        const int* e = c.expect;
        EXPECT_EQ(lit(0, 0, 800, 600), e[2] * e[3]);
        if (e[2] > 0) {
            EXPECT_EQ(lit(e[0], e[1], e[2], e[3]), e[2] * e[3]);
        }
    }
    glClear(GL_COLOR_BUFFER_BIT);
    BatchBegin();
    BatchMeasure(true);
    BatchBoundsReset();
    DrawColRect(100, 50, 500, 400, 1, 1, 1, 1);
    DrawLineWidth(3);
    DrawLine(20, 30, 60, 30);
    f32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(BatchBounds(&x0, &y0, &x1, &y1));
    BatchMeasure(false);
    BatchEnd();
    EXPECT_EQ(lit(0, 0, 800, 600), 0) << "measured, not drawn";
    // The line reaches half its width and a pixel beyond its ends; the rectangle a pixel.
    EXPECT_FLOAT_EQ(x0, 17.5f);
    EXPECT_FLOAT_EQ(y0, 27.5f);
    EXPECT_FLOAT_EQ(x1, 601);
    EXPECT_FLOAT_EQ(y1, 451);
    BatchBoundsReset();
    EXPECT_FALSE(BatchBounds(&x0, &y0, &x1, &y1));
}

}  // namespace
