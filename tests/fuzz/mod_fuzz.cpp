// Mod files from outside (the mod folder): listing, parsing and running any file is safe, and a
// listed mod is read.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/paths.h"
#include "fuzz.h"
#include "fuzzworld.h"
#include "persist/mods.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzzworld();
        const std::string dir = fuzzdir() + "/mods";
        mkdir(dir.c_str(), 0755);
        std::snprintf(filepath_mods, sizeof filepath_mods, "%s", dir.c_str());
        initmods();
        return true;
    }();
    (void)ready;
    fuzzfile("mods/fuzz.d3m", data, size);
    findallmods();
    if (highestmod != 0 || parsemod(0, 1) != 1) abort();
    moddata[0].enabled = 1;
    runenabledmods(3);
    resetmods();
    moddata[0].enabled = 0;
    return 0;
}
