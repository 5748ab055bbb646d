// The temporary unit file ("tmp_np"), which lies in a folder other programs can write: reading
// any file is safe, a refused one changes nothing, and one that is read writes and reads again to
// the same tables.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/paths.h"
#include "fuzz.h"
#include "fuzzworld.h"
#include "persist/savegame.h"
#include "persist/unitfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    fuzzworld();
    std::snprintf(filepath_temp, sizeof filepath_temp, "%s", fuzzdir().c_str());
    const u64 before = savedstatedigest();
    fuzzfile("tmp_np", data, size);
    if (loadunits() != 1) {
        if (savedstatedigest() != before) abort();
        return 0;
    }
    const u64 loaded = savedstatedigest();
    if (saveunits() != 1) abort();
    if (loadunits() != 1) abort();
    if (savedstatedigest() != loaded) abort();
    return 0;
}
