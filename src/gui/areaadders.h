// GUI areas made directly at positions the caller computes: rectangles, frames, click areas,
// textures, lines and arrows, sprites, texts; the clipping of texture and line areas; the lookup of
// an area by its id; and the call-backs the next box runs after its layout.
// Each adder returns the area's index, -1 when no slot is free.
#pragma once

#include "gui/gui.h"

inline constexpr int MAXBOXCALLBACKS = 10;

// Called after the layout of the next box as function(a, b, n).
using boxcallbackfunc = void (*)(f32 a, f32 b, i32 n);
struct boxcallbackrec {
    boxcallbackfunc function;
    f32 a, b;
    i32 n;
};
extern boxcallbackrec boxcallback[MAXBOXCALLBACKS];

// The outline sprite of AddGUIOutline and AddGUIOutlinedSprite.
extern i32 outlinesprfile, outlinespr, outlinealphamode;
extern f32 outlinealpha;

i32 AddGUIRect(i32 id, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a);
i32 AddGUIFrame(f32 x, f32 y, f32 w, f32 h, f32 t, f32 r, f32 g, f32 b, f32 a);  // last of four
i32 AddGUIButtArea(i32 id, f32 x, f32 y, f32 w, f32 h);                          // invisible; a click reports id
i32 AddGUIButtAreaLowPri(i32 id, f32 x, f32 y, f32 w, f32 h);                    // the same, losing to any other
i32 AddGUISquareCallback(i32 id, i32 n, guicallback function, f32 x, f32 y, f32 w, f32 h);

// Texture coordinates: (s, t) at the lower-left corner, (ds, dt) the extent across the area.
i32 AddGUITexPart(i32 id, i32 texture, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 s, f32 t, f32 ds, f32 dt);
i32 AddGUITex(i32 id, i32 texture, i32 mode, f32 x, f32 y, f32 w, f32 h);  // 0 when off the screen

// width is the GL line width in screen pixels; angles in radians, counter-clockwise.
i32 AddGUILine(i32 id, f32 x0, f32 y0, f32 x1, f32 y1, f32 r, f32 g, f32 b, f32 a, i32 n, f32 width);
i32 AddGUIAngLine(i32 id, f32 x, f32 y, f32 angle, f32 length, f32 r, f32 g, f32 b, f32 a, f32 width);
void GUIGetAngle(f32 x0, f32 y0, f32 x1, f32 y1, f32* angle, f32* dist);  // angle in [-pi/2, 3pi/2)
void AddGUIArrow(i32 id, f32 x0, f32 y0, f32 x1, f32 y1, f32 r, f32 g, f32 b, f32 a, i32 layer, f32 width);

// Sprites; frame is the alpha mode of the draw. A negative w draws the sprite mirrored. The sized
// adders scale the given box by the sprite's size over a reference size and return 0 when off screen.
i32 AddGUISprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h);
i32 AddGUISprite40(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h);
i32 AddGUISprite50(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h);
i32 AddGUISprite40Cent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h);
i32 AddGUISpriteSizeBcent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 size);
i32 AddGUISprite50Bcent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h);
i32 AddGUISprite80Bcent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h);
i32 AddGUISprite100Bcent(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h);
i32 AddGUISprite50BcentFlipped(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h);
i32 AddGUIColSprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a);
i32 AddGUIColRotSprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b,
                       f32 a, f32 angle);  // angle in degrees, clockwise
i32 AddGUIFlashSprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 period);
i32 AddGUIRotArrowSprite(i32 id, i32 sprfile, i32 sprnr, f32 x, f32 y, f32 w, f32 maxlength, f32 angle, f32 length,
                         f32 maxalpha, f32 alpha);
void SetOutlineTex(i32 sprfile, i32 sprnr, i32 frame, f32 alpha);
i32 AddGUIOutline(f32 x, f32 y, f32 w, f32 h);
i32 AddGUIOutlinedSprite(i32 id, i32 sprfile, i32 sprnr, i32 frame, f32 x, f32 y, f32 w, f32 h, f32 a);

// Texts; y is the bottom edge, size the text size. A colour component of -1 takes the GUI text
// colour's.
i32 AddGUIColText(i32 id, f32 x, f32 y, f32 size, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) DVH4_PRINTF(9, 10);
i32 AddGUIColTextFancy(i32 id, f32 x, f32 y, f32 size, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...)
    DVH4_PRINTF(9, 10);
i32 AddGUIText(i32 id, f32 x, f32 y, f32 size, const char* fmt, ...) DVH4_PRINTF(5, 6);
i32 AddGUIPriText(i32 id, f32 x, f32 y, f32 size, const char* fmt, ...) DVH4_PRINTF(5, 6);
i32 AddGUIColTextarea(i32 id, f32 x, f32 y, f32 size, f32 width, f32 height, f32 r, f32 g, f32 b, f32 a,
                      const char* fmt, ...) DVH4_PRINTF(11, 12);
i32 AddGUITextLen(i32 id, f32 x, f32 y, f32 size, f32 width, const char* fmt, ...) DVH4_PRINTF(6, 7);

i32 Butt2GUI(i32 id);  // lowest area with that id, -1 none
// Clip an area to the rectangle (cx, cy, cw, ch); 1 when it lay wholly outside and was freed.
i32 ClipGUITex(i32 area, f32 cx, f32 cy, f32 cw, f32 ch);
i32 ClipGUIFreeline(i32 area, f32 cx, f32 cy, f32 cw, f32 ch);
i32 AddBoxCallback(f32 a, i32 n, boxcallbackfunc function, f32 b);  // -1 when all 10 are used
void SetEnclosureCols(i32 dark);
