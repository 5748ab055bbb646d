// The settings file: 4-byte little-endian integers, a 6-byte fixed-point float and scrambled
// strings, with two markers that tell a damaged file. The whole file is read and checked before
// any value is used, so a damaged file changes nothing.
#include "game/settings.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "base/dbg.h"
#include "base/encode.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/switches.h"
#include "persist/mods.h"

namespace {

// Loads and saves the settings by way of one settingsdata record. readsettings fills the record
// and judges the file, and LoadSettings then either copies the numbers into the globals or hands
// the mod names to enablemod, reading the file afresh on each call. SaveSettings writes the values
// in exactly the order readsettings takes them, so the two must change together. enablemod
// searches moddata, so the mods must be listed there before mode 2 or enableswitchmods can have an
// effect.
constexpr i32 MARKER1 = 717;
constexpr i32 MARKER2 = 718;
constexpr i32 MODNAME_MAX = 1000;  // a stored mod name holds at most 999 characters
// The largest settings file read: the numbers and every mod's name at its longest fill a quarter.
constexpr std::int64_t SETTINGS_MAXBYTES = 4 * MAXMODS * MODNAME_MAX;

i32 clampi(i32 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : v; }

// The file's contents in the order it stores them.
struct settingsdata {
    i32 usefade, fullscreen, fullxres, fullyres, opacity, sound, crossalpha, autoselcom, musicvolume, fxvolume, aidelay,
        showindeps;
    std::vector<std::string> mods;
    i32 newsshown, minframetime, quality;
    f32 zoomfactor;
    i32 twoclickmove, tips;
};

enum class readresult { missing, otherversion, damaged, ok };

// Stores into d while it reads, so d holds a usable whole only when the result is ok.
readresult readsettings(const char* path, settingsdata* d) {
    // Anything but a regular file of a settings file's size (a FIFO, a huge file) is not read.
    FILE* f = openregularfile(path, SETTINGS_MAXBYTES);
    // The open fails both for no file and for one that is refused; access tells them apart, so
    // something unreadable at the path counts as damaged.
    if (!f) return access(path, F_OK) == 0 ? readresult::damaged : readresult::missing;
    i32 v = getint(f);
    Dbg_printf("Loading config file ver %d (min%d, max%d)\n", v, SETTINGS_VERSION, SETTINGS_VERSION);
    // The end-of-file mark is set when a read runs past the end, so a file too short for its
    // version number is damaged, not of another version.
    if (feof(f)) {
        fclose(f);
        return readresult::damaged;
    }
    if (v != SETTINGS_VERSION) {
        fclose(f);
        return readresult::otherversion;
    }
    // The pointers stand in the file's order, the same as the list in SaveSettings; swapping two
    // here would silently exchange two settings.
    i32* ints[] = {&d->usefade,    &d->fullscreen, &d->fullxres,    &d->fullyres, &d->opacity, &d->sound,
                   &d->crossalpha, &d->autoselcom, &d->musicvolume, &d->fxvolume, &d->aidelay, &d->showindeps};
    for (i32* p : ints) *p = getint(f);
    bool good = true;
    for (;;) {
        char name[MODNAME_MAX];
        if (!getstring_checked(name, sizeof name, f)) {
            good = false;
            break;
        }
        // An empty name ends the list, so the number of mods is stored nowhere.
        if (!name[0]) break;
        d->mods.emplace_back(name);
    }
    if (good) {
        d->newsshown = getint(f);
        // If the names before it were cut or shifted, the numbers are read out of step and this
        // one will hardly be 717.
        good = getint(f) == MARKER1;
    }
    if (good) {
        d->minframetime = getint(f);
        d->quality = getint(f);
        good = getint(f) == MARKER2;
    }
    if (good) {
        d->zoomfactor = getfloat(f);
        d->twoclickmove = getint(f);
        d->tips = getint(f);
        // A file that ends right after tips passes, because no read went past its end.
        good = !feof(f) && !ferror(f);
    }
    fclose(f);
    return good ? readresult::ok : readresult::damaged;
}

// Compares names exactly, case included, and stops at the first match. It only switches mods on,
// so calls add up and their order does not matter. highestmod is the last index, not a count.
void enablemod(const char* name) {
    for (i32 i = 0; i <= highestmod && i < MAXMODS; i++) {
        if (strcmp(moddata[i].name, name) == 0) {
            moddata[i].enabled = 1;
            return;
        }
    }
}

// Each byte is XORed with STRING_SCRAMBLE. The closing zero becomes STRING_SCRAMBLE itself, since
// 0 ^ n is n. The cast keeps bytes above 127 from turning negative.
void putstringsafe(const char* s, FILE* f) {
    for (const char* c = s; *c; c++) putbyte(static_cast<unsigned char>(*c) ^ STRING_SCRAMBLE, f);
    putbyte(STRING_SCRAMBLE, f);
}

}  // namespace

void settingsfilename(char* dest, i32 n) { snprintf(dest, static_cast<size_t>(n), "%s/dvh4config", filepath_save); }

void LoadSettings(i32 mode) {
    char path[FILEPATH_SIZE + 16];
    settingsfilename(path, sizeof path);
    settingsdata d{};
    switch (readsettings(path, &d)) {
        case readresult::missing:
            Dbg_printf("No config file\n");
            return;
        case readresult::otherversion:
            return;
        case readresult::damaged:
            // Mode 2 reads the same file again; one warning per run is enough.
            if (mode == 1)
                Dbg_printf0("The settings file '%s' is damaged and was ignored; the defaults are used.\n", path);
            return;
        case readresult::ok:
            break;
    }
    if (mode == 1) {
        switch_usefade = d.usefade;
        global_fullscreen = d.fullscreen;
        global_fullxres = d.fullxres;
        global_fullyres = d.fullyres;
        global_opacity = d.opacity;
        switch_sound = d.sound;
        // Brings the stored value into 0 to 100: 130 becomes 100 and -5 becomes 0.
        switch_crossalpha = clampi(d.crossalpha, 0, 100);
        global_autoselcom = d.autoselcom;
        global_musicvolume = d.musicvolume;
        global_fxvolume = d.fxvolume;
        switch_aidelay = d.aidelay;
        switch_showindeps = d.showindeps;
        global_newsshown = d.newsshown;
        global_minframetime = d.minframetime;
        switch_quality = d.quality;
        // Keeps the zoom between 0.8 and 2.0: a stored 0.5 becomes 0.8 and 3.0 becomes 2.0.
        global_zoomfactor = d.zoomfactor < 0.8f ? 0.8f : d.zoomfactor > 2.0f ? 2.0f : d.zoomfactor;
        switch_twoclickmove = d.twoclickmove;
        switch_tips = d.tips;
    } else if (mode == 2 && !switch_nomods) {
        for (const std::string& name : d.mods) enablemod(name.c_str());
    }
}

i32 SaveSettings() {
    char path[FILEPATH_SIZE + 16];
    settingsfilename(path, sizeof path);
    Dbg_printf("writing config file\n");
    safefile sf;
    if (!safefile_open(&sf, path)) {
        Dbg_printf0("cannot create config file '%s'\n", path);
        return -1;
    }
    // The writes below are not checked one by one; the result of safefile_commit decides whether
    // the save succeeded.
    FILE* f = sf.f;
    putint(SETTINGS_VERSION, f);
    for (i32 v :
         {switch_usefade, global_fullscreen, global_fullxres, global_fullyres, global_opacity, switch_sound,
          switch_crossalpha, global_autoselcom, global_musicvolume, global_fxvolume, switch_aidelay, switch_showindeps})
        putint(v, f);
    for (i32 i = 0; i <= highestmod && i < MAXMODS; i++)
        if (moddata[i].enabled) putstringsafe(moddata[i].name, f);
    putstringsafe("", f);
    putint(global_newsshown, f);
    putint(MARKER1, f);
    putint(global_minframetime, f);
    putint(switch_quality, f);
    putint(MARKER2, f);
    putfloat(global_zoomfactor, f);
    putint(switch_twoclickmove, f);
    putint(switch_tips, f);
    if (!safefile_commit(&sf)) {
        Dbg_printf0("cannot write config file '%s'\n", path);
        return -1;
    }
    return 0;
}

void enableswitchmods() {
    for (i32 i = 0; i <= highestloadmodswitch && i < MAXLOADMODS; i++) enablemod(switch_loadmod[i]);
}
