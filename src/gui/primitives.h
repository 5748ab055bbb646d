// The GUI's immediate drawing in GUI coordinates (lines, rectangles, frames, textured quads,
// nine-piece shades, text, the scissor rectangle), the fade-in of box backgrounds, the box
// backgrounds as fading GUI areas, and small box settings and queries.
#pragma once

#include "base/short.h"

extern i32 fadeeffect;              // 1: new box shades start dimmed and fade in
extern i32 gui_fadeeffect_enabled;  // the player's fade option; 0 turns fading off
extern f32 gui_deltafade;           // how far below its final alpha a shade starts
extern u32 fadestarttime;           // Timer() when the fade began; 0 no timed fade
extern i32 fadeeffectpopup;
extern i32 boxmousex, boxmousey;  // pointer position for boxes placed at the mouse

inline constexpr f32 FADE_PER_MS = 0.00075f;  // a timed fade takes 1,333 ms

// Progress 0 to 1 of the timed fade that began at fadestarttime (1 when the clock reads earlier).
f32 GUIFadeProgress();

// Drawing at once; texture coordinates (s, t) at the lower-left corner and (ds, dt) across.
void DrawLine(f32 x0, f32 y0, f32 x1, f32 y1);
void DrawRectangle(f32 x, f32 y, f32 w, f32 h);
void DrawFrame(f32 x, f32 y, f32 w, f32 h, f32 t);
void DrawColRect(f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a);
void DrawTexRectangle(f32 x, f32 y, f32 w, f32 h, f32 s, f32 t, f32 ds, f32 dt);
void DrawTexRectangleClip(f32 x, f32 y, f32 w, f32 h, f32 s, f32 t, f32 ds, f32 dt, f32 cx, f32 cy, f32 cw, f32 ch);
void DrawBorderRectangle(f32 x, f32 y, f32 w, f32 h, f32 t);
void DrawShadePop(f32 r, f32 g, f32 b, f32 a, f32 x, f32 y, f32 w, f32 h);
void DrawShade(f32 r, f32 g, f32 b, f32 a, f32 x, f32 y, f32 w, f32 h);
void DrawColText(f32 x, f32 y, f32 size, const char* text, f32 r, f32 g, f32 b, f32 a);
// DrawColText of the longest start of text that is at most width GUI pixels wide.
// DrawColText of FittedText: a text too long for width (GUI pixels) is cut and ends in "...".
void DrawColTextLen(f32 x, f32 y, f32 size, const char* text, f32 r, f32 g, f32 b, f32 a, f32 width);
// The text itself when it fits in width at size, else its longest start that fits with "..." after
// it (in a buffer of its own, valid until the next call), or "" when not even that fits.
const char* FittedText(f32 size, const char* text, f32 width);
void ScissorOn(f32 x, f32 y, f32 w, f32 h);  // x -999: on again with the rectangle set last
void ScissorOff();
i32 InsideGUI(f32 x, f32 y);  // 1 when (x, y) is on or near window 0

void FadeNow();
void AutoFade();
void FadeEffect(i32 on);
void PopupFadeEffect(i32 on);

// Shades as GUI areas; the texture is given by its corners (s0, t0) and (s1, t1).
i32 AddGUIShade(i32 texture, f32 alpha0, f32 alpha1, f32 x, f32 y, f32 w, f32 h, f32 s0, f32 t0, f32 s1, f32 t1);
i32 AddGUIFramedTexClip(i32 texture, f32 x, f32 y, f32 w, f32 h, f32 bx, f32 by, f32 bw, f32 bh, f32 calpha0,
                        f32 calpha1, f32 balpha0, f32 balpha1, f32 cx, f32 cy, f32 cw, f32 ch);
i32 AddGUIFramedTex(i32 texture, f32 x, f32 y, f32 w, f32 h, f32 bx, f32 by, f32 bw, f32 bh, f32 calpha0, f32 calpha1,
                    f32 balpha0, f32 balpha1);
void CreateShade2(f32 x, f32 y, f32 w, f32 h, i32 flag);  // a box background and its exit button

void SetBoxTitleCol(f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) DVH4_PRINTF(5, 6);
void SetBoxTitle(const char* fmt, ...) DVH4_PRINTF(1, 2);
void AddBoxExit(i32 id);
void SetBoxMousePos();
i32 BoxMode(i32 first, i32 last);  // 8 left-aligned or 9 centred, at item last
f32 LowestScrollbarPos();
i32 AddGUIClipping(f32 x, f32 y, f32 w, f32 h);
