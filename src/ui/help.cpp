// The shortcut help screens, the end-of-game box, the hand-over notice and name cleaning.
#include "ui/help.h"

#include <cstdio>
#include <initializer_list>

#include "base/maths.h"
#include "base/platform.h"
#include "base/soundcues.h"
#include "base/switches.h"
#include "base/textutil.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "gui/view.h"
#include "mapview/seams.h"
#include "ui/centring.h"
#include "ui/seams.h"
#include "world/knownby.h"
#include "world/names.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/state.h"
#include "world/team.h"

namespace {

// Every line gets id 0, which helpscreen does not take as an answer. The text goes through "%s",
// so a percent sign in a line would be shown and not read as a format.
void lines(std::initializer_list<const char*> l) {
    for (const char* s : l) AddBoxItem(0, "%s", s);
}

// The first is asked for when the result box opens and again after the graphs or the map; the
// second on every way out of draw_victory.
constexpr i32 TUNE_VICTORY = 115, TUNE_AFTER = 124;

}  // namespace

void helpmainscreen() {
    lines({"r = Recruit", "y = End turn", "m = View messages", "n = Next commander", "j = Previous commander",
           "Space = Commander is done for this turn", "t = Transfer troops", "p = Use commander's special power",
           "F1 = Unit overview", "F2 = Player overview", "F3 = Class description",
           "F5 = View score graphs (if enabled)", "F9 = Misc menu", "F10 = Settings, save, quit",
           "v = View commander stats", "i = Trade administration", "s = Sentry commander",
           "o = Use location's special power", "b = Burn forest", "h = Hunt for slaves",
           "Home = Center map on starting citadel", "Tab = Hide map icons", "Page Up = Zoom in",
           "Page Down = Zoom out", "Arrow Keys = Scroll map", "qweadzxc = Move commander",
           "QWEADZXCS = Get info on adjacent square"});
}

void helptransferscreen() {
    lines({"a = Select/deselect all", "s = Select/deselect all slow units",
           "m = Select/deselect all of the type under the mouse pointer (same as double click)",
           "f = Select/deselect all fast units", "b = Select/deselect all units with battle afflictions",
           "w = Select/deselect all wounded units", "l = Deselect all landlubbers",
           "+/- = Select/deselect 10 units of the type under the mouse pointer", "Up / Down = Scroll screen",
           "Shift + mouse click = select a range of units", "Esc = Exit screen"});
}

void helpfightscreen() {
    lines({"left/right = scroll battlefield", "-/+ = scroll battle messages", "space = Pause battle",
           "z = Slow motion", "n = Normal speed", "f = Fast forward", "s = Speed up one notch (can be used repeatedly)",
           "q = Skip entire battle", "l = Hide/show battle log", "g = Hide/show grid", "t = Hide/show terrain"});
}

void helpmapeditorscreen() {
    lines({"space = Hide/show menu", "1,2,3 = Set size of pencil", "r = Recreate random world",
           "c = Create coastline", "v = Connect river parts", "t = Select terrain from a list", "n = Name square",
           "f = Toggle show flags", "F = remove all fancy terrains", "q = Quit map editor",
           "UHJK = Move entire map", "Right Click = Select terrain from map", "Left Click = Draw terrain",
           "Page Up = Zoom in", "Page Down = Zoom out", "Arrow Keys = Scroll map"});
}

i32 helpscreen(i32 screen) {
    startbackfade();
    i32 id = 0;
    // Any id but 1 leads round again with the box built from nothing. An unlisted screen number
    // adds no lines, which leaves the '?' line and Ok.
    while (id != 1) {
        ResetGUI();
        SetBoxTitle("Keyboard Shortcuts");
        AddBoxItem(0, "? = List keyboard shortcuts");
        switch (screen) {
            case 1: helpmainscreen(); break;
            case 2: helptransferscreen(); break;
            case 3: helpfightscreen(); break;
            case 4: helpmapeditorscreen(); break;
            default: break;
        }
        AddBoxSpace(5);
        AddBoxItem(1, "Ok");
        CreateBox(-1, -1);
        // Escape, '?' and key 13 share id 1 with the Ok item, so the key that opens this list from
        // the map also closes it.
        AddShortcut(1, ogl_esc);
        AddShortcut(1, '?');
        AddShortcut(1, 13);
        id = MainEvent(1, 0);
        handlestandardevents();
    }
    return id;
}

// The name must end in a zero byte, since the first loop walks to it before sanitizestring is
// given the limit of 48. The two loops replace one character by one, so they never lengthen the
// text: "A%b,c" turns into "A_b.c".
void sanitizename(char* name) {
    for (char* c = name; *c; c++)
        if (*c == '%') *c = '_';
    sanitizestring(name, 48);
    for (char* c = name; *c; c++)
        if (*c == ',') *c = '.';
}

// The name is that of activeplayer, so the hand-over must already have set it to the player who
// comes next.
void draw_nextcharacter() {
    SetMainEventMode(MODE_MENU);
    boxmsg("%s's turn", playername(activeplayer));
}

// The result line is made first and then delivered in one of three ways: as a message on a server,
// printed in text-only mode, or in a box that stays until Exit. A winner of 999 means that nobody
// is left, any negative number an unknown winner.
i32 draw_victory(i32 winner) {
    DeactivateTip();
    i32 team = -1, members = 1;
    // Only a number within both bounds may index cult. For the others members stays 1, which
    // passes over the team line. If teammembers gives 2 for team 4, the text is "Team 4 has won";
    // if it gives 1, the winner's own name is used.
    if (winner >= 0 && winner <= 20 && winner < MAXPLAYERS) {
        team = cult[winner].team;
        members = teammembers(team);
    }
    char text[500];
    if (winner == 999)
        snprintf(text, sizeof text, "Everyone was defeated");
    else if (members > 1)
        snprintf(text, sizeof text, "Team %d has won", team);
    else if (winner < 0)
        snprintf(text, sizeof text, "Unknown player has won");
    else if (winner <= 20 && winner < MAXPLAYERS && cult[winner].name[0])
        snprintf(text, sizeof text, "%s has won", cult[winner].name);
    else
        snprintf(text, sizeof text, "Player %d has won", winner);
    // Tested before text-only, so a server without a window sends the message and prints nothing.
    if (switch_server >= 1) {
        // No one sits at a dedicated server: the result goes to every reader's messages.
        hook_newmessage(-1, -2, -1, -1, 0, 0, "Game Over", text);
        return maybestarttune(TUNE_AFTER, 0);
    }
    if (switch_textonly) {  // no window: the result line is printed
        printf("%s\n", text);
        return maybestarttune(TUNE_AFTER, 0);
    }
    maybestarttune(TUNE_VICTORY, 0);
    for (;;) {
        ResetGUI();
        SetBoxTitle("Game Over");
        SetMinBoxWidth(200);
        AddBoxItem(0, "%s", text);
        AddBoxSpace(4);
        AddBoxItem(2, "View Score Graphs");
        AddBoxItem(3, "Reveal Map");
        AddBoxSpace(8);
        AddBoxItem(1, "Exit");
        CreateBox(-1, -1);
        AddShortcut(1, 'e');
        AddShortcut(1, 'q');
        const i32 id = MainEvent(1, MODE_ASH);
        handlestandardevents();
        if (id == 1) break;
        if (id == 2) viewgraphs(0);
        if (id == 3) {
            // Both stay 0 after the map is closed, so a caller cannot count on finding the former
            // player in them.
            activeplayer = mapviewplayer = 0;
            SetViewplane(0);
            revealmap(0, 0);
            viewmap("View Map");
        }
        if (id == 2 || id == 3) maybestarttune(TUNE_VICTORY, 0);
    }
    return maybestarttune(TUNE_AFTER, 0);
}
