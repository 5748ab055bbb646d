// The map chooser and the confirmation of a loaded map (see mapscreens.h).
#include "persist/screen/mapscreens.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/files.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"
#include "world/squares.h"
#include "world/worldrec.h"

namespace {

// Lists the map files of the map directory, lets the user pick one, and loads a map before asking
// whether to accept it. listmaps fills the shared table listed, which choosemap turns into
// buttons; confirmmap takes a path and shows the description of the world it has loaded. Both
// screens work as a loop that rebuilds the box, waits in MainEvent and leaves only on an id it
// knows.
enum : i32 {
    ID_OK = 1,
    ID_CANCEL = 1,  // the chooser's
    ID_CONFIRMCANCEL = 2,
    ID_MAP = 1000,  // + the listed map's index
};

char listed[MAXLISTEDMAPS][256];

int byname(const void* a, const void* b) { return strcmp(static_cast<const char*>(a), static_cast<const char*>(b)); }

}  // namespace

i32 listmaps(char (*names)[256], i32 max) {
    DIR* d = opendir(filepath_maps);
    if (!d) return -1;
    i32 n = 0;
    while (const dirent* e = readdir(d)) {
        const size_t len = strlen(e->d_name);
        // At most 255 characters, so that the name and its final zero fit the 256 bytes of an
        // entry.
        if (len == 0 || len > 255 || !matchextension_nocase(e->d_name, ".dvhm")) continue;
        // The limit applies in directory order, before the sort: with more than max maps, those
        // kept are the first ones read, not the first by name.
        if (n >= max) break;
        memcpy(names[n], e->d_name, len + 1);
        n++;
    }
    closedir(d);
    qsort(names, static_cast<size_t>(n), sizeof names[0], byname);
    return n;
}

i32 choosemap(char* dst, i32 n) {
    if (n > 0) dst[0] = 0;
    // Read once per visit, so a button's index keeps meaning the same entry while the box is
    // rebuilt.
    const i32 count = listmaps(listed, MAXLISTEDMAPS);
    if (count < 0) {
        boxmsg("Failed to open map directory '%s'", filepath_maps);
        return 0;
    }
    for (;;) {
        ResetGUI();
        SetBoxTitle("Select Map");
        for (i32 i = 0; i < count; i++) AddBoxItem(ID_MAP + i, "%s", listed[i]);
        AddBoxSpace(4);
        AddBoxItem(ID_CANCEL, "Cancel");
        AddShortcut(ID_CANCEL, ogl_esc);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        // Id 1003 stands for listed[3]; an id past the last listed map is ignored and the box is
        // shown again.
        if (id >= ID_MAP && id < ID_MAP + count) {
            if (n > 0) snprintf(dst, static_cast<size_t>(n), "%s/%s", filepath_maps, listed[id - ID_MAP]);
            return 1;
        }
        if (id == ID_CANCEL) {
            if (n > 0) dst[0] = 0;
            return 0;
        }
    }
}

i32 confirmmap(const char* path) {
    // The load comes before the question because the text below takes the description and the size
    // from the loaded world.
    if (!loadmap(path, 0)) {
        boxmsg("The map could not be loaded. %s", loaderror());
        return 0;
    }
    const f32 w = static_cast<f32>(static_cast<i32>(500 * global_zoomfactor));
    for (;;) {
        ResetGUI();
        SetBoxWidth(w);
        SetBoxTitle("Load Map");
        AddBoxMode(BOX_LEFTALIGN);
        if (world.descr[0])
            AddBoxItemStatic(0, w, world.descr);
        else
            AddBoxItem(0, "This map is %dx%d squares large.", worldxsize, worldysize);
        AddBoxSpace(8);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(ID_OK, "Ok");
        AddBoxItem(ID_CONFIRMCANCEL, "Cancel");
        AddShortcut(ID_OK, ogl_ret);
        AddShortcut(ID_CONFIRMCANCEL, ogl_esc);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == ID_OK) return 1;
        if (id == ID_CONFIRMCANCEL) return 0;
    }
}
