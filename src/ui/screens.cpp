// Stand-ins for the screens the map screen opens (see screens.h).
#include "ui/screens.h"

#include "base/dbg.h"
#include "gui/layout.h"
#include "gui/primitives.h"
#include "gui/textitems.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/worldrec.h"

// Answers calls for other screens with functions that return at once; showshopscreen only logs its
// arguments. printincomeicons does add to the box being built, one text item per nonzero resource
// of the player.
void showshopscreen(i32 p, i32 x, i32 y) { Dbg_printf("recruitment of %d at %d,%d\n", p, x, y); }
void filemenu() {}
void tradeadminscreen(i32) {}
void miscmenu(i32) {}
void playeroverview(i32) {}
void unitoverview(i32) {}
void showclassdescr(i32) {}
void showincomedetails(i32, i32) {}

i32 printincomeicons(i32 p, i32 perrow) {
    if (p < 0 || p >= MAXPLAYERS) return 0;
    i32 cells = 0;
    for (i32 k = 0; k < 13 && k < RES_KINDS; k++) {
        if (cult[p].res[k] == 0) continue;
        // cells counts printed items only. With perrow 4 the spacer comes before the fifth; 0 or
        // less turns it off.
        if (perrow > 0 && cells % perrow == 0 && cells > 0) AddBoxItem(0, " ");
        AddBoxItem(50 + k, "%s: %d", resourcename[k], cult[p].res[k]);
        cells++;
    }
    return cells;
}
