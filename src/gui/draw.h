// The GUI drawing pass: every GUI area in table order by its type, with the hover and highlight
// looks, then the pointer sprite; and two small box functions that belong to the drawing.
#pragma once

#include "gui/gui.h"

// Draws the areas of layer onlylayer (-1 every layer) except those of layer skiplayer.
// It keeps the picture it drew: when the next call finds the backdrop, the GL state, the textures
// and the areas the same except for some areas, it draws again only where those areas were and are.
void DrawGUI(i32 onlylayer, i32 skiplayer);
extern i32 gui_keeppicture;    // 1 (default): DrawGUI may reuse its kept picture; 0 draws every area
extern i32 gui_reusedpicture;  // of the last DrawGUI: 1 it reused the kept picture
extern i32 gui_redrawnareas;   // of the last DrawGUI: the areas it drew (again)

// What the frame loop tells the next DrawGUI about the window; DrawGUI sets both back to 0.
// gui_backdropgen: the generation of what the frame loop drew under the GUI in this frame, 0
// unknown. Equal generations stand for equal pixels, so DrawGUI need not read the window back to
// know that its kept picture still fits the backdrop.
// gui_windowkept: 1 when the window holds what the last DrawGUI left in it, untouched since (no
// clear, no backdrop drawn, the buffer kept across the swap): DrawGUI then puts nothing back and
// draws only where areas changed. Set by GUIKeepWindow.
extern u32 gui_backdropgen;
extern i32 gui_windowkept;
// When a frame loop may leave the window as it is: 0 never; 1 (default) when the driver says the
// back buffer is kept across the swap (FrameKeptAcrossSwap); 2 always, for a driver known to keep
// it without saying so (Mesa's software renderer under Xvfb does).
extern i32 gui_keepwindow;
// For a frame loop whose backdrop in this frame has generation backdropgen (not 0; 0 unknown):
// sets gui_backdropgen and returns true, with gui_windowkept set, when the window may be left as
// the last frame left it, without clearing it or drawing the backdrop: the last DrawGUI kept its
// picture over the same backdrop, nothing but the pictures it marked with GUIOverdrawn was drawn
// over it (GUIPictureInWindow, no pointer), and gui_keepwindow allows it. The frame loop must then
// draw nothing before DrawGUI.
bool GUIKeepWindow(u32 backdropgen);
// True when the window held only the backdrop and the kept picture when the last DrawGUI returned
// (no pointer drawn over it).
bool GUIPictureInWindow();
// Whether gui_keepwindow lets a frame loop leave the window as the last frame left it: 2, or 1 and
// the driver keeps the back buffer across the swap (FrameKeptAcrossSwap).
bool GUIWindowKeepable();
// A window rectangle (x0, y0 to x1, y1 excluded, window pixels) drawn over the picture after the
// last DrawGUI returned: a frame loop that leaves the window marks there everything it draws after
// DrawGUI (tips, popups, messages), and the next DrawGUI with gui_windowkept draws those rectangles
// again from the backdrop. Every DrawGUI empties the list.
void GUIOverdrawn(i32 x0, i32 y0, i32 x1, i32 y1);

// The first line of text as GUISplitText(text, x) splits it, in a static buffer that the next call
// overwrites; empty when the split gives no line.
char* CutText(const char* text, f32 x);
extern char cttext[1000];

// A highlight rectangle w pixels wide behind the next box line, in highlight colour 0, 1 or 2
// (any other counts as 1); the rectangle item's index, -1 when the colour is invisible.
i32 AddBoxAHRow(i32 colour, i32 w);
