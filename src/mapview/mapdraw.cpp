// The map frame as the frame loop calls it. Until the map drawing is built the frame and the
// ground pictures are empty: drawmap and drawmapchits draw nothing, and there are no ground
// textures to delete or rebuild. The coordinate conversions are the view's own.
#include "mapview/mapdraw.h"

#include "world/squares.h"
#include "gui/gui.h"
#include "gui/view.h"

void drawmap(i32 player, i32 dt) {
    (void)player;
    (void)dt;
}

void drawmapchits(i32 player, i32 dt, i32 flag) {
    (void)player;
    (void)dt;
    (void)flag;
}

void map2screencoords(i32 x, i32 y, f32* sx, f32* sy) {
    *sx = viewzoom * (static_cast<f32>(x) - viewx) + static_cast<f32>(gui_xres / 2);
    *sy = static_cast<f32>(gui_yres / 2) + viewzoom * (viewy - static_cast<f32>(y));
}

void screen2mapcoords(i32 sx, i32 sy, i32* x, i32* y) {
    const f32 k = 1.0f / viewzoom;
    const i32 mx = static_cast<i32>((static_cast<f32>(sx) - (static_cast<f32>(gui_xres / 2) - viewzoom * viewx)) * k);
    const i32 my =
        static_cast<i32>((viewzoom * viewy + static_cast<f32>(gui_yres / 2) - static_cast<f32>(sy)) * k + 1.0f);
    if (mx < 0 || my < 0 || mx >= worldxsize || my >= worldysize) {
        *x = *y = -1;
        return;
    }
    *x = mx;
    *y = my;
}

void FlushBackground(i32 plane) { (void)plane; }

void validateground(i32 plane) { (void)plane; }
