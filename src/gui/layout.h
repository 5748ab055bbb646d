// The box layout engine: the box items queued since the previous box become one window of GUI
// areas (placement, shade, border and title, the line flow, clipping, the scrollbar of window 0),
// and every window is laid out again from its items while a screen waits for input.
#pragma once

#include "gui/gui.h"

// Position arguments, for x (left edge) and y (top edge): -1 centres the box, -2 places it at the
// mouse position of SetBoxMousePos, below -2 measures from the far edge, else the edge itself.
i32 CreateBox(f32 x, f32 y);            // the new window's index; -1 when five exist already
i32 CreateBoxNoShades(f32 x, f32 y);    // the same without shade, border and title
i32 CreateBox2(i32 win, f32 x, f32 y);  // win -1 makes a new window, else lays window win out again
void RecreateBoxes();                   // every window again at its asked position; clear the areas first
// 1 (the default): a layout of a window whose line flow has the same inputs as its last one, and
// whose areas nothing changed since, keeps those areas instead of making them again; 0 makes them.
extern i32 gui_keeplayout;
// 1 (the default of checking builds): a kept layout is made again all the same and compared, a
// difference being fatal.
extern i32 gui_checkkeptlayout;

// The box settings a window was made with, which every later layout of it uses again.
struct boxlayoutsettings {
    i32 setshades;
    i32 boxbreak;
    i32 boxexitbutt;
    f32 boxsize;
    f32 minboxwidth, maxboxwidth, maxboxheight;
};
extern boxlayoutsettings windowsettings[MAXWINDOWS];

// What the conversion of one item's area needs of the window being laid out: its left edge, bottom
// edge and visible height, the box width used for centring and full-width items (a box part
// narrows it), the width at the start of the layout, and whether lines are left-aligned.
struct boxframe {
    f32 left, bottom, height;
    f32 width, fullwidth;
    i32 leftalign;
};

// Turns the area just made from box item it into the area or areas its type asks for (rows of
// text, sliders, sprites at a size, value bars, input box lines, enclosure frames, clip bands).
void ConvertBoxArea(i32 area, const boxitemrec& it, boxframe& f);

// The item types whose areas ConvertBoxArea leaves as the layout made them: the layout does not
// call it for these.
constexpr bool ConvertedAsMade(i16 type) {
    switch (type) {
        case BOX_PLAIN:
        case BOX_TEXT:
        case BOX_TOGGLE:
        case BOX_SPRITE:
        case BOX_TAB:
        case BOX_TEX:
        case BOX_CALLBACK:
        case BOX_HSPACE:
            return true;
        default:
            return false;
    }
}

// What ConvertBoxArea does to a rectangle, inline for the layout, which makes many: a visible one
// fades back to its alpha; an invisible one still takes clicks.
inline void ConvertBoxRect(guiarearec& g, const boxitemrec& it) {
    if (g.a > 0) {
        g.basealpha = g.a;
    } else {
        g.type = GUI_BUTTAREA;
    }
    g.priority = static_cast<i16>(it.value2);
}
