// The shown moves of other players: the step recorded, the view centred, and frames run until the
// token's glide has finished and the pause after it has passed.
#include "game/viewmove.h"

#include <cmath>

#include "base/dbg.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/mainevent.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/view.h"
#include "mapview/seams.h"
#include "ui/seams.h"
#include "world/army.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"

// Carries one step through the shared view_ globals: startviewmove fills them before the unit
// moves, while its old square can still be read, and endviewmove takes the move's result, discards
// steps the viewer should not see and otherwise runs frames until the step is over. A view_destx
// below 0 means that no step is recorded, and each way of ending a step sets it so. The call pair
// must therefore enclose the move, with no other step recorded in between.
void startviewmove(i32 unr, i32 x, i32 y, i32 delay) {
    if (delay <= 0) return;
    view_part = 0;
    // The old step is wiped first, so when either end is off the map nothing remains for
    // endviewmove to show.
    view_srcx = view_srcy = view_destx = view_desty = view_destunr = -1;
    view_destplayer = -1;
    view_player = unitowner(unr);
    view_unr = unr;
    i32 ux = -1, uy = -1;
    if (unr >= 0) getpos(unr, &ux, &uy);
    if (unr >= 0 && onmap(ux, uy) && x >= 0 && y >= 0 && onmap(x, y)) {
        view_srcx = ux;
        view_srcy = uy;
        view_destx = x;
        view_desty = y;
        view_delay = delay;
        const u16 n = armyhere[x][y];
        // view_destplayer ends as -2 for a battle on the target square, -1 for an empty one, or
        // else the defender's slot. The battle mark is tested before the plain count because both
        // share armyhere.
        if (n == ARMYHERE_BATTLE) {
            view_destplayer = -2;
        } else if (n > 0) {
            view_destplayer = square[x][y].defender;
            i32 cnr = -1;
            view_destunr = mostimportantunit(view_byplayer, x, y, 0, 0, &cnr);
        }
    }
    Dbg_printf("startviewmove p%d unr%d, %d %d -> %d %d (delay %d)\n", view_player, unr, view_srcx, view_srcy, x, y,
               delay);
}

namespace {

// Decides whether a step is left unshown: the move failed, nobody is watching, or the switches
// hide computer moves, allies or independents (slots above 15). The viewer's own steps pass the
// first two switches even when these are off.
bool dropped(i32 result) {
    if (result < 0 || view_byplayer < 0) return true;
    if (switch_aidelay < 1 && view_player != view_byplayer) return true;
    if (!switch_showallies && view_player != view_byplayer && view_player >= 0 && sameteam(view_player, view_byplayer))
        return true;
    if (!switch_showindeps && view_player > 15) return true;
    return view_delay <= 0;
}

}  // namespace

void endviewmove(i32 result, i32 pause) {
    Dbg_printf("endviewmove mr %d, vbp %d, vd %d, pause %d, view_unr %d, view_destx %d, view_player %d\n", result,
               view_byplayer, view_delay, pause, view_unr, view_destx, view_player);
    if (view_destx < 0) return;
    if (dropped(result)) {
        view_destx = -1;
        return;
    }
    // The step stays recorded here, but only after the dropped test, so a failed or hidden move is
    // cleared even when pause is 0.
    if (pause == 0) return;
    // Knowledge of level 2 at either end is enough to show the step, so a unit coming out of or
    // going into unseen land is still watched.
    if (getknownby(view_byplayer, view_destx, view_desty) < 2 && getknownby(view_byplayer, view_srcx, view_srcy) < 2) {
        view_destx = -1;
        return;
    }
    // Without a window there is nothing to watch.
    if (switch_textonly) {
        view_destx = -1;
        return;
    }
    makeinview(view_destx, view_desty);
    const i32 wait = switch_aidelay / 10;
    i32 after = 0, total = 0;
    // Runs until the glide is over and then for wait ms more. With switch_aidelay at 200 the pause
    // after it is 20 ms. If nothing run by a frame clears view_destx, the check at the loop's end
    // does so once total passes view_delay plus VIEWMOVE_GRACE, that is 700 ms for a delay of 200.
    while (view_destx >= 0 || after < wait) {
        ResetGUI();
        MainEvent(0, 1);
        handlestandardevents();
        // Counting at least 1 per frame keeps both sums growing, so the loop ends even if frames
        // report no elapsed time.
        const i32 dt = mainevent_dt > 0 ? mainevent_dt : 1;
        total += dt;
        if (view_destx < 0) after += dt;
        if (view_destx >= 0 && total > view_delay + VIEWMOVE_GRACE) view_destx = -1;
    }
}

i32 makeinview(i32 x, i32 y) {
    // A zoom of zero or less would break the divisions below, so 1 stands in for it.
    const f32 zoom = viewzoom > 0 ? viewzoom : 1;
    const f32 w = (gui_xres / 2) / zoom, h = (gui_yres / 2) / zoom;
    // The bounds are strict, so a square on the rim counts as out of view. With a width of 800, a
    // zoom of 40 and viewx at 50, the range is 40 to 60 and x must be 41 to 59.
    const i32 left = static_cast<i32>(viewx - w), right = static_cast<i32>(viewx + w);
    const i32 bottom = static_cast<i32>(viewy - h), top = static_cast<i32>(viewy + h);
    if (left < x && x < right && bottom < y && y < top) return 0;
    centerview(x, y);
    return 1;
}
