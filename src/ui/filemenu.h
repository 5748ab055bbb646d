// The map screen's game menu: preferences, saving the game, quitting.
#pragma once

#include "base/short.h"

// What the menu reaches in higher layers; the driver sets them at start-up. Unset: the entry
// does nothing.
struct filemenuhooks {
    void (*preferences)() = nullptr;  // the preferences dialog
    void (*savescreen)() = nullptr;   // the save screen
    void (*leavegame)() = nullptr;    // leaves a network game cleanly before the program ends
};
extern filemenuhooks filemenuhook;

// The "Game Menu" box until Ok; Quit Game ends the program at once, without a question. A
// network client gets no Save Game entry. Text-only: returns at once.
void filemenu();
