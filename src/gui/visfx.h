// The GUI's visual effects: sprites of GUI areas that carry an effect code sparkle, glow, burn or
// smoke. Once per frame, at a steady rate, a random opaque pixel of each such sprite gets one or
// two 2-D particles. Every random number comes from the screen's generator: showing a screen never
// changes the game's dice.
#pragma once

#include "base/short.h"

extern i32 visfx_drawtime;              // milliseconds owed to the effect clock; each tick adds 20
extern i32 visfx_offs;                  // 0: the next tick visits the even areas, 1 the odd ones
extern f32 visfx_scalex, visfx_scaley;  // xres / gui_xres and yres / gui_yres of the last call

// Runs the ticks due after dt milliseconds of frame time (the frame loop caps it at 1000).
void DrawGUIVisfx(i32 dt);
