// Mods: the ".d3m" files of the mod directory, listed at start-up and enabled by name. Running a
// mod reads its lines; the GUI images a mod may replace are loaded again afterwards.
#pragma once

#include "base/short.h"

inline constexpr int MAXMODS = 256;

struct modrec {
    char name[256];  // file name in the mod directory, extension included
    char icon[512];  // icon image, relative to the mod directory; empty for none
    char* descr;     // description text on the guarded heap; null when none
    u16 enabled;     // 1 when the mod is enabled
};

extern modrec moddata[MAXMODS];
extern i32 highestmod;  // last listed mod, -1 none

void findallmods();             // lists the mods of filepath_mods and parses each once
i32 parsemod(i32 i, i32 mode);  // 1 when mod i was read
const char* executemodcommand(const char* line);
void runenabledmods(i32 mode);  // runs the enabled mods in table order
void resetmods();               // restores the GUI look that mods may change
// The path of mod i's icon image; 0 (and an empty dest) when the mod has no usable icon.
i32 modiconfile(i32 i, char* dest, i32 n);
void modscreen();
void viewmods();
