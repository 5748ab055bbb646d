// Whole screens as a player sees them: the menu backdrop with a dialog over it, the fog with
// snow or ash. Each frame is saved as a PNG in the scratch directory
// (screen_<name>.png, beside the data directory) so that it can be looked at.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/glstate.h"
#include "base/scratch.h"
#include "capture.h"
#include "frame.h"
#include "guigl.h"
#include "gui/nebula.h"
#include "png.h"

namespace {

// The frame just swapped as RGBA rows from the top, and its mean brightness over a rectangle.
struct picture {
    std::vector<u8> px;
    u8* at(int x, int y) { return &px[(static_cast<size_t>(599 - y) * 800 + static_cast<size_t>(x)) * 4]; }
    double brightness(int x0, int y0, int x1, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) sum += at(x, y)[0] + at(x, y)[1] + at(x, y)[2];
        return sum / (3.0 * (x1 - x0) * (y1 - y0));
    }
};

picture grab(const std::string& name) {
    picture p;
    p.px.resize(800 * 600 * 4);
    const std::vector<unsigned char>& up = capturedframe;
    if (up.size() != p.px.size()) return p;
    for (int y = 0; y < 600; y++)
        memcpy(&p.px[static_cast<size_t>(599 - y) * 3200], &up[static_cast<size_t>(y) * 3200], 3200);
    for (size_t i = 3; i < p.px.size(); i += 4) p.px[i] = 255;
    const std::filesystem::path root = scratchroot();
    std::filesystem::create_directories(root);
    const std::string path = (root / ("screen_" + name + ".png")).string();
    EXPECT_EQ(write_png(path, p.px.data(), 800, 600), 1) << path;
    return p;
}

// The quit question, as it stands over the main menu.
void quitbox() {
    ResetGUI();
    SetBoxTitle("Confirmation");
    AddBoxItem(0, "Are you sure you want to quit?");
    AddBoxSpace(4);
    AddBoxItem(1, "Yes");
    AddBoxItem(2, "Cancel");
    CreateBox(-1, -1);
}

using ScreenTest = FrameTest;

TEST_F(ScreenTest, TheMenuBackdropWithADialog) {
    activeplayer = -1;
    for (int k = 0; k < 500 && !PrefetchNebula(0); k++) SLEEP(5);
    ASSERT_EQ(PrefetchNebula(0), 1);
    CreateNebulas();
    // The intro as it stands when the logo has risen to the top, held still for the picture.
    intro_mode = 999;
    intro_logoy = 600 - 400;
    intro_logoalpha = 0.75f;
    intro_grnalpha = 0;
    intro_veralpha = 0.5f;
    me_modalpha = 0;
    quitbox();
    for (int f = 0; f < 59; f++) MainEvent(0, MODE_MENU);
    captureframes = true;
    MainEvent(0, MODE_MENU);
    captureframes = false;
    picture p = grab("menu");
    const f32 bx = window[0].x, by = window[0].y, bw = window[0].w, bh = window[0].h;
    EXPECT_GT(p.brightness(0, 0, 200, 150), 8) << "the nebula glows behind the menu";
    EXPECT_GT(p.brightness(static_cast<int>(bx + bw * 0.25f), static_cast<int>(by + bh * 0.25f),
                           static_cast<int>(bx + bw * 0.75f), static_cast<int>(by + bh * 0.75f)),
              p.brightness(0, 0, 200, 150))
        << "the dialog stands out from the backdrop";
}

TEST_F(ScreenTest, FogWithSnowAndAsh) {
    for (i32 mode : {MODE_SNOW, MODE_ASH}) {
        quitbox();
        for (int f = 0; f < 89; f++) MainEvent(0, mode);
        captureframes = true;
        MainEvent(0, mode);
        captureframes = false;
        picture p = grab(mode == MODE_SNOW ? "snow" : "ash");
        // Flakes drawn grey over the dark fog: the picture is not one flat colour.
        int lit = 0;
        for (int y = 0; y < 600; y += 2)
            for (int x = 0; x < 800; x += 2) lit += p.at(x, y)[0] > 40;
        EXPECT_GT(lit, 50) << "mode " << mode;
    }
}

// The nebula's layers added up at half the window's size and laid over it in one quad (as on a
// software renderer) show the picture of the layers drawn straight onto the window: every pixel
// within a few levels, and on the whole within a fraction of one. Both frames are saved.
TEST_F(ScreenTest, TheNebulaAtHalfSizeShowsTheLayersPicture) {
    for (int k = 0; k < 500 && !PrefetchNebula(1); k++) SLEEP(5);
    ASSERT_EQ(PrefetchNebula(1), 1);
    CreateNebulas();
    nebcol[2][3] = 0.2f;  // the death layer too, which the plain backdrop leaves out
    nebcol[0][3] = 0.25f;
    const auto drawn = [](i32 half, const char* name) {
        NebulaAtHalfSize(half);
        ResetGlState();
        Flat();
        glClearColor(0.1f, 0.05f, 0.2f, 0);  // something under the layers, which they add to
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        DrawNebula(1234.5f, -321.25f);
        ResetGlState();
        std::vector<u8> up;
        FrameRead(up);
        std::vector<u8> down(up.size());
        for (int y = 0; y < 600; y++)
            memcpy(&down[static_cast<size_t>(599 - y) * 3200], &up[static_cast<size_t>(y) * 3200], 3200);
        for (size_t i = 3; i < down.size(); i += 4) down[i] = 255;
        const std::string path = (scratchroot() / (std::string("screen_") + name + ".png")).string();
        std::filesystem::create_directories(scratchroot());
        EXPECT_EQ(write_png(path, down.data(), 800, 600), 1) << path;
        return down;
    };
    const std::vector<u8> straight = drawn(0, "nebula_straight"), halved = drawn(1, "nebula_half");
    NebulaAtHalfSize(-1);
    ASSERT_EQ(straight.size(), 800u * 600u * 4u);
    ASSERT_EQ(halved.size(), straight.size());
    int worst = 0, lit = 0;
    double sum = 0;
    for (size_t i = 0; i < straight.size(); i++) {
        if (i % 4 == 3) continue;
        const int d = std::abs(static_cast<int>(straight[i]) - static_cast<int>(halved[i]));
        worst = std::max(worst, d);
        sum += d;
        lit += straight[i] > 60;
    }
    EXPECT_GT(lit, 20000) << "the layers show";
    EXPECT_LE(worst, 4) << "the largest difference of a channel";
    std::printf("nebula at half size: largest difference %d, mean %.3f\n", worst, sum / (800.0 * 600.0 * 3.0));
    EXPECT_LT(sum / (800.0 * 600.0 * 3.0), 0.5) << "the mean difference";
}

}  // namespace
