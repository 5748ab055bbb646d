// The frame loop's tests under the Xvfb of `make test`: one 800 x 600 window per program, the GUI
// started as the program starts it, SDL input synthesised into the event queue, and a watchdog so
// that a dialog that never gets its answer fails instead of hanging.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "base/datadir.h"
#include "base/display.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "gui/guielements.h"
#include "base/paths.h"
#include "world/state.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/textitems.h"
#include "gui/mainevent.h"
#include "gui/view.h"
#include "guitest.h"

inline void pushkey(int sym, int unicode, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.unicode = static_cast<Uint16>(unicode);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}
// A key pressed and released, as typing it.
inline void typekey(int sym, int unicode) {
    pushkey(sym, unicode, true);
    pushkey(sym, unicode, false);
}
inline void typetext(const char* s) {
    for (; *s; s++) typekey(static_cast<unsigned char>(*s), static_cast<unsigned char>(*s));
}
// A press or release of button (1 left, 3 right) at GUI point (x, y) of the 800 x 600 window.
inline void pushbutton(int button, bool down, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(600 - y);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}
inline void pushmotion(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(600 - y);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}
inline void click(float x, float y, int button = 1) {
    pushbutton(button, true, x, y);
    pushbutton(button, false, x, y);
}

// Waits (on a helper thread) until n more frames have been swapped, at most ten seconds.
inline void waitframes(int n) {
    const i32 start = __atomic_load_n(&framecount, __ATOMIC_RELAXED);
    for (int i = 0; i < 10000 && __atomic_load_n(&framecount, __ATOMIC_RELAXED) < start + n; i++) usleep(1000);
}

// Input that arrives while a dialog runs: f pushes it once `frames` more frames have been swapped
// (an input field takes the focus when it is first drawn). The thread is joined on destruction.
struct later {
    std::thread t;
    template <typename F>
    later(int frames, F f) {
        const i32 start = __atomic_load_n(&framecount, __ATOMIC_RELAXED);
        t = std::thread([start, frames, f] {
            for (int i = 0; i < 10000 && __atomic_load_n(&framecount, __ATOMIC_RELAXED) < start + frames; i++)
                usleep(1000);
            f();
        });
    }
    ~later() { t.join(); }
};

// The centre of the GUI area that reports id, from the last frame drawn; false when none does.
inline bool areacentre(i32 id, float* x, float* y) {
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        if (g.id == id && g.h > 0) {
            *x = g.x + g.w / 2;
            *y = g.y + g.h / 2;
            return true;
        }
    }
    return false;
}

// Once per program: the window and the GUI set up as start-up does it.
inline void startgui() {
    static bool started = false;
    if (started) return;
    openwindow("frame", 800, 600);
    ASSERT_TRUE(datadirset());
    snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    setguielements();
    InitSprites(filepath_data);
    opengl_quitdisabled = 1;
    ASSERT_EQ(InitGLStuff(), 1);
    started = true;
}

struct FrameTest : ::testing::Test {
    static void SetUpTestSuite() { startgui(); }
    void SetUp() override {
        alarm(60);  // a dialog waiting for an answer that never comes ends the program
        setnamedkeys();
        activeplayer = -1;
        switch_padmode = 0;
        global_minframetime = 16;
        opengl_visible = 1;
        opengl_screweduptextures = 0;
        SetMainEventMode(MODE_PLAIN);
        ResetGUI();
        opengl_clearkeybuf();
        MainEvent(0, 0);  // an idle frame: drops queued input and releases the GUI's click lock
    }
    void TearDown() override { alarm(0); }
};
