// The game's frame loop (MainEvent) frame after frame with the window left between frames, as on a
// driver that keeps the back buffer across the swap (gui_keepwindow 2), against the same frames
// drawn over a window cleared after every swap (gui_keepwindow 0): a busy dialog, one that changes
// (hover, texts, a popup, the tip, an instant message, a visual effect), and a battle shown over a
// few rounds with a dialog over it and a change of mode. Every frame is read back just before its
// swap. Timer is wrapped: the clock moves 16 ms a frame, so that two runs draw the same frames.
#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/drawbatch.h"
#include "base/framecopy.h"
#include "base/random.h"
#include "battle/battledraw.h"
#include "battle/battlefield.h"
#include "battle/figures.h"
#include "battle/show.h"
#include "battle/screen/battlelog.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "busyscreens.h"
#include "capture.h"
#include "frame.h"
#include "scenes.h"
#include "game/layers.h"
#include "gui/backdrop.h"
#include "gui/draw.h"
#include "gui/hittest.h"
#include "gui/instantmsg.h"
#include "gui/nebula.h"
#include "gui/particles.h"
#include "gui/primitives.h"
#include "gui/visfx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/terrain.h"
#include "world/unit.h"

namespace {
std::atomic<u32> fakenow{1000000};
}  // namespace

// Every caller outside the clock's own file reads this clock: it stands still between frames.
extern "C" u32 __wrap__Z5Timerv() { return fakenow.load(); }

namespace {

// One frame of a run: MainEvent in mode, the clock 16 ms on.
void frame(i32 mode) {
    fakenow += 16;
    MainEvent(0, mode);
}

// A run: start() sets the scene up, then before frame k, step(k) makes that frame's changes and
// answers its frame mode.
struct scene {
    const char* name;
    std::function<void()> start;
    std::function<i32(i32)> step;
    i32 frames;
    i32 leftatleast;            // frames that must begin with the window left, with gui_keepwindow 2
    i32 battleleftatleast = 0;  // of them, battle frames drawn only where they changed
};

// The frames of one run, read back just before their swaps, and the frames that began with the
// window left as it was.
std::vector<std::vector<unsigned char>> run(const scene& s, i32 keepwindow, i32* left) {
    gui_keepwindow = keepwindow;
    // The same clock, frame lengths and generators for every run; what the frame loop and the
    // drawing keep from the frames before must not show.
    fakenow = 5000000;
    for (i32 k = 0; k < 2; k++) frame(MODE_PLAIN);
    realrandomizeseed(77);
    vfxrandomizeseed(77);
    s.start();
    for (i32 k = 0; k < 3; k++) frame(s.step(0));  // the same start for every run
    std::vector<std::vector<unsigned char>> frames;
    const i32 left0 = mainevent_leftframes;
    captureframes = true;
    for (i32 k = 0; k < s.frames; k++) {
        frame(s.step(k));
        frames.push_back(capturedframe);
    }
    captureframes = false;
    *left = mainevent_leftframes - left0;
    gui_keepwindow = 1;
    return frames;
}

void compareruns(const scene& s) {
    SCOPED_TRACE(s.name);
    if (!swapkeepsbuffer()) GTEST_SKIP() << "this driver does not keep the back buffer across the swap";
    i32 cleared = 0, left = 0;
    const auto fresh = run(s, 0, &cleared);
    const i32 battleleft0 = fight_windowleft;
    const auto kept = run(s, 2, &left);
    EXPECT_GE(fight_windowleft - battleleft0, s.battleleftatleast) << "battle frames drawn over the window left";
    EXPECT_EQ(cleared, 0) << "a window that may not be left is cleared after every swap";
    EXPECT_GE(left, s.leftatleast) << "frames that began with the window as the last one left it";
    ASSERT_EQ(fresh.size(), kept.size());
    int lit = 0;
    for (size_t i = 0; i < fresh[0].size(); i += 4) lit += fresh[0][i] + fresh[0][i + 1] + fresh[0][i + 2] > 40;
    EXPECT_GT(lit, 20000) << "the frames show something";
    for (size_t k = 0; k < fresh.size(); k++)
        EXPECT_EQ(differing(fresh[k], kept[k], capturedw), "none") << "frame " << k;
}

// Once per program: the monster table with the archive's sprite labels, and the particles'
// textures, which load in the background, so that both runs draw the first particle alike.
void preparetables() {
    static bool done = false;
    if (done) return;
    done = true;
    initterrain();
    restoremonsters();
    initmonsters();
    resetmonsprdim();
    inititems();
    AddParticle2D(300, 300, 0, 0, 0, 60, 0, 1, 0.5f, 0.2f);
    AddParticle2D(300, 300, 0, PART_SMOKE, 0, 60, 0, 1, 0.5f, 0.2f);
    for (i32 i = 0; i < 500 && !(whiteexpl_tex && whitesmoke_tex); i++) {
        DrawAllParticles2D(1, 1, 0);
        usleep(10000);
    }
    ResetParticles2D();
    // The still nebula's layers, colours and pictures, loaded before any run draws them.
    CreateNebulas();
    RandomNebulaColors(0);
    for (i32 i = 0; i < 500 && !PrefetchNebula(1); i++) usleep(10000);
}

struct FrameLoopTest : FrameTest {
    void SetUp() override {
        FrameTest::SetUp();
        connectlayers();  // the game's own drawers behind the GUI
        preparetables();
        ASSERT_TRUE(whiteexpl_tex && whitesmoke_tex);
        gui_mousesprfile = -1;
        gui_fadeeffect_enabled = 0;
        fadestarttime = 1;  // every shade at its final alpha at once
    }
    void TearDown() override {
        gui_keepwindow = 1;
        gui_fadeeffect_enabled = 1;
        fadestarttime = 0;
        tipalpha = 0;
        tipactive = 0;
        instantmsg_alpha = 0;
        activepopup = -1;
        ResetParticles2D();
        ResetGUI();
        FrameTest::TearDown();
    }
};

// The busy dialog standing still, then changing: the pointer over a button and away, a text and
// the input field changed, a popup, the tip and an instant message coming and going, and sprites
// that smoke for a few frames (their particles lie under the GUI: no window is left then).
TEST_F(FrameLoopTest, ADialogLeftInTheWindowShowsEveryFrameAsDrawnAfresh) {
    static i32 popupnr = -1;
    const auto build = [] {
        ResetGUI();
        busy::everything(true);
        popupnr = AddPopup("Disbanded units are lost for good");
        snprintf(busy::field, sizeof busy::field, "%s", "Aldric");
        tipalpha = 0;
        tipactive = 0;
        instantmsg_alpha = 0;
        activepopup = -1;
        visfx_drawtime = 0;
        visfx_offs = 0;
        ResetParticles2D();
        pushmotion(5, 595);
    };
    const scene still{"a busy dialog standing still", build, [](i32) { return MODE_PLAIN; }, 12, 10};
    const scene changing{"a dialog that changes", build,
                         [](i32 k) {
                             float x = 0, y = 0;
                             switch (k) {
                                 case 4:
                                     if (areacentre(20, &x, &y)) pushmotion(x, y);
                                     break;
                                 case 8:
                                     pushmotion(5, 595);
                                     break;
                                 case 11:
                                     snprintf(GUIAreaOwnText(areaof(11)), GUIAREATEXT, "%s", "2. Archers of the moor");
                                     snprintf(busy::field, sizeof busy::field, "%s", "Berengar");
                                     break;
                                 case 20:
                                     snprintf(tipstr, sizeof tipstr, "%s", "Press 'Esc' to close windows.");
                                     tipalpha = 1;
                                     tipactive = 1;
                                     break;
                                 case 25:
                                     tipactive = 0;
                                     tipalpha = 0.06f;  // fades out over the next frames
                                     break;
                                 case 36:
                                     snprintf(instantmsg_str, sizeof instantmsg_str, "%s", "The scouts return");
                                     instantmsg_alpha = 0.15f;  // fades out over the next frames
                                     break;
                                 case 50:
                                     for (i32 i = 0; i <= highestguiarea; i++)
                                         if (guiarea[i].type == GUI_SPRITE && guiarea[i].sprfile == 28)
                                             guiarea[i].viseffect = 2;
                                     break;
                                 case 54:
                                     for (i32 i = 0; i <= highestguiarea; i++) guiarea[i].viseffect = 0;
                                     break;
                                 default:
                                     break;
                             }
                             activepopup = k >= 14 && k < 18 ? popupnr : -1;  // the tooltip, for four frames
                             return MODE_PLAIN;
                         },
                         100, 50};
    // A small box after a large one, then one of its areas moved far out: the kept picture grows
    // over pixels it never held.
    const scene grown{"a small box after a large one, an area moved out", build,
                      [](i32 k) {
                          if (k == 2) {
                              ResetGUI();
                              AddBoxItem(0, "Three leagues to the ford");
                              AddBoxItem(1, "Ok");
                              CreateBox(-1, -1);
                          }
                          if (k == 6) guiarea[areaof(1)].x += 300;
                          return MODE_PLAIN;
                      },
                      14, 8};
    // The pointer sprite, drawn turned straight to GL, moving over the dialog; a dimmed backdrop
    // coming and going; the nebula for a few frames between plain ones.
    const scene pointer{"the pointer sprite moving over the dialog", build,
                        [](i32 k) {
                            gui_mousesprfile = k >= 2 && k < 8 ? 28 : -1;
                            gui_mousesprnbr = 35;
                            pushmotion(300 + 20 * static_cast<float>(k), 200);
                            return MODE_PLAIN;
                        },
                        12, 3};
    const scene dimmed{"a dimmed backdrop coming and going", build,
                       [](i32 k) {
                           if (k == 3) backfadeon = 1;  // dims on, frame by frame
                           if (k == 8) backfadeon = 0, backfadealpha = 0;
                           return MODE_PLAIN;
                       },
                       14, 6};
    const scene modes{"the still nebula between plain frames", build,
                      [](i32 k) { return k >= 4 && k < 8 ? MODE_NEBULA : MODE_PLAIN; }, 14, 6};
    compareruns(still);
    compareruns(changing);
    compareruns(grown);
    compareruns(pointer);
    gui_mousesprfile = -1;
    compareruns(dimmed);
    compareruns(modes);
    EXPECT_LT(highestparticle2d, 0) << "the effect's particles have died";
}

// The battle: 100 figures on a 30 x 20 field, figures walking and striking, arrows flying, numbers
// floating up, the log growing, particles over and under the figures; a dialog over the battle,
// and the battle left for a plain dialog and taken up again.
struct battlestate {
    static void setup() {
        scenes::battle(12);
        resetftexts();
        ResetParticles2D();
        scenes::battlearrows();
        fight_drawground = fight_drawgrid = 1;
        fight_cacheground = 1;
        bt_offset = 0;
        output_bool = 1;
        ResetGUI();
        pushmotion(5, 595);
        frame(MODE_BATTLE);  // the view laid out, where the figures' screen places follow from
    }
    static void teardown() {
        scenes::endbattle();
        output_bool = 0;
    }
    // Frame k's changes: a round is 16 frames.
    static i32 step(i32 k) {
        scenes::runningbattle(k);  // the floating texts move with the frame loop
        if (k == 20) AddExplosion2D(12, 400, 300, 60, 0, 0, 30, 3, 1, 0.6f, 0.2f, 1);     // a spell's burst
        if (k == 26) AddParticle2D(200, 250, 0, PART_FRONT, 0, 40, 3, 0.3f, 0.8f, 0.3f);  // under the figures
        if (k == 34) {
            // A stats box over the running battle, as a right click on a figure opens.
            ResetGUI();
            AddBoxItem(0, "Spearman, 3 hit points");
            AddBoxItem(0, "Morale 10, armour 1");
            AddBoxItem(1, "Ok");
            CreateBox(-1, -1);
        }
        if (k == 40) ResetGUI();
        if (k >= 44 && k < 48) {
            // The battle log read in a plain dialog, then the battle again.
            if (k == 44) {
                ResetGUI();
                busy::table();
            }
            return MODE_PLAIN;
        }
        if (k == 48) ResetGUI();
        return MODE_BATTLE;
    }
};

TEST_F(FrameLoopTest, ABattleShownWithTheWindowLeftShowsEveryFrameAsDrawnAfresh) {
    const scene battle{"a battle of 100 figures over a few rounds", battlestate::setup, battlestate::step, 64, 30, 30};
    compareruns(battle);
    battlestate::teardown();
}

}  // namespace

namespace {

// Mesa's software renderer does not say that it keeps the back buffer across the swap; the probe
// asks the buffer itself, between frames, swapping outside the game's frame count and leaving the
// window black. Then the default (gui_keepwindow 1) leaves the window of a plain dialog.
TEST_F(FrameLoopTest, TheSoftwareRendererIsAskedWhetherItKeepsTheWindow) {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    if (!strstr(renderer, "llvmpipe") && !strstr(renderer, "softpipe"))
        GTEST_SKIP() << "not one of Mesa's software renderers: " << renderer;
    const i32 frames = framecount;
    FrameProbeKeptAcrossSwap();
    EXPECT_EQ(framecount, frames) << "the probe's swaps are no frames of the game's";
    std::vector<u8> px;
    FrameRead(px);
    size_t lit = 0;
    for (size_t i = 0; i < px.size(); i += 4) lit += px[i] | px[i + 1] | px[i + 2];
    EXPECT_EQ(lit, 0u) << "the window is left black";
    const bool kept = swapkeepsbuffer();
    FrameProbeKeptAcrossSwap();
    EXPECT_EQ(FrameKeptAcrossSwap(), kept);
    if (!kept) return;

    gui_keepwindow = 1;
    ResetGUI();
    busy::table();
    const i32 left0 = mainevent_leftframes;
    for (i32 k = 0; k < 6; k++) frame(MODE_PLAIN);
    EXPECT_GE(mainevent_leftframes - left0, 4) << "plain frames begin with the window left by default";
    FrameCopyForgetGL();
    EXPECT_FALSE(FrameKeptAcrossSwap()) << "a new context is asked afresh";
    FrameProbeKeptAcrossSwap();
    EXPECT_TRUE(FrameKeptAcrossSwap());
}

}  // namespace
