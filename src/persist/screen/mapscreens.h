// The screens that let a user pick a map file of the map directory and accept it after reading its
// description.
#pragma once

#include "base/short.h"

inline constexpr i32 MAXLISTEDMAPS = 1000;  // maps choosemap lists; later ones are left out

// The map files (".dvhm", case ignored) of the map directory, sorted by name, at most
// MAXLISTEDMAPS; -1 when the directory cannot be read. names gets them (256 bytes each).
i32 listmaps(char (*names)[256], i32 max);
// "Select Map": one button per map file and "Cancel". 1 with the chosen map's path ("<map
// directory>/<file>", at most n - 1 characters) in dst; 0 with dst emptied on Cancel, or after a
// box saying the directory cannot be read.
i32 choosemap(char* dst, i32 n);
// Loads the map at path for a game and shows "Load Map" with its description (or its size):
// 1 on "Ok", 0 on "Cancel" or when the map could not be read (a box says why).
i32 confirmmap(const char* path);
