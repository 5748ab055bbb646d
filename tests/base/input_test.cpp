// Keyboard and mouse state from SDL events: the key-code rule, the key flags and FIFO, presses
// seen once, held buttons, the wheel, double clicks, the hot keys that need no mode change, quit.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstring>

#include "base/platform.h"
#include "base/short.h"

namespace {

void pushkey(int sym, int unicode, int mod, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.unicode = static_cast<Uint16>(unicode);
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

void pushbutton(int button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

void pushmotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

void pushtype(Uint8 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// SDL's event queue without a window: opengl_checkres starts SDL's video part.
struct InputTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(opengl_checkres(-2, -2, 0), 1);
        opengl_checkevents();  // drop whatever the display sent at start
        opengl_clearkeybuf();
        memset(key, 0, sizeof key);
        // The mouse as at the program's start: earlier tests of this program leave presses unread,
        // the wheel turned and the times of their clicks.
        X_musk = X_musz = 0;
        mousepressed = 0;
        mousepressed_x = mousepressed_y = -1;
        click1_time = click2_time = 0;
        click_presses = 0;
        opengl_fullscreen = 0;
        opengl_quitdisabled = 0;
        opengl_quitrequested = 0;
        yres = 480;
    }
};

std::vector<int> drainkeys() {
    std::vector<int> codes;
    for (int c; (c = opengl_getkey()) != -1;) codes.push_back(c);
    return codes;
}

TEST(KeyCodeTest, CharacterOrSymbol) {
    struct Case {
        int sym, unicode, mod, code;
    } cases[] = {
        {SDLK_a, 1, KMOD_LCTRL, 'a'},      // Ctrl+A: the symbol, not the control character
        {SDLK_a, 'A', KMOD_LSHIFT, 'A'},   // the shifted character
        {SDLK_3, 27, KMOD_RCTRL, '3'},     // Ctrl+3 types ESC: the digit's symbol
        {SDLK_9, 0, 0, '9'},               // no character: the symbol
        {SDLK_F5, 0, 0, 286},              // F5
        {SDLK_LSHIFT, 0, KMOD_LSHIFT, 0},  // a modifier alone stores nothing
        {SDLK_MODE, 0, 0, 0},
        {SDLK_f, 0x430, 0, 'f'},          // a character above 1000 gives the key's symbol
        {SDLK_x, 'x', KMOD_LALT, 'x'},    // Alt: the symbol
        {SDLK_e, 233, 0, 233},            // a Latin-1 character
        {SDLK_RETURN, 13, KMOD_NUM, 13},  // Num Lock is no held modifier
        {SDLK_a, 'a', KMOD_MODE, 'a'},    // Mode: the symbol ('a' as well)
        {SDLK_KP1, 0, 0, SDLK_KP1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keycodeforpress(c.sym, c.unicode, c.mod), c.code) << c.sym << " u" << c.unicode << " m" << c.mod;
    EXPECT_EQ(scan2mykeycode(SDLK_3, 27), '3');
    EXPECT_EQ(scan2mykeycode(SDLK_a, 'a'), 0);
    EXPECT_EQ(scan2mykeycode(SDLK_f, 0x430), 'f');
}

TEST_F(InputTest, KeyPressesFillFlagsAndFifo) {
    pushkey(SDLK_a, 1, KMOD_LCTRL);
    pushkey(SDLK_a, 'A', KMOD_LSHIFT);
    pushkey(SDLK_3, 27, KMOD_LCTRL);
    pushkey(0, 0x436, 0);  // a Cyrillic letter without a key symbol: neither stored nor flagged
    pushkey(SDLK_F5, 0, 0);
    pushkey(SDLK_LSHIFT, 0, KMOD_LSHIFT);
    opengl_checkevents();
    EXPECT_EQ(drainkeys(), (std::vector<int>{'a', 'A', '3', 286}));
    EXPECT_EQ(key[SDLK_a], 1);
    EXPECT_EQ(key[SDLK_3], 1);
    EXPECT_EQ(key[SDLK_F5], 1);
    EXPECT_EQ(key[SDLK_LSHIFT], 1);
    EXPECT_EQ(key[0], 0);

    pushkey(SDLK_LSHIFT, 0, 0, false);
    pushkey(SDLK_a, 0, 0, false);
    opengl_checkevents();
    EXPECT_EQ(key[SDLK_LSHIFT], 0);
    EXPECT_EQ(key[SDLK_a], 0);
    EXPECT_EQ(key[SDLK_F5], 1);
    EXPECT_EQ(opengl_getkey(), -1);

    // Any activation event clears every key flag; the FIFO survives.
    pushkey(SDLK_b, 'b', 0);
    opengl_checkevents();
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.gain = 0;
    e.active.state = SDL_APPMOUSEFOCUS;
    SDL_PushEvent(&e);
    opengl_checkevents();
    EXPECT_EQ(key[SDLK_F5], 0);
    EXPECT_EQ(key[SDLK_b], 0);
    EXPECT_EQ(opengl_visible, 1);  // mouse focus is not the application's activity
    EXPECT_EQ(opengl_getkey(), 'b');
}

TEST_F(InputTest, FullFifoDropsNewCodes) {
    for (int i = 0; i < 51; i++) pushkey(SDLK_a + i % 26, 'a' + i % 26, 0);
    opengl_checkevents();
    EXPECT_EQ(highestkeybuf, KEYBUF_SIZE - 1);
    EXPECT_EQ(opengl_keypressed(), 1);
    std::vector<int> codes = drainkeys();
    ASSERT_EQ(codes.size(), 50u);
    for (int i = 0; i < 50; i++) EXPECT_EQ(codes[i], 'a' + i % 26);
    EXPECT_EQ(opengl_keypressed(), 0);
    EXPECT_EQ(opengl_getkey(), -1);
    pushkey(SDLK_z, 'z', 0);
    opengl_checkevents();
    opengl_clearkeybuf();
    EXPECT_EQ(opengl_getkey(), -1);
}

TEST_F(InputTest, PressBetweenFramesIsSeenOnce) {
    pushmotion(10, 20);
    pushbutton(SDL_BUTTON_LEFT, true, 100, 50);
    pushbutton(SDL_BUTTON_LEFT, false, 100, 50);
    pushmotion(120, 60);
    opengl_checkevents();
    EXPECT_EQ(X_musk, 0);
    EXPECT_EQ(opengl_mousek(), 1);
    EXPECT_EQ(opengl_mousek(), 0);
    EXPECT_EQ(opengl_mousex(), 100);
    EXPECT_EQ(opengl_mousex(), 120);
    EXPECT_EQ(opengl_mousey(), 480 - 50);  // y grows upwards
    EXPECT_EQ(opengl_mousey(), 480 - 60);
}

TEST_F(InputTest, ReleasingOneButtonKeepsTheOthersHeld) {
    pushbutton(SDL_BUTTON_LEFT, true, 5, 5);
    pushbutton(SDL_BUTTON_RIGHT, true, 5, 5);
    pushbutton(SDL_BUTTON_MIDDLE, true, 5, 5);
    opengl_checkevents();
    EXPECT_EQ(X_musk, 7);
    pushbutton(SDL_BUTTON_RIGHT, false, 5, 5);
    opengl_checkevents();
    EXPECT_EQ(X_musk, 5);  // the left-button drag goes on
    pushbutton(SDL_BUTTON_WHEELUP, true, 5, 5);
    pushbutton(SDL_BUTTON_WHEELUP, false, 5, 5);
    opengl_checkevents();
    EXPECT_EQ(X_musk, 5);
    pushbutton(SDL_BUTTON_LEFT, false, 5, 5);
    pushbutton(SDL_BUTTON_MIDDLE, false, 5, 5);
    opengl_checkevents();
    EXPECT_EQ(X_musk, 0);
}

TEST_F(InputTest, WheelAndDoubleClicks) {
    EXPECT_EQ(opengl_doubleclick(), 0);  // no press yet
    pushbutton(SDL_BUTTON_LEFT, true, 5, 5);
    pushbutton(SDL_BUTTON_LEFT, false, 5, 5);
    opengl_checkevents();
    EXPECT_EQ(opengl_doubleclick(), 0);  // the run's first click is a single click
    pushbutton(SDL_BUTTON_LEFT, true, 5, 5);
    opengl_checkevents();
    EXPECT_EQ(opengl_doubleclick(), 1);

    SLEEP(300);
    pushbutton(SDL_BUTTON_WHEELUP, true, 5, 5);
    opengl_checkevents();
    EXPECT_EQ(opengl_doubleclick(), 0);
    pushbutton(SDL_BUTTON_WHEELUP, true, 5, 5);
    pushbutton(SDL_BUTTON_WHEELDOWN, true, 5, 5);
    pushbutton(SDL_BUTTON_WHEELUP, true, 5, 5);
    opengl_checkevents();
    EXPECT_EQ(opengl_doubleclick(), 1);  // wheel steps count as presses
    EXPECT_EQ(opengl_mousez(), 2);
}

TEST_F(InputTest, HotKeysThatNeedNoModeChange) {
    // (screen state, key, modifiers) -> the key code stored, or 0 when the press is consumed.
    struct Case {
        int fullscreen, sym, unicode, mod, stored;
    } cases[] = {
        {1, SDLK_TAB, 9, KMOD_LALT, 0},  // Alt-Tab in full screen is eaten
        {1, SDLK_TAB, 9, KMOD_LALT | KMOD_LCTRL, 0},
        {0, SDLK_TAB, 9, KMOD_LALT, 9},               // in a window it is a key
        {0, SDLK_TAB, 9, KMOD_LALT | KMOD_LCTRL, 0},  // Ctrl-Alt-Tab with the left Alt
        {0, SDLK_TAB, 9, KMOD_LMETA, 9},
        {0, SDLK_m, 'm', KMOD_LMETA, 0},  // Meta-M in a window
        {-1, SDLK_m, 'm', KMOD_RMETA, 'm'},
        {-1, SDLK_TAB, 9, KMOD_LCTRL, 9},
        {-1, SDLK_RETURN, 13, KMOD_RALT, 13},
        {-1, SDLK_TAB, 9, KMOD_LMETA, 9},
        {0, SDLK_RETURN, 13, 0, 13},
    };
    for (const Case& c : cases) {
        opengl_fullscreen = c.fullscreen;
        memset(key, 0, sizeof key);
        pushkey(c.sym, c.unicode, c.mod);
        opengl_checkevents();
        EXPECT_EQ(opengl_getkey(), c.stored ? c.stored : -1) << c.fullscreen << " " << c.sym << " " << c.mod;
        EXPECT_EQ(key[c.sym], c.stored ? 1 : 0);
        EXPECT_EQ(opengl_fullscreen, c.fullscreen);
    }
}

TEST_F(InputTest, QuitWhileQuittingIsDisabledOnlyRaisesTheRequest) {
    opengl_quitdisabled = 1;
    pushkey(SDLK_q, 'q', KMOD_LMETA);
    opengl_checkevents();
    EXPECT_EQ(opengl_quitrequested, 1);
    EXPECT_EQ(key[SDLK_q], 0);
    EXPECT_EQ(opengl_getkey(), -1);
    opengl_quitrequested = 0;
    pushtype(SDL_QUIT);
    opengl_checkevents();
    EXPECT_EQ(opengl_quitrequested, 1);
}

TEST_F(InputTest, QuitEndsTheProgramNormally) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            pushtype(SDL_QUIT);
            opengl_checkevents();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
