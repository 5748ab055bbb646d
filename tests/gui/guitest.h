// A clean GUI for each test: empty tables, an 800 x 600 GUI space in an 800 x 600 window, the GUI
// fonts of the data directory and the SDL 1.2 values of the named keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/datadir.h"
#include "base/platform.h"
#include "gui/gui.h"

// ASSERT_TRUE may only stand in a function returning void, and its failure leaves just this
// helper: SetUp carries on with the font names as they were.
inline void setguitestfonts() {
    ASSERT_TRUE(datadirset()) << "the tests run with DVH4_DATA set";
    snprintf(guifontfile, sizeof guifontfile, "%s", datafile("guifont.ttf").c_str());
    snprintf(guifontfile1, sizeof guifontfile1, "%s", datafile("guifont_fancy.ttf").c_str());
    snprintf(guifontfile2, sizeof guifontfile2, "%s", datafile("guifont_texty.ttf").c_str());
}

inline void setnamedkeys() {
    ogl_up = 273, ogl_down = 274, ogl_right = 275, ogl_left = 276, ogl_ins = 277, ogl_home = 278;
    ogl_end = 279, ogl_pgup = 280, ogl_pgdwn = 281;
    // The pad keys are separate variables, so a table of their addresses lets the loop number them
    // in order: pad 0 gets 256, pad 7 gets 263, pad 9 gets 265.
    i16* pads[10] = {&ogl_pad0, &ogl_pad1, &ogl_pad2, &ogl_pad3, &ogl_pad4,
                     &ogl_pad5, &ogl_pad6, &ogl_pad7, &ogl_pad8, &ogl_pad9};
    for (int i = 0; i < 10; i++) *pads[i] = static_cast<i16>(256 + i);
    ogl_padcomma = 266, ogl_f1 = 282, ogl_f12 = 293;
    ogl_ret = 13, ogl_esc = 27, ogl_bspace = 8, ogl_tab = 9, ogl_del = 127;
    ogl_lshift = 304, ogl_rshift = 303, ogl_lctrl = 306, ogl_rctrl = 305, ogl_lalt = 308, ogl_ralt = 313;
    ogl_menu = 0, ogl_back = 0;
}

struct GuiTest : ::testing::Test {
    void SetUp() override {
        gui_xres = 800;
        gui_yres = 600;
        xres = 800;
        yres = 600;
        setguitestfonts();
        setnamedkeys();
        // A key left down by one test would otherwise still be down in the next.
        memset(key, 0, sizeof key);
        guiactivetexture[0] = 0;
        guitex = 0;
        ResetGUI();
        // Set after ResetGUI, so the reset cannot replace these colours.
        SetGUITextColor(1, 1, 1, 1);
        SetGUIColor(1, 1, 1, 0.8f);
    }
};
