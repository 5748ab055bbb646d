// Start values of the settings.
#include "game/switches.h"

i32 switch_textonly;
i32 switch_server;
i32 switch_client;
i32 switch_nochecks;

i32 global_musicvolume = 100;
i32 global_fxvolume = 60;
