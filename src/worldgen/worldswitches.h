// Command-line switches that preset the making of a new world. The switch parser sets them; -1
// means not given where a value is asked for.
#pragma once

#include "base/short.h"

extern i32 switch_autorun;    // an unattended game of computer players: no dialogs
extern i32 switch_autorunplayers;  // computer players of an unattended game, 2..16 (16 by default)
extern i32 switch_autorunailevel;  // their level, 1..10 (2 by default)
extern i32 switch_mapw;       // width of a random map, -1 not given
extern i32 switch_maph;       // height of a random map, -1 not given
extern i32 switch_society;    // society for new games, 0 random, 1..6; -1 not given
extern i32 switch_graphs;     // score graphs viewable during the game
extern i32 switch_northpart;  // percent of the map for the arctic north, -1 the society's
extern i32 switch_southpart;  // percent of the map for the hot south, -1 the society's
