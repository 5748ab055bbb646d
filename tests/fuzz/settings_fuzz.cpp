// The settings file from outside (the user's save directory): loading any file is safe, and what
// is loaded saves to a file that loads and saves to the same bytes again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/paths.h"
#include "fuzz.h"
#include "game/settings.h"

namespace {

std::vector<std::uint8_t> slurp(const char* path) {
    std::vector<std::uint8_t> b;
    if (FILE* f = std::fopen(path, "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) b.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::snprintf(filepath_save, sizeof filepath_save, "%s", fuzzdir().c_str());
    char path[FILEPATH_SIZE + 16];
    settingsfilename(path, sizeof path);
    fuzzfile("dvh4config", data, size);
    LoadSettings(1);
    LoadSettings(2);
    if (SaveSettings() != 0) abort();
    const std::vector<std::uint8_t> first = slurp(path);
    LoadSettings(1);
    LoadSettings(2);
    if (SaveSettings() != 0) abort();
    if (slurp(path) != first) abort();
    return 0;
}
