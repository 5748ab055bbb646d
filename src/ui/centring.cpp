// View centring and the map-picking screens.
#include "ui/centring.h"

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/particles.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "gui/view.h"
#include "ui/seams.h"
#include "world/planes.h"
#include "world/squares.h"
#include "world/unit.h"
#include "world/worldrec.h"

f32 tabletspace = 0;

void TabletSpace() {
    if (tabletspace > 0) AddBoxSpace(tabletspace);
}

void centerview(i32 x, i32 y) {
    if (worldxsize < 2 || worldysize < 2) return;
    // Square 0 of a row or column is never the centre: the view clamps to 1 at the low edges.
    x = x <= 0 ? 1 : x > worldxsize - 1 ? worldxsize - 1 : x;
    y = y <= 0 ? 1 : y > worldysize - 1 ? worldysize - 1 : y;
    const i32 oldplane = viewplane;
    const f32 oldx = viewx, oldy = viewy;
    // Without a window nothing is shown: the plane stays, so that no ground picture is made (its
    // painting draws from the system generator, which an unattended game keeps to the rules).
    const i32 plane = coord2plane(x, y);
    if (plane >= 0 && !switch_textonly && ogl_sdlinited) SetViewplane(plane);
    viewx = static_cast<f32>(x);
    viewy = static_cast<f32>(y);
    // The 2-D particles belong to the old view.
    if (static_cast<i32>(viewx - oldx) != 0 || static_cast<i32>(viewy - oldy) != 0 || viewplane != oldplane)
        ResetParticles2D();
}

void maybecenterview(i32 cnr) {
    if (cnr < 0 || cnr > lastcom()) return;
    const i32 unr = com2unit(cnr);
    if (unr < 0) return;
    if (unit2plane(unr) != coord2plane(static_cast<i32>(viewx), static_cast<i32>(viewy)))
        centerview(getxpos(unr), getypos(unr));
}

i32 mappresskind(i32 buttonup) {
    if (mousekey != 1 || me_worldx < 0 || me_worldy < 0 || !buttonup) return 0;
    i32 moved = 0;
    const i32 kind = longleftpress(&moved) ? 2 : 1;
    return moved > 24 ? 0 : kind;
}

namespace {

// One pass of a map screen: the title box with its one button near the bottom, one map frame.
i32 mapscreenpass(const char* title, const char* button) {
    ResetGUI();
    SetBoxTitle("%s", title);
    AddBoxItem(1, "%s", button);
    CreateBox(-1, static_cast<f32>(gui_yres - 75));
    AddShortcut(1, ogl_esc);
    return MainEvent(0, MODE_MAP);
}

}  // namespace

i32 chooselocation(const char* title, i32* x, i32* y) {
    *x = *y = -1;
    pushbackfade();
    resetbackfade();
    i32 buttonup = 0;
    for (;;) {
        const i32 id = mapscreenpass(title, "Cancel");
        const i32 kind = mappresskind(buttonup);
        handlestandardevents();
        if (id == 1) {
            popbackfade();
            Dbg_printf("chooselocation canceled\n");
            return 0;
        }
        if (id == 0 && kind == 1 && me_worldx >= 0 && me_worldy >= 0) {
            *x = me_worldx;
            *y = me_worldy;
            popbackfade();
            Dbg_printf("chooselocation = %d %d (%d)\n", *x, *y, square[*x][*y].tnr);
            return 1;
        }
        buttonup = mousekey == 0;
    }
}

void viewmap(const char* title) {
    pushbackfade();
    resetbackfade();
    i32 buttonup = 0;
    for (;;) {
        const i32 id = mapscreenpass(title, "Exit");
        handlestandardevents();
        const i32 kind = mappresskind(buttonup);
        if (mousekey == 0) buttonup = 1;
        if (id == 1) {
            popbackfade();
            return;
        }
        if (id == 0 && (kind == 2 || mousekey == 2) && buttonup && me_worldx >= 0 && me_worldy >= 0)
            viewarmy(-1, me_worldx, me_worldy, 0);
        if (mousekey != 0) buttonup = 0;
    }
}
