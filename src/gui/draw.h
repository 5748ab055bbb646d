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

// The first line of text as GUISplitText(text, x) splits it, in a static buffer that the next call
// overwrites; empty when the split gives no line.
char* CutText(const char* text, f32 x);
extern char cttext[1000];

// A highlight rectangle w pixels wide behind the next box line, in highlight colour 0, 1 or 2
// (any other counts as 1); the rectangle item's index, -1 when the colour is invisible.
i32 AddBoxAHRow(i32 colour, i32 w);
