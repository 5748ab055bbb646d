// The one way out of the program: bug ends it normally (empty message) or fatally, after
// removing the run's temporary files and stopping sound.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "base/platform.h"
#include "base/short.h"
#include "base/sound.h"
#include "base/paths.h"

char filepath_data[FILEPATH_SIZE];
char filepath_save[FILEPATH_SIZE];
char filepath_maps[FILEPATH_SIZE];
char filepath_mods[FILEPATH_SIZE];
char filepath_savegames[FILEPATH_SIZE];
char filename_oldipadr[2500];
char filepath_temp[FILEPATH_SIZE];

const char* const dvh4_version = "4.00";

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

void bug(const char* msg) {
    cleanup();
    sound_deinit();
    if (!msg || !msg[0]) {
        opengl_deinit();
        fflush(stdout);
        exit(0);
    }
    Dbg_printf("Något gick fel\n");
    Dbg_printf("%s\n", msg);
    fflush(stdout);
    fprintf(stderr, "Något gick fel\n%s\n", msg);
    fflush(stderr);
    abort();
}

const char* bug2(int cond, const char* msg) {
    if (cond) bug(msg);
    return msg;
}
