// The clean-up of the run's temporary files, which the fatal exit runs first.
#include <cstdio>
#include <unistd.h>

#include "base/files.h"
#include "base/paths.h"
#include "game/cleanup.h"

void cleanup() {
    if (!filepath_temp[0] || !direxist2(filepath_temp)) return;
    static const char* const names[] = {"tmp_np",       "tmp_shom.vcr",   "tmp_cbat.vcr",
                                        "tmp_turn.vcr", "tmp_myturn.vcr", "tmp_my2h"};
    char path[FILEPATH_SIZE + 32];
    for (const char* name : names) {
        snprintf(path, sizeof path, "%s/%s", filepath_temp, name);
        remove(path);
    }
    rmdir(filepath_temp);
}
