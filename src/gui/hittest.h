// Hit testing of the GUI areas, the back popup, the drawing of the active tooltip and of free
// text boxes, and the small switches of the pointer.
#pragma once

#include <cmath>

#include "base/short.h"

extern i32 backpopup;           // shown while the mouse is over no area with a popup; -1 none
extern i32 activepopup;         // the popup to draw this frame, chosen by the input pass; -1 none
extern i32 popupchange;         // 1: the input pass chooses the active popup again
extern i32 gui_popups_enabled;  // 0 keeps the input pass from changing the active popup

extern f32 gui_hitbonus;                       // margin by which every area counts as larger (8 in pad mode)
extern i32 activearea;                         // area under the mouse among those with an id; -1 none
extern i32 mouseoverbutt;                      // id of the area under the mouse (may be 0); -1 none
extern i32 gui_mouseoverbutt_guiarea;          // index of the area mouseoverbutt comes from
extern i32 guirelease;                         // 1: no click counts until every button is up
extern i32 gui_mousesprfile, gui_mousesprnbr;  // pointer sprite, file -1 none

// The area the mouse at (mx, my) selects, -1 none; needid 1 takes only areas with an id.
i32 FindButt(f32 mx, f32 my, i32 needid);
// Both answers of FindButt in one pass over the areas: *withid as with needid 1, *any as with 0.
// visit(i) is called for every area in order, whatever the mouse hits, so that a caller can do
// its own per-area work in the same pass.
template <typename Visit>
void FindButts(f32 mx, f32 my, i32* withid, i32* any, Visit&& visit);
i32 AddPopup(const char* fmt, ...) DVH4_PRINTF(1, 2);  // sets the back popup's text
void ClosePopup();
void drawactivepopup();  // once per frame, after the GUI areas
// A wrapped text over a popup background. x -9999 centres it; maxw is in screen pixels.
void DrawTextBox(f32 x, f32 y, f32 maxw, f32 size, f32 bgalpha, f32 textalpha, const char* text);
void SetWaitForMouseRelease(i32 flag);
i32 MouseOverButt();
void AlterMouseSprite(i32 file, i32 nr);

#include "gui/gui.h"

template <typename Visit>
void FindButts(f32 mx, f32 my, i32* withid, i32* any, Visit&& visit) {
    f32 best = 99999, bestid = 99999;
    i32 found = -1, foundid = -1;
    f32 lo = 0, hi = 999999;  // the clip band of the areas that follow a clipping area
    const f32 m = gui_hitbonus;
    for (i32 i = 0; i <= highestguiarea; i++) {
        // The records are far apart: ask for the one some steps ahead while this one is tested.
        __builtin_prefetch(&guiarea[i + 8 < MAXGUIAREAS ? i + 8 : i]);
        const guiarearec& g = guiarea[i];
        visit(i);
        if (g.type == GUI_CLIP) {
            lo = g.y;
            hi = g.y + g.h;
            continue;
        }
        if (my < lo || my > hi) continue;
        if (mx < g.x - m || mx > g.x + g.w + m || my < g.y - m || my > g.y + g.h + m) continue;
        f32 d = static_cast<f32>(std::fabs(static_cast<f64>(mx) - (g.x + g.w / 2.0)) +
                                 std::fabs(static_cast<f64>(my) - (g.y + g.h / 2.0)) - g.priority);
        if (d < best) {
            best = d;
            found = i;
        }
        if (g.id != 0 && d < bestid) {
            bestid = d;
            foundid = i;
        }
    }
    *withid = foundid;
    *any = found;
}
