// The map editor on the map screen: a menu box (or a status line), the brush under the mouse and
// the keys of the editor's shortcut list. It edits the normal game world, which it makes with the
// new-game world maker, so it lives above every peer.
#include "game/screen/mapeditor.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/random.h"
#include "game/initvars.h"
#include "game/newgame.h"
#include "gui/boxitems.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "gui/view.h"
#include "mapview/groundpic.h"
#include "persist/mapedit.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"
#include "ui/help.h"
#include "ui/screens.h"
#include "ui/seams.h"
#include "world/ground.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/worldrec.h"
#include "worldgen/society.h"

namespace {

// Menu and key ids.
enum : i32 {
    ID_QUIT = 1,
    ID_MENU = 2,
    ID_WIDTH = 3,
    ID_HEIGHT = 4,
    ID_RECREATE = 5,
    ID_COAST = 6,  // bound, handled as painting
    ID_SELECT = 7,
    ID_LOAD = 8,
    ID_SAVE = 9,
    ID_COORDS = 10,
    ID_PENCIL = 11,  // 11..13: radius 0..2
    ID_SCROLLUP = 15,
    ID_SCROLLLEFT = 16,
    ID_SCROLLDOWN = 17,
    ID_SCROLLRIGHT = 18,
    ID_HELP = 19,
    ID_NAME = 20,
    ID_FLAGCLEAR = 21,
    ID_FLAG = 22,  // 22..25: 0x100 .. 0x800
    ID_SHOWFLAGS = 26,
    ID_UNFANCY = 27,
    ID_FIXSTART = 28,
    ID_FREESTART = 29,
    ID_RIVERS = 14,
};

struct editorstate {
    bool menu = true;
    i32 terrain = 0;  // the brush's terrain
    i32 spec = -1;    // -1 paints terrain; 0 clears flags; else ORed into the flags
    i32 radius = 0;
    bool armed = false;
    char filename[100] = "";
    char squarename[100] = "";
    i32 ringx = 0, ringy = 0;  // how much larger than asked world creation makes the main world
};

bool undermouse() { return onmap(me_worldx, me_worldy); }

// The ground picture follows the painted terrain.
void groundfollows() {
    terrain2ground(0, -1);
    validateground(0);
}

void shownewmap() {
    editorshowall();
    centerview(worldxsize / 2, worldysize / 2);
    groundfollows();
}

// A random world whose main plane is w x h squares, as the editor's own single-plane map.
void makeworld(editorstate& s, i32 w, i32 h) {
    if (society < 1 || society > 6) society = 2;
    const i32 ask = w - s.ringx >= 10 ? w - s.ringx : 10, askh = h - s.ringy >= 10 ? h - s.ringy : 10;
    // The world maker reads the size it makes from the grid's size, as the new-game set-up leaves it.
    worldxsize = ask;
    worldysize = askh;
    newgame(ask, askh, static_cast<u32>(realrand(0x7fffffff)));
    worldxsize = plane[0].w;
    worldysize = plane[0].h;
}

i32 askmappath(const char* title, editorstate& s, char* path, i32 n) {
    if (!inputbox(title, s.filename, sizeof s.filename, 1) || !s.filename[0]) return 0;
    if (!mapfilepath(s.filename, path, n)) {
        boxmsg("%s", loaderror());
        return 0;
    }
    return 1;
}

void loadeditormap(editorstate& s) {
    char path[FILEPATH_SIZE + 120];
    if (!askmappath("Load Map, enter file name", s, path, sizeof path)) return;
    // A map brings its own settings, names and events: the last map's go first, and come back
    // whole when this one is refused.
    statesnapshot before;
    const i32 oldloc = worldplayerloc;
    initworld();
    worldplayerloc = 0;
    for (i32 p = 0; p < 16; p++) cult[p].name[0] = 0;
    if (!loadmap(path, 1)) {
        const std::string why = loaderror();
        before.restore();
        worldplayerloc = oldloc;
        boxmsg("%s", why.c_str());
        shownewmap();
        return;
    }
    shownewmap();
}

void saveeditormap(editorstate& s) {
    char path[FILEPATH_SIZE + 120];
    if (!askmappath("Save Map, enter file name", s, path, sizeof path)) return;
    if (!savemap(path)) boxmsg("%s", loaderror());
}

void namesquare(editorstate& s) {
    if (!undermouse()) return;
    const i32 x = me_worldx, y = me_worldy;
    if (!inputbox("Name square", s.squarename, sizeof s.squarename, 1)) return;
    char* name = square[x][y].name;
    const size_t n = strnlen(s.squarename, sizeof square[x][y].name - 1);
    memcpy(name, s.squarename, n);
    name[n] = 0;
    for (char* c = name; *c; c++)
        if (*c == '"') *c = '\'';  // a map line's string ends at a double quote
}

// p and P: a player's start fixed on the square under the mouse, or freed.
void fixstart(bool fix) {
    if (!undermouse() && fix) return;
    const i32 n = boxvalue(fix ? "Fix start" : "Free start", "Player (1-16)");
    if (n < 1 || n > 16) return;
    setplayerstart(n - 1, fix ? me_worldx : -1, me_worldy);
}

void buildbox(const editorstate& s) {
    ResetGUI();
    if (!s.menu) {
        if (undermouse()) {
            const i32 t = square[me_worldx][me_worldy].tnr;
            AddBoxItem(0, "%s at %d %d", t >= 0 && t < MAXTERRAIN ? terrdata[t].name : "", me_worldx, me_worldy);
            const i32 p = playerstartat(me_worldx, me_worldy);
            if (p >= 0) AddBoxItem(0, "Start of player %d", p + 1);
        }
        if (s.spec == -1)
            AddBoxItem(0, "Active terrain: %s", terrdata[s.terrain].name);
        else
            AddBoxItem(0, "Active spec: %d", s.spec);
        CreateBox(-1, static_cast<f32>(gui_yres - 30));
        if (undermouse()) createterrainpopup(0, me_worldx, me_worldy);
        return;
    }
    AddBoxItem(ID_WIDTH, "Map Width: %d", worldxsize);
    AddBoxItem(ID_HEIGHT, "Map Height: %d", worldysize);
    AddBoxItem(ID_RECREATE, "Recreate World");
    AddBoxPopup("(r) Makes a new random world");
    AddBoxItem(ID_RIVERS, "Connect River Parts");
    AddBoxItem(ID_SELECT, "Select Terrain");
    AddBoxPopup("(t) Select a terrain from a list. You can also select terrains by right clicking on the map.");
    AddBoxItem(ID_UNFANCY, "Remove All Fancy Terrain");
    AddBoxPopup("(F) This removes all mines, villages, towns, bridges, swamps, hills etc.");
    AddBoxItem(ID_MENU, "Hide Menu");
    AddBoxPopup("(space) Hides/shows this menu");
    AddBoxItem(ID_LOAD, "Load Map");
    AddBoxItem(ID_SAVE, "Save Map");
    AddBoxItem(ID_QUIT, "Quit Map Editor");
    AddBoxPopup("(q) Exits the map editor, map will be lost if it has not been saved");
    CreateBox(-1, -1);
}

void bindkeys() {
    static constexpr struct {
        i32 id, key;
    } keys[] = {{ID_QUIT, 'q'},       {ID_MENU, ' '},       {ID_RECREATE, 'r'},    {ID_RIVERS, 'v'},
                {ID_SELECT, 't'},     {ID_UNFANCY, 'F'},    {ID_COORDS, 'i'},      {ID_COORDS, 'I'},
                {ID_PENCIL, '1'},     {ID_PENCIL + 1, '2'}, {ID_PENCIL + 2, '3'},  {ID_SCROLLUP, 'U'},
                {ID_SCROLLLEFT, 'H'}, {ID_SCROLLDOWN, 'J'}, {ID_SCROLLRIGHT, 'K'}, {ID_HELP, '?'},
                {ID_NAME, 'n'},       {ID_FLAGCLEAR, '5'},  {ID_FLAG, '6'},        {ID_FLAG + 1, '7'},
                {ID_FLAG + 2, '8'},   {ID_FLAG + 3, '9'},   {ID_SHOWFLAGS, 'f'},   {ID_COAST, 'c'},
                {ID_FIXSTART, 'p'},   {ID_FREESTART, 'P'}};
    for (const auto& k : keys) AddShortcut(k.id, k.key);
}

// The brush under the mouse: a right button picks the square's terrain, a left one paints.
void paint(editorstate& s) {
    if (mousekey == 0) s.armed = true;
    if (!undermouse() || !s.armed) return;
    if (mousekey & 2) {
        s.spec = -1;
        s.terrain = square[me_worldx][me_worldy].tnr;
    }
    if (mousekey & 1) {
        paintbrush(me_worldx, me_worldy, s.radius, s.terrain, s.spec);
        groundfollows();
    }
}

// Acts on one id; true when the editor is to end.
bool act(editorstate& s, i32 id) {
    switch (id) {
        case ID_QUIT:
            return true;
        case ID_MENU:
            s.menu = !s.menu;
            FadeNow();
            break;
        case ID_WIDTH:
            if (setmapwidth(boxvalue("Width", "Map Width"))) shownewmap();
            break;
        case ID_HEIGHT:
            if (setmapheight(boxvalue("Height", "Map Height"))) shownewmap();
            break;
        case ID_RECREATE:
            makeworld(s, worldxsize, worldysize);
            for (i32 x = 0; x < worldxsize; x++)
                for (i32 y = 0; y < worldysize; y++) square[x][y].name[0] = 0;
            shownewmap();
            break;
        case ID_RIVERS:
            if (connectriverparts() > 0) groundfollows();
            break;
        case ID_SELECT: {
            const i32 t = terrainselector();
            s.spec = -1;
            if (t >= 0) s.terrain = t;
            break;
        }
        case ID_UNFANCY:
            removefancyterrain();
            groundfollows();
            break;
        case ID_LOAD:
            loadeditormap(s);
            break;
        case ID_SAVE:
            saveeditormap(s);
            break;
        case ID_COORDS:
            boxmsg("Coords: %d,%d", me_worldx, me_worldy);
            break;
        case ID_PENCIL:
        case ID_PENCIL + 1:
        case ID_PENCIL + 2:
            s.radius = id - ID_PENCIL;
            break;
        case ID_SCROLLUP:
            scrollmap(0, -1), groundfollows();
            break;
        case ID_SCROLLLEFT:
            scrollmap(-1, 0), groundfollows();
            break;
        case ID_SCROLLDOWN:
            scrollmap(0, 1), groundfollows();
            break;
        case ID_SCROLLRIGHT:
            scrollmap(1, 0), groundfollows();
            break;
        case ID_HELP:
            helpscreen(4);
            break;
        case ID_NAME:
            namesquare(s);
            break;
        case ID_FLAGCLEAR:
            s.spec = 0;
            break;
        case ID_FLAG:
        case ID_FLAG + 1:
        case ID_FLAG + 2:
        case ID_FLAG + 3:
            s.spec = 0x100 << (id - ID_FLAG);
            break;
        case ID_SHOWFLAGS:
            world.showflags = world.showflags ? 0 : 1;
            Dbg_printf("showflags=%d\n", world.showflags);
            break;
        case ID_FIXSTART:
            fixstart(true);
            break;
        case ID_FREESTART:
            fixstart(false);
            break;
        default:
            paint(s);
            break;
    }
    return false;
}

}  // namespace

i32 terrainselector() {
    FadeNow();
    for (;;) {
        ResetGUI();
        AddBoxMode(8);
        for (i32 t = 0; t <= highestterr && t < MAXTERRAIN; t++) {
            if (!strcmp(terrdata[t].name, "...")) continue;
            SetBoxNewline(0);  // one line a terrain: its number, its picture and its name
            AddBoxItem(1000 + t, "%d", t);
            AddBoxTab(25);
            AddBoxSprite(1000 + t, 32, t, 4);
            AddBoxTab(50);
            AddBoxItem(1000 + t, "%s", terrdata[t].name);
            SetBoxNewline(1);
        }
        AddBoxMode(9);
        CreateBox(-1, -1);
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 't');
        const i32 id = MainEvent(1, 1);
        handlestandardevents();
        if (id == 1) return -1;
        if (id >= 1000) return id - 1000;
    }
}

void mapeditor() {
    Dbg_printf("Entering mapeditor\n");
    initvars();
    editorstate s;
    makeworld(s, 50, 36);
    s.ringx = worldxsize - 50;
    s.ringy = worldysize - 36;
    activeplayer = 0;
    mapviewplayer = 0;
    shownewmap();
    FadeNow();
    Dbg_printf2("  mapeditor started\n");
    for (;;) {
        buildbox(s);
        bindkeys();
        const i32 id = MainEvent(0, MODE_MAP);
        handlestandardevents();
        if (id > 0 && id != ID_QUIT) s.armed = false;
        if (act(s, id)) break;
    }
    Dbg_printf("Leaving mapeditor\n");
}
