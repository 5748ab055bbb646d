// The program's directories; start-up fills them in.
#include "base/paths.h"

#include <cstdio>

// Holds the shared path buffers and builds file paths into buffers the caller owns.
char filepath_data[FILEPATH_SIZE];
char filepath_save[FILEPATH_SIZE];
char filepath_maps[FILEPATH_SIZE];
char filepath_mods[FILEPATH_SIZE];
char filepath_savegames[FILEPATH_SIZE];
char filename_oldipadr[2500];
char filepath_temp[FILEPATH_SIZE];

const char* const dvh4_version = "4.00";

char* joinpath(char* out, std::size_t size, const char* dir, const char* name) {
    // Null parts count as empty; size 0 leaves out untouched, having no terminator room.
    if (size > 0) snprintf(out, size, "%s/%s", dir ? dir : "", name ? name : "");
    return out;
}
