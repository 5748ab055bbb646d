// Real input and the window manager on a display of the test's own: key presses and clicks sent
// through the X server, closing and iconifying by the window manager, and the desktop size taken
// by a full-screen start.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <string>

#include "base/display.h"
#include "base/platform.h"
#include "base/short.h"

namespace {

// Drains events for up to a second until done() holds.
template <typename F>
bool pumpuntil(F done) {
    for (int i = 0; i < 100; i++) {
        opengl_checkevents();
        if (done()) return true;
        SLEEP(10);
    }
    return false;
}

void xdotool(const std::string& args) {
    ASSERT_EQ(system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
}

TEST(DesktopTest, FullScreenStartTakesTheDesktopSize) {
    // 1000 x 700: no mode of the table has this size, the largest that fits is 960 x 540.
    PrivateDisplay display("1000x700x24", false);
    ASSERT_TRUE(display.ok());
    opengl_seticon("/nonexistent/dvh4icon.bmp", 0);
    testing::internal::CaptureStdout();
    ASSERT_EQ(opengl_init(uniquecaption("desktop").c_str(), -1, -1, 32, 1, 1, 1), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Cannot find icon: /nonexistent/dvh4icon.bmp"),
              std::string::npos);  // a missing icon does not stop the start
    EXPECT_EQ(opengl_fullscreen, 1);
    EXPECT_EQ(std::make_pair(xres, yres), std::make_pair(1000, 700));
    EXPECT_EQ(std::make_pair(ogl_defaultxres, ogl_defaultyres), std::make_pair(1000, 700));
    EXPECT_EQ(std::make_pair(ogl_maxxres, ogl_maxyres), std::make_pair(960, 600));
    opengl_deinit();
}

TEST(DesktopTest, RealInputAndTheWindowManager) {
    PrivateDisplay display("1024x768x24", true);
    ASSERT_TRUE(display.ok());
    const std::string caption = uniquecaption("input");
    ASSERT_EQ(opengl_init(caption.c_str(), 320, 240, 32, 1, 1, 0), 1);
    opengl_quitdisabled = 1;
    std::string id;
    for (int i = 0; i < 100 && id.empty(); i++) {
        opengl_checkevents();
        id = commandoutput("xdotool search --name '" + caption + "' 2>/dev/null");
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        if (id.find('\n') != std::string::npos) id = id.substr(id.rfind('\n') + 1);
        SLEEP(10);
    }
    ASSERT_FALSE(id.empty());
    xdotool("windowactivate --sync " + id);
    xdotool("mousemove --window " + id + " 40 30");
    ASSERT_TRUE(pumpuntil([] { return X_musx == 40 && X_musy == 30; }));

    // Keys typed on the keyboard: Ctrl+A gives the letter's symbol, Shift+A the capital, F5 its symbol.
    xdotool("key --clearmodifiers ctrl+a shift+a F5");
    std::vector<int> codes;
    ASSERT_TRUE(pumpuntil([&] {
        for (int c; (c = opengl_getkey()) != -1;) codes.push_back(c);
        return codes.size() >= 3;
    }));
    EXPECT_EQ(codes, (std::vector<int>{'a', 'A', 286}));
    xdotool("keydown x");
    ASSERT_TRUE(pumpuntil([] { return key[SDLK_x] == 1; }));
    xdotool("keyup x");
    ASSERT_TRUE(pumpuntil([] { return key[SDLK_x] == 0; }));

    // A drag with the left button survives a click of the right one.
    xdotool("mousedown 1");
    ASSERT_TRUE(pumpuntil([] { return X_musk == 1; }));
    EXPECT_EQ(opengl_mousek(), 1);
    EXPECT_EQ(opengl_mousex(), 40);
    EXPECT_EQ(opengl_mousey(), 240 - 30);
    xdotool("click 3");
    ASSERT_TRUE(pumpuntil([] { return mousepressed == 3; }));
    EXPECT_EQ(X_musk, 1);
    xdotool("mouseup 1");
    ASSERT_TRUE(pumpuntil([] { return X_musk == 0; }));
    xdotool("click 4");
    ASSERT_TRUE(pumpuntil([] { return X_musz == 1; }));
    EXPECT_EQ(opengl_warpmouse(100, 80), 1);  // the cursor moved by the program reports back as motion
    ASSERT_TRUE(pumpuntil([] { return X_musx == 100 && X_musy == 80; }));

    // Iconified by the window manager: not visible, the held keys forgotten; back again.
    xdotool("keydown y");
    ASSERT_TRUE(pumpuntil([] { return key[SDLK_y] == 1; }));
    xdotool("windowminimize --sync " + id);
    ASSERT_TRUE(pumpuntil([] { return opengl_visible == 0; }));
    EXPECT_EQ(key[SDLK_y], 0);
    EXPECT_EQ(opengl_fullscreen, 0);
    xdotool("keyup y");
    xdotool("windowactivate --sync " + id);
    ASSERT_TRUE(pumpuntil([] { return opengl_visible == 1; }));

    // Closed by the window manager while quitting is disabled: only the request is raised.
    xdotool("key --window " + id + " alt+F4");
    if (!pumpuntil([] { return opengl_quitrequested == 1; })) {
        xdotool("windowactivate --sync " + id);
        xdotool("key alt+F4");
        ASSERT_TRUE(pumpuntil([] { return opengl_quitrequested == 1; }));
    }
    EXPECT_EQ(opengl_visible, 1);
    opengl_deinit();
}

}  // namespace
