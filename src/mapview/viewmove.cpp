// The shown step of a mover: its record, the view centred on it, the glide and the pause after it.
#include "mapview/viewmove.h"

#include <cmath>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/setup.h"
#include "gui/mainevent.h"
#include "gui/standardevents.h"
#include "gui/view.h"
#include "mapview/shownunit.h"
#include "world/army.h"
#include "world/commanders.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"

void startviewmove(i32 unr, i32 x, i32 y, i32 delay) {
    if (delay <= 0) return;
    view_part = 0;
    view_srcx = view_srcy = view_destx = view_desty = -1;
    view_destunr = -1;
    view_destplayer = -1;
    view_player = unr >= 0 && unr <= lastunit() ? unit[unr].owner : -1;
    view_unr = unr;
    if (unr >= 0 && unr <= lastunit() && onmap(unit[unr].x, unit[unr].y) && x >= 0 && y >= 0) {
        view_srcx = unit[unr].x;
        view_srcy = unit[unr].y;
        view_destx = x;
        view_desty = y;
        view_delay = delay;
        const i32 n = onmap(x, y) ? getarmyhere(x, y) : 0;
        if (n < 0) {  // hostile sides met there
            view_destplayer = -2;
        } else if (n > 0) {
            view_destplayer = getarmyowner(x, y);
            view_destunr = mostimportantunit(view_byplayer, x, y, -1, -1, nullptr);
        }
    }
    Dbg_printf("startviewmove p%d unr%d, %d %d -> %d %d (delay %d)\n", view_player, unr, view_srcx, view_srcy, x, y,
               delay);
}

i32 makeinview(i32 x, i32 y) {
    const f32 w = static_cast<f32>(gui_xres / 2) / viewzoom, h = static_cast<f32>(gui_yres / 2) / viewzoom;
    const i32 left = static_cast<i32>(viewx - w), right = static_cast<i32>(viewx + w);
    const i32 bottom = static_cast<i32>(viewy - h), top = static_cast<i32>(viewy + h);
    if (left < x && x < right && bottom < y && y < top) return 0;
    // Centred on the square, kept within the map.
    if (worldxsize > 0 && worldysize > 0) {
        viewx = static_cast<f32>(x < 0 ? 0 : x >= worldxsize ? worldxsize - 1 : x);
        viewy = static_cast<f32>(y < 0 ? 0 : y >= worldysize ? worldysize - 1 : y);
    }
    return 1;
}

namespace {
u32 advances = 0;  // glide steps taken, so that a shown step knows whether its frame took one
}  // namespace

void advanceviewmove(i32 dt) {
    if (view_destx < 0) return;
    advances++;
    view_part += static_cast<f32>(dt) / std::fmax(static_cast<f32>(view_delay), 1.0f);
    if (view_part >= 1.0f) {
        view_destx = -1;
        view_unr = -1;
    }
}

namespace {

// The step is not shown to the watcher at all.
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
    if (pause == 0) return;
    if (getknownby(view_byplayer, view_destx, view_desty) < 2 && getknownby(view_byplayer, view_srcx, view_srcy) < 2) {
        view_destx = -1;
        return;
    }
    if (switch_textonly || !ogl_sdlinited) {  // no window to show it in
        view_destx = -1;
        return;
    }
    makeinview(view_destx, view_desty);
    // Frames until the glide is over; from the frame that ends it, until the frame times add up
    // to a tenth of the delay setting.
    const i32 wait = switch_aidelay / 10;
    i32 after = 0;
    for (;;) {
        const u32 before = advances;
        ResetGUI();
        MainEvent(0, 1);
        handlestandardevents();
        const i32 dt = mainevent_dt > 0 ? mainevent_dt : 1;
        // The map frame's top layer moves the glide; a frame that drew no map (no viewer) did not.
        if (view_destx >= 0 && advances == before) advanceviewmove(dt);
        if (view_destx >= 0) continue;
        after += dt;
        if (after >= wait) break;
    }
}
