// Start values of the settings.
#include "base/switches.h"

i32 switch_textonly;
i32 switch_server;
i32 switch_client;
i32 switch_nochecks;

i32 global_musicvolume = 100;
i32 global_fxvolume = 60;

i32 switch_quality = 12;
i32 switch_padmode = 0;
i32 switch_edgescroll = 1;
i32 switch_dumpmouse = 0;
i32 switch_benchmark = 0;
i32 global_minframetime = 16;
f32 global_zoomfactor = 1.0f;
f32 global_halfzoomfactor = 1.0f;
i32 global_opacity = 80;

i32 output_bool = 0;
