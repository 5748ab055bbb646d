// The program's directories.
#pragma once

#include <cstddef>

inline constexpr int FILEPATH_SIZE = 5000;

extern char filepath_data[FILEPATH_SIZE];       // data directory: archives, images, sounds, fonts
extern char filepath_save[FILEPATH_SIZE];       // per-user directory: the settings file
extern char filepath_maps[FILEPATH_SIZE];       // map files
extern char filepath_mods[FILEPATH_SIZE];       // mod files
extern char filepath_savegames[FILEPATH_SIZE];  // saved games
extern char filename_oldipadr[2500];            // last server address typed by a network client
extern char filepath_temp[FILEPATH_SIZE];       // this run's own temporary directory

extern const char* const dvh4_version;  // "4.00"

// out (size bytes) = dir "/" name, cut to fit and always terminated; a cut path does not load.
// Returns out.
char* joinpath(char* out, std::size_t size, const char* dir, const char* name);
// The path of the data directory's file name in out: every reader of the data directory asks here.
template <std::size_t N>
char* datafile(char (&out)[N], const char* name) {
    return joinpath(out, N, filepath_data, name);
}
