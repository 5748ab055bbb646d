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
