// The instant message: a short fading notice in the middle of the screen that any code can raise
// without building a box; the frame loop draws it over the GUI and the popups.
#pragma once

#include "base/short.h"

extern char instantmsg_str[1000];
extern f32 instantmsg_alpha;  // 0 not shown; 1.5 when raised, one less per second of frame time

// Only while animations and sounds are on: the notice and, for sound >= 0, its sound effect.
void instantmsg(i32 sound, const char* fmt, ...) DVH4_PRINTF(2, 3);
void drawinstantmsg();  // once per drawn frame
