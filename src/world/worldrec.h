// The world record: the map's description, the participants a map fixes, the scripted map events
// and the world-wide switches and counters of one game.
#pragma once

#include "base/short.h"
#include "world/players.h"

inline constexpr int MAXEVENTS = 3000;
inline constexpr int EVENTTEXT = 2048;
inline constexpr u16 TRIGGER_END = 0;  // a trigger of 0 ends the event list
inline constexpr u16 TRIGGER_SPENT = 65535;

struct squarepos {
    i16 x;
    i16 y;
};

struct worldrec {
    char descr[60000];               // the map's description ("mapdescr")
    u16 fixedplayers;                // 1 once the map fixes any participant
    u16 minplayers;                  // the map's "minplayers"
    u16 maxplayers;                  // the map's "maxplayers"
    i16 fixclass[MAXPLAYERS];        // class fixed by the map; -1 not fixed, 0 random and locked
    i16 fixteam[MAXPLAYERS];         // team fixed by the map, with a fixed controller only
    i16 fixcontroller[MAXPLAYERS];   // controller fixed by the map; -1 not fixed
    i16 fixailevel[MAXPLAYERS];      // AI level fixed by the map, with a fixed controller only
    squarepos fixstart[MAXPLAYERS];  // start square fixed by the map; (-1, -1) not fixed
    u16 trigger[MAXEVENTS];          // per event: trigger code, TRIGGER_END ends, TRIGGER_SPENT spent
    i32 tparam[MAXEVENTS][4];
    char ename[MAXEVENTS][EVENTTEXT];
    i16 effect[MAXEVENTS];
    i32 eparam[MAXEVENTS][4];
    char etext[MAXEVENTS][EVENTTEXT];
    i16 showflags;      // 1: owner flags drawn on owned squares
    i16 startcitadels;  // 1: players start on a citadel
    i32 commoncause;    // non-zero: a team loses only when no member has a citadel or commander
    i32 scoregraphs;    // non-zero: score graphs may be viewed during the game
    i32 singlehuman;    // the one human slot, -1 none or several
    i32 tithes;         // gold gathered for the priests' yearly tithe
    i32 seals;          // seals broken by the priests, at most 7
    i32 riders;         // riders of the apocalypse released
};

extern worldrec world;
extern i32 worldplayerloc;  // 1: allied players start clustered

// Resets the record to its defaults and clears the map marks (through initworldhook).
void initworld();
// Run at the end of initworld: the world generator's clearmapmarks, set by connectlayers.
extern void (*initworldhook)();
// Applies the participants the map fixes to the player slots.
void setupfixedplayers();
