// The window as the display sees it: its size from outside, the probed modes, resize events and
// the switches between window, full screen and minimised, with the GL objects given back and
// rebuilt around each.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdlib>
#include <string>

#include "base/datadir.h"
#include "base/display.h"
#include "base/platform.h"

namespace {

// Width and height of the named window as xwininfo reports them; -1, -1 when it is not found.
std::pair<int, int> windowsize(const std::string& caption) {
    std::string out = commandoutput("xwininfo -name '" + caption + "' 2>/dev/null");
    size_t w = out.find("Width: "), h = out.find("Height: ");
    if (w == std::string::npos || h == std::string::npos) return {-1, -1};
    return {atoi(out.c_str() + w + 7), atoi(out.c_str() + h + 8)};
}

void pushevent(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }

void pushkey(int sym, int mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    pushevent(e);
}

void pushresize(int w, int h) {
    SDL_Event e{};
    e.type = SDL_VIDEORESIZE;
    e.resize.w = w;
    e.resize.h = h;
    pushevent(e);
}

void pushactive(int gain) {
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.gain = static_cast<Uint8>(gain);
    e.active.state = SDL_APPACTIVE;
    pushevent(e);
}

std::pair<int, int> viewport() {
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return {v[2], v[3]};
}

// After each mode change the GL objects are back and the frame loop is told to rebuild.
void expectreloaded() {
    EXPECT_EQ(ogl_flushed, 0);
    EXPECT_EQ(opengl_screweduptextures, 1);
    opengl_screweduptextures = 0;
}

TEST(WindowTest, OpensAtTheRequestedSizeAndSwitchesModes) {
    const std::string caption = uniquecaption("window");
    opengl_seticon(datafile("dvh4icon.bmp").c_str(), 1);
    EXPECT_EQ(transpicon, 1);
    EXPECT_EQ(transpcol[0] + transpcol[1] + transpcol[2], 765);
    testing::internal::CaptureStdout();
    ASSERT_EQ(opengl_init(caption.c_str(), 640, 480, 32, 1, 1, 0), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("icon"), std::string::npos) << out;  // found and loaded
    EXPECT_EQ(xres, 640);
    EXPECT_EQ(yres, 480);
    EXPECT_EQ(windowsize(caption), std::make_pair(640, 480));
    EXPECT_EQ(opengl_getfullscreen(), 0);
    EXPECT_GE(opengl_maxtexsize, 64);
    EXPECT_EQ(ogl_esc, 27);
    EXPECT_EQ(ogl_ralt, 313);
    EXPECT_EQ(ogl_f12, 293);

    // The display is 1280 x 1024: the last table mode that fits is the default, and the largest.
    EXPECT_EQ(std::make_pair(ogl_defaultxres, ogl_defaultyres), std::make_pair(1280, 1024));
    EXPECT_EQ(std::make_pair(ogl_maxxres, ogl_maxyres), std::make_pair(1280, 1024));
    EXPECT_EQ(std::make_pair(opengl_fullxres, opengl_fullyres), std::make_pair(1280, 1024));
    EXPECT_EQ(opengl_checkres(800, 600, 0), 1);
    EXPECT_EQ(opengl_checkres(1600, 1200, 32), 0);
    EXPECT_EQ(opengl_checkres(-2, -2, 0), 1);
    opengl_defaultfullscreenres(-2, 7);
    EXPECT_EQ(std::make_pair(opengl_fullxres, opengl_fullyres), std::make_pair(1280, 1024));
    opengl_defaultfullscreenres(1024, 768);
    opengl_defaultwindowres(-2, -2);
    EXPECT_EQ(std::make_pair(opengl_winxres, opengl_winyres), std::make_pair(1280, 1024));
    opengl_defaultwindowres(640, 480);

    // Two resize events in one frame: only the last size is applied.
    pushresize(700, 500);
    pushresize(720, 540);
    opengl_checkevents();
    EXPECT_EQ(std::make_pair(xres, yres), std::make_pair(720, 540));
    EXPECT_EQ(viewport(), std::make_pair(720, 540));
    EXPECT_EQ(windowsize(caption), std::make_pair(720, 540));
    expectreloaded();

    // Ctrl-Tab: to full screen at the full-screen pair, the window size kept for the way back.
    pushkey(SDLK_TAB, KMOD_LCTRL);
    opengl_checkevents();
    EXPECT_EQ(opengl_fullscreen, 1);
    EXPECT_EQ(std::make_pair(xres, yres), std::make_pair(1024, 768));
    EXPECT_EQ(viewport(), std::make_pair(1024, 768));
    EXPECT_EQ(std::make_pair(opengl_winxres, opengl_winyres), std::make_pair(720, 540));
    EXPECT_EQ(key[SDLK_TAB], 0);
    EXPECT_EQ(opengl_getkey(), -1);
    expectreloaded();

    // Losing activation in full screen minimises to the window size; the GL objects stay released
    // until full screen returns.
    pushactive(0);
    opengl_checkevents();
    EXPECT_EQ(opengl_fullscreen, -1);
    EXPECT_EQ(opengl_visible, 0);
    EXPECT_EQ(opengl_getfullscreen(), 1);
    EXPECT_EQ(std::make_pair(xres, yres), std::make_pair(720, 540));
    EXPECT_EQ(ogl_flushed, 1);
    opengl_screweduptextures = 0;
    pushactive(1);
    opengl_checkevents();
    EXPECT_EQ(opengl_fullscreen, 1);
    EXPECT_EQ(opengl_visible, 1);
    EXPECT_EQ(std::make_pair(xres, yres), std::make_pair(1024, 768));
    expectreloaded();

    // A resize event in full screen is ignored.
    pushresize(300, 200);
    opengl_checkevents();
    EXPECT_EQ(std::make_pair(xres, yres), std::make_pair(1024, 768));

    // Alt-Return back to the window, and again to full screen; Meta-M to the window.
    pushkey(SDLK_RETURN, KMOD_LALT);
    opengl_checkevents();
    EXPECT_EQ(opengl_fullscreen, 0);
    EXPECT_EQ(windowsize(caption), std::make_pair(720, 540));
    pushkey(SDLK_RETURN, KMOD_RALT);
    opengl_checkevents();
    EXPECT_EQ(opengl_fullscreen, 1);
    pushkey(SDLK_m, KMOD_RMETA);
    opengl_checkevents();
    EXPECT_EQ(opengl_fullscreen, 0);
    EXPECT_EQ(std::make_pair(xres, yres), std::make_pair(720, 540));
    expectreloaded();

    // The preferences' switch: the stored pairs for -1, any size otherwise; held buttons forgotten.
    X_musk = 1;
    mousepressed = 1;
    EXPECT_EQ(opengl_changeres(-1, -1, -1, 0, 0, 1), 1);
    EXPECT_EQ(opengl_fullscreen, 1);
    EXPECT_EQ(std::make_pair(xres, yres), std::make_pair(1024, 768));
    EXPECT_EQ(X_musk, 0);
    EXPECT_EQ(mousepressed, 0);
    EXPECT_EQ(opengl_changeres(800, 600, -1, 0, 0, 0), 1);
    EXPECT_EQ(opengl_fullscreen, 0);
    EXPECT_EQ(windowsize(caption), std::make_pair(800, 600));
    EXPECT_EQ(viewport(), std::make_pair(800, 600));
    expectreloaded();
    opengl_deinit();
    EXPECT_EQ(ogl_sdlinited, 0);
}

}  // namespace
