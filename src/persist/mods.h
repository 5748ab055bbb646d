// Mods: the ".d3m" files of the mod directory, listed at start-up and enabled by name. Running a
// mod reads its lines; the GUI images a mod may replace are loaded again afterwards.
#pragma once

#include "base/short.h"
#include "world/monster.h"

inline constexpr int MAXMODS = 256;
inline constexpr int MONRITUALNAMES = 34;    // ritual names a mod may give one monster type
inline constexpr int MONRITUALNAMELEN = 64;  // bytes of one, terminator included

struct modrec {
    char name[256];  // file name in the mod directory, extension included
    char icon[512];  // icon image, relative to the mod directory; empty for none
    char* descr;     // description text on the guarded heap; null when none
    u16 enabled;     // 1 when the mod is enabled
};

extern modrec moddata[MAXMODS];
extern i32 highestmod;  // last listed mod, -1 none

// Names under which rituals may summon each monster type; set by mods, emptied by initmods and resetmods.
extern char monritualname[MAXMONSTERS][MONRITUALNAMES][MONRITUALNAMELEN];
extern i32 highestmonspr;  // highest sprite number of any monster type; set by runenabledmods
extern i32 activeclass;    // the parser's current class, -1 none; reset at each parse
extern i32 activemnr;      // the parser's current monster type, -1 none; reset at each parse

// At start-up, once the content tables are filled and before the first mod runs: copies the tables
// that mods may change (monster types, classes, weapons) to the heap and empties the ritual names.
void initmods();
void findallmods();             // lists the mods of filepath_mods and parses each once
i32 parsemod(i32 i, i32 mode);  // 1 when mod i was read
const char* executemodcommand(const char* line);
void runenabledmods(i32 mode);  // works out highestmonspr, then runs the enabled mods in table order
// Undoes what mods changed: the tables copied by initmods (the monster types from the shipped rows
// when initmods has not run), the ritual names and the GUI look.
void resetmods();
void showmoddescr(i32 i);  // mod i's description in a message box, when it has one
// The path of mod i's icon image; 0 (and an empty dest) when the mod has no usable icon.
i32 modiconfile(i32 i, char* dest, i32 n);
void modscreen();
void viewmods();
