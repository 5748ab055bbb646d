// The settings file "dvh4config" in the save directory: display, sound and interface settings and
// the names of the enabled mods.
#pragma once

#include "base/short.h"

inline constexpr i32 SETTINGS_VERSION = 120;

// The settings file's path: "%s/dvh4config" in the save directory.
void settingsfilename(char* dest, i32 n);

// Mode 1 reads the settings into their globals; mode 2 only enables the listed mods the file names
// (none with --nomods). A missing file or one of another version leaves everything as it is; a
// damaged or foreign file (a wrong marker, too short, a string without its end) is ignored with a
// warning on the error output, so every setting keeps its default.
void LoadSettings(i32 mode);

// Writes the current values; 0 when written, -1 when the file could not be written (reported on
// the error output; the old file stays whole and the game goes on).
i32 SaveSettings();

// Enables, for each name given with --loadmod= in order, the first listed mod of exactly that name;
// names without a match are ignored.
void enableswitchmods();
