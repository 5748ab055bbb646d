// The GUI input pass: once per frame, the area under the mouse and its tooltip, the small
// animations of some areas, typed keys (input fields, shortcuts, key scrolling), release
// shortcuts, mouse presses on buttons, toggles, radio buttons, sliders and input fields, and the
// scrolling of window 0 by its scrollbar, the middle button, a touch drag and the wheel.
#pragma once

#include "gui/battleview.h"  // gui_pagescrollenabled, gui_arrowscrollenabled: set by the battle log
#include "gui/gui.h"

extern i32 gui_guiarea;          // area clicked (left or right) in the last call; -1 none
extern u32 fadestarttime_popup;  // Timer() when the area under the mouse last changed
extern i32 oldpopuparea;         // the area fadestarttime_popup was last set for
extern i32 gui_touchscroll;      // 1: moving with the left button held scrolls (pad mode)

// dt in seconds; (mx, my) the mouse in the GUI space; wheel the platform's running wheel count;
// buttons held as bits 1 left, 2 right, 4 middle; rightclicks 0 ignores the right button.
// Returns the id picked in this call: a button or shortcut id, minus the id for a right click,
// the enter id of an input field, or 0.
i32 UpdateGUI(f32 dt, f32 mx, f32 my, i32 wheel, i32 buttons, i32 rightclicks);
