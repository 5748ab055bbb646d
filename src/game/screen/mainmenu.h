// The main menu, the preferences dialog with its fullscreen-resolution chooser, the credits and
// the manual.
#pragma once

#include "base/short.h"

// Main-menu entry ids (the menu also answers 5, 7 and 10, which no entry produces).
enum : i32 {
    MM_NEWGAME = 1,
    MM_LOADGAME = 2,
    MM_PREFERENCES = 3,
    MM_NETWORK = 4,
    MM_MAPEDITOR = 5,
    MM_CREDITS = 6,
    MM_MANUAL = 7,
    MM_CONSOLE = 8,
    MM_QUIT = 9,
    MM_MODS = 10,
    MM_TIP = 11,
    MM_HIDETIP = 12,
};

// The menu's frames until "Quit" or the window's quit request; returns MM_QUIT then. Every game
// it starts returns to it.
i32 mainmenuloop();
// The program's home screen; never returns: the program ends normally from it.
[[noreturn]] void mainmenu();

// Edits the display, sound and interface settings live; writes the settings file on "Exit".
void preferences();
// The "Fullscreen Resolution" chooser.
void ResolutionSettings();
// The scrolling credits with the logo, until a key or a click.
void showcredits();
// Opens the manual in the desktop's document viewer; returns 1.
i32 openmanual();

// The credit lines: kind 1 heading, 2 title, 3 small, else normal; the table ends with kind 999.
struct creditrec {
    i32 kind;
    const char* text;
};
extern const creditrec credits[];
