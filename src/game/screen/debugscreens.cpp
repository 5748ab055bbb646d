// The debugging screens.
#include "game/screen/debugscreens.h"

#include "base/platform.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/seams.h"
#include "world/attributes.h"
#include "world/names.h"
#include "world/unit.h"

// Shows a modal list of player p's commanders and opens the unit screen of the one picked, then
// builds the list anew so that changed hit points show. A line's id is 100000 plus the commander
// number, which keeps it apart from the closing id 1.
void commanderoverview(i32 p) {
    if (p < 0) return;
    for (;;) {
        ResetGUI();
        SetBoxTitle("Commanders");
        for (i32 c = 0; c <= lastcom(); c++) {
            i32 u = com2unit(c);
            if (u < 0 || unitowner(u) != p) continue;
            AddBoxItem(100000 + c, "%s  HP %d", unitname(u), gethp(u));
        }
        CreateBox(-1, -1);
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return;
        if (id >= 100000) showstats(com2unit(id - 100000), p);
    }
}
