// Hit testing of the GUI areas, the back popup, the drawing of the active tooltip and of free
// text boxes, and the small switches of the pointer.
#pragma once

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
i32 AddPopup(const char* fmt, ...) DVH4_PRINTF(1, 2);  // sets the back popup's text
void ClosePopup();
void drawactivepopup();  // once per frame, after the GUI areas
// A wrapped text over a popup background. x -9999 centres it; maxw is in screen pixels.
void DrawTextBox(f32 x, f32 y, f32 maxw, f32 size, f32 bgalpha, f32 textalpha, const char* text);
void SetWaitForMouseRelease(i32 flag);
i32 MouseOverButt();
void AlterMouseSprite(i32 file, i32 nr);
