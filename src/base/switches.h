// Settings from the command line, the settings file and the preferences screen that other
// subsystems read. The game driver's switch parser and settings file set them.
#pragma once

#include "base/short.h"

extern i32 switch_textonly;  // no window: text-only server
extern i32 switch_server;    // run as network server
extern i32 switch_client;    // run as network client
extern i32 switch_nochecks;  // the consistency check does nothing

extern i32 global_musicvolume;  // music volume in percent, 0..100 (100 at start)
extern i32 global_fxvolume;     // sound-effect volume in percent, 0..100 (60 at start)

// Presentation settings (switches, settings file, preferences).
extern i32 switch_quality;         // graphics quality 9 .. 12 (12): background lines and weather
extern i32 switch_padmode;         // tablet interface (0): wider zoom, left-button drags, default buttons
extern i32 switch_edgescroll;      // 1: the cameras scroll at the screen edge in full screen
extern i32 switch_dumpmouse;       // the map camera turns wheel steps into zoom rate directly and logs them
extern i32 switch_benchmark;       // the map camera zooms out steadily
extern i32 global_minframetime;    // shortest frame in milliseconds (16)
extern f32 global_zoomfactor;      // GUI scale 0.8 .. 2.0 (1.0)
extern f32 global_halfzoomfactor;  // 0.5 x global_zoomfactor + 0.5
extern i32 global_opacity;         // GUI background opacity in percent (80)

// 1 while animations and sounds are shown (a human slot), 0 while computer and special players move;
// the turn driver sets it.
extern i32 output_bool;
