// Whole screens as a player sees them: the menu backdrop with a dialog over it, the fog with
// snow or ash. Each frame is saved as a PNG in the scratch directory
// (screen_<name>.png, beside the data directory) so that it can be looked at.
#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
