// Mods: listing, reading, running and resetting; the GUI side of what a mod changes.
#include "persist/mods.h"

#include <dirent.h>

#include <cstdio>
#include <cstring>

#include "base/files.h"
#include "base/heap.h"
#include "base/paths.h"
#include "world/weapon.h"
#include "gui/backdrop.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/guielements.h"
#include "world/classes.h"

modrec moddata[MAXMODS];
i32 highestmod = -1;
char monritualname[MAXMONSTERS][MONRITUALNAMES][MONRITUALNAMELEN];
i32 highestmonspr = 0;
i32 activeclass = -1;
i32 activemnr = -1;

namespace {

// The tables as they stood before any mod ran, on the guarded heap; null until initmods. The
// monster types need no copy: restoremonsters puts the shipped rows back and initmonsters
// resolves their sprite labels again. The player colours are constant and cannot be changed.
classrec* saved_classdata = nullptr;
i32 saved_highestclass = -1;
weaponrec* saved_weapon = nullptr;

template <typename T>
T* savedcopy(T* copy, const T* table, size_t bytes) {
    if (!copy) copy = static_cast<T*>(mymalloc(static_cast<i32>(bytes)));
    memcpy(copy, table, bytes);
    return copy;
}

}  // namespace

void initmods() {
    saved_classdata = savedcopy(saved_classdata, classdata, sizeof classdata);
    saved_highestclass = highestclass;
    saved_weapon = savedcopy(saved_weapon, weapon.data(), sizeof(weaponrec) * weapon.size());
    memset(monritualname, 0, sizeof monritualname);
}

void findallmods() {
    highestmod = -1;
    DIR* dir = opendir(filepath_mods);
    bug2v(dir == nullptr, "Failed to open mod directory '%s'", filepath_mods);
    i32 n = 0;
    while (n < MAXMODS) {
        dirent* e = readdir(dir);
        if (!e) break;
        if (!e->d_name[0] || !matchextension(e->d_name, ".d3m")) continue;
        modrec& m = moddata[n++];
        strcut(m.name, sizeof m.name, e->d_name);
        m.icon[0] = 0;
        m.descr = nullptr;
    }
    closedir(dir);
    highestmod = n - 1;
    for (i32 i = 0; i <= highestmod; i++) parsemod(i, 1);
}

i32 parsemod(i32 i, i32 mode) {
    (void)mode;
    if (i < 0 || i > highestmod) return 0;
    activeclass = -1;
    activemnr = -1;
    modrec& m = moddata[i];
    if (m.descr) {
        myfree(m.descr);
        m.descr = nullptr;
    }
    char path[FILEPATH_SIZE + 300];
    snprintf(path, sizeof path, "%s/%s", filepath_mods, m.name);
    Dbg_printf("Parsing mod: %s\n", path);
    FILE* f = openregularfile(path, 16 << 20);  // a mod file is commands, one a line
    if (!f) {
        Dbg_printf0("Could not open mod: %s\n", path);
        return 0;
    }
    static char line[50000];
    while (mygetline(f, line, sizeof line) > 0) executemodcommand(line);
    fclose(f);
    return 1;
}

const char* executemodcommand(const char* line) { return line; }

void runenabledmods(i32 mode) {
    highestmonspr = 0;
    for (i32 m = 0; m <= highestmonster && m < MAXMONSTERS; m++) {
        if (mondata[m].spr > highestmonspr) highestmonspr = mondata[m].spr;
    }
    for (i32 i = 0; i <= highestmod; i++) {
        if (moddata[i].enabled) parsemod(i, mode);
    }
    FlushGUI();  // textures a mod replaced are loaded again on next use
}

void resetmods() {
    restoremonsters();
    initmonsters();
    if (saved_classdata) {
        memcpy(classdata, saved_classdata, sizeof classdata);
        highestclass = saved_highestclass;
    } else {
        initclasses();
    }
    if (saved_weapon) {
        memcpy(weapon.data(), saved_weapon, sizeof(weaponrec) * weapon.size());
    } else {
        resetweapons();
    }
    setguielements();
    char path[FILEPATH_SIZE + 32];
    auto guifile = [&path](const char* name) { return datafile(path, name); };
    SetGUIHBarTexture(guifile("guihbar.tga"));
    SetGUIBarDarkTexture(guifile("guibar_dark.tga"));
    SetGUISBarTexture(guifile("guisbar.tga"));
    SetGUIBarTexture(guifile("guibar.tga"));
    SetGUIBorder3Texture(guifile("guiborder3.tga"));
    SetGUIBorder2Texture(guifile("guiborder2.tga"));
    static const f32 ahcol[3][4] = {{0.7f, 0.3f, 0.2f, 0.4f}, {0, 0, 0, 0}, {0.7f, 0.3f, 0.2f, 0.1f}};
    memcpy(gui_ahcol, ahcol, sizeof gui_ahcol);
    thickborder();
    FlushGUI();
    memset(monritualname, 0, sizeof monritualname);
}

void showmoddescr(i32 i) {
    if (i < 0 || i > highestmod || !moddata[i].descr || !moddata[i].descr[0]) return;
    boxmsg("%s", moddata[i].descr);
}

// 1 when a relative name stays inside its directory: no component is "..".
static bool staysinside(const char* name) {
    if (isseparator(name[0])) return false;
    for (const char* p = name; *p;) {
        const char* end = p;
        while (*end && !isseparator(*end)) end++;
        if (end - p == 2 && p[0] == '.' && p[1] == '.') return false;
        p = *end ? end + 1 : end;
    }
    return true;
}

i32 modiconfile(i32 i, char* dest, i32 n) {
    if (n > 0) dest[0] = 0;
    if (i < 0 || i > highestmod || n < 1) return 0;
    const char* icon = moddata[i].icon;
    // An empty name would name the mod directory itself; a name must stay inside that directory.
    if (!icon[0] || !staysinside(icon)) return 0;
    snprintf(dest, static_cast<size_t>(n), "%s/%s", filepath_mods, icon);
    return 1;
}

void modscreen() {}
void viewmods() {}
