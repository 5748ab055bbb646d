// Start-up failures told to the user, each with a non-zero exit.
#include "game/startfailures.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "base/switches.h"
#include "game/cleanup.h"
#include "gui/dialogs.h"
#include "persist/savegame.h"

namespace {

// A variable that is set but empty counts as unset, so DISPLAY="" alone names no display.
bool set(const char* name) {
    const char* v = getenv(name);
    return v && v[0];
}

}  // namespace

bool displaynamed() { return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER"); }

void needdisplay() {
    fprintf(stderr,
            "Dravenholt 4 needs a display for its window, and none is set (DISPLAY is empty).\n"
            "Start it from a desktop session, or run a network server without one: dvh4 --server --textonly\n");
    endprogram(1);
}

const char* loadfailure(const char* path) {
    // The returned text lives in this one buffer: the next call overwrites it, and a reason over
    // 299 characters is cut.
    static char reason[300];
    struct stat st;
    // stat follows symbolic links, so a link to a regular file passes, and a dangling one gives
    // ENOENT.
    if (stat(path, &st) != 0) {
        snprintf(reason, sizeof reason, "%s", errno == ENOENT ? "there is no such file" : strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        snprintf(reason, sizeof reason, "it is not a file");
    } else {
        // The loader's own reason (the section or value it refused) when it gave one.
        const char* why = loaderror();
        snprintf(reason, sizeof reason, "%s", why && why[0] ? why : "it is no saved game that this version can read");
    }
    return reason;
}

void loadgamefailed(const char* typed, const char* path) {
    // The 400 covers the reason (at most 299 characters) and the fixed words; snprintf cuts
    // whatever exceeds the whole.
    char msg[2 * SWITCH_NAMESIZE + 400];
    const char* why = loadfailure(path);
    if (strcmp(typed, path) == 0)
        snprintf(msg, sizeof msg, "Failed to load %s: %s", typed, why);
    else
        snprintf(msg, sizeof msg, "Failed to load %s (%s): %s", typed, path, why);
    fprintf(stderr, "%s\n", msg);
    // The message goes in as an argument, not as the format, because a file name may contain a
    // percent sign.
    if (!switch_textonly) boxmsg("%s", msg);
    endprogram(1);
}
