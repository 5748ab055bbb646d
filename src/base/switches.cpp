// Start values of the settings.
#include "base/switches.h"

// Defines the settings as plain global variables, each with the value it holds until something
// else in the program assigns it. The file-name, address and mod-name arrays have no initialiser,
// so static storage fills them with zero bytes and they start as empty strings.
i32 switch_textonly = 0;
i32 switch_server = 0;
i32 switch_client = 0;
i32 switch_nochecks = 0;
i32 switch_newgame = 0;
i32 switch_mapeditor = 0;
i32 switch_benchmark = 0;
i32 switch_benchmarktime = 20000;
i32 switch_missingdescr = 0;
char switch_loadmap[SWITCH_NAMESIZE];
char switch_loadgame[SWITCH_NAMESIZE];
char switch_gamelog[SWITCH_NAMESIZE];
i32 switch_randommap = 0;
i32 switch_nomods = 0;
char switch_loadmod[MAXLOADMODS][LOADMOD_NAMESIZE];
// An index, not a count: at -1 a loop from 0 up to and including it does nothing.
i32 highestloadmodswitch = -1;

i32 switch_2pteams = 0;
i32 switch_battlereports = 0;
i32 switch_clusterstart = 1;
i32 switch_commoncause = 0;
i32 switch_autosave = 0;
i32 switch_rename = 0;
i32 switch_turnintoai = 1;

char switch_ipadr[SWITCH_IPADRSIZE];
i32 switch_port = 0;

i32 switch_fastexit = 1;
i32 switch_usefade = 1;
i32 switch_clicksound = 0;
i32 switch_tips = 1;
i32 switch_showindeps = 0;
i32 switch_showallies = 0;
i32 switch_movedelay = 300;
i32 switch_aidelay = 700;
i32 switch_crossalpha = 75;
i32 switch_twoclickmove = 0;
i32 global_autoselcom = 0;
i32 global_newsshown = 0;
i32 switch_padmode = 0;
i32 switch_edgescroll = 1;
i32 switch_dumpmouse = 0;
i32 switch_dumpfights = 0;

i32 global_fullscreen = 1;
i32 global_fullxres = -2;
i32 global_fullyres = -2;
i32 global_winxres = 960;
i32 global_winyres = 720;
i32 global_bitplanes = 32;
i32 global_zbuffer = 16;
i32 switch_maxtexsize = -1;
i32 switch_nothread = 0;
i32 switch_quality = 12;
i32 global_minframetime = 16;
f32 global_zoomfactor = 1.0f;
// Must agree with the line above: 0.5 x 1.0 + 0.5 = 1.0. A different start zoom needs this value
// recomputed.
f32 global_halfzoomfactor = 1.0f;
i32 global_opacity = 80;

i32 switch_sound = 1;
i32 global_musicvolume = 100;
i32 global_fxvolume = 60;

i32 output_bool = 0;
