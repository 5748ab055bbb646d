// The temporary folder removed on SIGTERM, SIGINT and SIGHUP. The handler may only make
// async-signal-safe calls, so the file paths are formed before any signal can come.
#include "game/signals.h"

#include <csignal>
#include <initializer_list>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "base/paths.h"
#include "game/cleanup.h"

namespace {

char tempdir[FILEPATH_SIZE];
char temppaths[NTEMPFILES][FILEPATH_SIZE + 32];
constexpr int signals[] = {SIGTERM, SIGINT, SIGHUP};

void onexitsignal(int sig) {
    if (tempdir[0]) {
        for (const char* path : temppaths) unlink(path);
        rmdir(tempdir);
    }
    // Ends the way the signal would have ended the program, so the parent sees which it was.
    signal(sig, SIG_DFL);
    raise(sig);
}

void catchone(int sig) {
    struct sigaction sa = {};
    sa.sa_handler = onexitsignal;
    sigemptyset(&sa.sa_mask);
    for (int s : signals) sigaddset(&sa.sa_mask, s);
    sigaction(sig, &sa, nullptr);
}

}  // namespace

void catchexitsignals() {
    snprintf(tempdir, sizeof tempdir, "%s", filepath_temp);
    for (int k = 0; k < NTEMPFILES; k++)
        snprintf(temppaths[k], sizeof temppaths[k], "%s/%s", filepath_temp, tempfilenames[k]);
    for (int sig : signals) {
        struct sigaction old = {};
        sigaction(sig, nullptr, &old);
        // A signal ignored when the program started (nohup, a shell's background job) stays ignored.
        if (old.sa_handler == SIG_IGN) continue;
        if (old.sa_handler == SIG_DFL || old.sa_handler == onexitsignal) catchone(sig);
    }
}

void releasequitsignals() {
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction old = {};
        sigaction(sig, nullptr, &old);
        if (old.sa_handler == onexitsignal) signal(sig, SIG_DFL);
    }
}
