// The game menu of the map screen (see filemenu.h).
#include "ui/filemenu.h"

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"

// Runs a modal box in a loop: every pass builds the box anew, waits for one id and acts on it, so
// the menu comes back after the preferences or a save, and Ok ends the loop. Higher layers are
// reached through the hook table defined here, each pointer being tested before its call. In
// text-only mode no box is built at all.
filemenuhooks filemenuhook;

namespace {

enum : i32 { ID_OK = 1, ID_SAVE = 2, ID_QUIT = 3, ID_PREFERENCES = 4 };

void buildfilemenu() {
    ResetGUI();
    SetBoxTitle("Game Menu");
    AddBoxItem(ID_PREFERENCES, "Preferences");
    AddShortcut(ID_PREFERENCES, 'p');
    // The entry and its key are left out together, so a client has no 's' either; filemenu tests
    // the switch again before it calls the hook.
    if (switch_client < 1) {
        AddBoxItem(ID_SAVE, "Save Game");
        AddShortcut(ID_SAVE, 's');
    }
    if (switch_padmode) AddBoxSpace(8);
    AddBoxItem(ID_QUIT, "Quit Game");
    AddShortcut(ID_QUIT, 'q');
    AddBoxSpace(8);
    AddBoxItem(ID_OK, "Ok");
    for (i32 key : {static_cast<i32>(ogl_esc), 13, static_cast<i32>(ogl_f10), static_cast<i32>(ogl_f11),
                    static_cast<i32>(ogl_f12), static_cast<i32>(ogl_menu)})
        AddShortcut(ID_OK, key);
    CreateBox(-1, -1);
}

}  // namespace

void filemenu() {
    if (switch_textonly) return;
    FadeNow();
    startbackfade();
    for (;;) {
        buildfilemenu();
        const i32 id = MainEvent(0, 0);
        handlestandardevents();
        switch (id) {
            case ID_OK:
                resetbackfade();
                return;
            case ID_SAVE:
                if (switch_client < 1 && filemenuhook.savescreen) filemenuhook.savescreen();
                break;
            case ID_QUIT:
                if (filemenuhook.leavegame) filemenuhook.leavegame();
                bug("");
            case ID_PREFERENCES:
                if (filemenuhook.preferences) filemenuhook.preferences();
                break;
            default:
                break;
        }
    }
}
