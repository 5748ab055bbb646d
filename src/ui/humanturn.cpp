// The human player's turn: one loop of map frames, each building the command panel, the commander
// box, the commander list and the icon bar anew, then acting on what the frame returned.
#include "ui/humanturn.h"

#include <algorithm>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "base/maths.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/hittest.h"
#include "gui/instantmsg.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/particles.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "gui/view.h"
#include "mapview/groundpic.h"
#include "mapview/seams.h"
#include "mapview/squarestuff.h"
#include "ui/centring.h"
#include "ui/cycling.h"
#include "ui/filemenu.h"
#include "ui/help.h"
#include "ui/screens.h"
#include "ui/income.h"
#include "ui/menus.h"
#include "ui/overviews.h"
#include "ui/recruit.h"
#include "ui/seams.h"
#include "world/afterlife.h"
#include "world/army.h"
#include "world/armymove.h"
#include "world/attributes.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/commanders.h"
#include "world/followers.h"
#include "world/income.h"
#include "world/item.h"
#include "world/itemuse.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/rulehooks.h"
#include "world/seasons.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/worldrec.h"
#include "worldgen/planeknown.h"
#include "worldgen/planeshift.h"
#include "worldgen/portal.h"

namespace {

constexpr i32 MISC = 27;            // sprite file of the panel's icons
constexpr i32 MONSTERSPRITES = 33;  // sprite file of the monster figures
// A square's armyhere holds this while a battle is due there. stepmove and humanmultimove look for
// it after a move to tell that the group has run into an army.
constexpr u16 BATTLEDUE = 65535;
constexpr i32 FX_PLANESHIFT = 100, FX_SCRY = 55, FX_EATVILLAGE = 37, FX_SLAVEHUNT = 28, FX_USE1 = 23, FX_USE2 = 22;
constexpr u32 TF2_LIBRARY = 0x4 | 0x8;
constexpr i32 KEYPAD0 = 256;

// A wonder of the map, whose special power a commander there may use.
bool specialterrain(i32 t) { return validterrain(t) && (terrdata[static_cast<size_t>(t)].flags & TF_WONDER); }

// What one turn keeps between its passes.
struct turnstate {
    i32 p = -1;
    u32 start = 0;
    i32 autoselect = 0;  // ms until the next commander is selected automatically
    i32 hold = 0;        // 1: automatic selection stays with the active commander
    // 1 once a frame has ended with no mouse button down. It is cleared after a frame with one
    // down and by some commands that open screens, so that a button still held is not taken for a
    // fresh press.
    i32 buttonup = 0;
    i32 popuptime = 0;  // ms the timed square popup stays
    i32 popupx = -1, popupy = -1;
    i32 hovered = -1;
    i32 press = 0;  // 0 none or a drag, 1 short click, 2 long press
};

bool onmap(i32 x, i32 y) { return x >= 0 && y >= 0 && x < worldxsize && y < worldysize; }
bool seennow(i32 p, i32 x, i32 y) { return onmap(x, y) && square[x][y].knownby[p] > 1; }
bool beaten(i32 p) { return controller[p] == -3; }

// With the marked square at -1, the next click on any map square differs from it and so counts as
// a first click in pathclick.
void clearpreview() {
    movesquarex = movesquarey = -1;
    humanwaylen = 0;
}

void deselect() {
    activecommander = activesquarex = activesquarey = activegroup = -1;
    clearpreview();
}

// A commander of p standing for the army on the active square in the commander list.
bool listed(i32 p, i32 c) {
    const i32 u = com2unit(c);
    return u >= 0 && unitowner(u) == p && gethp(u) > 0 && getfollowing(u) < 0 && getxpos(u) == activesquarex &&
           getypos(u) == activesquarey && !isstupid(u);
}

// Ends the line of items being built (an item takes the new-line flag set when it is added) and
// turns new lines on.
void endline() {
    boxnewline = 1;
    AddBoxHSpace(0);
}

// Adds a button followed by the tablet interface's space.
void panelbutton(i32 id, const char* text, const char* tip, bool space = true) {
    AddBoxItem(id, "%s", text);
    if (tip) AddBoxPopup("%s", tip);
    if (space) TabletSpace();
}

// Returns the height of the window made, which the turn loop needs to place the commander box
// above it. When CreateBox gives no window, the height counts as 100.
f32 commandpanel(i32 p, f32 x, f32 ytop, f32 w) {
    SetBoxWidth(w);
    AddBoxMode(BOX_LEFTALIGN);
    boxnewline = 0;
    AddBoxItem(0, "%s", cult[p].name);
    AddBoxTab(85 * global_zoomfactor);
    AddBoxSprite40(0, MISC, 39 + season, 4);
    AddBoxPopup("%s", seasonname());
    endline();
    AddBoxSpace(4);
    const i32 cells = printincomeicons(p, 1);
    // Extra room between the buttons in pad mode: at zoom 3 it is (3 - 1) * 2.5 = 5, at zoom 1.5
    // it is 1.25 cut to 1, and below zoom 1 it is held at 0. With more than four income cells it
    // is dropped.
    tabletspace = cells > 4 || !switch_padmode ? 0 : IMAX(0, static_cast<i32>((global_zoomfactor - 1) * 2.5f));
    AddBoxSpace(4);
    if (!beaten(p)) {
        panelbutton(1, "Next Commander", "(n) Goto the next commander with action points left");
        panelbutton(2, "Recruit Units", "(r) Recruit new units");
        panelbutton(14, "Trade Admin", "(i) Have your towns buy or sell resources");
    }
    panelbutton(13, "Messages", "(m) View your messages again");
    panelbutton(7, "End Turn", "(y) Goto next month", false);
    thinborder();
    const i32 win = CreateBox(x, ytop);
    thickborder();
    return win >= 0 ? window[win].h : 100;
}

// Bumped by the turn loop after every frame in which the world may have changed: a command, a
// button, a key or a network game. What the panels learn from scans of the unit array (the active
// commander's buttons, the listed armies' action points and sizes) is kept while it stays.
u32 changes = 1;
void worldmaychange() {
    if (++changes == 0) changes = 1;  // 0 stays the mark of nothing kept
}

// Which of the commander box's buttons the active commander has, most of them asked of his whole
// army; kept for the same commander on the same square while nothing changed.
struct boxchoices {
    // Starts at 0, a value the change counter does not take, so the first call of choices fills
    // the entry.
    u32 gen = 0;
    i32 c = -1, u = -1, x = -1, y = -1, terr = -1;
    bool ritual, burn, destroy, enter, planeshift, passup, passdown, tunnelup, tunneldown, notunnel;
    bool scry, eat, slaves, library, special, used;
    i32 uses[8], nuses;
};
boxchoices boxcache;

// Refills the cache unless the change counter, commander, unit, square and terrain are those of
// the last call. The active commander must have a unit, since unit[u] is read without a test; the
// turn loop drops a commander without one before it builds the box.
const boxchoices& choices() {
    const i32 c = activecommander, u = com2unit(c), sx = activesquarex, sy = activesquarey;
    boxchoices& b = boxcache;
    if (b.gen == changes && b.c == c && b.u == u && b.x == sx && b.y == sy && b.terr == activeterr) return b;
    b.gen = changes;
    b.c = c, b.u = u, b.x = sx, b.y = sy, b.terr = activeterr;
    const tunnelscope once;  // the three tunnel tests share one scan of the army
    // False off the map and where getarmyhere answers -1. It withholds the gateway and plane shift
    // buttons, while the tunnel and passwall buttons do not depend on it.
    const bool nobattle = onmap(sx, sy) && getarmyhere(sx, sy) != -1;
    b.ritual = worldhook.ritualpower && worldhook.ritualpower(c) > 0;
    b.burn = uicommand.canburnforest && uicommand.canburnforest(c) > 0;
    b.destroy = onmap(sx, sy) && candestroyportal(sx, sy) > 0 && nobattle;
    b.enter = onmap(sx, sy) && square[sx][sy].portal > 0 && nobattle;
    b.planeshift = getcomfx(c, FX_PLANESHIFT, 1) > 0 && nobattle;
    b.passup = canpasswall(c, 1);
    b.passdown = canpasswall(c, -1);
    b.tunnelup = cantunnel(c, 1);
    b.tunneldown = cantunnel(c, -1);
    // Only an army that can tunnel, but not downwards here, gets the grey line; an army without
    // the power sees nothing.
    b.notunnel = !b.tunneldown && armycantunnel(c) > 0;
    b.scry = getcomfx(c, FX_SCRY, 1) > 0;
    b.eat = getcomarmyfx(c, FX_EATVILLAGE, 0, 0) > 0;
    b.slaves = getcomfx(c, FX_SLAVEHUNT, 1) > 0;
    b.library = uicommand.magicpath && uicommand.magicpath(u) > 0 && activeterr >= 0 &&
                (terrdata[static_cast<size_t>(activeterr)].flags2 & TF2_LIBRARY);
    b.special = activeterr >= 0 && specialterrain(activeterr);
    b.used = b.special && (square[sx][sy].spec & SPEC_USED);
    b.nuses = 0;
    for (i32 i = 0; i < 8; i++) {
        const i32 it = unit[u].items[i];
        if (it > 0 && (getitemfx(it, FX_USE1) > 0 || getitemfx(it, FX_USE2) > 0)) b.uses[b.nuses++] = it;
    }
    return b;
}

// Draws what choices found; the ids are those that generalcommand and powercommand carry out.
// Leaving out a button does not disable its command, for bindshortcuts binds keys such as 'b', 'l'
// and 'h' regardless, so the conditions have to be tested again when the command runs.
void commanderbox(f32 x, f32 y) {
    const i32 c = activecommander;
    const boxchoices& b = choices();
    AddBoxMode(BOX_LEFTALIGN);
    panelbutton(15, "Sentry",
                "(s) Put commander in sentry mode. This will make him inactive until you select him manually.");
    if (!isnocom(c)) panelbutton(4, "Transfer Units", "(t) Select which troops the active commander should lead.");
    if (b.ritual) panelbutton(5, "Use Special Power", "(p) Use a special power the active commander possesses.");
    if (b.burn) panelbutton(38, "Burn Forest", "(b) Have the commander or his troops burn down the forest.", false);
    if (b.destroy) panelbutton(90, "Destroy Gateway", "Destroy the gateway, making it permanently unusable.", false);
    if (b.enter)
        panelbutton(91, "Enter Gateway",
                    "Go through the gateway, this can also be done by clicking on the destination square on the map.",
                    false);
    if (b.planeshift)
        panelbutton(39, "Plane Shift",
                    "(l) Transport commander and followers with the plane shift ability to another plane.", false);
    if (b.passup)
        panelbutton(77, "Pass Through Earth Upwards", "Go upwards. Units need the passwall ability to follow.", false);
    if (b.passdown)
        panelbutton(78, "Pass Through Earth Downwards", "Go downwards. Units need the passwall ability to follow.",
                    false);
    if (b.tunnelup) panelbutton(92, "Tunnel Upwards", "Go upwards. Units need the passwall ability to follow.", false);
    if (b.tunneldown)
        panelbutton(93, "Tunnel Downwards", "Go downwards. Units need the passwall ability to follow.", false);
    else if (b.notunnel) {
        AddBoxItemCol(0, 0.5f, 0.5f, 0.5f, 1, "Tunnel Downwards");
        AddBoxPopup("Not possible to tunnel downwards here.");
    }
    if (b.scry) panelbutton(44, "Scry", "Scry to see a place anywhere in the world.", false);
    if (b.eat) panelbutton(43, "Eat Village", "Eat villagers to restore the commander.", false);
    if (b.slaves)
        panelbutton(40, "Hunt for Slaves", "(h) Have the commander catch and train slaves for his army.", false);
    if (b.library) panelbutton(41, "Visit Library", nullptr, false);
    if (b.special) {
        if (b.used)
            panelbutton(16, "Deactivate Special Location", "Deactivate the special power of this location.", false);
        else
            panelbutton(16, "Activate Special Location", "Use the special power of this location.", false);
    }
    // The item number travels in the id: item 57 becomes 10057, and powercommand takes the 10000
    // off again. Numbers must stay below 10000 to keep within its range.
    for (i32 i = 0; i < b.nuses; i++)
        AddBoxItem(10000 + b.uses[i], "Use %s", item[static_cast<size_t>(b.uses[i])].name);
    thinborder();
    CreateBox(x, y);
    thickborder();
}

// A listed commander's army: its least action points left and the units he commands.
struct armycount {
    u32 gen = 0;
    i32 u = -1, ap = 0, units = 0;
};
armycount armycounts[MAXCOMMANDERS];

const armycount& counted(i32 c) {
    armycount& a = armycounts[c];
    const i32 u = com2unit(c);
    // Both scans run only when the counter has moved on or the commander number stands for another
    // unit, so nobody has to clear the table when an army changes.
    if (a.gen != changes || a.u != u) a = {changes, u, getapleftwithunits(c), countcomunits(c)};
    return a;
}

void commanderlist(i32 p, f32 ytop) {
    SetBoxWidth(150);
    AddBoxMode(BOX_LEFTALIGN);
    for (i32 c = 0; c <= lastcom(); c++) {
        if (!listed(p, c)) continue;
        const i32 u = com2unit(c);
        const i32 id = 20000 + c;
        const bool insane = (unit[u].aff & AFF_INSANEFIT) != 0;
        AddBoxSpace(1);
        boxnewline = 0;
        // The first match sets the row's colour. The active group therefore hides every other
        // state except insanity, which turns its white to red; then come sentry (group -2), a
        // repeated ritual, insanity alone and last the plain grey.
        if (com[c].group == activegroup)
            insane ? SetBoxBG(id, 0.5f, 0, 0, 1) : SetBoxBG(id, 1, 1, 1, 1);
        else if (com[c].group == -2)
            SetBoxBG(id, 0, 0, 0, 0.5f);
        else if (com[c].repritual != 0)
            SetBoxBG(id, 0, 0.3f, 0.3f, 0.5f);
        else if (insane)
            SetBoxBG(id, 0.5f, 0, 0, 0.5f);
        else
            SetBoxBG(id, 0.5f, 0.5f, 0.5f, 0.5f);
        AddBoxTab(40);
        if (c == activecommander)
            AddBoxItemCol(id, 0, 0, 0, 1, "%s", comname(c));
        else
            AddBoxItem(id, "%s", comname(c));
        endline();
        boxnewline = 0;
        AddBoxTab(10);
        AddBoxNoClip();
        const i32 m = getmnr(u);
        bug2(m > 2499, "rhp, bad m");
        AddBoxSprite30(id, MONSTERSPRITES, m >= 0 ? mondata[m].spr : 0, 4);
        AddBoxRestoreClip();
        const armycount& a = counted(c);
        const i32 maxap = getmaxap(u), left = IMAX(0, getapleft(c)), army = IMAX(0, a.ap);
        // Points the commander still has but his army lacks. The last d icons get picture 11,
        // spent points 13, the others 12: with maxap 4, one point used, 3 left and an army down to
        // 1, d is 2 and the icons run 13, 12, 11, 11.
        const i32 d = left - army;
        for (i32 i = 0; i < maxap && i < 12; i++) {
            AddBoxTab(40 + 10 * static_cast<f32>(i));
            AddBoxSprite40(id, MISC, d >= maxap - i ? 11 : i < unit[u].apused ? 13 : 12, 4);
            AddBoxPopup("Action Points left: %d", getapleft(c));
        }
        if (isnocom(c)) {
            AddBoxTab(90);
            AddBoxSprite40(id, MISC, 51, 4);
            AddBoxPopup("%s cannot command units", comname(c));
        } else if (const i32 n = a.units; n > 0) {
            AddBoxTab(90);
            AddBoxSprite40(id, MISC, 14, 4);
            AddBoxPopup("%s is commanding %d units", comname(c), n);
        }
        endline();
        SetBoxBG(0, 0, 0, 0, 0);
        AddBoxSpace(1);
    }
    thinborder();
    CreateBox(50, ytop);
    thickborder();
}

void iconbar(i32 p, f32 ytop) {
    boxnewline = 0;
    AddBoxMode(BOX_LEFTALIGN);
    SetBoxSize(1.5f);
    AddBoxSprite40(48, MISC, 27, 4);
    AddBoxPopup("Unit Overview (F1)");
    AddBoxSprite40(47, MISC, 28, 4);
    AddBoxPopup("Player Overview (F2)");
    if (world.scoregraphs == 0) {
        AddBoxSprite40Col(73, MISC, 29, 4, 0.5f, 0.5f, 0.5f, 1);
        AddBoxPopup("Scoregraphs (disabled)");
    } else
        AddBoxSprite40(73, MISC, 29, 4);
    AddBoxSprite40(6, MISC, 30, 4);
    AddBoxPopup("Menu (F10)");
    AddBoxHSpace(20);
    // Plane k is bound to id 1000 + k, which rangecommand turns back into a plane. A plane the
    // player does not know gets id 0 and a dark picture, so it cannot be chosen here.
    for (i32 k = 0; k < VIEWPLANES; k++) {
        if (k == viewplane) {
            AddBoxSprite40(1000 + k, MISC, 99 + k, 4);
            AddBoxPopup("%s (currently viewing this plane)", plane[k].name);
        } else if (planeknownby(p, k) > 0) {
            AddBoxSprite40(1000 + k, MISC, 89 + k, 4);
            AddBoxPopup("%s (select to view this plane)", plane[k].name);
        } else {
            AddBoxSprite40Col(0, MISC, 89 + k, 4, 0.3f, 0.3f, 0.3f, 1);
            AddBoxPopup("Unknown plane (cannot view this plane)");
        }
    }
    endline();
    thinborder();
    CreateBox(-1, ytop);
    thickborder();
}

void bindshortcuts() {
    struct binding {
        i32 id;
        i32 key;
    };
    static const binding keys[] = {
        {1, 'n'},  {2, 'r'},  {4, 't'},  {5, 'p'},  {7, 'y'},  {9, 'v'},  {13, 'm'}, {14, 'i'}, {15, 's'},
        {16, 'o'}, {17, ' '}, {30, 'q'}, {30, '7'}, {31, 'w'}, {31, '8'}, {32, 'e'}, {32, '9'}, {33, 'a'},
        {33, '4'}, {34, 'd'}, {34, '6'}, {35, 'z'}, {35, '1'}, {36, 'x'}, {36, '2'}, {37, 'c'}, {37, '3'},
    };
    AddShortcut(1, 'n');
    for (const binding& b : keys) {
        if (b.id == 7) {  // the menu keys come between p and y
            AddShortcut(6, ogl_f10);
            AddShortcut(6, ogl_f11);
            AddShortcut(6, ogl_f12);
        }
        AddShortcut(b.id, b.key);
    }
    // The key pad's digits, key codes 256 + digit: 7 8 9 4 6 1 2 3 for ids 30 .. 37.
    static const i32 pad[] = {7, 8, 9, 4, 6, 1, 2, 3};
    for (i32 i = 0; i < 8; i++) AddShortcut(30 + i, KEYPAD0 + pad[i]);
    // The letter order must match the dx and dy tables in dispatch: 'E' is index 2, so id 82,
    // which reads dx 1 and dy -1. The ninth, 'S', is the commander's own square.
    const char peeks[] = "QWEADZXCS";
    for (i32 i = 0; i < 9; i++) AddShortcut(80 + i, peeks[i]);
    const char ctrl[] = "qweadzxcs";
    for (i32 i = 0; i < 9; i++) AddCtrlShortcut(80 + i, ctrl[i]);
    AddShortcut(38, 'b');
    AddShortcut(39, 'l');
    AddShortcut(40, 'h');
    AddShortcut(45, ogl_home);
    AddShortcut(46, '?');
    AddShortcut(47, ogl_f2);
    AddShortcut(48, ogl_f1);
    AddShortcut(49, ogl_f9);
    AddShortcut(49, ogl_menu);
    AddShortcut(71, ogl_f3);
    AddShortcut(72, ogl_f4);
    AddShortcut(73, ogl_f5);
    AddShortcut(74, ogl_f6);
    AddShortcut(75, 'B');
    AddShortcut(76, 'j');
}

void withbackdrop(void (*f)(i32, i32), i32 a, i32 b) {
    startbackfade();
    f(a, b);
    resetbackfade();
}

void stats(i32 c, i32 p) {
    if (c >= 0) withbackdrop(showstats, com2unit(c), p);
}

bool shiftorctrl() { return key[ogl_lshift] || key[ogl_rshift] || key[ogl_lctrl] || key[ogl_rctrl]; }

// A left click on row c of the commander list: select him, or with Shift or Ctrl put him into or
// out of the active group.
void listclick(i32 c) {
    bug2(c > 4999, "rhp: fel68");
    // Without a modifier, or with nobody active, he becomes the active commander. If he was on
    // sentry he first gets a group of his own, since -2 is shared by all on sentry and would make
    // them move together as the active group.
    if (!shiftorctrl() || activecommander < 0) {
        activecommander = c;
        if (com[c].group == -2) com[c].group = getemptycomgroup();
        activegroup = com[c].group;
    } else if (com[c].group == activegroup) {
        // Already in the active group: he leaves it for an unused group, and the active commander
        // stays selected.
        com[c].group = getemptycomgroup();
    } else {
        activegroup = com[activecommander].group;
        activecommander = c;
        com[c].group = activegroup;
    }
    if (activecommander >= 0) com[activecommander].repritual = 0, com[activecommander].replevel = 0;
}

// A selection on the map: a fresh right press, or a long left press (which never deselects).
void mapselect(turnstate& t, i32 x, i32 y) {
    const i32 p = t.p;
    const bool longleft = t.press == 2;
    if (seennow(p, x, y) && getsquareowner(x, y) == p && isacitadel(p, x, y) && longrightpress()) {
        showshopscreen(p, x, y);
        return;
    }
    if (x == activesquarex && y == activesquarey) {
        if (armyhere[x][y] != 0 && canseearmy(p, x, y) > 0 && seennow(p, x, y)) viewarmy(p, x, y, 0);
        return;
    }
    if (square[x][y].knownby[p] == 0) {
        if (!longleft) deselect();
        return;
    }
    const i32 c = getcommander(activeplayer, x, y, 0, 0, 0);
    Dbg_printf("getcom %d,%d = %d\n", x, y, c);
    if (c >= 0 && comowner(c) == p) {
        activesquarex = x, activesquarey = y;
        activecommander = c;
        activegroup = com[c].group;
        com[c].repritual = 0;
        com[c].replevel = 0;
        clearpreview();
        // Keeps autoselection from starting its clock for this commander until stepmove clears the
        // flag.
        t.hold = 1;
    } else if (getcommander(activeplayer, x, y, 1, 0, 1) >= 0) {
        activesquarex = x, activesquarey = y;
        activecommander = activegroup = -1;
    } else if (armyhere[x][y] != 0 && canseearmy(p, x, y) > 0 && seennow(p, x, y)) {
        viewarmy(p, x, y, 0);
    } else if (!longleft) {
        deselect();
    }
}

// One step of the active group by a key, a click in one-click mode or a gateway.
void stepmove(turnstate& t, i32 id) {
    const i32 p = t.p, c = activecommander, u = com2unit(c);
    bug2(u < 0, "no u");
    const i32 ux = getxpos(u), uy = getypos(u);
    const bool click = id == 0;
    i32 x = click ? me_worldx : ux, y = click ? me_worldy : uy;
    if (id == 30 || id == 31 || id == 32) y--;
    if (id == 35 || id == 36 || id == 37) y++;
    if (id == 30 || id == 33 || id == 35) x--;
    if (id == 32 || id == 34 || id == 37) x++;
    if (id == 91 && ux >= 0 && square[ux][uy].portal > 0) {
        const i32 n = square[ux][uy].portal;
        findportal(n, &x, &y, ux, uy);
        if (x < 0) {
            Dbg_printf("failed to find portal %d\n", n);
            x = ux, y = uy;
        }
        Dbg_printf("enter portal %d: %d,%d -> %d,%d\n", n, ux, uy, x, y);
    }
    x = IMAX(0, IMIN(worldxsize - 1, x));
    y = IMAX(0, IMIN(worldysize - 1, y));
    // Must be read before groupmove, as afterwards the group itself may stand there; the ambush
    // test below needs to know whether the army was visible beforehand.
    const i32 seen = canseearmy(p, x, y);
    const i32 r = groupmove(activegroup, x, y);
    if (worldhook.clearmiucache) worldhook.clearmiucache();
    // The commander may have no unit left after the move; then the active square keeps its old
    // value.
    if (const i32 nu = com2unit(c); nu >= 0) activesquarex = getxpos(nu), activesquarey = getypos(nu);
    maybecenterview(c);
    Dbg_printf("  move returned %d\n", r);
    switch (r) {
        case MOVE_INSANEFIT:
            bulletin2(1000, "The commander is insane and doesn't want to move.");
            break;
        case MOVE_MAYNOTMOVE:
            bulletin2(1000, "The commander is engaged in combat");
            break;
        case MOVE_MAYNOTENTER:
            bulletin2(1000, "Cannot enter that square");
            break;
        case MOVE_STATIONARY:
            bulletin2(1000, "The commander is immobile");
            break;
        default:
            break;
    }
    if (r >= 0) {
        if (armyhere[x][y] == BATTLEDUE && !seen) {
            // Marked changed too, so that the turn result carries the ambush by itself.
            square[x][y].spec |= SPEC_AMBUSH | SPEC_ALTERED;
            if (worldhook.sendalteredsquaretoserver) worldhook.sendalteredsquaretoserver(p, x, y);
            instantmsg(4, "Ambushed!");
        }
        clearcachedinc();
    }
    t.hold = 0;
}

// The first and the second click of two-click mode.
void pathclick(turnstate& t, i32 x, i32 y) {
    const i32 c = activecommander;
    if (!onmap(x, y) || square[x][y].knownby[t.p] == 0) {
        clearpreview();
        return;
    }
    // A square other than the marked one is a first click: it is remembered and the way to it
    // laid. The same square again falls through to the walk, which uses the way laid by the first
    // click.
    if (x != movesquarex || y != movesquarey) {
        movesquarex = x, movesquarey = y;
        if (switch_padmode) t.popupx = x, t.popupy = y, t.popuptime = 5000;
        if (com2unit(c) >= 0) setuphumanway(c, x, y);
        return;
    }
    Dbg_printf("Move to %d,%d\n", x, y);
    humanmultimove(c, movesquarex, movesquarey);
    clearpreview();
    maybecenterview(c);
}

void planeshift(i32 c) {
    const i32 u = com2unit(c);
    // Repeats the conditions of the button, since 'l' is bound even when the button is not shown.
    if (u < 0 || getcomfx(c, FX_PLANESHIFT, 1) <= 0 || getarmyhere(getxpos(u), getypos(u)) == -1) return;
    // An effect value of 2 leads to plane 2, any other to plane 3, and a commander already there
    // goes to plane 0. With value 2 he goes from plane 0 to 2 and from 2 back to 0.
    const i32 target = getcomfx(c, FX_PLANESHIFT, 0) == 2 ? 2 : 3;
    planeshiftcom(c, unit2plane(u) == target ? 0 : target, FX_PLANESHIFT, 0, 0, 0, 0);
    usecomap(c, 1, 1);
    maybecenterview(c);
}

void magiccommand(i32 id, i32 c) {
    if (uicommand.command) uicommand.command(id, c);
}

// Group A: returns true when it claimed id; *endturn is set by End Turn.
bool generalcommand(turnstate& t, i32 id, bool* endturn) {
    const i32 p = t.p, c = activecommander;
    switch (id) {
        case 5:
            if (c >= 0) {
                t.buttonup = 0;
                magiccommand(5, c);
                flushcomunitcache(c);
            }
            return true;
        case 6:
            filemenu();
            return true;
        case 9:
            stats(c, p);
            return true;
        case 1:
        case 76:
            // A commander whose army has no points left is marked done before the step, so that
            // the cycling does not come back to him; with points left he stays ready.
            if (c >= 0 && getapleftwithunits(c) <= 0) donecommander(c);
            id == 1 ? nextcommander() : previouscommander();
            t.autoselect = 0;
            return true;
        case 2:
            if (beaten(p)) return false;
            showshopscreen(p, -1, -1);
            return true;
        case 4:
            if (c >= 0 && !isnocom(c)) changefollowers(c);
            return true;
        case 7:
            *endturn = true;
            return true;
        case 13:
            t.buttonup = 0;
            startbackfade();
            showmessages(p);
            resetbackfade();
            return true;
        case 14:
            if (beaten(p)) return false;
            tradeadminscreen(p);
            return true;
        case 15:
            if (activegroup >= 0) {
                const i32 g = activegroup;
                // The whole active group goes on sentry, not just the active commander: a group of
                // three leaves three commanders at -2, and their old group number is not kept.
                for (i32 k = 0; k <= lastcom(); k++)
                    if (com[k].unr >= 0 && comowner(k) == p && com[k].group == g) com[k].group = -2;
                nextcommander();
            }
            return true;
        case 16:
            if (c < 0) return false;
            if (uicommand.command) uicommand.command(16, c);
            return true;
        case 17:
            t.autoselect = 0;
            donecommander(c);
            nextcommander();
            return true;
        default:
            return false;
    }
}

// Group B: the ranges.
bool rangecommand(turnstate& t, i32 id) {
    const i32 p = t.p;
    if (id >= 50 && id <= 69) {
        showincomedetails(p, id - 50);
    } else if (id >= 100 && id <= 999) {
        resolvecomshortcut(activecommander, id);
    } else if (id >= 1000 && id <= 1099) {
        SetViewplane(id - 1000);
    } else if (id >= -39999 && id <= -20000) {
        // The negative range is a commander row with its sign turned: -20005 is commander 5, whose
        // stats are shown. The positive range does the same for a long press and selects him
        // otherwise.
        withbackdrop(showstats, com2unit(-id - 20000), p);
    } else if (id >= 20000 && id <= 39999) {
        if (t.press == 2)
            withbackdrop(showstats, com2unit(id - 20000), p);
        else
            listclick(id - 20000);
    } else {
        return false;
    }
    return true;
}

// Group C: views and lists.
bool viewcommand(turnstate& t, i32 id) {
    const i32 p = t.p;
    switch (id) {
        case 45:
            centerview(citadelx[p], citadely[p]);
            return true;
        case 46:
            helpscreen(1);
            return true;
        case 47:
            playeroverview(p);
            return true;
        case 48:
            unitoverview(p);
            return true;
        case 49:
            miscmenu(p);
            return true;
        case 71:
            showclassdescr(playerclass[p]);
            return true;
        case 72:
            if (world.descr[0]) boxmsgtext("Map Info", "%s", world.descr);
            return true;
        case 73:
            if (world.scoregraphs) viewgraphs(0);
            return true;
        case 74:
            magiccommand(74, -1);
            return true;
        default:
            return false;
    }
}

// Group E: the active commander's powers.
bool powercommand(turnstate& t, i32 id) {
    const i32 c = activecommander, p = t.p;
    switch (id) {
        case 38:
        case 75:
        case 40:
        case 43:
        case 44:
        case 81:
            if (id == 44) t.buttonup = 0;
            magiccommand(id, c);
            return true;
        case 41:
            magiccommand(41, c);
            return true;
        case 39:
            planeshift(c);
            return true;
        case 77:
        case 78:
            passwallcom(c, id == 77 ? 1 : -1);
            maybecenterview(c);
            return true;
        case 92:
        case 93:
            tunnelcom(c, id == 92 ? 1 : -1);
            maybecenterview(c);
            return true;
        case 90:
            if (candestroyportal(activesquarex, activesquarey)) destroyportal(p, activesquarex, activesquarey, 1);
            return true;
        default:
            break;
    }
    if (id >= 10000 && id <= 19999) {
        const i32 u = com2unit(c);
        if (usefulmagicitem(u, id - 10000) > 0)
            usemagicitem(u, id - 10000);
        else
            boxmsg("Cannot use that magic item");
        return true;
    }
    return false;
}

// Returns true when the turn ends.
bool dispatch(turnstate& t, i32 id) {
    bool endturn = false;
    if (generalcommand(t, id, &endturn)) return endturn;
    if (rangecommand(t, id)) return false;
    const i32 x = me_worldx, y = me_worldy;
    if (onmap(x, y)) {
        // Shift with the right button only looks at an army; returning even when none is visible
        // keeps the click from changing the selection.
        if (key[ogl_lshift] && mousekey == 2) {
            if (canseearmy(t.p, x, y) > 0 && seennow(t.p, x, y)) viewarmy(t.p, x, y, 0);
            return false;
        }
        // buttonup makes a right press count once, however many frames the button is held. A long
        // left press does the same job.
        if ((mousekey == 2 && t.buttonup) || t.press == 2) {
            mapselect(t, x, y);
            return false;
        }
    }
    if (viewcommand(t, id)) return false;
    if (activecommander < 0) {
        if (t.press == 1 && switch_twoclickmove > 0 && onmap(x, y) && (x != movesquarex || y != movesquarey)) {
            movesquarex = x, movesquarey = y;
            humanwaylen = 0;
            if (switch_padmode) t.popupx = x, t.popupy = y, t.popuptime = 5000;
        }
        return false;
    }
    if (powercommand(t, id)) return false;
    // Two-click mode takes the short clicks. The gateway button is let through to stepmove, as its
    // target is not the square under the mouse.
    if (t.press == 1 && switch_twoclickmove > 0 && id != 91) {
        pathclick(t, x, y);
        return false;
    }
    // A click must come with id 0, so that pressing a button of the screen does not also march the
    // group to the square behind it.
    if ((id >= 30 && id <= 37) || id == 91 || (t.press == 1 && onmap(x, y) && id == 0)) {
        stepmove(t, id >= 30 ? id : 0);
        return false;
    }
    if (id >= 80 && id <= 88) {
        static const i32 dx[] = {-1, 0, 1, -1, 1, -1, 0, 1, 0}, dy[] = {-1, -1, -1, 0, 0, 1, 1, 1, 0};
        const i32 u = com2unit(activecommander);
        bug2(u < 0, "no u");
        t.popupx = getxpos(u) + dx[id - 80];
        t.popupy = getypos(u) + dy[id - 80];
        t.popuptime = 2500;
    }
    return false;
}

// The clock starts when the active commander has no points of his own left, then runs down by the
// length of each frame: 1000 ms at 50 ms a frame is 20 passes. Once running it goes on even if the
// conditions that started it no longer hold; the next, previous and done commands stop it by
// setting it to 0.
void autoselection(turnstate& t) {
    if (global_autoselcom >= 2 && !t.hold && activecommander >= 0) {
        if (t.autoselect <= 0) {
            if (getapleft(activecommander) > 0) return;
            t.autoselect = 1000;
            clearpreview();
        }
    } else if (t.autoselect <= 0) {
        return;
    }
    t.autoselect -= mainevent_dt;
    if (t.autoselect <= 0) {
        nextcommander();
        // With no ready commander left, one whom the player then picks by hand is not taken away
        // from him until he has made a step.
        if (activecommander < 0) t.hold = 1;
    }
}

void squarepopup(turnstate& t) {
    if (t.popuptime > 0) {
        createterrainpopup(t.p, t.popupx, t.popupy);
        t.popuptime -= mainevent_dt;
    } else if ((t.hovered == -1 || t.hovered == 0 || mousesy < static_cast<f32>(gui_yres) / 4) && !switch_padmode) {
        createterrainpopup(t.p, me_worldx, me_worldy);
    }
}

void endturn(i32 p) {
    activecommander = -1;
    if (!switch_fastexit) opengl_quitdisabled = 1;
    activesquarex = activesquarey = view_byplayer = -1;
    cult[p].zoom = viewzoom;
    humanwaylen = 0;
}

// The least frame length of the idle map screen, once no input has come for a while; 0 for the
// full rate, which a move being shown keeps. Flames and sparks show at twenty frames a second.
// Otherwise the map's motion is slow: the trees' sway (a pixel or two a second), the smoke rising
// and fading, and the active commander's blink; four frames a second show it, on a grid that falls
// just after the blink's edges (hidden for the first 500 ms of every 1.5 s). Input wakes the rest
// at once.
i32 idleframetime() {
    if (view_destx >= 0) return 0;
    i32 rest = 250;
    for (i32 i = 0; i <= highestparticle2d; i++)
        if (particle2d[i].type != -1 && !(particle2d[i].type & PART_SMOKE)) {
            rest = 50;
            break;
        }
    if (activecommander >= 0) {
        const i32 m = static_cast<i32>(Timer() % 1500);
        // Time to the next edge of the blink plus 1 ms: at m = 400 the edge at 500 gives 101, at m
        // = 1400 the edge at 1500 gives 101 too, and at m = 600 the 901 loses to the 250 already
        // set.
        rest = std::min(rest, (m < 500 ? 500 - m : 1500 - m) + 1);
    }
    return rest;
}

}  // namespace

// Sets up the turn, then loops: build the panels, wait for one frame, read the press, act. As the
// panels are made from scratch every pass, a command need only change the state for the next pass
// to show it. The loop ends on End Turn or when the benchmark's time is up; p must lie in 0 to 20.
void runhumanplayer(i32 p) {
    bug2(p < 0 || p > 20, "rhp: bad p");
    // Without a window nobody can give orders: the turn passes untouched, and nothing of the map
    // screen (selection, view, ground picture) is made.
    if (switch_textonly || !ogl_sdlinited) return;
    Dbg_printf("runhumanplayer %d, cont %d (Time %d)\n", p, controller[p], static_cast<i32>(Timer()));
    bugcheck("rhp", dbglevel);
    activesquarex = activesquarey = activecommander = -1;
    clearpreview();
    clearcachedinc();
    view_byplayer = mapviewplayer = p;
    if (worldhook.clearmiucache) worldhook.clearmiucache();
    flushcomunitcache(-1);
    validateground(viewplane);
    // Selection comes before the view: nextcommander centres on the commander it finds, and only
    // when nobody is active does the view go to the citadel.
    if (global_autoselcom >= 1) nextcommander();
    if (activecommander < 0) centerview(citadelx[p], citadely[p]);
    if (countmessages(p) > 0) showmessages(p);
    if (cult[p].zoom >= 10.0f) viewzoom = cult[p].zoom;
    turnstate t;
    t.p = p;
    t.start = Timer();
    worldmaychange();
    i32 lastmousekey = 0;
    for (;;) {
        ResetGUI();
        // Cleared every pass and then set only from an active commander with a unit, so the
        // location buttons cannot stem from a former square.
        activeterr = -1;
        const f32 w = global_zoomfactor * 100, ytop = static_cast<f32>(gui_yres - 25);
        autoselection(t);
        if (activecommander >= 0) {
            const i32 u = com2unit(activecommander);
            if (u >= 0) {
                // Read anew every pass, since a command or a network event may have moved the
                // commander or left him without a unit. In that case he is deselected here, before
                // a panel uses him.
                activesquarex = getxpos(u), activesquarey = getypos(u);
                activeterr = square[activesquarex][activesquarey].tnr;
            } else {
                activecommander = -1;
            }
        }
        squarepopup(t);
        i32 here = 0;
        if (activesquarex >= 0)
            for (i32 c = 0; c <= lastcom(); c++)
                if (listed(p, c)) here++;
        const f32 x = static_cast<f32>(gui_xres) - 115 - 35 * global_zoomfactor;
        const f32 h = commandpanel(p, x, ytop, w);
        // Stacked over the command panel: with gui_yres 800, ytop is 775, and a panel 300 high
        // puts the box at 775 - 300 - 35 = 440.
        if (activecommander >= 0) commanderbox(x, ytop - h - 35);
        if (here > 0) commanderlist(p, ytop);
        iconbar(p, ytop);
        bindshortcuts();
        addcomshortcuts(activecommander);
        // The slow idle rate holds for this one call and is taken back right after it, so that it
        // does not carry over to screens a command opens.
        mainevent_restframetime = idleframetime();
        const i32 id = MainEvent(0, MODE_MAP);
        mainevent_restframetime = 0;
        t.hovered = MouseOverButt();
        t.press = 0;
        if (mousekey == 0) {
            t.buttonup = 1;
        } else if (mousekey == 1 && me_worldx >= 0 && t.buttonup) {
            i32 moved = 0;
            t.press = longleftpress(&moved) ? 2 : 1;
            // More than 24 of movement makes it a drag, which cancels the press so that dragging
            // does not move or select anybody.
            if (moved > 24) t.press = 0, t.buttonup = 1;
        }
        handlestandardevents();
        if (uicommand.checknetworkevents) uicommand.checknetworkevents(p);
        if (dispatch(t, id)) {
            endturn(p);
            return;
        }
        // Done after dispatch, which still has to see a fresh press; from the next frame on the
        // same press counts as old.
        if (mousekey != 0) t.buttonup = 0;
        // Anything but a mouse move or a drag with the middle button may have changed the world.
        if (id != 0 || t.press != 0 || (mousekey & 3) || mousekey != lastmousekey || gui_keypress > 0 || switch_client)
            worldmaychange();
        lastmousekey = mousekey;
        if (switch_benchmark && Timer() - t.start > static_cast<u32>(switch_benchmarktime)) {
            activecommander = activesquarex = activesquarey = view_byplayer = -1;
            humanwaylen = 0;
            return;
        }
    }
}

// Lays the way from the commander's square towards (x, y), one humanstep at a time. From (5, 5) to
// (7, 5) in two straight steps it holds three points, the start included. Where no step is found
// the way ends short and the result is still 1; -1 means that the commander has no unit.
i32 setuphumanway(i32 cnr, i32 x, i32 y) {
    humanwaylen = 0;
    const i32 u = com2unit(cnr);
    if (u < 0) return -1;
    humanwayx[0] = getxpos(u), humanwayy[0] = getypos(u);
    humanwaylen = 1;
    // The verdict cache stays on for the whole loop and has to be closed with -1 afterwards, so
    // the loop must be left by break and not by return.
    if (uicommand.startcache) uicommand.startcache(cnr);
    while (uicommand.humanstep) {
        const i32 cx = humanwayx[humanwaylen - 1], cy = humanwayy[humanwaylen - 1];
        i32 dx = 0, dy = 0;
        if (uicommand.humanstep(cnr, cx, cy, x, y, &dx, &dy) < 1) break;
        humanwayx[humanwaylen] = cx + dx, humanwayy[humanwaylen] = cy + dy;
        humanwaylen++;
        if (cx + dx == x && cy + dy == y) break;
        // Tested after the target, so a way that arrives exactly at the limit ends normally; it
        // also keeps the index of the next write below HUMANWAYMAX.
        if (humanwaylen >= HUMANWAYMAX) {
            Dbg_printf("hmmmm loop\n");
            break;
        }
    }
    if (uicommand.startcache) uicommand.startcache(-1);
    return 1;
}

void removehumanwaypoint(i32 x, i32 y) {
    for (i32 i = 0; i < humanwaylen; i++)
        if (humanwayx[i] == x && humanwayy[i] == y) {
            // Blanked in place and not closed up, because humanmultimove goes through the way by
            // index while the points behind it vanish.
            humanwayx[i] = humanwayy[i] = -1;
            return;
        }
}

// Runs frames until ms have passed, at least one even for 0. Each counts as 1 ms or more, so
// frames that report no time cannot keep it going forever. Only the id of the last frame is
// returned.
i32 humanpause(i32 p, i32 ms) {
    i32 t = 0, id = 0;
    do {
        id = MainEvent(0, 0);
        if (uicommand.checknetworkevents) uicommand.checknetworkevents(p);
        t += IMAX(1, mainevent_dt);
    } while (t < ms);
    return id;
}

// Walks the commander's whole group along the way laid by setuphumanway, which must have run
// first; the two coordinates are not read. Returns -1 when he has no unit or is insane, 0 when a
// visible army of another team stops the walk, and 1 for every other end, arrival or not.
i32 humanmultimove(i32 cnr, i32, i32) {
    i32 u = com2unit(cnr);
    if (u < 0) return -1;
    const i32 g = com[cnr].group, p = comowner(cnr);
    i32 cx = getxpos(u), cy = getypos(u);
    if (unit[u].aff & AFF_INSANEFIT) {
        bulletin2(1000, "The commander is insane and doesn't want to move");
        return -1;
    }
    for (i32 i = 0;; i++) {
        // Ends when no point follows: with three points, steps are made at i = 0 and 1, and i = 2
        // stops.
        if (humanwaylen <= i + 1) {
            Dbg_printf("hmm, got there\n");
            return 1;
        }
        if (humanwayx[i] != cx || humanwayy[i] != cy) {
            Dbg_printf("hmm, off the way\n");
            return 1;
        }
        const i32 nx = humanwayx[i + 1], ny = humanwayy[i + 1];
        i32 seen = 0;
        if (canseearmy(p, nx, ny)) {
            // A visible army of another team stops the walk only from the second step on. The
            // first step goes ahead, so an army next to the group can still be attacked this way.
            if (!sameteam(p, getarmyowner(nx, ny)) && i > 0) {
                Dbg_printf("move canceled to prevent stumbling into enemy\n");
                return 0;
            }
            seen = 1;
        }
        if (groupmove(g, nx, ny) < 0) return 1;
        if (worldhook.clearmiucache) worldhook.clearmiucache();
        removehumanwaypoint(cx, cy);
        humanpause(p, switch_movedelay + 100);
        u = com2unit(cnr);
        if (u < 0) return 1;
        cx = getxpos(u), cy = getypos(u);
        if (cx >= 0 && armyhere[cx][cy] == BATTLEDUE && !seen) {
            square[cx][cy].spec |= SPEC_AMBUSH | SPEC_ALTERED;
            if (worldhook.sendalteredsquaretoserver) worldhook.sendalteredsquaretoserver(p, cx, cy);
            instantmsg(4, "Ambushed");
        }
        if (gethp(u) < 1) {
            Dbg_printf("hmm, commander died\n");
            return 1;
        }
        // A bound on the walk: i runs from 0 to 20, so one call makes 21 steps at most.
        if (i == 20) {
            Dbg_printf("hmm, loop\n");
            return 1;
        }
    }
}
