// Start values of the command-line settings.
#include "game/switches.h"

i32 switch_textonly;
i32 switch_server;
i32 switch_client;
i32 switch_nochecks;
