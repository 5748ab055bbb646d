// The clean-up of the run's temporary files, which every exit runs first.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "base/files.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/short.h"
#include "base/sound.h"
#include "battle/park.h"
#include "game/cleanup.h"

const char* const tempfilenames[NTEMPFILES] = {"tmp_np",       "tmp_shom.vcr",   "tmp_cbat.vcr",
                                              "tmp_turn.vcr", "tmp_myturn.vcr", "tmp_my2h"};

void cleanup() {
    // A stop in the middle of a battle puts the units held aside back into the world first.
    if (heldnonparticipants() > 0)
        fprintf(stderr, "The %d units parked for a battle were put back before the exit.\n", heldnonparticipants());
    restorenonparticipants();  // commanders may be parked without units
    if (!filepath_temp[0] || !direxist2(filepath_temp)) return;
    char path[FILEPATH_SIZE + 32];
    for (const char* name : tempfilenames) {
        snprintf(path, sizeof path, "%s/%s", filepath_temp, name);
        remove(path);
    }
    rmdir(filepath_temp);
}

void endprogram(int status) {
    if (status == 0) bug("");
    cleanup();
    sound_deinit();
    opengl_deinit();
    fflush(stdout);
    fflush(stderr);
    exit(status);
}
