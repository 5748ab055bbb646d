// The one way out of the program: bug ends it normally (empty message) or fatally, after the
// clean-up the game registered (its temporary files) and stopping sound.
#include <cstdio>
#include <cstdlib>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/short.h"
#include "base/sound.h"

static void (*fatalcleanup)() = nullptr;

void setfatalcleanup(void (*fn)()) { fatalcleanup = fn; }

void bug(const char* msg) {
    if (fatalcleanup) fatalcleanup();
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

void quitprogram(int status) {
    if (fatalcleanup) fatalcleanup();
    sound_deinit();
    opengl_deinit();
    fflush(stdout);
    exit(status);
}

const char* bug2(int cond, const char* msg) {
    if (cond) bug(msg);
    return msg;
}
