// The frame loop's tests under the Xvfb of `make test`: one 800 x 600 window per program, the GUI
// started as the program starts it, SDL input synthesised into the event queue, and a watchdog so
// that a dialog that never gets its answer fails instead of hanging.
#pragma once

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <vector>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/datadir.h"
#include "base/display.h"
#include "base/framecopy.h"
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

// The waits of these tests are in real time with generous margins: on a loaded machine frames
// come slowly, but a wait that is reached late still sees the same state.
inline constexpr int WAITLIMIT_MS = 60000;

// True once done() holds, polled every millisecond; false after ms milliseconds of real time.
template <typename F>
bool waituntil(F done, int ms = WAITLIMIT_MS) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        usleep(1000);
    }
    return true;
}

// Puts e into SDL's event queue; when the queue is full (128 events), waits until the program
// has taken some, so that no synthesised input is lost.
inline void pushevent(SDL_Event e) {
    const bool queued = waituntil([&] { return SDL_PushEvent(&e) == 0; });
    EXPECT_TRUE(queued) << "SDL's event queue stayed full: event " << static_cast<int>(e.type) << " lost";
}

// SDL's event queue is empty: the program has taken all input pushed so far.
inline bool inputtaken() {
    SDL_Event peek[128];
    return SDL_PeepEvents(peek, 128, SDL_PEEKEVENT, SDL_ALLEVENTS) == 0;
}

inline void pushkey(int sym, int unicode, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.unicode = static_cast<Uint16>(unicode);
    pushevent(e);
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
    pushevent(e);
}
inline void pushmotion(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(600 - y);
    pushevent(e);
}
inline void click(float x, float y, int button = 1) {
    pushbutton(button, true, x, y);
    pushbutton(button, false, x, y);
}

inline i32 framesnow() { return __atomic_load_n(&framecount, __ATOMIC_RELAXED); }

// Waits (on a helper thread) until n more frames than at start have been swapped; a test fails
// when that takes more than a minute of real time.
inline void waitframesfrom(i32 start, int n) {
    const bool reached = waituntil([&] { return framesnow() >= start + n; });
    EXPECT_TRUE(reached) << n << " frames did not come within " << WAITLIMIT_MS / 1000 << " s";
}
inline void waitframes(int n) { waitframesfrom(framesnow(), n); }

// Waits (on a helper thread) until the program has taken all input pushed so far into the frames
// it draws: the queue is empty and one more frame has been swapped.
inline void waitinputtaken() {
    const bool taken = waituntil(inputtaken);
    EXPECT_TRUE(taken) << "the input was not taken within " << WAITLIMIT_MS / 1000 << " s";
    waitframes(1);
}

// Input that arrives while a dialog runs: f pushes it once `frames` more frames have been swapped
// (an input field takes the focus when it is first drawn). The thread is joined on destruction.
struct later {
    std::thread t;
    template <typename F>
    later(int frames, F f) {
        const i32 start = framesnow();
        t = std::thread([start, frames, f] {
            waitframesfrom(start, frames);
            f();
        });
    }
    ~later() { t.join(); }
};

// Ends the program with a message naming the test when it runs longer than its limit, e.g. a
// dialog waiting for an answer that never comes: a test that is stuck fails instead of hanging.
struct watchdog {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread t;
    explicit watchdog(int seconds) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "a test";
        t = std::thread([this, seconds, name] {
            std::unique_lock<std::mutex> lock(m);
            if (cv.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; })) return;
            fprintf(stderr,
                    "\n%s is still running after %d s (%d frames swapped): stopped by the watchdog; a dialog "
                    "probably waits for input that never came.\n",
                    name.c_str(), seconds, framesnow());
            fflush(stderr);
            std::_Exit(3);
        });
    }
    ~watchdog() {
        {
            std::lock_guard<std::mutex> lock(m);
            done = true;
        }
        cv.notify_one();
        t.join();
    }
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

// The area that reports id, -1 none.
inline i32 areaof(i32 id) {
    for (i32 i = 0; i <= highestguiarea; i++)
        if (guiarea[i].id == id && guiarea[i].h > 0) return i;
    return -1;
}

// Pixels that differ between two frames of the given width (RGBA rows), and the rectangle
// around them; "none" when they are the same.
inline std::string differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                             int width = 800) {
    if (a.size() != b.size()) return "frames of different sizes";
    int n = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
        n++;
        const int x = static_cast<int>(i / 4 % static_cast<size_t>(width));
        const int y = static_cast<int>(i / 4 / static_cast<size_t>(width));
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (n == 0) return "none";
    return std::to_string(n) + " pixels in (" + std::to_string(x0) + "," + std::to_string(y0) + ")-(" +
           std::to_string(x1) + "," + std::to_string(y1) + ")";
}

// The window's back buffer holds the frame just swapped (what leaving the window relies on).
inline bool swapkeepsbuffer() {
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> before, after;
    FrameRead(before);
    opengl_swap();
    FrameRead(after);
    glClearColor(0, 0, 0, 0);
    return before == after;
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

// A screen test's start: the named keys, the given active player, no pad mode, the normal frame
// floor, the window visible, the plain frame mode, a fresh GUI with no queued keys, and an idle
// frame that drops queued input and releases the GUI's click lock.
inline void freshframe(i32 player = -1) {
    setnamedkeys();
    activeplayer = player;
    switch_padmode = 0;
    global_minframetime = 16;
    opengl_visible = 1;
    SetMainEventMode(MODE_PLAIN);
    ResetGUI();
    opengl_clearkeybuf();
    MainEvent(0, 0);
}

struct FrameTest : ::testing::Test {
    static void SetUpTestSuite() { startgui(); }
    // Generous: a whole test of many frames on a machine at full load stays well inside it.
    static constexpr int TESTLIMIT_S = 300;
    std::unique_ptr<watchdog> guard;
    void SetUp() override {
        guard = std::make_unique<watchdog>(TESTLIMIT_S);
        opengl_screweduptextures = 0;
        freshframe();
    }
    void TearDown() override { guard.reset(); }
};
