// The input pass fed with SDL events through the platform layer's event pump, frame by frame as the
// frame loop runs it: clicks, right clicks, toggles, radio buttons, sliders, input fields with
// UTF-8 editing, shortcuts, wheel, key and drag scrolling, and tooltips.
#include <SDL/SDL.h>

#include <string>

#include "gui/input.h"
#include "gui/layout.h"
#include "gui/textitems.h"
#include "guitest.h"

namespace {

void push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 0); }

void pushkey(int sym, int unicode, int mod = 0, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.unicode = static_cast<Uint16>(unicode);
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    push(e);
}

// A key pressed and released; the platform layer queues its key code.
void typekey(int sym, int unicode, int mod = 0) {
    pushkey(sym, unicode, mod, true);
    pushkey(sym, unicode, mod, false);
}

// Mouse positions are given in the GUI space (y upwards) of an 800 x 600 window.
void pushmotion(f32 x, f32 y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(600 - y);
    push(e);
}

void pushbutton(int button, bool down, f32 x, f32 y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(600 - y);
    push(e);
}

// One frame as the waiting frame loop runs it: events, the mouse in the GUI space, the input pass,
// and, when nothing was picked, the areas rebuilt from the box items.
i32 frame(i32 rightclicks = 1) {
    opengl_checkevents();
    f32 mx = static_cast<f32>(opengl_mousex()) * static_cast<f32>(gui_xres) / static_cast<f32>(xres);
    f32 my = static_cast<f32>(opengl_mousey()) * static_cast<f32>(gui_yres) / static_cast<f32>(yres);
    i32 r = UpdateGUI(0.016f, mx, my, opengl_mousez(), opengl_mousek(), rightclicks);
    if (r != 0) return r;
    highestguiarea = -1;
    RecreateBoxes();
    return 0;
}

struct Centre {
    f32 x, y;
};
Centre centre(i32 area) { return {guiarea[area].x + guiarea[area].w / 2, guiarea[area].y + guiarea[area].h / 2}; }

// Presses button at the middle of area a and returns what the frames of the press report: the
// frame of the press, a frame with the button held, and a frame after the release.
std::vector<i32> click(int button, i32 a, f32 dx = -1, i32 rightclicks = 1) {
    Centre c = centre(a);
    f32 x = dx >= 0 ? guiarea[a].x + dx : c.x;
    pushmotion(x, c.y);
    std::vector<i32> r;
    pushbutton(button, true, x, c.y);
    r.push_back(frame(rightclicks));
    r.push_back(frame(rightclicks));
    pushbutton(button, false, x, c.y);
    r.push_back(frame(rightclicks));
    return r;
}

// SDL's event queue (started by the video mode probe, without a window), a clean GUI and no key
// or button held.
struct InputPassTest : GuiTest {
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_EQ(opengl_checkres(-2, -2, 0), 1);
        opengl_checkevents();
        opengl_clearkeybuf();
        memset(key, 0, sizeof key);
        X_musk = 0;
        mousepressed = 0;
        mousepressed_x = mousepressed_y = -1;
        xres = 800;
        yres = 600;
        gui_pagescrollenabled = gui_arrowscrollenabled = 0;
        gui_touchscroll = 0;
        pushmotion(799, 1);  // away from every box
    }
    void build(void (*items)()) {
        items();
        ASSERT_EQ(CreateBox(-1, -1), 0);
        frame();
    }
};

TEST_F(InputPassTest, ButtonsReportOncePerPress) {
    build([] {
        AddBoxItem(12, "Button");
        AddBoxItem(0, "Only a tip");
        AddBoxPopup("tip");
    });
    i32 b = Butt2GUI(12), tip = Butt2GUI(GUIID_HOVER);
    ASSERT_GE(b, 0);
    ASSERT_GE(tip, 0);
    EXPECT_EQ(click(SDL_BUTTON_LEFT, b), (std::vector<i32>{12, 0, 0}));
    EXPECT_EQ(gui_guiarea, -1);  // cleared by the frames after the press
    EXPECT_EQ(click(SDL_BUTTON_RIGHT, b), (std::vector<i32>{-12, 0, 0}));
    EXPECT_EQ(click(SDL_BUTTON_RIGHT, b, -1, 0), (std::vector<i32>{0, 0, 0}));  // right presses ignored
    EXPECT_EQ(click(SDL_BUTTON_LEFT, tip), (std::vector<i32>{0, 0, 0}));
    EXPECT_EQ(click(SDL_BUTTON_RIGHT, tip), (std::vector<i32>{0, 0, 0}));

    // A press held over from an earlier screen does not click.
    Centre c = centre(b);
    pushmotion(c.x, c.y);
    pushbutton(SDL_BUTTON_LEFT, true, c.x, c.y);
    SetWaitForMouseRelease(1);
    EXPECT_EQ(frame(), 0);
    pushbutton(SDL_BUTTON_LEFT, false, c.x, c.y);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(click(SDL_BUTTON_LEFT, Butt2GUI(12)), (std::vector<i32>{12, 0, 0}));
}

TEST_F(InputPassTest, TogglesAndRadioButtons) {
    static i32 flag;
    flag = 0;
    build([] {
        AddBoxToggle(3, &flag, "Music");
        AddBoxRadio(20, 1, "First");
        AddBoxRadio(21, 0, "Second");
    });
    AddBoxRadio(22, 1, "In another box");
    ASSERT_EQ(CreateBox(10, 590), 1);
    frame();
    EXPECT_EQ(click(SDL_BUTTON_LEFT, Butt2GUI(3))[0], 3);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(click(SDL_BUTTON_LEFT, Butt2GUI(3))[0], 3);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(click(SDL_BUTTON_RIGHT, Butt2GUI(3))[0], 0);  // right presses on controls do nothing
    EXPECT_EQ(flag, 0);

    i32 second = Butt2GUI(21);
    Centre c = centre(second);
    pushmotion(c.x, c.y);
    pushbutton(SDL_BUTTON_LEFT, true, c.x, c.y);
    EXPECT_EQ(frame(), 21);
    EXPECT_EQ(guiarea[second].value, 1);
    EXPECT_EQ(guiarea[Butt2GUI(20)].value, 0);
    EXPECT_EQ(guiarea[Butt2GUI(22)].value, 0);  // every radio button on the screen
    pushbutton(SDL_BUTTON_LEFT, false, c.x, c.y);
    frame();
}

TEST_F(InputPassTest, SlidersJumpToThePress) {
    static i32 v;
    static f32 fv;
    v = 30;
    fv = 0;
    build([] {
        AddBoxIntSlider2(7, 110, 0, 100, 0, &v, 1, 1, 1, 1, 1, 100);
        AddBoxFloatSlider(100, 0, 10, 0, &fv, 1, 1, 1, 1, 0);
    });
    i32 s = Butt2GUI(7);
    ASSERT_GE(s, 0);
    EXPECT_EQ(click(SDL_BUTTON_LEFT, s, 55)[0], 7);
    EXPECT_EQ(v, 50);
    EXPECT_EQ(click(SDL_BUTTON_LEFT, Butt2GUI(7), 0)[0], 7);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(click(SDL_BUTTON_LEFT, Butt2GUI(7), 109)[0], 7);  // past the track's end: the maximum
    EXPECT_EQ(v, 100);

    i32 f = -1;
    for (i32 i = 0; i <= highestguiarea; i++) {
        if (guiarea[i].type == BOX_FLOATSLIDER) f = i;
    }
    ASSERT_GE(f, 0);
    EXPECT_EQ(click(SDL_BUTTON_LEFT, f, 25), (std::vector<i32>{0, 0, 0}));  // no id: no result
    EXPECT_FLOAT_EQ(fv, 2.5f);
}

TEST_F(InputPassTest, InputFieldsTakeUtf8Text) {
    static char name[10], city[10];
    strcpy(name, "ab");
    strcpy(city, "");
    build([] {
        AddBoxInput(name, sizeof name, 0, -1, "Name");
        AddBoxInput(city, sizeof city, 4, -1, "City");
    });
    AddShortcut(9, 13);
    AddShortcut(5, 'q');
    i32 field = -1;
    for (i32 i = 0; i <= highestguiarea && field < 0; i++) {
        if (guiarea[i].type == BOX_INPUT) field = i;
    }
    ASSERT_GE(field, 0);
    EXPECT_EQ(click(SDL_BUTTON_LEFT, field), (std::vector<i32>{0, 0, 0}));
    EXPECT_EQ(activeinput, field);
    EXPECT_STREQ(name, "ab");  // the field keeps its text

    typekey(SDLK_q, 'q');  // typed, not a shortcut
    typekey(SDLK_ESCAPE, 27);
    typekey(SDLK_F5, 0);
    typekey(SDLK_o, 246);  // ö
    EXPECT_EQ(frame(), 0);
    EXPECT_STREQ(name, "abq\xC3\xB6");
    typekey(SDLK_BACKSPACE, 8);
    EXPECT_EQ(frame(), 0);
    EXPECT_STREQ(name, "abq");  // the two-byte character goes as a whole
    typekey(SDLK_KP7, 0);
    typekey(SDLK_e, 233);  // é
    EXPECT_EQ(frame(), 0);
    EXPECT_STREQ(name, "abq7\xC3\xA9");
    for (int i = 0; i < 4; i++) typekey(SDLK_x, 'x');  // 9 bytes fill a field of 10
    EXPECT_EQ(frame(), 0);
    EXPECT_STREQ(name, "abq7\xC3\xA9xxx");

    // Alt+Backspace deletes a word.
    strcpy(name, "one two  ");
    GUIFocusInput(field);
    pushkey(SDLK_LALT, 0, KMOD_LALT);
    typekey(SDLK_BACKSPACE, 8, KMOD_LALT);
    EXPECT_EQ(frame(), 0);
    EXPECT_STREQ(name, "one ");
    pushkey(SDLK_LALT, 0, 0, false);

    // Return without an enter id fires the Return shortcut; with one, the field reports it.
    typekey(SDLK_RETURN, 13);
    EXPECT_EQ(frame(), 9);
    typekey(SDLK_TAB, 9);
    EXPECT_EQ(frame(), 0);
    EXPECT_NE(activeinput, field);
    EXPECT_EQ(guiarea[activeinput].var, city);
    typekey(SDLK_RETURN, 13);
    EXPECT_EQ(frame(), 4);

    // Without a focused field the keys are shortcuts again.
    activeinput = -1;
    typekey(SDLK_q, 'q');
    EXPECT_EQ(frame(), 5);
}

TEST_F(InputPassTest, ShortcutsWithModifiersAndReleases) {
    build([] { AddBoxItem(1, "screen"); });
    AddShortcut(5, 'q');
    AddCtrlShortcut(6, 'q');
    AddAltShortcut(8, 'q');
    typekey(SDLK_q, 'q');
    EXPECT_EQ(frame(), 5);
    pushkey(SDLK_LCTRL, 0, KMOD_LCTRL);
    typekey(SDLK_q, 17, KMOD_LCTRL);
    EXPECT_EQ(frame(), 6);
    pushkey(SDLK_LALT, 0, KMOD_LCTRL | KMOD_LALT);
    typekey(SDLK_q, 17, KMOD_LCTRL | KMOD_LALT);
    EXPECT_EQ(frame(), 6);  // with Ctrl and Alt the Ctrl form counts
    pushkey(SDLK_LCTRL, 0, KMOD_LALT, false);
    typekey(SDLK_q, 'q', KMOD_LALT);
    EXPECT_EQ(frame(), 8);
    pushkey(SDLK_LALT, 0, 0, false);
    EXPECT_EQ(frame(), 0);

    // Keys queued after the one that ended a frame are read by the next.
    typekey(SDLK_q, 'q');
    typekey(SDLK_q, 'q');
    EXPECT_EQ(frame(), 5);
    EXPECT_EQ(frame(), 5);
    EXPECT_EQ(frame(), 0);

    // A release shortcut fires in every frame in which its key is up.
    pushkey(SDLK_SPACE, ' ');
    EXPECT_EQ(frame(), 0);
    AddReleaseShortcut(11, SDLK_SPACE);
    EXPECT_EQ(frame(), 0);
    pushkey(SDLK_SPACE, ' ', 0, false);
    EXPECT_EQ(frame(), 11);
    EXPECT_EQ(frame(), 11);
}

// 30 lines of 22 in a box 525 high: the scroll range is 0 .. 135.
void tallbox() {
    SetPixBoxSize(20);
    for (int i = 0; i < 30; i++) AddBoxItem(100 + i, "line %d", i);
}

TEST_F(InputPassTest, WheelKeysAndDragsScrollWindowZero) {
    build(tallbox);
    ASSERT_GE(scrollbargui, 0);
    ASSERT_EQ(guiarea[scrollbargui].max, 135);
    i32& scroll = window[0].scroll;
    pushmotion(400, 300);
    frame();

    scroll = 100;
    pushbutton(SDL_BUTTON_WHEELUP, true, 400, 300);
    pushbutton(SDL_BUTTON_WHEELUP, false, 400, 300);
    pushbutton(SDL_BUTTON_WHEELUP, true, 400, 300);
    pushbutton(SDL_BUTTON_WHEELUP, false, 400, 300);
    frame();
    EXPECT_EQ(scroll, 20);  // two steps up: 80 back
    pushbutton(SDL_BUTTON_WHEELUP, true, 400, 300);
    pushbutton(SDL_BUTTON_WHEELUP, false, 400, 300);
    frame();
    EXPECT_EQ(scroll, 0);  // held at the top
    pushbutton(SDL_BUTTON_WHEELDOWN, true, 400, 300);
    pushbutton(SDL_BUTTON_WHEELDOWN, false, 400, 300);
    frame();
    EXPECT_EQ(scroll, 40);

    // The page and arrow keys move it only while the battle log switches them on.
    typekey(SDLK_PAGEDOWN, 0);
    frame();
    EXPECT_EQ(scroll, 40);
    gui_pagescrollenabled = 1;
    typekey(SDLK_PAGEDOWN, 0);
    frame();
    EXPECT_EQ(scroll, 135);
    typekey(SDLK_UP, 0);
    frame();
    EXPECT_EQ(scroll, 135);
    gui_arrowscrollenabled = 1;
    typekey(SDLK_UP, 0);
    frame();
    EXPECT_EQ(scroll, 120);
    typekey(SDLK_PAGEUP, 0);
    frame();
    EXPECT_EQ(scroll, 0);
    EXPECT_NEAR(window[0].knoby, window[0].tracktop, 0.01);

    // Middle-button drag: twice the mouse travel, the content following the mouse upwards.
    pushbutton(SDL_BUTTON_MIDDLE, true, 400, 300);
    frame();
    pushmotion(400, 280);
    frame();
    EXPECT_EQ(scroll, 40);
    pushbutton(SDL_BUTTON_MIDDLE, false, 400, 280);
    frame();

    // Dragging the knob to the bottom of the track scrolls to the end; the drag ends on release.
    i32 knob = scrollbargui;
    Centre c = centre(knob);
    pushmotion(c.x, c.y);
    pushbutton(SDL_BUTTON_LEFT, true, c.x, c.y);
    frame();
    EXPECT_EQ(grabbedscrollbar, scrollbargui);
    f32 bottom = window[0].tracktop - window[0].tracklen;
    pushmotion(c.x, bottom - 5);
    frame();
    EXPECT_EQ(scroll, 135);
    EXPECT_NEAR(window[0].knoby, bottom, 0.01);
    pushmotion(c.x, window[0].tracktop - window[0].tracklen / 2);
    frame();
    EXPECT_NEAR(scroll, 68, 1);
    pushbutton(SDL_BUTTON_LEFT, false, c.x, 300);
    frame();
    EXPECT_EQ(grabbedscrollbar, -1);
    pushmotion(c.x, bottom - 5);
    frame();
    EXPECT_NEAR(scroll, 68, 1);

    // Pad mode: moving with the left button held scrolls by the travel.
    gui_touchscroll = 1;
    pushmotion(100, 100);
    frame();
    pushbutton(SDL_BUTTON_LEFT, true, 100, 100);
    frame();
    pushmotion(100, 110);
    frame();
    EXPECT_NEAR(scroll, 78, 1);
    pushbutton(SDL_BUTTON_LEFT, false, 100, 110);
    frame();
}

TEST_F(InputPassTest, ScrollArrowsStepByForty) {
    build(tallbox);
    i32 down = AddGUIButtArea(-4, 700, 10, 20, 20);
    i32 up = AddGUIButtArea(-3, 700, 40, 20, 20);
    (void)up;
    pushmotion(710, 20);
    pushbutton(SDL_BUTTON_LEFT, true, 710, 20);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(window[0].scroll, 40);
    EXPECT_EQ(gui_guiarea, down);
    pushbutton(SDL_BUTTON_LEFT, false, 710, 20);
    frame();
    AddGUIButtArea(-3, 700, 40, 20, 20);
    pushmotion(710, 50);
    pushbutton(SDL_BUTTON_LEFT, true, 710, 50);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(window[0].scroll, 0);
    pushbutton(SDL_BUTTON_LEFT, false, 710, 50);
    frame();
}

TEST_F(InputPassTest, TooltipsFollowTheMouse) {
    build([] {
        AddBoxItem(4, "with a tip");
        AddBoxPopup("the tip");
        AddBoxItem(5, "without");
    });
    i32 back = AddPopup("the screen's tip");
    i32 a = Butt2GUI(4);
    i32 own = guiarea[a].popup;
    ASSERT_GE(own, 0);
    Centre c = centre(a);
    pushmotion(c.x, c.y);
    frame();
    EXPECT_EQ(activepopup, own);
    EXPECT_EQ(mouseoverbutt, 4);
    u32 shown = fadestarttime_popup;
    frame();
    EXPECT_EQ(fadestarttime_popup, shown);  // the fade of a popup starts once
    Centre d = centre(Butt2GUI(5));
    pushmotion(d.x, d.y);
    frame();
    EXPECT_EQ(activepopup, back);
    EXPECT_EQ(mouseoverbutt, 5);
    pushmotion(799, 599);
    frame();
    EXPECT_EQ(activepopup, back);
    EXPECT_EQ(activearea, -1);
    ClosePopup();
    frame();
    EXPECT_EQ(activepopup, -1);
    gui_popups_enabled = 0;
    pushmotion(c.x, c.y);
    frame();
    EXPECT_EQ(activepopup, -1);  // popups switched off: the choice stays
    gui_popups_enabled = 1;
}

TEST_F(InputPassTest, AreasAnimate) {
    build([] { AddBoxItem(1, "x"); });
    i32 rect = AddGUIRect(0, 10, 10, 10, 10, 1, 1, 1, 1);
    guiarea[rect].a = 0.5f;
    i32 flash = AddGUIFlashSprite(0, 0, 0, 4, 10, 10, 10, 10, 1);
    guiarea[flash].value2 = 0.1f;
    fadestarttime = 0;
    i32 shade = AddGUIShade(0, 0.2f, 0.8f, 10, 10, 10, 10, 0, 0, 1, 1);
    UpdateGUI(1.0f, 700, 10, opengl_mousez(), 0, 1);
    EXPECT_FLOAT_EQ(guiarea[rect].a, 0.85f);
    EXPECT_NEAR(guiarea[flash].value2, 0.1f, 1e-5);  // counted down and wrapped by the period
    EXPECT_FLOAT_EQ(guiarea[shade].a, 0.55f);
    UpdateGUI(1.0f, 700, 10, opengl_mousez(), 0, 1);
    EXPECT_FLOAT_EQ(guiarea[rect].a, 1.0f);
    EXPECT_FLOAT_EQ(guiarea[shade].a, 0.8f);
}

}  // namespace
