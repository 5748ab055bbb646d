// Settings from the command line, the settings file and the preferences screen that other
// subsystems read. The game driver's switch parser and settings file set them; the start values
// here are the program's defaults before either is read.
#pragma once

#include "base/short.h"

inline constexpr int SWITCH_NAMESIZE = 2500;  // file-name switches (maps, saved games, game log)
inline constexpr int SWITCH_IPADRSIZE = 200;
inline constexpr int MAXLOADMODS = 16;  // mods named on the command line
inline constexpr int LOADMOD_NAMESIZE = 256;

// Modes and start-up.
extern i32 switch_textonly;                                 // no window: text-only server (0)
extern i32 switch_server;                                   // run as network server (0)
extern i32 switch_client;                                   // run as network client (0)
extern i32 switch_nochecks;                                 // the consistency check does nothing (0)
extern i32 switch_newgame;                                  // start a new game at once (0)
extern i32 switch_mapeditor;                                // start the map editor (0)
extern i32 switch_benchmark;                                // run the benchmark; the map camera zooms out steadily (0)
extern i32 switch_benchmarktime;                            // ms of the benchmark's human turn (20000)
extern i32 switch_missingdescr;                             // list the missing descriptions and exit (0)
extern char switch_loadmap[SWITCH_NAMESIZE];                // map file for the new game, empty none
extern char switch_loadgame[SWITCH_NAMESIZE];               // saved game to load at start, empty none
extern char switch_gamelog[SWITCH_NAMESIZE];                // game log file, empty none
extern i32 switch_randommap;                                // accepted; no further effect (0)
extern i32 switch_nomods;                                   // the settings file enables no mods (0)
extern char switch_loadmod[MAXLOADMODS][LOADMOD_NAMESIZE];  // mods named with --loadmod=
extern i32 highestloadmodswitch;                            // last index used in switch_loadmod, -1 none

// Game rules and set-up.
extern i32 switch_2pteams;        // slots 0-7 form four teams of two (0)
extern i32 switch_battlereports;  // battles become reports instead of being shown (0)
extern i32 switch_clusterstart;   // clustered start for allied players (1)
extern i32 switch_commoncause;    // a team loses only when no member has a citadel or commander (0)
extern i32 switch_autosave;       // save before every human turn (0)
extern i32 switch_rename;         // commanders may be renamed (0)
extern i32 switch_turnintoai;     // disconnected network players may become computer players (1)

// Network.
extern char switch_ipadr[SWITCH_IPADRSIZE];  // server address of a client, empty none
extern i32 switch_port;                      // network port, 0 the default

// Interface.
extern i32 switch_fastexit;      // quit without confirmation (1)
extern i32 switch_usefade;       // fade effect of boxes (1)
extern i32 switch_clicksound;    // click sounds of the GUI (0)
extern i32 switch_tips;          // tip of the turn (1)
extern i32 switch_showindeps;    // show the moves of the independents (0)
extern i32 switch_showallies;    // show the moves of allied computer players (0)
extern i32 switch_movedelay;     // ms to animate each human move, 0 instant (300)
extern i32 switch_aidelay;       // ms to show each computer move, 0 not shown (700)
extern i32 switch_crossalpha;    // alpha percent of the crosses marking followers, 0..100 (75)
extern i32 switch_twoclickmove;  // 0 move at once, 1 show the path first (0)
extern i32 global_autoselcom;    // 0 manual, 1 select the first commander, 2 also the next when out of AP (0)
extern i32 global_newsshown;     // news screens shown so far (0)
extern i32 switch_padmode;       // tablet interface (0): wider zoom, left-button drags, default buttons
extern i32 switch_edgescroll;    // 1: the cameras scroll at the screen edge in full screen
extern i32 switch_dumpmouse;     // the map camera turns wheel steps into zoom rate directly and logs them
extern i32 switch_dumpfights;    // debug output of battles (0)

// Display.
extern i32 global_fullscreen;  // 1 full screen, 0 window (1)
extern i32 global_fullxres;    // full-screen resolution; -2 the display's default (-2)
extern i32 global_fullyres;
extern i32 global_winxres;  // window size in pixels (960 x 720)
extern i32 global_winyres;
extern i32 global_bitplanes;       // colour depth asked of the display (32)
extern i32 global_zbuffer;         // depth-buffer bits asked of the display (16)
extern i32 switch_maxtexsize;      // largest texture size when positive (-1)
extern i32 switch_nothread;        // the ground picture is built without worker threads (0)
extern i32 switch_quality;         // graphics quality 9 .. 13 (12): background lines and weather
extern i32 global_minframetime;    // shortest frame in milliseconds (16)
extern f32 global_zoomfactor;      // GUI scale 0.8 .. 2.0 (1.0)
extern f32 global_halfzoomfactor;  // 0.5 x global_zoomfactor + 0.5
extern i32 global_opacity;         // GUI background opacity in percent (80)

// Sound.
extern i32 switch_sound;        // sound system: 0 none, 1 default device, 2..6 a named device (1)
extern i32 global_musicvolume;  // music volume in percent, 0..100 (100)
extern i32 global_fxvolume;     // sound-effect volume in percent, 0..100 (60)

// 1 while animations and sounds are shown (a human slot), 0 while computer and special players move;
// the turn driver sets it.
extern i32 output_bool;
