// The human player's "give item" command.
#include "ui/giveitem.h"

#include "gui/backdrop.h"
#include "gui/dialogs.h"
#include "world/equip.h"
#include "world/unit.h"
#include "world/unithooks.h"

// Checks unit, slot and item, asks giveitemcheck with target -1 before any unit is picked, then
// hands the chosen unit, or -1 without a chooser hook, to giveitemto.
void transferitem(i32 unr, i32 slot, i32 p) {
    if (unr < 0 || unr >= MAXUNITS || slot < 0 || slot >= ITEMSLOTS || unit[unr].items[slot] < 0) return;
    if (const char* why = giveitemcheck(unr, slot, -1)) {
        boxmsg("%s", why);
        return;
    }
    pushbackfade();
    resetbackfade();
    i32 target = unithook.chooseunit ? unithook.chooseunit("Give item to", unit[unr].x, unit[unr].y, 1, p) : -1;
    giveitemto(unr, slot, target);
    popbackfade();
}
