// The busiest dialogs, frame for frame: each screen is drawn by the frame loop and read back just
// before the swap, once with the drawing pass batched and once drawing every primitive as it
// comes; the two frames must agree in every pixel. With DVH4_SHOTS set to a directory, each frame
// is also compared with the one of the same name there (written when missing), so that a change
// to the drawing can be checked against the frames of the code before it.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/drawbatch.h"
#include "base/framecopy.h"
#include "base/glstate.h"
#include "base/texture.h"
#include "capture.h"
#include "frame.h"
#include "gui/dialogs.h"
#include "gui/draw.h"
#include "gui/hooks.h"
#include "gui/backdrop.h"
#include "gui/input.h"
#include "gui/view.h"
#include "busyscreens.h"

namespace {

using busy::field;
using busy::flag2;
using busy::slider;

void everything() { busy::everything(true); }
using busy::dense;
using busy::table;

// Two boxes at once, the second over the first, and a tooltip showing.
void overlapping() {
    busy::overlapping();
    activepopup = AddPopup("Disbanded units are lost for good");
}

struct shot {
    const char* name;
    void (*build)();
    bool pointer;  // the pointer sprite over the middle of the screen (drawn turned, straight to GL)
};

const shot shots[] = {
    {"everything", everything, false},   {"table", table, false},
    {"palette", colorpalettebox, false}, {"overlapping", overlapping, false},
    {"pointer", colorpalettebox, true},  {"dense", dense, false},
};

// How a frame is drawn: every primitive at once, queued, or queued with the kept picture reused.
enum drawing { DIRECT, BATCHED, KEPT };

// The frame of one screen, after enough frames that the shades have risen to their alpha.
std::vector<unsigned char> frame(const shot& s, drawing d) {
    drawbatching = d == DIRECT ? 0 : 1;
    gui_keeppicture = d == KEPT ? 1 : 0;
    ResetGUI();
    s.build();
    gui_mousesprfile = s.pointer ? 28 : -1;
    gui_mousesprnbr = 35;
    pushmotion(s.pointer ? 402 : 5, s.pointer ? 298 : 595);  // else away from every box: nothing hovered
    for (int f = 0; f < 40; f++) {
        if (s.build == overlapping) activepopup = highestpopup;
        MainEvent(0, MODE_PLAIN);
    }
    captureframes = true;
    MainEvent(0, MODE_PLAIN);
    captureframes = false;
    drawbatching = 1;
    gui_keeppicture = 1;
    return capturedframe;
}

struct ShotTest : FrameTest {
    void SetUp() override {
        FrameTest::SetUp();
        gui_fadeeffect_enabled = 0;
        fadeeffect = 0;
        gui_mousesprfile = -1;
        fadestarttime = 1;  // a timed fade long over: every shade at its final alpha at once
    }
    void TearDown() override {
        backfadeon = 0;
        guihooks.drawmode = nullptr;
        gui_keeppicture = 1;
        fadestarttime = 0;
        gui_fadeeffect_enabled = 1;
        fadeeffect = 1;
        FrameTest::TearDown();
    }
};

TEST_F(ShotTest, BatchedFramesEqualUnbatchedOnes) {
    const char* dir = getenv("DVH4_SHOTS");
    for (const shot& s : shots) {
        SCOPED_TRACE(s.name);
        const std::vector<unsigned char> kept = frame(s, KEPT);
        EXPECT_EQ(gui_reusedpicture, 1) << "a frame like the one before reuses the kept picture";
        const std::vector<unsigned char> direct = frame(s, DIRECT);
        const std::vector<unsigned char> batched = frame(s, BATCHED);
        ASSERT_EQ(direct.size(), 800u * 600u * 4u);
        EXPECT_EQ(differing(direct, kept), "none") << "the kept picture";
        ASSERT_EQ(batched.size(), direct.size());
        int lit = 0;
        for (size_t i = 0; i < direct.size(); i += 4) lit += direct[i] + direct[i + 1] + direct[i + 2] > 40;
        EXPECT_GT(lit, 20000) << "the screen shows a dialog";
        EXPECT_EQ(differing(direct, batched), "none");
        // The queue did its work: fewer draw calls than draws (every distinct text is a texture
        // of its own), and one call for the 144 tinted squares of the palette.
        EXPECT_GT(batch_prims, 30);
        EXPECT_LT(batch_drawcalls * 3, batch_prims * 2) << batch_drawcalls << " calls for " << batch_prims;
        if (s.build == colorpalettebox && !s.pointer) {
            EXPECT_LT(batch_drawcalls, 10) << batch_prims << " draws";
        }
        if (!dir) continue;
        const std::filesystem::path path = std::filesystem::path(dir) / (std::string(s.name) + ".rgba");
        if (!std::filesystem::exists(path)) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(batched.data()), static_cast<std::streamsize>(batched.size()));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(before.size(), batched.size()) << path;
        EXPECT_EQ(differing(before, batched), "none") << "against " << path;
    }
}

// A texture of one colour, 8 x 8.
i32 plaintexture(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> px(8 * 8 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
    return RGBA2Texture2(8, 8, px.data(), 1, 0, 0, 0, 0, 0, 0);
}

i32 shown = 0;  // the texture of the textured area of the kept-picture test

// Two changes both kept-picture tables make: texels of the shown texture turn green behind the GL
// state's back, and a clip rectangle narrows from the top.
void greentexels() {
    const std::vector<unsigned char> green(8 * 8 * 4, 160);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(shown));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
    ForgetGlStateTex();
}

void narrowclip() {
    for (i32 i = highestguiarea; i >= 0; i--)
        if (guiarea[i].type == GUI_CLIP && guiarea[i].h < 590) {
            guiarea[i].y += 40;
            guiarea[i].h -= 40;
            break;
        }
}

// A mode's own picture under the GUI: a green band cleared into the backdrop.
void paintbackdrop(i32, i32) {
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glScissor(100, 100, 300, 200);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.2f, 0.5f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glDisable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
}

// Every change that can alter the picture, made between two frames: the frame that follows,
// drawn from the kept picture, must show it. Each case names whether that frame may still reuse
// the kept picture (drawing again only where areas changed) or must draw every area.
TEST_F(ShotTest, TheKeptPictureFollowsEveryChange) {
    struct change {
        const char* name;
        void (*make)();
        bool reused;  // the frame after the change draws only where areas changed
    };
    static const change changes[] = {
        {"nothing", [] {}, true},
        {"the pointer over a button",
         [] {
             float x = 0, y = 0;
             ASSERT_TRUE(areacentre(20, &x, &y));
             pushmotion(x, y);
         },
         true},
        {"an area's colour", [] { guiarea[areaof(31)].r = 0.05f; }, true},
        {"a text", [] { snprintf(GUIAreaOwnText(areaof(11)), GUIAREATEXT, "%s", "2. Archers of the moor"); }, true},
        {"a toggle's variable", [] { flag2 = !flag2; }, true},
        {"the input field's text", [] { snprintf(field, sizeof field, "%s", "Berengar"); }, true},
        {"a slider's variable", [] { slider = slider == 75 ? 20 : 75; }, true},
        {"an area moved", [] { guiarea[areaof(33)].x += 37; }, true},
        {"an area gone", [] { guiarea[areaof(34)].h = 0; }, true},
        {"an area added", [] { AddGUIRect(0, 300, 300, 120, 40, 0.9f, 0.2f, 0.2f, 0.7f); }, false},
        {"a dimmed backdrop",
         [] {
             backfadeon = 2;  // a still dimming, drawn before the GUI
             backfadealpha = 0.35f;
         },
         false},
        // Only the pixels under the GUI tell this one: the GL state is as before.
        {"the backdrop's pixels", [] { guihooks.drawmode = paintbackdrop; }, false},
        {"a texture's texels", greentexels, false},
        {"a clip rectangle", narrowclip, false},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.name);
        ResetGUI();
        everything();
        if (shown == 0) shown = plaintexture(200, 40, 40);
        AddGUITex(0, shown, 22, 620, 60, 80, 80);
        pushmotion(5, 595);
        for (int f = 0; f < 30; f++) MainEvent(0, MODE_PLAIN);
        ASSERT_EQ(gui_reusedpicture, 1);
        c.make();
        MainEvent(0, MODE_PLAIN);
        EXPECT_EQ(gui_reusedpicture, c.reused ? 1 : 0);
        if (c.reused && c.make != changes[0].make) {
            EXPECT_GT(gui_redrawnareas, 0) << "the changed area is drawn again";
            EXPECT_LT(gui_redrawnareas, highestguiarea) << "and not every area";
        }
        for (int f = 0; f < 3; f++) MainEvent(0, MODE_PLAIN);
        captureframes = true;
        MainEvent(0, MODE_PLAIN);
        const std::vector<unsigned char> kept = capturedframe;
        EXPECT_EQ(gui_reusedpicture, 1) << "a frame like the one before";
        gui_keeppicture = 0;
        MainEvent(0, MODE_PLAIN);
        captureframes = false;
        gui_keeppicture = 1;
        EXPECT_EQ(differing(capturedframe, kept), "none");
        backfadeon = 0;
        guihooks.drawmode = nullptr;
    }
}

// A frame loop that tells DrawGUI what it drew under it: a clear, and a green band while
// band is set, with a generation that changes whenever that does. With leave set it leaves the
// window as the last frame left it whenever GUIKeepWindow allows (on any driver: the software
// renderer keeps the back buffer across the swap). The frame is read back just before the swap;
// true when the window was left.
struct toldloop {
    bool leave = false;
    bool band = false;
    u32 gen = 1;
    float mx = 5, my = 595;  // the mouse in GUI pixels, away from every box
    std::vector<unsigned char> pixels;

    bool frame() {
        glViewport(0, 0, xres, yres);
        ResetGlState();
        Flat();
        SetGlState(0, 5);
        UpdateGUI(0.016f, mx, my, 0, 0, 1);
        gui_keepwindow = leave ? 2 : 0;
        const bool left = GUIKeepWindow(gen);
        gui_keepwindow = 1;
        if (!left) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (band) paintbackdrop(0, 0);
        }
        DrawGUI(-1, -1);
        FrameRead(pixels);
        opengl_swap();
        return left;
    }
};

// The busy screens drawn by a frame loop that tells the backdrop and leaves the window: frame
// after frame as drawing every area over a cleared window.
TEST_F(ShotTest, TheBusyScreensMatchWhenTheBackdropIsToldOrTheWindowLeft) {
    // Leaving the window needs a driver that keeps the back buffer across the swap.
    const bool keeps = swapkeepsbuffer();
    for (const shot& s : shots) {
        for (bool leave : {false, true}) {
            if (leave && !keeps) continue;
            SCOPED_TRACE(std::string(s.name) + (leave ? ", the window left" : ", the backdrop told"));
            ResetGUI();
            s.build();
            gui_mousesprfile = s.pointer ? 28 : -1;
            gui_mousesprnbr = 35;
            toldloop loop;
            loop.leave = leave;
            loop.mx = s.pointer ? 402 : 5, loop.my = s.pointer ? 298 : 595;
            pushmotion(loop.mx, loop.my);
            for (int f = 0; f < 40; f++) MainEvent(0, MODE_PLAIN);
            int left = 0;
            std::vector<std::vector<unsigned char>> kept;
            for (int f = 0; f < 6; f++) {
                left += loop.frame();
                if (f >= 3) kept.push_back(loop.pixels);
            }
            EXPECT_EQ(gui_reusedpicture, 1);
            // The pointer is drawn over the kept picture: that window is never left.
            EXPECT_EQ(left, leave && !s.pointer ? 4 : 0) << "frames left as they were";
            gui_keeppicture = 0;
            loop.frame();
            gui_keeppicture = 1;
            for (size_t f = 0; f < kept.size(); f++)
                EXPECT_EQ(differing(loop.pixels, kept[f]), "none") << "frame " << f;
        }
    }
    gui_mousesprfile = -1;
}

// The frame loop's two ways past the read-back and the put-back of the kept picture: telling
// the backdrop's generation, and leaving the window as it was. After each change the frames
// drawn from what was kept must equal drawing every area over a cleared window, frame after frame;
// each case names whether the frame after the change may still reuse the kept picture.
TEST_F(ShotTest, TheToldBackdropAndTheLeftWindowFollowEveryChange) {
    // Leaving the window needs a driver that keeps the back buffer across the swap.
    const bool keeps = swapkeepsbuffer();
    static toldloop loop;
    struct change {
        const char* name;
        void (*make)();
        bool reused;
    };
    static const change changes[] = {
        {"nothing", [] {}, true},
        {"the pointer over a button", [] { ASSERT_TRUE(areacentre(20, &loop.mx, &loop.my)); }, true},
        {"an area's colour", [] { guiarea[areaof(31)].r = 0.05f; }, true},
        {"a text", [] { snprintf(GUIAreaOwnText(areaof(11)), GUIAREATEXT, "%s", "2. Archers of the moor"); }, true},
        {"the input field's text", [] { snprintf(field, sizeof field, "%s", "Berengar"); }, true},
        {"an area moved", [] { guiarea[areaof(33)].x += 37; }, true},
        {"an area gone", [] { guiarea[areaof(34)].h = 0; }, true},
        {"an area added", [] { AddGUIRect(0, 300, 300, 120, 40, 0.9f, 0.2f, 0.2f, 0.7f); }, false},
        {"a new backdrop",
         [] {
             loop.band = true;
             loop.gen++;
         },
         false},
        {"a texture's texels", greentexels, false},
        {"a clip rectangle", narrowclip, false},
        // Drawn over the kept picture: the window cannot be left as it is at the next frame.
        {"the pointer sprite",
         [] {
             gui_mousesprfile = 28;
             gui_mousesprnbr = 35;
         },
         true},
    };
    for (bool leave : {false, true}) {
        if (leave && !keeps) continue;
        for (const change& c : changes) {
            SCOPED_TRACE(std::string(c.name) + (leave ? ", the window left" : ", the backdrop told"));
            ResetGUI();
            everything();
            if (shown == 0) shown = plaintexture(200, 40, 40);
            AddGUITex(0, shown, 22, 620, 60, 80, 80);
            snprintf(field, sizeof field, "%s", "Aldric");
            pushmotion(5, 595);
            for (int f = 0; f < 30; f++) MainEvent(0, MODE_PLAIN);
            loop.leave = leave;
            loop.band = false;
            loop.gen += 10;
            loop.mx = 5, loop.my = 595;
            bool left = false;
            for (int f = 0; f < 4; f++) left = loop.frame();
            ASSERT_EQ(gui_reusedpicture, 1);
            EXPECT_EQ(left, leave);
            const u32 gen = loop.gen;
            c.make();
            left = loop.frame();
            EXPECT_EQ(gui_reusedpicture, c.reused ? 1 : 0);
            EXPECT_EQ(left, leave && loop.gen == gen) << "left unless the backdrop changed";
            // The pointer is no area: nothing is drawn again for it.
            if (c.reused && c.make != changes[0].make && gui_mousesprfile < 0) {
                EXPECT_GT(gui_redrawnareas, 0) << "the changed area is drawn again";
                EXPECT_LT(gui_redrawnareas, highestguiarea) << "and not every area";
            }
            // Frames that follow the change's own, once the kept picture is made again where the
            // change made that necessary: each as drawing every area over a cleared window.
            for (int f = 0; f < 2; f++) loop.frame();
            std::vector<std::vector<unsigned char>> kept;
            for (int f = 0; f < 3; f++) {
                left = loop.frame();
                EXPECT_EQ(gui_reusedpicture, 1) << "a frame like the one before";
                EXPECT_EQ(left, leave && gui_mousesprfile < 0);
                kept.push_back(loop.pixels);
            }
            gui_keeppicture = 0;
            loop.frame();
            gui_keeppicture = 1;
            for (size_t f = 0; f < kept.size(); f++)
                EXPECT_EQ(differing(loop.pixels, kept[f]), "none") << "frame " << f;
            gui_mousesprfile = -1;
        }
    }
}

// Whether a frame loop may leave the window follows the driver's word unless told otherwise.
TEST_F(ShotTest, TheWindowIsLeftOnlyWhenAllowed) {
    ResetGUI();
    everything();
    toldloop loop;
    for (int f = 0; f < 4; f++) loop.frame();
    ASSERT_TRUE(GUIPictureInWindow());
    struct allowed {
        i32 keepwindow;
        bool left;
    };
    for (const allowed& a : {allowed{0, false}, allowed{1, FrameKeptAcrossSwap()}, allowed{2, true}}) {
        gui_keepwindow = a.keepwindow;
        EXPECT_EQ(GUIKeepWindow(loop.gen), a.left) << "gui_keepwindow " << a.keepwindow;
        EXPECT_FALSE(GUIKeepWindow(loop.gen + 1)) << "another backdrop";
    }
    gui_keepwindow = 1;
    gui_windowkept = 0;
    gui_backdropgen = 0;
}

}  // namespace
