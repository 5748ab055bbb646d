// The screens of the new-game set-up: the "Setup Participants" list, the class and difficulty
// choosers and the class description.
#include "game/screen/participants.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "base/switches.h"
#include "game/newgamesetup.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "world/classes.h"
#include "world/income.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/team.h"
#include "world/worldrec.h"

namespace {

// Immediate-mode screens: each loop pass rebuilds its box from the current globals, waits in
// MainEvent, runs the standard handlers and then interprets the returned id. setupparticipants
// drives the list, buildparticipantsbox draws it, and participantschoice applies a click to the
// controller, playerclass and cult arrays, opening the class or difficulty chooser when needed.
// Small ids are fixed buttons, while a row's cells use a multiple of 100 plus the player slot, so
// the builder and the handler must agree on those ranges.
constexpr i32 ID_OK = 1, ID_NEWPLAYER = 2, ID_CANCEL = 3, ID_UNIQUE = 4;
constexpr i32 SPRFILE_GUI = 27, SPRFILE_MONSTERS = 33;

// Scales a layout distance by the interface zoom and drops the fraction, so columns start on whole
// units: 35 at zoom 1.5 gives 52, not 52.5.
f32 zoomed(f32 v) { return static_cast<f32>(static_cast<i32>(v * global_zoomfactor)); }

// The portrait comes from the monster whose name is the class's leader; an unknown name falls back
// to sprite 0 instead of indexing mondata with a negative number.
i32 leadersprite(i32 cls) {
    i32 m = name2mnr(classdata[cls].leader);
    return m >= 0 ? mondata[m].spr : 0;
}

// The class description box of the class chooser.
void showclassdescr(i32 cls) {
    // The chooser derives cls as an id modulo 100, so 0 can arrive here (id 200, for instance) and
    // must not index classdata.
    if (cls < 1 || cls > highestclass) return;
    for (;;) {
        ResetGUI();
        SetBoxTitle("%s", classdata[cls].name);
        SetBoxWidth(zoomed(300));
        AddBoxMode(BOX_LEFTALIGN);
        AddBoxItemStatic(0, zoomed(300), classdata[cls].descr);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Ok");
        AddShortcut(1, 13);
        AddShortcut(1, ogl_esc);
        CreateBox(-1, -1);
        i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return;
    }
}

}  // namespace

i32 chooseailevel() {
    for (;;) {
        ResetGUI();
        SetBoxTitle("Difficulty Level");
        AddBoxMode(BOX_LEFTALIGN);
        // Levels 1 to 10 become ids 101 to 110, clear of Cancel's id 1; subtracting 100 below
        // recovers the level.
        for (i32 l = 1; l <= 10; l++) AddBoxItem(100 + l, "%s", ainame[l]);
        AddBoxSpace(4);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Cancel");
        AddShortcut(1, ogl_esc);
        CreateBox(-1, -1);
        i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id > 99) return id - 100;
        if (id == 1) return -1;
    }
}

i32 chooseclass() {
    for (;;) {
        ResetGUI();
        SetBoxTitle("Choose Class");
        SetBoxWidth(zoomed(170));
        AddBoxMode(BOX_LEFTALIGN);
        AddBoxSpace(12);  // the first portrait stands taller than its row and would reach into the title
        i32 shade = 1;
        for (i32 c = 1; c <= highestclass; c++) {
            // Classes reserved for the AI are skipped before the shade flips, so the visible rows
            // still alternate between shades 1 and 2.
            if (getclassfx(c, fx_aionlyclass) > 0) continue;
            StartBoxEnclosure(shade);
            shade = 3 - shade;
            SetBoxNewline(0);
            i32 spr = leadersprite(c);
            // Alpha mode 4, as every figure in a box: the portrait stands on the row's shade, not on
            // an opaque black square.
            if (SpriteHeight(SPRFILE_MONSTERS, spr) > 100)
                AddBoxSprite80(100 + c, SPRFILE_MONSTERS, spr, 4);
            else
                AddBoxSprite40(100 + c, SPRFILE_MONSTERS, spr, 4);
            AddBoxTab(zoomed(35));
            AddBoxItem(100 + c, "%s", classdata[c].name);
            AddBoxTab(zoomed(125));
            AddBoxItem(200 + c, "<info>");
            SetBoxNewline(1);
            EndBoxEnclosure();
        }
        SetBoxNewline(0);
        AddBoxTab(zoomed(35));
        AddBoxItem(2, "Random");
        SetBoxNewline(1);
        AddShortcut(2, 'r');
        // Escape shares the id of "Random", so leaving this way also returns -1, and
        // participantschoice stores that as the player's class.
        AddShortcut(2, ogl_esc);
        CreateBox(-1, -1);
        i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 2) return -1;
        if (id >= 100 && id < 200) return id - 100;
        // Negative ids from -100 to -299 open the description too, whether they belong to the
        // portrait, the name or "<info>": -103 and 203 both show class 3. Afterwards the loop
        // draws the chooser again.
        i32 a = id < 0 ? -id : id;
        if ((id >= 200 && id < 300) || (id < 0 && a >= 100 && a < 300)) showclassdescr(a % 100);
    }
}

i32 buildparticipantsbox(i32* unique) {
    ResetGUI();
    SetBoxTitle("Setup Participants");
    SetBoxWidth(zoomed(410));
    AddBoxMode(BOX_LEFTALIGN);
    // A set-up with fixed players offers no "<del>", no selectable "<new player>" and no unique
    // toggle, so the list of slots cannot change from this screen.
    const bool fixed = world.fixedplayers != 0;
    SetBoxNewline(0);
    AddBoxTab(zoomed(25));
    AddBoxItem(0, "Class");
    AddBoxTab(zoomed(120));
    AddBoxItem(0, "Controller");
    AddBoxTab(zoomed(200));
    AddBoxItem(0, "Difficulty");
    AddBoxTab(zoomed(276));
    AddBoxItem(0, "Team");
    SetBoxNewline(1);
    i32 rows = 0, shade = 1;
    bool human = false, free = false;
    for (i32 k = 0; k < MAXPLAYERS; k++) {
        // Tested before the participant check, since a slot skipped as a row can still be the free
        // one that "<new player>" needs.
        if (controller[k] == CONTROLLER_EMPTY) free = true;
        if (!participant(k)) continue;
        if (controller[k] == CONTROLLER_HUMAN) human = true;
        rows++;
        StartBoxEnclosure(shade);
        shade = 3 - shade;
        SetBoxNewline(0);
        const f32* c = cult[k].color;
        AddBoxSpriteColShrink(600 + k, SPRFILE_GUI, 16, 4, c[0], c[1], c[2], 1.0f, 0.85f);
        AddBoxTab(zoomed(25));
        // A locked cell gets id 0, which participantschoice ignores. The lock tests differ by
        // field: a fixclass of 0 already locks the class, whereas the AI level and team need a
        // value above 0 and the controller exactly 1.
        i32 fc = world.fixclass[k];
        i32 cid = fc >= 0 ? 0 : 100 + k;
        if (playerclass[k] < 1)
            AddBoxItem(cid, "Random");
        else
            AddBoxItem(cid, "%s", classdata[playerclass[k]].name);
        AddBoxTab(zoomed(120));
        if (controller[k] == CONTROLLER_HUMAN) {
            AddBoxItem(200 + k, "Human");
        } else {
            AddBoxItem(world.fixcontroller[k] == 1 ? 0 : 200 + k, "AI");
            AddBoxTab(zoomed(200));
            // A level outside 1 to 10 shows the name at index 0, keeping the ainame lookup in
            // range.
            i32 l = cult[k].ailevel >= 1 && cult[k].ailevel <= 10 ? cult[k].ailevel : 0;
            AddBoxItem(world.fixailevel[k] >= 1 ? 0 : 400 + k, "%s", ainame[l]);
        }
        AddBoxTab(zoomed(276));
        if (cult[k].team < 0)
            AddBoxItem(500 + k, "None");
        else
            AddBoxItem(world.fixteam[k] > 0 ? 0 : 500 + k, "%d", cult[k].team);
        if (!fixed) {
            AddBoxTab(zoomed(330));
            AddBoxItem(300 + k, "<del>");
        }
        SetBoxNewline(1);
        EndBoxEnclosure();
    }
    if (!free)
        AddBoxItemCol(0, guicol[0], guicol[1], guicol[2], 0.5f, "<new player>");
    else if (!fixed) {
        AddBoxItem(ID_NEWPLAYER, "<new player>");
        AddShortcut(ID_NEWPLAYER, 'n');
    }
    if (!fixed) {
        AddBoxToggle(ID_UNIQUE, unique, "unique random players");
        AddBoxPopup("Enable this to make sure that the random players do not get the same class as any other player.");
    }
    AddBoxMode(BOX_CENTRE);
    // Without a human the "Ok" entry has id 0 and Enter is not bound, so setupparticipants cannot
    // return 1; a dbglevel of 2 or more lifts this.
    if (!human && dbglevel < 2) {
        AddBoxItemDark(0, "Ok");
        AddBoxPopup("At least one human player is required.");
    } else {
        AddBoxItem(ID_OK, "Ok");
        AddShortcut(ID_OK, 13);
    }
    AddBoxItem(ID_CANCEL, "Cancel");
    AddShortcut(ID_CANCEL, ogl_esc);
    CreateBox(-1, -1);
    return rows;
}

// Changes the shared player arrays directly; the new values appear when setupparticipants builds
// the box again. The rows argument is the count from the last build and is used only to limit
// deletion.
void participantschoice(i32 id, i32 rows) {
    if (id == ID_NEWPLAYER) {
        for (i32 k = 0; k < MAXPLAYERS; k++)
            if (controller[k] == CONTROLLER_EMPTY) {
                controller[k] = CONTROLLER_COMPUTER;
                playerclass[k] = -1;
                // The new player copies class, controller and AI level from the slot before it. As
                // k is the lowest empty slot, slot k - 1 is in use, so the copied controller
                // cannot be CONTROLLER_EMPTY. Slot 0 has no predecessor and stays a computer
                // player with a random class.
                if (k > 0) {
                    playerclass[k] = playerclass[k - 1];
                    controller[k] = controller[k - 1];
                    cult[k].ailevel = cult[k - 1].ailevel;
                }
                break;
            }
        return;
    }
    // Splits the id into action and slot: 305 is action 3 on slot 5. Ids below 100, such as the
    // unique toggle's 4, give action 0 and fall to the default; a negative remainder is rejected
    // before it can index an array.
    const i32 k = id % 100;
    if (k < 0 || k >= MAXPLAYERS) return;
    switch (id / 100) {
        case 1:
            playerclass[k] = static_cast<i16>(chooseclass());
            break;
        case 2:
            controller[k] = controller[k] == CONTROLLER_HUMAN ? CONTROLLER_COMPUTER : CONTROLLER_HUMAN;
            break;
        case 3:
            // Deletion needs more than two listed rows, so at least two participants remain.
            if (rows > 2) controller[k] = CONTROLLER_EMPTY;
            break;
        case 4: {
            i32 l = chooseailevel();
            // Cancel returns -1, which leaves the old level in place.
            if (l > 0) cult[k].ailevel = static_cast<i16>(l);
            break;
        }
        case 5:
            // Clicking cycles the team from none (-1) through 1 to 6 and back to none.
            cult[k].team = static_cast<i16>(cult[k].team < 0 ? 1 : cult[k].team >= 6 ? -1 : cult[k].team + 1);
            break;
        case 6:
            choosecolor(&cult[k].color[0], &cult[k].color[1], &cult[k].color[2]);
            break;
        default:
            break;
    }
}

// Edits take effect as they are made, and "Cancel" only returns 0: nothing here restores the
// earlier settings, so a caller must not take 0 to mean that the arrays are unchanged.
i32 setupparticipants(i32* unique) {
    FadeNow();
    for (;;) {
        i32 rows = buildparticipantsbox(unique);
        i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == ID_OK) return 1;
        if (id == ID_CANCEL) return 0;
        participantschoice(id, rows);
    }
}
