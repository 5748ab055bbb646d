// The program's directories and the file names it keeps for itself.
#pragma once

#include "base/short.h"

// Longest directory path accepted, so that every file name the program forms under it fits the
// path buffers of the file layer.
inline constexpr int MAXDIRPATH = 2400;

// Fills the directory buffers of base/paths.h: the data directory from DVH4_DATA or beside the
// program (progpath, the first command-line argument), the save directory from DVH4_SAVE or
// "~/.dvh4" with its maps, mods and saves, and a fresh temporary directory under TMP, TEMP or
// "/tmp". Creates the directories; fatal on failure or on a path that is too long.
void setpaths(const char* progpath);

// 1 for the program's own file and directory names, which a game log may not take.
i32 reservedfilename(const char* name);
