// The program's directories.
#pragma once

inline constexpr int FILEPATH_SIZE = 5000;

extern char filepath_data[FILEPATH_SIZE];       // data directory: archives, images, sounds, fonts
extern char filepath_save[FILEPATH_SIZE];       // per-user directory: the settings file
extern char filepath_maps[FILEPATH_SIZE];       // map files
extern char filepath_mods[FILEPATH_SIZE];       // mod files
extern char filepath_savegames[FILEPATH_SIZE];  // saved games
extern char filename_oldipadr[2500];            // last server address typed by a network client
extern char filepath_temp[FILEPATH_SIZE];       // this run's own temporary directory

extern const char* const dvh4_version;  // "4.00"
