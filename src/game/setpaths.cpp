// The data, save and temporary directories of one run.
#include "game/setpaths.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/dbg.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/random.h"
#include "game/cleanup.h"

namespace {

// Work buffers are twice the accepted length, so an over-long expansion is seen, never cut short.
constexpr int WORK = 2 * MAXDIRPATH + 64;

// A folder the run cannot use: the user is told which and why, and the program ends with status 1
// (nothing has been made that needs undoing).
[[noreturn]] void refuse(const char* fmt, ...) DVH4_PRINTF(1, 2);
void refuse(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    fputc('\n', stderr);
    endprogram(1);
}

void toolong(const char* what, const char* path) {
    refuse("The %s path is too long (at most %d characters): '%.200s...'", what, MAXDIRPATH, path);
}

// dest (of size n) = the formatted path, expanded by pathify; fatal when it does not fit.
void formpath(char* dest, int n, const char* what, const char* fmt, ...) DVH4_PRINTF(4, 5);
void formpath(char* dest, int n, const char* what, const char* fmt, ...) {
    char work[WORK];
    va_list ap;
    va_start(ap, fmt);
    int len = vsnprintf(work, sizeof work, fmt, ap);
    va_end(ap);
    if (len < 0 || len >= WORK - 1) toolong(what, work);
    pathify(work, sizeof work);
    if (static_cast<int>(strlen(work)) > MAXDIRPATH || static_cast<int>(strlen(work)) >= n) toolong(what, work);
    memcpy(dest, work, strlen(work) + 1);
}

void makedir(const char* path, const char* label) {
    if (createdir(path) < 0)
        refuse("Failed to create %s '%s': %s. DVH4_SAVE names the folder the game keeps its files in.", label, path,
               strerror(errno));
}

// The folder "~" stands for: HOME, or the user's home folder from the password database when HOME
// is unset (then said once), or null when there is none.
const char* homefolder() {
    const char* home = getenv("HOME");
    if (home && home[0]) return home;
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_dir || !pw->pw_dir[0]) return nullptr;
    fprintf(stderr, "HOME is not set; the game keeps its files under '%s'.\n", pw->pw_dir);
    return pw->pw_dir;
}

void setdatapath(const char* progpath) {
    const char* env = getenv("DVH4_DATA");
    formpath(filepath_data, sizeof filepath_data, "data directory", "%s", env ? env : "./data");
    if (fileexist("%s/terrain.trs", filepath_data)) return;
    // A folder the user named is used or refused, never silently replaced by another.
    if (env)
        refuse("DVH4_DATA names '%s', which is not a data folder (it holds no terrain.trs).", filepath_data);
    formpath(filepath_data, sizeof filepath_data, "data directory", "dvh4.app/Contents/Resources/data");
    if (fileexist("%s/terrain.trs", filepath_data)) return;
    char dir[WORK];
    snprintf(dir, sizeof dir, "%s", progpath ? progpath : "");
    striplastdir(dir);
    if (strlen(dir) > MAXDIRPATH) toolong("program", dir);
    formpath(filepath_data, sizeof filepath_data, "data directory", "%s/data", dir);
    if (fileexist("%s/terrain.trs", filepath_data)) return;
    formpath(filepath_data, sizeof filepath_data, "data directory", "%s/../Resources/data", dir);
}

// A fresh directory that nobody else can have made first: mkdir fails on any existing name, so a
// directory left by another run (or planted by another user) is never taken over.
void settemppath() {
    char base[WORK];
    formpath(base, sizeof base, "temporary directory", "/tmp");
    if (getenv("TEMP")) formpath(base, sizeof base, "temporary directory", "%%TEMP%%");
    if (getenv("TMP")) formpath(base, sizeof base, "temporary directory", "%%TMP%%");
    for (int attempt = 0; attempt < 2; attempt++) {
        int err = 0;
        for (int tries = 0; tries < 100000; tries++) {
            int n = GFARAND(100000) + realrand(100000);
            snprintf(filepath_temp, sizeof filepath_temp, "%s/dvh4_%d", base, n);
            if (mkdir(filepath_temp, 0700) == 0) return;
            err = errno;
            if (err != EEXIST) break;
        }
        char failed[FILEPATH_SIZE];
        snprintf(failed, sizeof failed, "%s", filepath_temp);
        filepath_temp[0] = 0;  // not ours: the clean-up must leave it alone
        // A TMP or TEMP folder that cannot be used gives way to the system's own, once.
        if (attempt == 0 && strcmp(base, "/tmp") != 0) {
            fprintf(stderr, "Failed to create temp dir '%s': %s; '/tmp' is used instead.\n", failed, strerror(err));
            snprintf(base, sizeof base, "/tmp");
            continue;
        }
        refuse("Failed to create temp dir '%s': %s. TMP names the folder for temporary files.", failed,
               strerror(err));
    }
}

}  // namespace

void setpaths(const char* progpath) {
    setdatapath(progpath);

    const char* save = getenv("DVH4_SAVE");
    if (save) {
        formpath(filepath_save, sizeof filepath_save, "save directory", "%s", save);
    } else {
        // "~" expanded here: with HOME unset it would stay a literal folder named "~".
        const char* home = homefolder();
        if (!home) refuse("Neither HOME nor DVH4_SAVE is set: set one of them to say where the game keeps its files.");
        formpath(filepath_save, sizeof filepath_save, "save directory", "%s/.dvh4", home);
    }
    makedir(filepath_save, "save dir");
    formpath(filepath_maps, sizeof filepath_maps, "map directory", "%s/maps", filepath_save);
    makedir(filepath_maps, "map dir");
    formpath(filepath_mods, sizeof filepath_mods, "mods directory", "%s/mods", filepath_save);
    makedir(filepath_mods, "mods dir");
    formpath(filename_oldipadr, sizeof filename_oldipadr, "address file", "%s/oldipadr", filepath_save);
    formpath(filepath_savegames, sizeof filepath_savegames, "savegame directory", "%s/saves", filepath_save);
    makedir(filepath_savegames, "savegame dir");

    settemppath();
}

i32 reservedfilename(const char* name) {
    static const char* const reserved[] = {"/",       "\\",       ".",        "..",         "dvh4",
                                           "dvh4.sh", "dvh4.exe", "dvh4_x86", "dvh4_amd64", "data"};
    for (const char* r : reserved)
        if (strcmp(name, r) == 0) return 1;
    return 0;
}
