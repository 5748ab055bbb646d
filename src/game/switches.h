// Settings from the command line that the game rules read.
#pragma once

#include "base/short.h"

extern i32 switch_textonly;  // no window: text-only server
extern i32 switch_server;    // run as network server
extern i32 switch_client;    // run as network client
extern i32 switch_nochecks;  // the consistency check does nothing
