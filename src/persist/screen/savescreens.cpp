// The saved-game chooser and the load and save screens (see savescreens.h).
#include "persist/screen/savescreens.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/switches.h"
#include "base/textutil.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/hittest.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "persist/savegame.h"
#include "ui/centring.h"

namespace {

// Shows the saved games as a list of buttons and carries out loading, saving and deleting from it.
// loadscreen and savescreen both go through choosesavedgame, which refreshes the shared list with
// countsavedgames, draws it with buildchooser and loops until a game, the empty slot or Cancel is
// chosen. Deleting happens inside that loop, so the games are counted again and the box is
// redrawn. The button ids carry the list index, and sg_highest is the last valid one.
enum : i32 {
    ID_CANCEL = 1,
    ID_DELETEKEY = 2,
    ID_EMPTYSLOT = 3,
    ID_GAME = 1000,    // + the listed game's index
    ID_DELGAME = 2000  // + the listed game's index
};

void savegamepath(char* dest, size_t n, const char* name) { snprintf(dest, n, "%s/%s", filepath_savegames, name); }

// Any entry of that name counts, a directory too, since only the success of stat is tested.
bool savedgameexists(const char* name) {
    char path[FILEPATH_SIZE + 300];
    savegamepath(path, sizeof path, name);
    struct stat st;
    return stat(path, &st) == 0;
}

void buildchooser(const char* title, i32 allowempty) {
    const f32 w = static_cast<f32>(static_cast<i32>(global_zoomfactor * 300));
    ResetGUI();
    SetBoxTitle("%s", title);
    SetMinBoxWidth(w);
    SetMaxBoxWidth(w);
    // sg_highest is an index, not a count: 2 means three games, and a negative value gives no
    // rows.
    for (i32 i = 0; i <= sg_highest; i++) {
        SetBoxNewline(0);
        AddBoxItem(ID_GAME + i, "%s", sg_filename[i]);
        AddBoxTab(w - 50 * global_zoomfactor);
        AddBoxItem(ID_DELGAME + i, "<del>");
        SetBoxNewline(1);
        TabletSpace();
    }
    if (allowempty) {
        AddBoxSpace(2);
        AddBoxItem(ID_EMPTYSLOT, "<empty slot>");
    }
    AddBoxMode(BOX_CENTRE);
    AddBoxSpace(4);
    TabletSpace();
    AddBoxItem(ID_CANCEL, "Cancel");
    AddBoxMode(BOX_LEFTALIGN);
    AddShortcut(ID_CANCEL, ogl_esc);
    AddShortcut(ID_DELETEKEY, ogl_del);
    AddShortcut(ID_DELETEKEY, ogl_bspace);
    AddShortcut(ID_DELETEKEY, 'd');
    CreateBox(-1, -1);
}

void askdelete(i32 i) {
    // The index comes from a button id or from the button under the mouse, so it is checked before
    // sg_filename is read.
    if (i < 0 || i > sg_highest) return;
    if (!confirmchoice("Really delete saved game called '%s'?", sg_filename[i])) return;
    if (!deletesavedgame(sg_filename[i])) boxmsg("The saved game '%s' could not be deleted.", sg_filename[i]);
    countsavedgames();
}

}  // namespace

i32 savedgamenameok(const char* name, char* why, i32 n) {
    static const char* const reserved[] = {"dvh3config", "dvh4config"};
    // The tests run left to right, so a null or empty name stops before any character is searched;
    // ok then guards the later string calls as well.
    bool ok = name && name[0] && name[0] != '.' && !strchr(name, '/') && !strchr(name, '\\');
    for (const char* r : reserved)
        if (ok && !strcmp(name, r)) ok = false;
    // A save writes "<name>.new" first: a game of that name would be overwritten by it.
    const size_t len = ok ? strlen(name) : 0;
    // Length 4 is the least for which name + len - 4 stays inside the string; for "war.new" it
    // points at character 3.
    if (ok && len >= 4 && !strcmp(name + len - 4, ".new")) ok = false;
    if (!ok && why && n > 0)
        snprintf(why, static_cast<size_t>(n), "'%s' cannot be the name of a saved game.", name ? name : "");
    return ok ? 1 : 0;
}

i32 choosesavedgame(const char* title, char* name, i32 n, i32 allowempty) {
    if (n > 0) name[0] = 0;
    if (switch_textonly) return 0;
    countsavedgames();
    for (;;) {
        buildchooser(title, allowempty);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == ID_CANCEL) {
            if (n > 0) name[0] = 0;
            return 0;
        }
        if (id == ID_EMPTYSLOT) {
            if (n > 0) name[0] = 0;
            return 2;
        }
        // Id 1004 is game 4 and id 2004 its delete button; the two ranges stay apart only while
        // MAXSAVEDGAMES is at most 1000.
        if (id >= ID_GAME && id < ID_DELGAME) {
            const i32 i = id - ID_GAME;
            bug2v(i >= MAXSAVEDGAMES, "bad save c");
            if (i > sg_highest) continue;
            if (n > 0) snprintf(name, static_cast<size_t>(n), "%s", sg_filename[i]);
            return 1;
        }
        if (id >= ID_DELGAME && id < ID_DELGAME + MAXSAVEDGAMES) askdelete(id - ID_DELGAME);
        if (id == ID_DELETEKEY && mouseoverbutt >= ID_GAME && mouseoverbutt < ID_GAME + MAXSAVEDGAMES)
            askdelete(mouseoverbutt - ID_GAME);
    }
}

i32 loadscreen() {
    static char name[2500];
    // With allowempty 0 the only results are 0 and 1, so anything but 1 is Cancel or text-only
    // mode.
    if (choosesavedgame("Load Game", name, sizeof name, 0) != 1) return -1;
    char path[FILEPATH_SIZE + 2600];
    savegamepath(path, sizeof path, name);
    const i32 r = load(path, 0);
    if (r != 1) boxmsg("The game '%s' could not be loaded. %s", name, loaderror());
    return r;
}

void savescreen() {
    char name[256];
    const i32 chosen = choosesavedgame("Save Game", name, 250, 1);
    if (chosen == 0) return;
    if (chosen == 2) {
        static char typed[64];
        typed[0] = 0;
        if (!inputbox("Save Game as", typed, 50, 1)) return;
        stripjunk(typed);
        // Tested after stripjunk, which may leave nothing of what was typed.
        if (!typed[0]) return;
        sanitizefilename(typed, 250);
        char why[400];
        if (!savedgamenameok(typed, why, sizeof why)) {
            boxmsg("%s", why);
            return;
        }
        // A typed name may match an existing game by accident, hence the question; a name picked
        // from the list never enters this branch.
        if (savedgameexists(typed) && !confirmchoice("A saved game called '%s' exists already. Replace it?", typed))
            return;
        snprintf(name, sizeof name, "%s", typed);
    }
    char path[FILEPATH_SIZE + 300];
    savegamepath(path, sizeof path, name);
    const i32 ok = save(path, name);
    // Cleared whether or not the save succeeded.
    opengl_quitdisabled = 0;
    if (!ok) {
        Dbg_printf("%s\n", loaderror());
        boxmsg("Save failed");
    } else if (chosen == 1) {
        boxmsg("Game saved as '%s'", name);
    }
}
